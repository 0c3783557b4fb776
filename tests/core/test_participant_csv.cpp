/*
 * Tests reading participants from a semicolon-separated file and writing them back. World sets the
 * event year to kYear and configures competitions 1, 2 and 30, writes each test's bytes to one
 * temporary file and calls readParticipantFile. That call returns the participant count after the
 * import, or 0 when the file is refused. The cases cover header spellings, slot reuse for known
 * bibs, parsing of bad numbers, age class lookup and fixing, whole-file refusals that leave the
 * event untouched, the capacity check, export in bib order with its round trip, and the file
 * dialogs.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <string>

#include "core/ageclass.h"
#include "core/cp1252.h"
#include "core/participant_csv.h"
#include "core/reset.h"
#include "core/text.h"
#include "platform/scripted_ui.h"
#include "tests/support/files.h"
#include "tests/support/world.h"

using namespace zielora;

namespace {

constexpr int kYear = 2024;

// A printf-style template; the test fills %d with the number of participants left without a class.
const std::string kNoClassMessage =
    toCp1252("Für %d Teilnehmer konnte keine passende Altersklasse gefunden werden! Bitte die "
             "Teilnehmerliste überprüfen!");

struct World : fixture::EventWorld {
    ScriptedUi ui;
    test::TempDir dir;

    World() {
        // The year set here is the event year that age classes are computed against.
        event->header.date.year = kYear;
        addCompetition(1, 0, 0);   // one-year youth classes, five-year seniors
        addCompetition(2, 1, 1);   // with team classes, teams ranked by gender
        addCompetition(30, 0, 0);
    }
    // Marks a competition slot in use with its number, age class set and team mode.
    void addCompetition(int number, int set, int teamMode) {
        Competition& c = ev().competitions[number];
        c.number = static_cast<std::uint16_t>(number);
        c.ageClassSet = static_cast<std::uint16_t>(set);
        c.teamMode = static_cast<std::uint8_t>(teamMode);
        c.inUse = 1;
    }
    // Every call overwrites the same file, so each import reads only the bytes passed in.
    std::string write(const std::string& bytes) {
        const std::string path = dir.file("teilnehmer.csv");
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    int import(const std::string& bytes) { return readParticipantFile(ev(), options, ui, write(bytes), kYear); }
    // Returns nullptr when the bib is not in the bib index.
    const Participant* byBib(int bib) {
        const int slot = participantByBib(ev(), bib);
        return slot < 0 ? nullptr : &ev().participants[slot];
    }
    // Short name of a row in the set of the participant's competition.
    std::string rowName(const Participant& p, std::uint32_t row) {
        const AgeClassSet& set = ev().ageClassSets[ev().competitions[p.competition].ageClassSet];
        // Returns "?" for a row index beyond the set's rows, so tests can compare names without
        // reading past the table.
        return row < static_cast<std::uint32_t>(set.rowCount) ? set.rows[row].shortName : "?";
    }
};

}  // namespace

TEST(ParticipantImport, OneLineFillsEveryKindOfColumn) {
    World w;
    const std::string file = toCp1252(
        "STARTNR.;Name;VORNAME;Team;Geburtsjahr;m/w;Disziplin;Mannschaft;KM;1. Text;text_2;Landesverband;AK;MAK;"
        "Startzeitdifferenz;Startpassnr.;Außerwertung;Bemerkung\r\n"
        "17;Mustermann-Müller-Lüdenscheidt-Ober;Eva;LG Süd;1985;W;2;1;0101;eins;zwei;Bayern;W35;TW30;"
        "1:30,5;123456;1;egal\r\n");
    ASSERT_EQ(w.import(file), 1);
    const Participant* p = w.byBib(17);
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(p->lastName, "Mustermann-M\xFCller-L\xFC" "denscheidt-");  // 31 characters
    EXPECT_STREQ(p->firstName, "Eva");
    EXPECT_STREQ(p->club, "LG S\xFC" "d");
    EXPECT_EQ(p->yearOfBirth, 1985);
    // "W" gives gender 2; the other tests show male as 1.
    EXPECT_EQ(p->gender, 2);
    EXPECT_EQ(p->competition, 2u);
    // The n-th character of the ranking text sets bit n-1 when it is '1': "0101" sets bits 1 and
    // 3, giving 0b1010.
    EXPECT_EQ(p->specialRankings, 0b1010u);
    EXPECT_STREQ(p->text1, "eins");
    EXPECT_STREQ(p->text2, "zwei");
    // "Bayern" is cut to the three characters the field holds.
    EXPECT_STREQ(p->lv, "Bay");
    EXPECT_EQ(w.rowName(*p, p->ageClass), "W35");
    // A class given in the file is fixed, so later updates keep it.
    EXPECT_EQ(p->ageClassFixed, 1);
    EXPECT_EQ(w.rowName(*p, p->teamAgeClass), "TW30");
    EXPECT_EQ(p->teamAgeClassFixed, 1);
    // "1:30,5" is 1 minute 30.5 seconds, stored as 90500 ms.
    EXPECT_EQ(p->startPlusTime, 90500);
    EXPECT_EQ(p->athleteNumber, 123456u);
    EXPECT_EQ(p->status, kStatusOutOfCompetition);
    EXPECT_TRUE(w.ui.shown.empty());
    // A successful import shows no message and marks the document changed.
    EXPECT_TRUE(w.ev().document.changed);
}

TEST(ParticipantImport, HeaderSpellingsAndRepeatedColumns) {
    using Check = std::function<bool(const Participant&)>;
    struct Case {
        const char* file;
        Check check;
    };
    const Check hasBib = [](const Participant&) { return true; };
    const Check lastX = [](const Participant& p) { return std::strcmp(p.lastName, "X") == 0; };
    const Check male = [](const Participant& p) { return p.gender == 1; };
    const Check competition30 = [](const Participant& p) { return p.competition == 30; };
    const Check ranking1 = [](const Participant& p) { return p.specialRankings == 1; };
    const Check text1 = [](const Participant& p) { return std::strcmp(p.text1, "X") == 0; };
    const Check text2 = [](const Participant& p) { return std::strcmp(p.text2, "X") == 0; };
    const Check lv = [](const Participant& p) { return std::strcmp(p.lv, "X") == 0; };
    const Check fixedClass = [](const Participant& p) { return p.ageClassFixed == 1; };
    const Check fixedTeam = [](const Participant& p) { return p.teamAgeClassFixed == 1; };
    const Check offset = [](const Participant& p) { return p.startPlusTime == -10000; };
    const Check athlete = [](const Participant& p) { return p.athleteNumber == 42; };
    const Check dns = [](const Participant& p) { return p.status == kStatusDns; };
    const Check year = [](const Participant& p) { return p.yearOfBirth == 1990; };
    const Check club = [](const Participant& p) { return std::strcmp(p.club, "X") == 0; };
    // Each listed spelling maps to its column. The list includes case variants, abbreviations,
    // punctuation variants and some misspelled forms, and "Name" alone means the last name.
    const Case cases[] = {
        {"Name;startnr\nA;5\n", hasBib}, {"Name;SN\nA;5\n", hasBib}, {"Name;snr\nA;5\n", hasBib},
        {"Name;Startnummer\nA;5\n", hasBib}, {"Name;StartNum\nA;5\n", hasBib}, {"Name;startnum.\nA;5\n", hasBib},
        {"Name;Start-Nr\nA;5\n", hasBib}, {"Name;start-nr.\nA;5\n", hasBib},
        {"SN;Nachname\n5;X\n", lastX}, {"SN;NAME\n5;X\n", lastX}, {"SN;Verein\n5;X\n", club},
        {"SN;Jahrgang\n5;1990\n", year}, {"SN;jg\n5;1990\n", year}, {"SN;Jahr\n5;1990\n", year},
        {"SN;g\n5;m\n", male}, {"SN;Geschlecht\n5;1\n", male}, {"SN;MW\n5;M\n", male}, {"SN;wm\n5;m\n", male},
        {"SN;W/M\n5;M\n", male},
        {"SN;Wettbewerb\n5;30\n", competition30}, {"SN;WB\n5;30\n", competition30},
        {"SN;Sonderwertung\n5;1\n", ranking1}, {"SN;sw\n5;1\n", ranking1},
        {"SN;Kreismeisterschaft\n5;1\n", ranking1}, {"SN;Kreismeisterschaf\n5;1\n", ranking1},
        {"SN;Text1\n5;X\n", text1}, {"SN;TEXT 1\n5;X\n", text1}, {"SN;text-1\n5;X\n", text1},
        {"SN;1.text\n5;X\n", text1}, {"SN;Text 2\n5;X\n", text2}, {"SN;2. Text\n5;X\n", text2},
        {"SN;text-2\n5;X\n", text2}, {"SN;LV\n5;X\n", lv}, {"SN;Verband\n5;X\n", lv}, {"SN;land\n5;X\n", lv},
        {"SN;G;WB;Altersklasse\n5;M;1;M30\n", fixedClass},
        {"SN;G;WB;Teamaltersklasse\n5;M;2;-\n", fixedTeam}, {"SN;G;WB;Mannschaftsaltersklasse\n5;M;2;-\n", fixedTeam},
        {"SN;G;WB;Mannschftsaltersklasse\n5;M;2;-\n", fixedTeam}, {"SN;G;WB;team-ak\n5;M;2;-\n", fixedTeam},
        {"SN;G;WB;Mannschafts-AK\n5;M;2;-\n", fixedTeam}, {"SN;G;WB;TAK\n5;M;2;-\n", fixedTeam},
        {"SN;SD\n5;-0:10\n", offset}, {"SN;zd\n5;-0:10\n", offset}, {"SN;Startdiffernz\n5;-0:10\n", offset},
        {"SN;Zeitdiffernz\n5;-0:10\n", offset}, {"SN;Startdifferenz\n5;-0:10\n", offset},
        {"SN;Startdiff\n5;-0:10\n", offset},
        {"SN;Athletennummer\n5;42\n", athlete}, {"SN;athletennum.\n5;42\n", athlete},
        {"SN;Athletennr\n5;42\n", athlete}, {"SN;STARTPASSNUMMER\n5;42\n", athlete},
        {"SN;Startpassnum\n5;42\n", athlete},
        {"SN;Teilnehmerstatus\n5;2\n", dns}, {"SN;AUSSERWERTUNG\n5;2\n", dns}, {"SN;ts\n5;2\n", dns},
        {"SN;AW\n5;2\n", dns},
        // A later column of the same kind wins.
        {"SN;Name;Nachname\n5;Alt;X\n", lastX}, {"SN;G;mw\n5;W;M\n", male},
        {"Startnr;SN\n9;5\n", hasBib},
    };
    for (const Case& c : cases) {
        // A fresh World for each case, so no earlier import affects the next one.
        World w;
        w.import(c.file);
        const Participant* p = w.byBib(5);
        ASSERT_NE(p, nullptr) << c.file;
        EXPECT_TRUE(c.check(*p)) << c.file;
    }
}

TEST(ParticipantImport, ReplacingABibKeepsItsSlotAndClearsWhatTheFileLacks) {
    World w;
    // Two new bibs take slots 0 and 1 in file order, so bib 3 sits in slot 1.
    ASSERT_EQ(w.import("SN;Name;Verein;G;JG;WB\n5;Erster;LG A;M;1980;1\n3;Mann;LG B;M;1987;1\n"), 2);
    ASSERT_EQ(participantByBib(w.ev(), 3), 1);

    // Bib 3 again, twice in one file: the last line wins; bib 8 is new.
    EXPECT_EQ(w.import("SN;Name;G\n3;Zwischen;M\n8;Neu;W\n3;Letzter;W\n"), 3);
    EXPECT_EQ(participantByBib(w.ev(), 3), 1);
    EXPECT_EQ(participantByBib(w.ev(), 8), 2);
    const Participant& p = w.ev().participants[1];
    EXPECT_STREQ(p.lastName, "Letzter");
    EXPECT_EQ(p.gender, 2);
    // Fields the new file has no column for are cleared, not kept from the earlier import.
    EXPECT_STREQ(p.club, "");
    EXPECT_EQ(p.yearOfBirth, 0);
    EXPECT_EQ(p.competition, 0u);
    // A bib that is not in the new file keeps all its data.
    EXPECT_STREQ(w.ev().participants[0].lastName, "Erster");
}

TEST(ParticipantImport, CompetitionsAndSpecialRankingMasks) {
    World w;
    // Competition 31, an unused one and -1 all become 0. The ranking masks follow the bit rule:
    // "10" gives 1, "01" gives 2, "011" gives 6, "2" gives 0 and "1x1" gives 5.
    ASSERT_EQ(w.import("SN;WB;SW\n"
                       "1;30;10\n"
                       "2;31;01\n"
                       "3;0;011\n"
                       "4;2;2\n"
                       "5;3;\n"   // competition 3 is not in use
                       "6;-1;1x1\n"),
              6);
    const struct {
        int bib;
        std::uint32_t competition;
        std::uint32_t mask;
    } expected[] = {{1, 30, 1}, {2, 0, 2}, {3, 0, 6}, {4, 2, 0}, {5, 0, 0}, {6, 0, 5}};
    for (const auto& e : expected) {
        const Participant* p = w.byBib(e.bib);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->competition, e.competition) << e.bib;
        EXPECT_EQ(p->specialRankings, e.mask) << e.bib;
    }
}

TEST(ParticipantImport, AgeClassTextsMatchExactlyByGenderAndFixTheClass) {
    World w;
    // Competition 2 uses the set with team classes and ranks teams by gender. All are 25
    // in the event year: the lookup would give "Mä"/"Fr" and "TMä"/"TFr".
    ASSERT_EQ(w.import(toCp1252("SN;G;JG;WB;AK;TAK\n"
                                "1;M;1999;2;M40;TM40\n"
                                "2;M;1999;2;m40;tm40\n"
                                "3;W;1999;2;M40;TM40\n"
                                "4;M;1999;2;;-\n"
                                "5;M;1999;1;M40;TM40\n"   // competition without team ranking
                                "6;M;1999;0;M40;-\n")),   // no competition: texts are not read
              6);
    const struct {
        int bib;
        const char* ageClass;
        int fixed;
        const char* teamClass;
        int teamFixed;
    } expected[] = {
        {1, "M40", 1, "TM40", 1},
        {2, "M\xE4", 0, "TM\xE4", 0},
        {3, "Fr", 0, "TFr", 0},
        {4, "M\xE4", 0, "UNKNOWN", 1},
        {5, "M40", 1, "UNKNOWN", 0},
    };
    for (const auto& e : expected) {
        const Participant& p = *w.byBib(e.bib);
        EXPECT_EQ(w.rowName(p, p.ageClass), e.ageClass) << e.bib;
        EXPECT_EQ(p.ageClassFixed, e.fixed) << e.bib;
        EXPECT_EQ(w.rowName(p, p.teamAgeClass), e.teamClass) << e.bib;
        EXPECT_EQ(p.teamAgeClassFixed, e.teamFixed) << e.bib;
    }
    const Participant& none = *w.byBib(6);
    EXPECT_EQ(none.ageClassFixed, 0);
    EXPECT_EQ(none.teamAgeClassFixed, 0);

    // The fixed "none" team class survives a later update of all age classes.
    updateAgeClasses(w.ev(), -1, 1, kYear);
    EXPECT_EQ(w.byBib(4)->teamAgeClass, 0);
    EXPECT_EQ(w.rowName(*w.byBib(2), w.byBib(2)->teamAgeClass), "TM\xE4");
}

TEST(ParticipantImport, CountsEveryParticipantLeftWithoutAgeClass) {
    World w;
    // Already in the event and without a class: counted as well. An empty record is not.
    Participant& old = w.ev().participants[0];
    old.bib = 900;
    old.gender = 1;
    old.yearOfBirth = 2030;
    w.ev().participants[1] = Participant{};
    w.ev().participantCount = 2;
    rebuildBibIndex(w.ev());

    // Bib 2 has no gender cell (gender 2 then); bib 3's line ends early (gender 0); bib 4
    // was born after the event year.
    ASSERT_EQ(w.import("SN;JG;G\n1;1980;M\n2;1990;\n3\n4;2025;W\n"), 6);
    EXPECT_EQ(w.byBib(2)->gender, 2);
    EXPECT_EQ(w.byBib(3)->gender, 0);
    EXPECT_EQ(w.byBib(3)->yearOfBirth, 0);
    ASSERT_EQ(w.ui.shown.size(), 1u);
    EXPECT_EQ(w.ui.shown[0].text, formatText(kNoClassMessage.c_str(), 3));
    EXPECT_EQ(w.ui.shown[0].caption, kCaption);
}

TEST(ParticipantImport, LinesWithoutAValidBibAreSkippedAndReported) {
    World w;
    ASSERT_EQ(w.import("Startnr;Name;G;JG\n"
                       "0;Null;M;1980\n"
                       "-3;Minus;M;1980\n"
                       "10000;Zehntausend;M;1980\n"
                       "70000;Ueberlauf;M;1980\n"   // would be bib 4464 in 16 bits
                       ";Leer;M;1980\n"
                       "abc;Text;M;1980\n"
                       ";;;\n"
                       "\n"
                       "12abc;Gut;M;1980\n"
                       "9999;Letzte;M;1980\n"),
              2);
    EXPECT_STREQ(w.byBib(12)->lastName, "Gut");
    EXPECT_STREQ(w.byBib(9999)->lastName, "Letzte");
    EXPECT_EQ(w.byBib(4464), nullptr);
    ASSERT_EQ(w.ui.shown.size(), 1u);
    EXPECT_EQ(w.ui.shown[0].text,
              toCp1252("6 Zeilen der Teilnehmerdatei wurden übersprungen, weil die Startnummer fehlt oder nicht "
                       "zwischen 1 und 9999 liegt (Zeilen 2, 3, 4, 5, 6, 7)."));
    EXPECT_EQ(w.ui.shown[0].icon, Icon::Warning);

    World one;
    std::string many = "SN;G;JG\n";
    // Twelve bad lines: the message gives the full count but lists only ten line numbers, then
    // "...". With nothing read, the document stays unchanged.
    for (int k = 0; k < 12; ++k) many += "0;M;1980\n";
    EXPECT_EQ(one.import(many), 0);
    EXPECT_NE(one.ui.last().find("12 Zeilen"), std::string::npos);
    EXPECT_NE(one.ui.last().find("(Zeilen 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, ...)"), std::string::npos);
    EXPECT_FALSE(one.ev().document.changed);

    World single;
    // A single skipped line gets the singular wording.
    EXPECT_EQ(single.import("SN;G;JG\n1;M;1980\n0;M;1980\n"), 1);
    EXPECT_EQ(single.ui.last(), toCp1252("Eine Zeile der Teilnehmerdatei wurde übersprungen, weil die Startnummer "
                                         "fehlt oder nicht zwischen 1 und 9999 liegt (Zeile 3)."));
}

TEST(ParticipantImport, BadNumbersBecomeZero) {
    World w;
    // Out-of-range years become 0, and " 1975" is read despite its leading blank. Status 7 and 255
    // give none, 4 gives disqualified. Athlete numbers must fit 32 unsigned bits. Start
    // differences accept a dot or a comma; "-1:02:03,4567" is -3723.4567 s, cut to -3723456 ms.
    // "1x" gives competition 1.
    ASSERT_EQ(w.import("SN;JG;TS;Athletennr;SD;WB\n"
                       "1;99999;7;-1;abc;99999999999999999999\n"
                       "2;-40000;255;4294967296;1:05.5;1x\n"
                       "3; 1975;4;4294967295;-1:02:03,4567;1\n"),
              3);
    const Participant& a = *w.byBib(1);
    EXPECT_EQ(a.yearOfBirth, 0);
    EXPECT_EQ(a.status, kStatusNone);
    EXPECT_EQ(a.athleteNumber, 0u);
    EXPECT_EQ(a.startPlusTime, 0);
    EXPECT_EQ(a.competition, 0u);
    const Participant& b = *w.byBib(2);
    EXPECT_EQ(b.yearOfBirth, 0);
    EXPECT_EQ(b.status, kStatusNone);
    EXPECT_EQ(b.athleteNumber, 0u);
    EXPECT_EQ(b.startPlusTime, 65000);
    EXPECT_EQ(b.competition, 1u);
    const Participant& c = *w.byBib(3);
    EXPECT_EQ(c.yearOfBirth, 1975);
    EXPECT_EQ(c.status, kStatusDsq);
    EXPECT_EQ(c.athleteNumber, 4294967295u);
    EXPECT_EQ(c.startPlusTime, -3723456);
}

TEST(ParticipantImport, RefusedFilesChangeNothing) {
    // The data line is kMaxParticipantLineLength + 1 characters, one past the limit.
    const std::string longLine = "SN;Name\n1;" + std::string(kMaxParticipantLineLength - 1, 'x') + "\n";
    std::string wideHeader;
    // kMaxParticipantColumns cells put the SN cell past the last column read.
    for (int k = 0; k < kMaxParticipantColumns; ++k) wideHeader += "x;";
    const struct {
        const char* name;
        std::string bytes;
        const char* message;  // part of the message
    } cases[] = {
        {"empty file", "", "ist leer"},
        {"no bib column", "Name;Vorname\nA;B\n", "keine Spalte f\xFCr die Startnummer"},
        {"header cells are not trimmed", " Startnr;Name\n1;A\n", "keine Spalte"},
        {"bib beyond the columns read", wideHeader + "SN\n", "keine Spalte"},
        {"line too long", longLine, "Die Zeile 2 der Teilnehmerdatei ist l\xE4nger als 8191 Zeichen."},
        {"binary bytes", std::string("\x00\xFF;\x01\n\x02", 6), "keine Spalte"},
    };
    // Each refused file leaves the existing participant, the count and the changed flag as they
    // were, and shows exactly one error message.
    for (const auto& c : cases) {
        World w;
        w.ev().participants[0].bib = 1;
        setField(w.ev().participants[0].lastName, "Bleibt");
        w.ev().participantCount = 1;
        rebuildBibIndex(w.ev());
        EXPECT_EQ(w.import(c.bytes), 0) << c.name;
        EXPECT_EQ(w.ev().participantCount, 1) << c.name;
        EXPECT_STREQ(w.ev().participants[0].lastName, "Bleibt") << c.name;
        EXPECT_FALSE(w.ev().document.changed) << c.name;
        ASSERT_EQ(w.ui.shown.size(), 1u) << c.name;
        EXPECT_NE(w.ui.shown[0].text.find(c.message), std::string::npos) << c.name << ": " << w.ui.shown[0].text;
        EXPECT_EQ(w.ui.shown[0].icon, Icon::Error) << c.name;
    }

    // A line of exactly the longest length is read.
    World w;
    // "1;" plus kMaxParticipantLineLength - 2 characters before CR LF is exactly at the limit and
    // is still read.
    EXPECT_EQ(w.import("SN;Name\n1;" + std::string(kMaxParticipantLineLength - 2, 'x') + "\r\n"), 1);

    World missing;
    EXPECT_EQ(readParticipantFile(missing.ev(), missing.options, missing.ui, missing.dir.file("fehlt.csv"), kYear),
              0);
    EXPECT_EQ(missing.ui.shown.size(), 1u);
}

TEST(ParticipantImport, NewParticipantsMustAllFitOrNoneAreRead) {
    World w;
    Event& ev = w.ev();
    // Bibs 1..9997 in the first slots and two empty records after them: one slot is
    // free, bibs 9998 and 9999 are unused.
    for (int k = 0; k < kMaxParticipants - 1; ++k) {
        Participant& p = ev.participants[k];
        p.bib = static_cast<std::uint16_t>(k < 9997 ? k + 1 : 0);
        p.gender = 1;
        p.yearOfBirth = 1980;
    }
    ev.participantCount = kMaxParticipants - 1;
    rebuildBibIndex(ev);
    const std::string header = "SN;Name;G;JG\n";

    // Two new bibs need two slots but one is free, so the whole file is refused and the
    // replacement of bib 6 is not applied either.
    EXPECT_EQ(w.import(header + "6;Ersetzt;M;1980\n9999;Neu;M;1980\n9998;Neu;M;1980\n"), 0);
    EXPECT_EQ(ev.participantCount, kMaxParticipants - 1);
    EXPECT_STREQ(ev.participants[5].lastName, "");
    EXPECT_FALSE(ev.document.changed);
    EXPECT_EQ(w.ui.last(), toCp1252("Die Teilnehmerdatei enthält 2 neue Teilnehmer, in der Veranstaltung ist aber "
                                    "nur noch Platz für 1 (höchstens 10000 Teilnehmer).\n\n"
                                    "Es wurden keine Teilnehmer eingelesen."));

    // One new bib, twice: it fits; skipped lines take no slot.
    EXPECT_EQ(w.import(header + "5;Ersetzt;M;1980\n20000;Nie;M;1980\n0;Nie;M;1980\n9999;Neu;M;1980\n"
                                "9999;Zweimal;M;1980\n"),
              kMaxParticipants);
    EXPECT_STREQ(ev.participants[4].lastName, "Ersetzt");
    EXPECT_EQ(participantByBib(ev, 9999), kMaxParticipants - 1);
    EXPECT_STREQ(ev.participants[kMaxParticipants - 1].lastName, "Zweimal");

    // The table is full: replacements are still read, a new bib refuses the file.
    EXPECT_EQ(w.import(header + "7;Ersetzt;M;1980\n"), kMaxParticipants);
    EXPECT_STREQ(ev.participants[6].lastName, "Ersetzt");
    EXPECT_EQ(w.import(header + "8;Ersetzt;M;1980\n9998;Neu;M;1980\n"), 0);
    EXPECT_STREQ(ev.participants[7].lastName, "");
    EXPECT_NE(w.ui.last().find(toCp1252("nur noch Platz für 0")), std::string::npos);
}

TEST(ParticipantExport, WritesTheFixedColumnsInBibOrder) {
    World w;
    Event& ev = w.ev();
    w.addCompetition(3, 20, 0);  // a set slot without rows
    ASSERT_EQ(w.import(toCp1252("SN;Name;Vorname;Verein;LV;JG;G;WB;AK;Text1;Text2;SW;SD\n"
                                "12;Müller;Anna;LG Süd;BY;1984;W;1;;a;b;11;-1:30,9\n"
                                "3;Mann;Der;Hier;;1987;M;1;M30;;;1;0:10\n"
                                "7;Ohne;Satz;;;1990;1;3;;;;;0\n"
                                "9;Ohne;WB;;;1980;x;0;;;;;\n")),
              4);
    // Flags beyond the 16 bits written, and a class index beyond the set's rows.
    ev.participants[participantByBib(ev, 3)].specialRankings |= 0x10000u;
    ev.participants[participantByBib(ev, 9)].ageClass = 500;
    ev.participants[participantByBib(ev, 9)].startPlusTime = 999;

    // Fixed export header, rows sorted by bib. Unknown gender "x" is written as w. Only the low 16
    // ranking bits are written. Class cells are empty when the set has no rows or the index is
    // beyond them, and bib 12's class W40 is computed from 1984. Start differences are cut to
    // whole seconds: -1:30,9 gives -90 and 999 ms gives 0.
    const std::string expected = toCp1252(
        "Startnr.;Nachname;Vorname;Verein;LV;Jahrgang;Geschlecht;Altersklasse;Text 1;Text2;Wettbewerb;"
        "Sonderwertung;Startdiff\n"
        "3;Mann;Der;Hier;;1987;m;M30;;;1;1;10\n"
        "7;Ohne;Satz;;;1990;m;;;;3;0;0\n"
        "9;Ohne;WB;;;1980;w;;;;0;0;0\n"
        "12;Müller;Anna;LG Süd;BY;1984;w;W40;a;b;1;3;-90\n");
    EXPECT_EQ(participantExportText(ev), expected);

    const std::string path = w.dir.file("export.csv");
    // The file holds exactly the bytes that participantExportText returns.
    ASSERT_TRUE(exportParticipantsTo(ev, w.ui, path));
    const std::vector<std::uint8_t> bytes = test::readBytes(path);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), expected);

    // A missing directory makes the export fail with a message.
    EXPECT_FALSE(exportParticipantsTo(ev, w.ui, w.dir.file("fehlt/export.csv")));
    EXPECT_NE(w.ui.last().find("konnte nicht geschrieben werden"), std::string::npos);
}

TEST(ParticipantExport, StartOffsetsSurviveTheRoundTripInWholeSeconds) {
    World w;
    // "90" with no colon is read as 90 seconds.
    ASSERT_EQ(w.import("SN;G;JG;WB;SD\n1;M;1980;1;-0:10\n2;M;1980;1;1:30,5\n3;M;1980;1;90\n"), 3);
    EXPECT_EQ(w.byBib(1)->startPlusTime, -10000);
    EXPECT_EQ(w.byBib(2)->startPlusTime, 90500);
    const std::string exported = participantExportText(w.ev());

    World again;
    // Re-reading the export loses the half second of bib 2; the competition column is recognised
    // under its export name.
    ASSERT_EQ(again.import(exported), 3);
    EXPECT_EQ(again.byBib(1)->startPlusTime, -10000);
    EXPECT_EQ(again.byBib(2)->startPlusTime, 90000);
    EXPECT_EQ(again.byBib(3)->startPlusTime, 90000);
    EXPECT_EQ(again.byBib(1)->competition, 1u);
}

TEST(ParticipantFileCommands, DialogsAndHelp) {
    World w;
    // Each queued path is returned by the next file dialog; std::nullopt acts as a cancelled
    // dialog, and the command then reads or writes nothing.
    w.ui.files.push_back(w.write("SN;Name\n4;Dialog\n"));
    // The event's last directory becomes the dialog's initial directory.
    setField(w.ev().document.lastDirectory, "/daten");
    EXPECT_EQ(importParticipants(w.ev(), w.options, w.ui, kYear), 1);
    ASSERT_EQ(w.ui.fileDialogs.size(), 1u);
    EXPECT_EQ(w.ui.fileDialogs[0].title, "Teilnehmerdaten aus Datei einlesen");
    EXPECT_EQ(w.ui.fileDialogs[0].filterName, "CSV Datei (*.csv)");
    EXPECT_EQ(w.ui.fileDialogs[0].defaultExtension, "csv");
    EXPECT_EQ(w.ui.fileDialogs[0].initialDirectory, "/daten");

    w.ui.files.push_back(std::nullopt);
    EXPECT_EQ(importParticipants(w.ev(), w.options, w.ui, kYear), 0);

    const std::string path = w.dir.file("aus.csv");
    w.ui.files.push_back(path);
    EXPECT_TRUE(exportParticipants(w.ev(), w.ui));
    EXPECT_EQ(w.ui.fileDialogs.back().filterName, "CSV Datei (*.csv)");
    EXPECT_EQ(w.ui.fileDialogs.back().defaultExtension, "csv");
    EXPECT_EQ(test::readBytes(path).size(), participantExportText(w.ev()).size());
    w.ui.files.push_back(std::nullopt);
    EXPECT_FALSE(exportParticipants(w.ev(), w.ui));

    // The help text goes into a message box with its own caption, and its text starts with the
    // structure heading.
    showParticipantFileHelp(w.ui);
    EXPECT_EQ(w.ui.shown.back().caption, "Teilnehmerdatei-Struktur");
    EXPECT_EQ(w.ui.shown.back().text.rfind("Aufbau der Struktur der Teilnehmerdatei!\n\n", 0), 0u);
    EXPECT_NE(w.ui.shown.back().text.find(toCp1252("Groß-/Kleinschreibung")), std::string::npos);
}
