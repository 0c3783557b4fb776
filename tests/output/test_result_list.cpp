/*
 * Checks the result-list output in two forms: resultListText, which renders fixed-width text with
 * CRLF line ends, and resultPrintJob, which returns text plus one line type per line. Each test
 * builds an OutputWorld from competitions, a layout, participants and timed passes, runs compute,
 * then renders and compares against fully spelled-out lines. The cases cover one-lap, lap-race and
 * split-time competitions, status rows, teams ranked by time and by places, every column kind with
 * gross and net times, competition filtering, age-class lists, and the lap filter for teams.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "output/result_list.h"
#include "results/layouts.h"
#include "output_world.h"

using namespace zielora;
using namespace zielora::fixture;

namespace {

using Line = std::pair<int, std::string>;

// Splits a print job's text at each '\n' and pairs every piece with the type at the same index in
// job.types, so the test can compare text and types at once.
std::vector<Line> linesOf(const PrintJob& job) {
    std::vector<Line> lines;
    std::size_t start = 0;
    for (const std::uint16_t type : job.types) {
        const std::size_t end = job.text.find('\n', start);
        // Too few newlines ends the loop early; the size check below then reports the mismatch.
        if (end == std::string::npos) break;
        lines.emplace_back(type, job.text.substr(start, end - start));
        start = end + 1;
    }
    // One type per line and no text after the last newline; a trailing '\r' or missing final
    // newline would fail here or in the line comparison.
    EXPECT_EQ(lines.size(), job.types.size());
    EXPECT_EQ(start, job.text.size());
    return lines;
}

// Lines from the first one of this text on.
std::vector<Line> linesFrom(const std::vector<Line>& lines, const std::string& first) {
    // Returns the suffix starting at the first exact match; without a match it records a failure
    // and returns an empty list, so the caller's comparison fails as well.
    for (std::size_t k = 0; k < lines.size(); ++k)
        if (lines[k].second == first) return {lines.begin() + static_cast<std::ptrdiff_t>(k), lines.end()};
    ADD_FAILURE() << "no line " << first;
    return {};
}

// Column heading shared by every one-lap list below; the lap and split lists print their own
// headings with "Rdn" and "Zwischenzeiten".
const char* const kOneLapHeading =
    "Platz/AK-P Alterskl. S-Nr  Name                               JG  Verein                                  "
    "Zeit\r\n";

}  // namespace

// Passes are given in seconds. Without tenths any fraction is rounded up: 2400.5 prints as 0:40:01
// and 2100 as 0:35:00.
TEST(ResultListText, OneLapLapRaceAndSplitTimeCompetitionsWithStatusRows) {
    OutputWorld w;
    w.competition(1, "10 km");
    Competition& laps = w.competition(2, "Stundenlauf", kTypeLapRace, 3, 1);
    // Turns on tenths for the lap race only, which is why just its times carry ",0" style digits.
    laps.tenths = 1;
    w.competition(3, "Duathlon", kTypeSplitTimes, 3);
    w.competition(5, "5 km", kTypeStartFinish, 1, 1);
    w.layout(1, {8, 6, 1}, {}, 0, true);  // one list for both genders

    w.participant(1, 1, 2, kW40, "Berg", "Anna", "LG Nord", 1980);
    // The literal is split so the hex escape cannot swallow the following 'd', which is itself a
    // hex digit.
    w.participant(2, 1, 1, kM40, "Dorn", "Carl", "TV S\xFC" "d", 1975);
    w.participant(3, 1, 1, kM40, "Ernst", "Emil", "LG Nord", 1972, kStatusDnf);
    // Fink is faster than Berg (2200 against 2400.5) but, being out of competition, is printed as
    // "a.W" after the ranked rows.
    w.participant(4, 1, 2, kW40, "Fink", "Frida", "", 1985, kStatusOutOfCompetition);
    w.participant(11, 2, 2, kW40, "Gold", "Gina", "LG Nord", 1990);
    w.participant(12, 2, 1, kM40, "Haas", "Hugo", "", 1988);
    w.participant(13, 2, 2, kW40, "Iske", "Ida", "TV S\xFC" "d", 1991, kStatusDns);
    w.participant(31, 3, 1, kM40, "Jahn", "Jan", "LG Nord", 1970);
    w.participant(32, 3, 1, kM40, "Kern", "Kai", "LG Nord", 1971, kStatusDsq);
    w.participant(51, 5, 2, kW40, "Lang", "Lea", "", 1995, kStatusDnf);
    w.pass(1, {2400.5});
    w.pass(2, {2100});
    w.pass(3, {2700});
    w.pass(4, {2200});
    // Lap race with tenths: passes 600, 1200.04 and 1800.55 give 3 laps, a total of 0:30:00,6 and
    // splits 0:10:00,0 and 0:20:00,1; fractions of a tenth round up too.
    w.pass(11, {600, 1200.04, 1800.55});
    w.pass(12, {650, 1300});
    w.pass(13, {500});
    // Split-time competition without tenths: 900, 1800 and 2700.2 give 0:45:01 as the total and
    // 0:15:00 and 0:30:00 as the splits.
    w.pass(31, {900, 1800, 2700.2});
    w.pass(32, {1000});
    w.pass(51, {1500});
    // The test requires compute to report 10, the number of participants created above.
    ASSERT_EQ(w.compute(), 10);

    // Status rows (a.W, DNF, DNS, DSQ) keep their time and lap count but carry no place, and
    // follow the ranked rows of their list.
    const std::string expected = std::string("\r\n\r\n\r\n    Gesamtwertung Frauen - 10 km\r\n\r\n") + kOneLapHeading +
        "   1./  1. W40          1  Berg, Anna                        1980 LG Nord                                 "
        "0:40:01 |\r\n"
        "    a.W    W40          4  Fink, Frida                       1985                                         "
        "0:36:40 |\r\n"
        "\r\n\r\n\r\n    Gesamtwertung M\xE4nner - 10 km\r\n\r\n" + kOneLapHeading +
        "   1./  1. M40          2  Dorn, Carl                        1975 TV S\xFC" "d                                  "
        "0:35:00 |\r\n"
        "    DNF    M40          3  Ernst, Emil                       1972 LG Nord                                 "
        "0:45:00 |\r\n"
        "\r\n\r\n\r\n    Gesamtwertung Frauen und M\xE4nner - Stundenlauf\r\n\r\n"
        "Platz/AK-P Alterskl. S-Nr  Name                               JG  Verein                                  "
        "Rdn   Zeit    | - Zwischenzeiten\r\n"
        "   1./  1. W40         11  Gold, Gina                        1990 LG Nord                                  "
        "3  0:30:00,6 | - 0:10:00,0 - 0:20:00,1\r\n"
        "   2./  1. M40         12  Haas, Hugo                        1988                                          "
        "2  0:21:40,0 | - 0:10:50,0\r\n"
        "    DNS    W40         13  Iske, Ida                         1991 TV S\xFC" "d                                   "
        "1  0:08:20,0 |\r\n"
        // No women in the duathlon: its women's list is left out.
        "\r\n\r\n\r\n    Gesamtwertung M\xE4nner - Duathlon\r\n\r\n"
        "Platz/AK-P Alterskl. S-Nr  Name                               JG  Verein                                  "
        "Rdn   Zeit  | - Zwischenzeiten\r\n"
        "   1./  1. M40         31  Jahn, Jan                         1970 LG Nord                                  "
        "3  0:45:01 | - 0:15:00 - 0:30:00\r\n"
        "    DSQ    M40         32  Kern, Kai                         1971 LG Nord                                  "
        "1  0:16:40 |\r\n"
        // The one list of a one-lap competition moves a status row's bib one column on.
        "\r\n\r\n\r\n    Gesamtwertung Frauen und M\xE4nner - 5 km\r\n\r\n" + kOneLapHeading +
        "    DNF    W40          51  Lang, Lea                         1995                                         "
        "0:25:00 |\r\n";
    EXPECT_EQ(resultListText(w.ev(), w.options, *w.results), expected);

    // With "Außer Konkurrenz" off the participant is ranked like anyone else: first woman.
    w.options.outOfCompetitionActive = 0;
    // Results must be recomputed after changing the option; rendering alone would still show the
    // old ranking.
    w.compute();
    // Only the start of the women's 10 km list is checked: Fink now ranks first with place 1 in
    // W40.
    EXPECT_NE(resultListText(w.ev(), w.options, *w.results)
                  .find("Zeit\r\n   1./  1. W40          4  Fink, Frida                       1985"),
              std::string::npos);
}

// Runs the same field once per team option and checks that the team block follows the individual
// lists.
TEST(ResultListText, TeamBlocksByTimeAndByPlaces) {
    struct Case {
        bool byPlaces;
        const char* teams;
    };
    // By time, a team's total is the sum of its members: 1000.2 + 1100 gives 0:35:01, 1050 + 1400
    // gives 0:40:50, 1200 + 1300 gives 0:41:40. By places, members score their place within their
    // gender's list and the lowest sum wins: 1+1=2, 2+2=4, 3+4=7.
    const Case cases[] = {
        {false,
         "\r\n1. LG Nord 1                            Gesamtzeit 0:35:01\r\n"
         "      41 Mohr, Max                           0:16:41\r\n"
         "      42 Nagel, Nina                         0:18:20\r\n"
         "\r\n2. TV S\xFC" "d                               Gesamtzeit 0:40:50\r\n"
         "      43 Otto, Olaf                          0:17:30\r\n"
         "      46 Roth, Rita                          0:23:20\r\n"
         "\r\n3. LG Nord 2                            Gesamtzeit 0:41:40\r\n"
         "      44 Popp, Paul                          0:20:00\r\n"
         "      45 Quast, Quirin                       0:21:40\r\n"},
        {true,
         "\r\n1. LG Nord 1                                       2 Pkt.\r\n"
         "      41 Mohr, Max                            1 Pkt.\r\n"
         "      42 Nagel, Nina                          1 Pkt.\r\n"
         "\r\n2. TV S\xFC" "d                                          4 Pkt.\r\n"
         "      43 Otto, Olaf                           2 Pkt.\r\n"
         "      46 Roth, Rita                           2 Pkt.\r\n"
         "\r\n3. LG Nord 2                                       7 Pkt.\r\n"
         "      44 Popp, Paul                           3 Pkt.\r\n"
         "      45 Quast, Quirin                        4 Pkt.\r\n"},
    };
    // A fresh world per case, so nothing computed for one option leaks into the other.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.byPlaces);
        OutputWorld w;
        Competition& competition = w.competition(4, "Firmenlauf");
        competition.teamMode = 2;
        competition.teamSize = 2;
        // teamOption selects the ranking: 1 for places, 0 for time.
        competition.teamOption = c.byPlaces ? 1 : 0;
        // LG Nord has four members with team size 2, so the expected output shows it as two teams,
        // "LG Nord 1" with the two fastest and "LG Nord 2" with the next two.
        w.team("LG Nord");
        w.team("TV S\xFC" "d");
        w.participant(41, 4, 1, kM40, "Mohr", "Max", "LG Nord", 1980);
        w.participant(42, 4, 2, kW40, "Nagel", "Nina", "LG Nord", 1982);
        w.participant(43, 4, 1, kM40, "Otto", "Olaf", "TV S\xFC" "d", 1979);
        w.participant(44, 4, 1, kM40, "Popp", "Paul", "LG Nord", 1978);
        w.participant(45, 4, 1, kM40, "Quast", "Quirin", "LG Nord", 1977);
        w.participant(46, 4, 2, kW40, "Roth", "Rita", "TV S\xFC" "d", 1983);
        w.pass(41, {1000.2});
        w.pass(42, {1100});
        w.pass(43, {1050});
        w.pass(44, {1200});
        w.pass(45, {1300});
        w.pass(46, {1400});
        ASSERT_EQ(w.compute(), 6);

        // The individual lists do not depend on the team option, so both cases share this expected
        // text.
        const std::string individual =
            std::string("\r\n\r\n\r\n    Gesamtwertung Frauen - Firmenlauf\r\n\r\n") + kOneLapHeading +
            "   1./  1. W40         42  Nagel, Nina                       1982 LG Nord                                 "
            "0:18:20 |\r\n"
            "   2./  2. W40         46  Roth, Rita                        1983 TV S\xFC" "d                                  "
            "0:23:20 |\r\n"
            "\r\n\r\n\r\n    Gesamtwertung M\xE4nner - Firmenlauf\r\n\r\n" + kOneLapHeading +
            "   1./  1. M40         41  Mohr, Max                         1980 LG Nord                                 "
            "0:16:41 |\r\n"
            "   2./  2. M40         43  Otto, Olaf                        1979 TV S\xFC" "d                                  "
            "0:17:30 |\r\n"
            "   3./  3. M40         44  Popp, Paul                        1978 LG Nord                                 "
            "0:20:00 |\r\n"
            "   4./  4. M40         45  Quast, Quirin                     1977 LG Nord                                 "
            "0:21:40 |\r\n";
        EXPECT_EQ(resultListText(w.ev(), w.options, *w.results), individual + c.teams);
    }
}

// Prints every column kind on a net-timed competition with tenths; the first pass is the
// start-line crossing and the last one the finish.
TEST(ResultPrintJob, EveryColumnKindWithGrossAndNetTimes) {
    OutputWorld w;
    Competition& competition = w.competition(7, "Netzlauf", kTypeStartFinish, 1, 2);
    competition.netTiming = 1;
    competition.tenths = 1;
    competition.minimumTime = 60;
    std::vector<int> all;
    // Column kinds 1 to 27, all in one layout, so the header and rows show each column once.
    for (int kind = 1; kind <= 27; ++kind) all.push_back(kind);
    w.layout(2, all);
    Participant& sara = w.participant(71, 7, 2, kW40, "Sand", "Sara", "LG Nord", 1984);
    setField(sara.text1, "Text eins");
    setField(sara.text2, "Text zwei");
    setField(sara.lv, "BY");
    sara.athleteNumber = 123456;
    w.participant(72, 7, 1, kM40, "Tal", "Tom", "TV S\xFC" "d", 1990, kStatusDnf);
    w.pass(71, {5, 3730.3});  // crosses the start line 5 s after the gun
    // Tom is DNF, so his row keeps text columns but leaves place-based and time columns blank or
    // marked "DNF.".
    w.pass(72, {5, 4000});
    ASSERT_EQ(w.compute(), 2);

    // -1 asks for all competitions; the two flags are the same ones the lap-race test below
    // switches to turn team lists and the lap filter off.
    const PrintJob job = resultPrintJob(w.ev(), w.options, *w.results, -1, true, true);
    const std::string header =
        "Name                         Name                         Nachname             Vorname            Verein/Ort "
        "                    S-Nr  JG  Platz   Zeit   Rdn. Schnell Langsam Schnitt Wettbewerb          AK       AK-P.  "
        "AK-P. + Kl.                                            G   Brutto    Netto LV  Athl-Nr. ";
    // Times with hours and tenths keep all nine characters.
    const std::string sandRow =
        "Sand, Sara                   Sara Sand                    Sand                 Sara               LG Nord    "
        "                      71 1984    1. 1:02:05,3   1                            Netzlauf             W40      "
        "   1.    1.  W40      Text eins            Text zwei            w 1:02:10,3 1:02:05,3 BY  123456   ";
    const std::string talRow =
        "Tal, Tom                     Tom Tal                      Tal                  Tom                TV S\xFC"
        "d                           72 1990  DNF.            1                            Netzlauf             M40 "
        "      DNF.  DNF.  M40                                                m                                ";
    // Each gender list is title, spacer, header, rows, then two spacers; the split by gender comes
    // from this competition, not from the layout.
    const std::vector<Line> expected = {
        {kLineTitle, "Gesamtwertung Frauen - Netzlauf"},
        {kLineSpacer, ""},
        {kLineColumnHeader, header},
        {kLineRowLight, sandRow},
        {kLineSpacer, ""},
        {kLineSpacer, ""},
        {kLineTitle, "Gesamtwertung M\xE4nner - Netzlauf"},
        {kLineSpacer, ""},
        {kLineColumnHeader, header},
        {kLineRowLight, talRow},
        {kLineSpacer, ""},
        {kLineSpacer, ""},
    };
    EXPECT_EQ(linesOf(job), expected);
    EXPECT_EQ(job.documentName, "Ergebnisse");
    EXPECT_EQ(job.firstCompetition, "Netzlauf");
    // The job reports the widest line it measured; this value is fixed by the all-columns layout
    // above.
    EXPECT_EQ(job.widestLine, 307);
}

// The first competition in a job starts directly with its title; each later one is preceded by a
// kLineCompetition line carrying its name.
TEST(ResultPrintJob, CompetitionsChangeWithTypeOneLinesAndRowsAlternate) {
    OutputWorld w;
    w.competition(1, "10 km");
    w.competition(2, "5 km");
    w.competition(3, "Leer");  // in use but without results: no block
    w.layout(0, {6, 1}, {}, 0, true);
    w.participant(1, 1, 2, kW40, "Berg", "Anna", "", 1980);
    w.participant(2, 1, 1, kM40, "Dorn", "Carl", "", 1975);
    w.participant(3, 1, 1, kM40, "Ernst", "Emil", "", 1972);
    w.participant(4, 2, 1, kM40, "Fink", "Fred", "", 1985);
    w.pass(1, {100});
    w.pass(2, {200});
    w.pass(3, {300});
    w.pass(4, {400});
    ASSERT_EQ(w.compute(), 4);

    const std::string header = "S-Nr Name                         ";
    // Rows in one list alternate between kLineRowLight and kLineRowDark, starting light again in
    // each new list.
    const std::vector<Line> expected = {
        {kLineTitle, "Gesamtwertung Frauen und M\xE4nner - 10 km"},
        {kLineSpacer, ""},
        {kLineColumnHeader, header},
        {kLineRowLight, "   1 Berg, Anna                   "},
        {kLineRowDark, "   2 Dorn, Carl                   "},
        {kLineRowLight, "   3 Ernst, Emil                  "},
        {kLineSpacer, ""},
        {kLineSpacer, ""},
        {kLineCompetition, "5 km"},
        {kLineTitle, "Gesamtwertung Frauen und M\xE4nner - 5 km"},
        {kLineSpacer, ""},
        {kLineColumnHeader, header},
        {kLineRowLight, "   4 Fink, Fred                   "},
        {kLineSpacer, ""},
        {kLineSpacer, ""},
    };
    const PrintJob all = resultPrintJob(w.ev(), w.options, *w.results, -1, true, true);
    EXPECT_EQ(linesOf(all), expected);
    EXPECT_EQ(all.firstCompetition, "10 km");
    EXPECT_EQ(all.widestLine, 100);

    // Selecting competition 2 drops the first block and its kLineCompetition line, so the job
    // starts at index 9 with the 5 km title.
    const PrintJob one = resultPrintJob(w.ev(), w.options, *w.results, 2, true, true);
    EXPECT_EQ(linesOf(one), std::vector<Line>(expected.begin() + 9, expected.end()));
    EXPECT_EQ(one.firstCompetition, "5 km");
}

// Age-class lists follow the order given by the class set, not the order of the participants, and
// a list shared by several classes prints once.
TEST(ResultPrintJob, AgeClassListsInTheOrderOfTheSet) {
    OutputWorld w;
    w.competition(1, "10 km", kTypeStartFinish, 1, 3);
    w.competition(2, "5 km", kTypeStartFinish, 1, 3);
    // Individual lists off, age-class lists on: the second competition still starts a page.
    w.layout(3, {6}, {18, 6, 1}, kLayoutOverallListsOff | kLayoutAgeClassListsOn, false);
    w.participant(1, 1, 2, kW40, "Berg", "Anna", "", 1980);
    w.participant(2, 1, 1, kM40, "Dorn", "Carl", "", 1975);
    // Emil ran but his class is not printed, so no list appears for it.
    w.participant(3, 1, 1, kEscort, "Ernst", "Emil", "", 1972);
    // Fred's class shares the "Senioren M40" list; his row keeps place 1 within his own class, so
    // both rows show "1.".
    w.participant(4, 1, 1, kM40Other, "Fink", "Fred", "", 1985);
    w.participant(5, 2, 1, kM40, "Gold", "Gerd", "", 1979);
    w.pass(1, {100});
    w.pass(2, {200});
    w.pass(3, {300});
    w.pass(4, {400});
    w.pass(5, {500});
    ASSERT_EQ(w.compute(), 5);

    // M40 and M40b share the list "Senioren M40", which prints once; "$Begleiter" is hidden.
    const std::string header = "AK-P. S-Nr Name                         ";
    // Age-class lists end with one spacer each, unlike the two after an overall list.
    const std::vector<Line> expected = {
        {kLineTitle, "Altersklassenwertungen - 10 km"},
        {kLineSpacer, ""},
        {kLineSubTitle, "Senioren M40"},
        {kLineColumnHeader, header},
        {kLineRowLight, "   1.    2 Dorn, Carl                   "},
        {kLineRowDark, "   1.    4 Fink, Fred                   "},
        {kLineSpacer, ""},
        {kLineSubTitle, "Seniorinnen W40"},
        {kLineColumnHeader, header},
        {kLineRowLight, "   1.    1 Berg, Anna                   "},
        {kLineSpacer, ""},
        {kLineCompetition, "5 km"},
        {kLineTitle, "Altersklassenwertungen - 5 km"},
        {kLineSpacer, ""},
        {kLineSubTitle, "Senioren M40"},
        {kLineColumnHeader, header},
        {kLineRowLight, "   1.    5 Gold, Gerd                   "},
        {kLineSpacer, ""},
    };
    const PrintJob job = resultPrintJob(w.ev(), w.options, *w.results, -1, true, true);
    EXPECT_EQ(linesOf(job), expected);
    EXPECT_EQ(job.firstCompetition, "10 km");
}

// Lap race with teams of two, checked with the lap filter off and on, then with team lists off.
TEST(ResultPrintJob, LapRaceTeamsWithAndWithoutTheLapFilter) {
    OutputWorld w;
    Competition& competition = w.competition(6, "Teamlauf", kTypeLapRace, 2);
    competition.teamMode = 2;
    competition.teamSize = 2;
    w.team("LG Nord");
    w.team("TV S\xFC" "d");
    // The LV set on a member shows on the team line, so the team line of LG Nord reads "BY".
    setField(w.participant(61, 6, 1, kM40, "Alt", "Anton", "LG Nord", 1980).lv, "BY");
    w.participant(62, 6, 2, kW40, "B\xE4r", "Berta", "LG Nord", 1981);
    w.participant(63, 6, 1, kM40, "Cem", "Can", "TV S\xFC" "d", 1982);
    w.participant(64, 6, 2, kW40, "Dorf", "Dana", "TV S\xFC" "d", 1983);
    w.pass(61, {600, 1200});
    w.pass(62, {610, 1250});
    w.pass(63, {620, 1300});
    // Dana completes only one lap, which puts TV Süd below the lap threshold the filter applies.
    w.pass(64, {700});
    ASSERT_EQ(w.compute(), 4);

    // A team line sums members' laps and times: LG Nord has 2+2 laps and 1200 + 1250 = 2450 s,
    // shown as 0:40:50; TV Süd has 2+1 laps and 1300 + 700 = 2000 s, shown as 0:33:20.
    const std::vector<Line> full = {
        {kLineTitle, "Mannschaftswertungen (mixed) - Teamlauf"},
        {kLineSpacer, ""},
        {kLineTeam, "   1.      LG Nord                           BY      4   0:40:50"},
        {kLineRowLight, "        61 Alt, Anton                        1980    2   0:20:00"},
        {kLineRowLight, "        62 B\xE4r, Berta                        1981    2   0:20:50"},
        {kLineSpacer, ""},
        {kLineTeam, "   2.      TV S\xFC" "d                                    3   0:33:20"},
        {kLineRowLight, "        63 Cem, Can                          1982    2   0:21:40"},
        {kLineRowLight, "        64 Dorf, Dana                        1983    1   0:11:40"},
        {kLineSpacer, ""},
        {kLineSpacer, ""},
    };
    const std::string title = "Mannschaftswertungen (mixed) - Teamlauf";
    // linesFrom skips the individual lists printed before the team block, and only the team part
    // is compared.
    EXPECT_EQ(linesFrom(linesOf(resultPrintJob(w.ev(), w.options, *w.results, -1, true, false)), title), full);

    // Under the filter a team short of laps x team size is left out.
    std::vector<Line> filtered(full.begin(), full.begin() + 6);
    filtered.push_back({kLineSpacer, ""});
    EXPECT_EQ(linesFrom(linesOf(resultPrintJob(w.ev(), w.options, *w.results, -1, true, true)), title), filtered);

    // Without teams the list ends with the individual list.
    const std::vector<Line> individual = linesOf(resultPrintJob(w.ev(), w.options, *w.results, -1, false, true));
    ASSERT_FALSE(individual.empty());
    for (const Line& line : individual) EXPECT_NE(line.first, kLineTeam);
}
