/*
 * Google Test cases for how a race's team tables are built from member results. The World fixture
 * sets up one competition with an age-class set and three listed clubs. Tests add runners, each
 * with one timed passing, run the full results computation and read each team table back as
 * TeamLine values. The cases cover rounding of member times, club matching, splitting large clubs
 * into numbered teams, the women rules, scoring by places, tie orders, the separate-mode tables,
 * net start offsets, unsorted imported rows and clearing between runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/cp1252.h"
#include "core/event.h"
#include "core/options.h"
#include "core/reset.h"
#include "core/teams.h"
#include "core/text.h"
#include "core/timing_state.h"
#include "results/results.h"
#include "results/team_ranking.h"
#include "tests/support/world.h"

using namespace zielora;

namespace {

// Slot the age-class set is stored in; race() points the competition at it through ageClassSet.
constexpr int kSetSlot = 16;
constexpr int kRace = 1;

// Rows of the test competition's age-class set.
enum : std::uint16_t { kMen = 1, kWomen = 2, kTeamM40 = 3, kTeamM50 = 4, kTeamW40 = 5 };

// Converts whole seconds to TimeMs milliseconds, multiplying in TimeMs; sec(600) is 600000.
constexpr TimeMs sec(int s) { return static_cast<TimeMs>(s) * 1000; }

// One team as the tables show it: club name and number, place, score, counted members.
struct TeamLine {
    std::string club;
    int number;
    int place;
    int score;
    // Bibs of the members that make up the score, best first, copied from the first `counted`
    // entries of the team's member array.
    std::vector<int> counted;
    // Defaulted equality lets EXPECT_EQ compare whole vectors of lines, and PrintTo below gives
    // readable failure output.
    bool operator==(const TeamLine&) const = default;
};

void PrintTo(const TeamLine& t, std::ostream* os) {
    *os << t.club << " #" << t.number << " place " << t.place << " score " << t.score << " [";
    for (const int bib : t.counted) *os << bib << ' ';
    *os << ']';
}

// Each test builds a fresh World, so event, detections and results never carry over between cases.
struct World : fixture::EventWorld {
    ResultsPtr results = allocateResults();
    // Running sequence number given to every detection, so each passing gets a distinct,
    // increasing value.
    int passings = 0;

    World() {
        fixture::putAgeClassSet(*event, kSetSlot, "Teamklassen",
                                {fixture::ageClassRow("Männer", "M", 1), fixture::ageClassRow("Frauen", "W", 2),
                                 fixture::ageClassRow("Mannschaft M40", "TM40", 3),
                                 fixture::ageClassRow("Mannschaft M50", "TM50", 3),
                                 fixture::ageClassRow("Mannschaft W40", "TW40", 4)});
        // Only these three clubs are on the team list; club text is stored converted to CP1252, as
        // runner() does too.
        for (const char* club : {"LG Nord", "TV Süd", "SC Ost"}) addTeam(*event, toCp1252(club), 0);
    }

    // Configures the single race used by all tests and returns it, so a test can set further
    // fields such as teamOption, minimumTime or netTiming before computing.
    Competition& race(int mode, int size) {
        Competition& c = ev().competitions[kRace];
        setField(c.name, "10 km");
        c.number = kRace;
        c.ageClassSet = kSetSlot;
        c.type = kTypeStartFinish;
        c.laps = 1;
        c.lapMode = kNoLapMode;
        c.teamMode = static_cast<std::uint8_t>(mode);
        c.teamSize = static_cast<std::uint8_t>(size);
        c.inUse = 1;
        return c;
    }

    // A participant of the race (gender 1 man, 2 woman) with one passing at `time`.
    Participant& runner(int bib, int gender, const char* club, TimeMs time, std::uint16_t teamClass = 0) {
        // Appends at participantCount. The bib index is rebuilt after every addition so that
        // pass() and the computation find the new bib.
        Participant& p = ev().participants[ev().participantCount++];
        p.bib = static_cast<std::uint16_t>(bib);
        formatField(p.lastName, sizeof p.lastName, "Name%d", bib);
        setField(p.club, toCp1252(club));
        setField(p.lv, "NRW");
        p.competition = kRace;
        p.gender = static_cast<std::uint16_t>(gender);
        p.ageClass = gender == 1 ? kMen : kWomen;
        p.teamAgeClass = teamClass;
        p.yearOfBirth = 1980;
        rebuildBibIndex(ev());
        pass(bib, time);
        return p;
    }

    void pass(int bib, TimeMs time) {
        DetectionStore& store = ev().detections;
        // Detections are appended in call order; a second call for the same bib adds a later
        // passing rather than replacing the first.
        store.items[store.count++] = Detection{static_cast<std::uint16_t>(bib), 0, time, ++passings, 0};
    }

    void compute() { computeResults(ev(), *timing, options, *results, ResultSelection{}); }

    // Reads only the first teamCount entries of the chosen table and converts the team's club name
    // back to UTF-8 for comparison.
    std::vector<TeamLine> table(TeamTableKind kind) const {
        const TeamTable& t = teamTable(results->rankings[kRace], kind);
        std::vector<TeamLine> lines;
        for (int k = 0; k < teamCount(results->rankings[kRace], kind); ++k) {
            const TeamResult& team = t.teams[k];
            TeamLine line{toUtf8(fieldText(event->teams[team.teamIndex].name)), team.teamNumber, team.place,
                          team.score, {}};
            line.counted.assign(team.members, team.members + team.counted);
            lines.push_back(line);
        }
        return lines;
    }

    // Scans the computed rows. It returns -2 when the bib has no row, so that case stays distinct
    // from -1, which the tests expect for a runner who counts for no team.
    int teamIndexOfBib(int bib) const {
        for (int i = 0; i < results->count; ++i)
            if (results->computed.rows[i].bib == bib) return results->computed.rows[i].teamIndex;
        return -2;
    }
};

}  // namespace

// Member times round up to the next tenth or whole second. For example, 754010 ms becomes 754100
// with tenths and 755000 without, while exact values stay. With net set, the offset is subtracted
// first: 754010 minus 4010 is 750000, and an offset past the time gives 0. Without net, the offset
// is ignored.
TEST(TeamRanking, MemberTimesRoundUpToTheShownUnit) {
    struct Case {
        TimeMs time;
        TimeMs offset;
        bool net;
        bool tenths;
        std::int32_t value;
    };
    const Case cases[] = {
        {754010, 0, false, true, 754100},   {754010, 0, false, false, 755000},
        {754000, 0, false, false, 754000},  {754100, 0, false, true, 754100},
        {754010, 4010, true, false, 750000}, {754010, 4010, false, false, 755000},
        {3000, 5000, true, false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(teamTimeValue(c.time, c.offset, c.net, c.tenths), c.value)
            << c.time << " offset " << c.offset << " net " << c.net << " tenths " << c.tenths;
}

// Mode 2 with size 2 forms mixed teams in the men's table. LG Nord scores 600 s plus 620 s, which
// is 1220000 ms. Bib 5's club is not on the list, and bib 6 is DNF despite the best time, so
// neither counts.
TEST(TeamRanking, ClubsMatchCaseInsensitivelyAndOnlyRankedMembersCount) {
    World w;
    w.race(2, 2);
    w.runner(1, 1, "lg nord", sec(600));
    // Matches "TV Süd" though the umlaut is upper case too, so case folding covers CP1252 letters
    // beyond ASCII.
    w.runner(2, 2, "TV SÜD", sec(610));
    w.runner(3, 1, "LG Nord", sec(620));
    w.runner(4, 1, "TV Süd", sec(630));
    w.runner(5, 1, "LG Nord e.V.", sec(640));     // not on the team list
    w.runner(6, 1, "TV Süd", sec(500)).status = kStatusDnf;
    w.compute();

    EXPECT_EQ(w.table(kTeamTableMen), (std::vector<TeamLine>{
                                          {"LG Nord", 0, 1, 1220000, {1, 3}},
                                          {"TV Süd", 0, 2, 1240000, {2, 4}},
                                      }));
    EXPECT_EQ(w.teamIndexOfBib(1), w.teamIndexOfBib(3));
    EXPECT_GE(w.teamIndexOfBib(1), 0);
    EXPECT_EQ(w.teamIndexOfBib(5), -1);
    EXPECT_EQ(w.teamIndexOfBib(6), -1);
    // In mode 2 the woman on TV Süd's team is ranked only there; no women's table is filled.
    EXPECT_EQ(teamCount(w.results->rankings[kRace], kTeamTableWomen), 0);
}

// Seven LG Nord runners at 610 s to 670 s with size 3 give team 1 (610+620+630 = 1860 s) and team
// 2 (640+650+660 = 1950 s). Bib 7 is left over. A club with a single team keeps number 0.
TEST(TeamRanking, LargeClubFieldsOneTeamPerFullSetOfMembers) {
    World w;
    w.race(2, 3);
    for (int bib = 1; bib <= 7; ++bib) w.runner(bib, 1, "LG Nord", sec(600 + 10 * bib));
    w.runner(20, 1, "SC Ost", sec(600));
    w.runner(21, 1, "SC Ost", sec(640));
    w.runner(22, 1, "SC Ost", sec(650));
    w.compute();

    // Member 7 counts for no team; SC Ost ranks between the two LG Nord teams.
    EXPECT_EQ(w.table(kTeamTableMen), (std::vector<TeamLine>{
                                          {"LG Nord", 1, 1, 1860000, {1, 2, 3}},
                                          {"SC Ost", 0, 2, 1890000, {20, 21, 22}},
                                          {"LG Nord", 2, 3, 1950000, {4, 5, 6}},
                                      }));
}

// Runner k+1 finishes at 600+10k s. Mode 4 needs two women among three members and mode 3 needs
// one. The required women displace the slowest men, and extra women are allowed.
TEST(TeamRanking, WomenRuleBuildsEachTeamAroundEnoughWomen) {
    struct Case {
        int mode;
        const char* genders;  // members best first: m or w
        std::vector<int> team;  // counted bibs, empty = no ranked team
    };
    const Case cases[] = {
        {4, "mmmmww", {1, 5, 6}},        // the best man and the two women
        {3, "mmmmw", {1, 2, 5}},
        {3, "mmmm", {}},                 // only men: no team
        {4, "mmmw", {}},                 // one woman is not enough
        {3, "wwwm", {1, 2, 3}},
        {2, "mmmm", {1, 2, 3}},          // mixed teams need no women
    };
    for (const Case& c : cases) {
        World w;
        w.race(c.mode, 3);
        const std::string genders = c.genders;
        for (int k = 0; k < static_cast<int>(genders.size()); ++k)
            w.runner(k + 1, genders[k] == 'w' ? 2 : 1, "TV Süd", sec(600 + 10 * k));
        w.compute();
        const std::vector<TeamLine> teams = w.table(kTeamTableMen);
        SCOPED_TRACE(std::string("mode ") + std::to_string(c.mode) + " " + genders);
        if (c.team.empty()) {
            EXPECT_TRUE(teams.empty());
            continue;
        }
        ASSERT_EQ(teams.size(), 1U);
        EXPECT_EQ(teams[0].counted, c.team);
        EXPECT_EQ(teams[0].number, 0);
        int score = 0;
        // Recomputes the expected score from the same time formula, so each table line only has to
        // list bibs.
        for (const int bib : c.team) score += static_cast<int>(sec(600 + 10 * (bib - 1)));
        EXPECT_EQ(teams[0].score, score);
    }
}

// With size 2, each split team must hold a woman. Team 1 scores 600+630 = 1230 s and team 2 scores
// 610+650 = 1260 s.
TEST(TeamRanking, WomenRuleAppliesToEverySplitTeam) {
    World w;
    w.race(3, 2);
    // m m m w m w: first team 1+4 (woman moved up), second team 2+6, man 3 and 5 left over.
    const char genders[] = "mmmwmw";
    for (int k = 0; k < 6; ++k) w.runner(k + 1, genders[k] == 'w' ? 2 : 1, "SC Ost", sec(600 + 10 * k));
    w.compute();
    EXPECT_EQ(w.table(kTeamTableMen), (std::vector<TeamLine>{
                                          {"SC Ost", 1, 1, 1230000, {1, 4}},
                                          {"SC Ost", 2, 2, 1260000, {2, 6}},
                                      }));
}

TEST(TeamRanking, ByPlacesScoresGenderPlacesAndBreaksTiesByTheLastCountedMember) {
    World w;
    // teamOption 1 scores by places within each gender instead of times. SC Ost's women hold
    // places 1 and 2, which score 3. TV Süd (2+3) and LG Nord (1+4) both score 5.
    w.race(2, 2).teamOption = 1;
    w.runner(1, 1, "LG Nord", sec(600));  // men's places 1..4
    w.runner(2, 1, "TV Süd", sec(610));
    w.runner(3, 1, "TV Süd", sec(620));
    w.runner(4, 1, "LG Nord", sec(630));
    w.runner(5, 2, "SC Ost", sec(605));   // women's places 1 and 2
    w.runner(6, 2, "SC Ost", sec(640));
    w.compute();

    // LG Nord and TV Süd both score 5; TV Süd's second member has the better place.
    EXPECT_EQ(w.table(kTeamTableMen), (std::vector<TeamLine>{
                                          {"SC Ost", 0, 1, 3, {5, 6}},
                                          {"TV Süd", 0, 2, 5, {2, 3}},
                                          {"LG Nord", 0, 3, 5, {1, 4}},
                                      }));
}

// All three teams score 600+700 = 1300 s with equal last members as well. They stay in the order
// of their first members in the result table, which differs from the team list order, and get
// places 1, 2 and 3 rather than a shared place.
TEST(TeamRanking, EqualTeamsKeepTheirTableOrderWithConsecutivePlaces) {
    World w;
    w.race(2, 2);
    w.runner(1, 1, "SC Ost", sec(600));
    w.runner(2, 1, "LG Nord", sec(600));
    w.runner(3, 1, "TV Süd", sec(600));
    w.runner(4, 1, "LG Nord", sec(700));
    w.runner(5, 1, "TV Süd", sec(700));
    w.runner(6, 1, "SC Ost", sec(700));
    w.compute();
    EXPECT_EQ(w.table(kTeamTableMen), (std::vector<TeamLine>{
                                          {"SC Ost", 0, 1, 1300000, {1, 6}},
                                          {"LG Nord", 0, 2, 1300000, {2, 4}},
                                          {"TV Süd", 0, 3, 1300000, {3, 5}},
                                      }));
}

// Mode 1 ranks women and men apart and also per team age class. In the men's table LG Nord splits
// into 1+2 (1210 s) and 4+6 (1280 s). TV Süd's single woman forms no team.
TEST(TeamRanking, SeparateModeRanksWomenMenAndTeamAgeClasses) {
    World w;
    w.race(1, 2);
    w.runner(1, 1, "LG Nord", sec(600), kTeamM40);
    w.runner(2, 1, "LG Nord", sec(610), kTeamM50);
    w.runner(3, 1, "TV Süd", sec(620), kTeamM40);
    w.runner(4, 1, "LG Nord", sec(630), kTeamM40);
    w.runner(5, 1, "TV Süd", sec(640), kTeamM40);
    w.runner(6, 1, "LG Nord", sec(650), kTeamM40);
    w.runner(7, 1, "LG Nord", sec(660), kTeamM40);
    w.runner(8, 2, "LG Nord", sec(700), kTeamW40);
    w.runner(9, 2, "LG Nord", sec(710), kTeamW40);
    w.runner(10, 2, "TV Süd", sec(720), kTeamW40);
    w.compute();

    EXPECT_EQ(w.table(kTeamTableWomen), (std::vector<TeamLine>{{"LG Nord", 0, 1, 1410000, {8, 9}}}));
    // In the age-class table only LG Nord's M40 runners 1, 4, 6 and 7 pair up: 600+630 = 1230 s
    // and 650+660 = 1310 s.
    EXPECT_EQ(w.table(kTeamTableMen), (std::vector<TeamLine>{
                                          {"LG Nord", 1, 1, 1210000, {1, 2}},
                                          {"TV Süd", 0, 2, 1260000, {3, 5}},
                                          {"LG Nord", 2, 3, 1280000, {4, 6}},
                                      }));
    // LG Nord's M40 runners form two teams (bib 2 is M50, alone there); bib 7 is left over.
    EXPECT_EQ(w.table(kTeamTableAgeClassMen), (std::vector<TeamLine>{
                                                  {"LG Nord", 1, 1, 1230000, {1, 4}},
                                                  {"TV Süd", 0, 2, 1260000, {3, 5}},
                                                  {"LG Nord", 2, 3, 1310000, {6, 7}},
                                              }));
    EXPECT_EQ(w.table(kTeamTableAgeClassWomen), (std::vector<TeamLine>{{"LG Nord", 0, 1, 1410000, {8, 9}}}));
    // Each age-class team records the team age class it was formed in.
    const TeamTable& byClass = teamTable(w.results->rankings[kRace], kTeamTableAgeClassMen);
    EXPECT_EQ(byClass.teams[0].teamAgeClass, kTeamM40);
}

// Gross time 1000.4 s rounds up to 1001 s. The net time, 995.4 s after the 5 s start crossing,
// rounds to 996 s. Only the case with both netTiming and teamAlwaysNet off scores gross.
TEST(TeamRanking, NetStartOffsetLeavesMemberTimesOnlyWhenAlwaysNet) {
    struct Case {
        int netTiming;
        int alwaysNet;
        int score;
    };
    // Start line crossed at 5 s, finish at 1000.4 s.
    const Case cases[] = {{0, 0, 1001000}, {0, 1, 996000}, {1, 0, 996000}, {1, 1, 996000}};
    for (const Case& c : cases) {
        World w;
        Competition& race = w.race(2, 1);
        race.minimumTime = 60;
        race.netTiming = static_cast<std::uint8_t>(c.netTiming);
        w.options.teamAlwaysNet = c.alwaysNet;
        w.runner(1, 1, "LG Nord", sec(5));
        w.pass(1, 1000400);
        w.compute();
        const std::vector<TeamLine> teams = w.table(kTeamTableMen);
        ASSERT_EQ(teams.size(), 1U) << c.netTiming << c.alwaysNet;
        EXPECT_EQ(teams[0].score, c.score) << "net timing " << c.netTiming << ", always net " << c.alwaysNet;
    }
}

// Imported rows come worst first: bibs 3, 2 and 1 at 700 s, 650 s and 600 s. Bib 1 arrives last
// but displaces bib 3 from the counted places, giving 600+650 = 1250 s.
TEST(TeamRanking, BetterMemberArrivingLaterTakesOverTheLastCountedPlace) {
    // Rows of an imported table need not come best first.
    World w;
    w.race(2, 2);
    const TimeMs times[] = {sec(700), sec(650), sec(600)};
    Results& r = *w.results;
    for (int k = 0; k < 3; ++k) {
        const int bib = 3 - k;
        Participant& p = w.runner(bib, 1, "LG Nord", times[k]);
        // Imported rows take their times from the participant's recorded times, not from
        // detections.
        p.timeCount = 1;
        p.times[0] = times[k];
        ResultEntry& row = r.imported.rows[k];
        row.bib = static_cast<std::uint16_t>(bib);
        row.gender = 1;
        row.competition = row.competitionOfList = kRace;
        setField(row.club, "LG Nord");
    }
    r.imported.count = r.count = 3;
    // Selects the imported rows as the source before building the ranking lists directly, without
    // computeResults.
    r.current = kImportedTable;
    buildRankingLists(w.ev(), w.options, r, 0);

    const TeamTable& table = teamTable(r.rankings[kRace], kTeamTableMen);
    ASSERT_EQ(table.count, 1);
    const TeamResult& team = table.teams[0];
    EXPECT_EQ(team.counted, 2);
    EXPECT_EQ(team.score, 1250000);
    EXPECT_EQ(team.lapsSum, 2);
    ASSERT_EQ(team.memberCount, 3);
    // All three members stay listed, sorted best first, even though only two are counted.
    EXPECT_EQ(std::vector<int>(team.members, team.members + 3), (std::vector<int>{1, 2, 3}));
}

// Moving TV Süd's runners to a club not on the list must leave no stale teams in any table.
TEST(TeamRanking, EachRunStartsFromEmptyTables) {
    World w;
    w.race(1, 2);
    w.runner(1, 1, "LG Nord", sec(600), kTeamM40);
    w.runner(2, 1, "LG Nord", sec(610), kTeamM40);
    Participant& third = w.runner(3, 1, "TV Süd", sec(620), kTeamM40);
    Participant& fourth = w.runner(4, 1, "TV Süd", sec(630), kTeamM40);
    w.compute();
    ASSERT_EQ(w.table(kTeamTableMen).size(), 2U);
    ASSERT_EQ(w.table(kTeamTableAgeClassMen).size(), 2U);

    // Lauftreff is not on the team list, so these two runners form no team after the second
    // computation.
    setField(third.club, "Lauftreff");
    setField(fourth.club, "Lauftreff");
    w.compute();
    EXPECT_EQ(w.table(kTeamTableMen), (std::vector<TeamLine>{{"LG Nord", 0, 1, 1210000, {1, 2}}}));
    EXPECT_EQ(w.table(kTeamTableAgeClassMen), (std::vector<TeamLine>{{"LG Nord", 0, 1, 1210000, {1, 2}}}));
    const RankingSet& set = w.results->rankings[kRace];
    // The slot TV Süd used in the first run is emptied, not just hidden beyond the count.
    EXPECT_EQ(teamTable(set, kTeamTableMen).teams[1].memberCount, 0);
    EXPECT_EQ(teamTable(set, kTeamTableAgeClassMen).teams[1].memberCount, 0);
}

// Single-member teams tie at 600 s. The men's table keeps result order, while the age-class table
// puts TV Süd first.
TEST(TeamRanking, EqualTeamsOfOneTeamAgeClassPutTheLaterCompletedFirst) {
    World w;
    w.race(1, 1);
    w.runner(1, 1, "LG Nord", sec(600), kTeamM40);
    w.runner(2, 1, "TV Süd", sec(600), kTeamM40);
    w.compute();
    EXPECT_EQ(w.table(kTeamTableMen), (std::vector<TeamLine>{
                                          {"LG Nord", 0, 1, 600000, {1}},
                                          {"TV Süd", 0, 2, 600000, {2}},
                                      }));
    EXPECT_EQ(w.table(kTeamTableAgeClassMen), (std::vector<TeamLine>{
                                                  {"TV Süd", 0, 1, 600000, {2}},
                                                  {"LG Nord", 0, 2, 600000, {1}},
                                              }));
}
