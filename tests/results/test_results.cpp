/*
 * Tests computeResults, which turns participants and their detections into a result table with
 * places, and buildRankingLists, which sorts rows into per-competition lists. The compute dialog's
 * form logic is tested as well. World builds on fixture::EventWorld and puts a six-row age-class
 * set into slot 16. Its helpers add competitions that use that set, participants (rebuilding the
 * bib index after each), and detections numbered in the order they are added. bibsOf reads a
 * RankingList slot by slot through rankingEntry; a list's slots hold row indices into the current
 * table, with negative values for empty slots. Other tests fill the imported table directly to
 * reach the capacity limits.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/cp1252.h"
#include "core/event.h"
#include "core/options.h"
#include "core/reset.h"
#include "core/text.h"
#include "core/timing_state.h"
#include "results/compute_dialog.h"
#include "results/results.h"
#include "tests/support/world.h"

using namespace zielora;

namespace {

constexpr int kSetSlot = 16;

// Rows of the age-class set the test competitions use. Rows 1 and 4 share a long name.
enum : std::uint32_t { kM40 = 1, kW40 = 2, kM45 = 3, kM40Other = 4, kTeamM40 = 5, kTeamM50 = 6 };

// Converts seconds to whole milliseconds, rounding to the nearest: 3723.41 s gives 3723410 ms, and
// 300.5 s gives 300500 ms.
TimeMs seconds(double s) { return static_cast<TimeMs>(s * 1000.0 + 0.5); }

struct World : fixture::EventWorld {
    ResultsPtr results = allocateResults();
    int passings = 0;

    World() {
        fixture::putAgeClassSet(*event, kSetSlot, "Testklassen",
                                {fixture::ageClassRow("Senioren M40", "M40", 1),
                                 fixture::ageClassRow("Seniorinnen W40", "W40", 2),
                                 fixture::ageClassRow("Senioren M45", "M45", 1),
                                 fixture::ageClassRow("Senioren M40", "M40b", 1),
                                 fixture::ageClassRow("Mannschaft M40", "TM40", 3),
                                 fixture::ageClassRow("Mannschaft M50", "TM50", 3)});
    }

    Competition& competition(int number, const char* name, std::uint16_t type = kTypeStartFinish,
                             std::uint16_t laps = 1) {
        Competition& c = ev().competitions[number];
        setField(c.name, name);
        c.number = static_cast<std::uint16_t>(number);
        c.ageClassSet = kSetSlot;
        c.type = type;
        c.laps = laps;
        // Only lap races count laps by default; every other type gets kNoLapMode.
        c.lapMode = type == kTypeLapRace ? 0 : kNoLapMode;
        c.inUse = 1;
        return c;
    }

    Participant& participant(int bib, int competitionNumber, int gender, std::uint32_t ageClassIndex,
                             int status = kStatusNone) {
        Participant& p = ev().participants[ev().participantCount++];
        p.bib = static_cast<std::uint16_t>(bib);
        formatField(p.lastName, sizeof p.lastName, "Name%d", bib);
        setField(p.firstName, "Vor");
        setField(p.club, "LG Test");
        setField(p.lv, "BAY");
        p.competition = static_cast<std::uint32_t>(competitionNumber);
        p.gender = static_cast<std::uint16_t>(gender);
        p.ageClass = ageClassIndex;
        p.status = static_cast<std::uint8_t>(status);
        p.yearOfBirth = 1980;
        // Rebuilt after every add, so bibIndex, used later to find a participant from a result
        // row, covers the new bib.
        rebuildBibIndex(ev());
        return p;
    }

    void pass(int bib, TimeMs time) {
        DetectionStore& store = ev().detections;
        // passings rises with each call, so every detection gets its own number, starting at 1.
        store.items[store.count++] = Detection{static_cast<std::uint16_t>(bib), 0, time, ++passings, 0};
    }

    int compute(const ResultSelection& selection = {}) {
        // Returns the number of result rows; the tests compare it with the expected count.
        return computeResults(ev(), *timing, options, *results, selection);
    }

    const ResultEntry& row(int i) const { return results->computed.rows[i]; }
    const RankingSet& set(int competitionNumber) const { return results->rankings[competitionNumber]; }

    // Bibs of a ranking list, slot by slot, 0 for an empty slot.
    std::vector<int> bibsOf(const RankingList& list) const {
        std::vector<int> bibs;
        for (int slot = 0; slot < list.count; ++slot) {
            const int entry = rankingEntry(list, slot);
            // Reads the bib from currentTable, so the same helper works for computed rows and
            // imported rows.
            bibs.push_back(entry < 0 ? 0 : currentTable(*results).rows[entry].bib);
        }
        return bibs;
    }

    std::vector<int> rowBibs() const {
        std::vector<int> bibs;
        for (int i = 0; i < results->count; ++i) bibs.push_back(row(i).bib);
        return bibs;
    }
};

struct Placed {
    int bib;
    int overall;
    int gender;
    int ageClass;
};

}  // namespace

TEST(ComputeResults, EqualResultsSharePlacesInEveryRanking) {
    World w;
    w.competition(1, "10 km");
    w.participant(1, 1, 1, kM40);
    w.participant(2, 1, 2, kW40);
    w.participant(3, 1, 1, kM40);
    w.participant(4, 1, 1, kM40);
    w.participant(5, 1, 2, kW40);
    w.participant(6, 1, 1, kM40);
    w.pass(1, seconds(100));
    w.pass(2, seconds(150));
    w.pass(3, seconds(200));
    w.pass(4, seconds(200));
    w.pass(5, seconds(250));
    w.pass(6, seconds(300));

    // Times 100, 150, 200, 200, 250 and 300 s give overall places 1, 2, 3, 3, 5, 6: a tie shares a
    // place, and the next place skips it. Among the men (1, 3, 4, 6) the places are 1, 2, 2, 4.
    ASSERT_EQ(w.compute(), 6);
    const Placed expected[] = {{1, 1, 1, 1}, {2, 2, 1, 1}, {3, 3, 2, 2}, {4, 3, 2, 2}, {5, 5, 2, 2}, {6, 6, 4, 4}};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const ResultEntry& r = w.row(i);
        EXPECT_EQ(r.bib, expected[i].bib);
        EXPECT_EQ(r.overallPlace, expected[i].overall);
        EXPECT_EQ(r.genderPlace, expected[i].gender);
        EXPECT_EQ(r.ageClassPlace, expected[i].ageClass);
        // The gender place is also written back into the participant record.
        EXPECT_EQ(w.ev().participants[w.ev().bibIndex[r.bib]].genderPlace, expected[i].gender);
    }
    EXPECT_EQ(w.results->current, kComputedTable);

    const RankingSet& set = w.set(1);
    EXPECT_EQ(w.bibsOf(set.overall), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(w.bibsOf(set.men), (std::vector<int>{1, 3, 4, 6}));
    EXPECT_EQ(w.bibsOf(set.women), (std::vector<int>{2, 5}));
    EXPECT_STREQ(set.overall.title, "Gesamtwertung Frauen und M\xE4nner");
    EXPECT_STREQ(set.women.title, "Gesamtwertung Frauen");
    EXPECT_STREQ(set.men.title, "Gesamtwertung M\xE4nner");
    // Place 2 is shared: the second entry takes the next free slot.
    ASSERT_EQ(set.ageClassListCount, 2);
    EXPECT_STREQ(set.ageClass[0].title, "Senioren M40");
    // M40 places 1, 2, 2, 4 take slots 0 and 1; the second place-2 entry moves on to slot 2, and
    // place 4 lands in slot 3.
    EXPECT_EQ(w.bibsOf(set.ageClass[0]), (std::vector<int>{1, 3, 4, 6}));
    EXPECT_STREQ(set.ageClass[1].title, "Seniorinnen W40");
    EXPECT_EQ(w.bibsOf(set.ageClass[1]), (std::vector<int>{2, 5}));
    // Age-class lists are numbered in the order their first row appears: W40 first appears in row
    // 1, after M40 in row 0, so it gets list 1.
    EXPECT_EQ(w.row(1).ageClassList, 1);
    EXPECT_EQ(w.row(5).ageClassList, 0);
    // No team mode is set, so the row has no team.
    EXPECT_EQ(w.row(0).teamIndex, -1);
}

TEST(ComputeResults, FillsTheRowFromParticipantTimingAndCompetition) {
    World w;
    Competition& c = w.competition(1, "Halbmarathon");
    c.tenths = 1;
    Participant& p = w.participant(7, 1, 2, kW40);
    setField(p.text1, "T1");
    setField(p.text2, "T2");
    p.athleteNumber = 4711;
    w.pass(7, seconds(3723.41));

    ASSERT_EQ(w.compute(), 1);
    const ResultEntry& r = w.row(0);
    EXPECT_STREQ(r.lastName, "Name7");
    EXPECT_STREQ(r.club, "LG Test");
    EXPECT_STREQ(r.text1, "T1");
    EXPECT_STREQ(r.text2, "T2");
    EXPECT_STREQ(r.federation, "BAY");
    EXPECT_STREQ(r.ageClassName, "Seniorinnen W40");
    EXPECT_STREQ(r.ageClassShort, "W40");
    EXPECT_STREQ(r.competitionName, "Halbmarathon");
    // 3723.41 s is 1 h 2 min 3.41 s; with tenths on, the text shows ",5".
    EXPECT_STREQ(r.timeText, "1:02:03,5");  // rounded up to the next tenth
    EXPECT_EQ(r.finalTime, seconds(3723.41));
    EXPECT_EQ(r.laps, 1);
    EXPECT_EQ(r.validPasses, 1);
    EXPECT_EQ(r.competition, 1);
    // With no special ranking, a row's list competition is its own competition.
    EXPECT_EQ(r.competitionOfList, 1);
    EXPECT_EQ(r.athleteNumber, 4711u);
    EXPECT_EQ(r.yearOfBirth, 1980);
    EXPECT_EQ(r.gender, 2);
}

TEST(ComputeResults, StatusTailComesAfterRankedEntriesInItsOwnOrder) {
    struct Case {
        bool outOfCompetitionActive;
        std::vector<int> order;
    };
    // Bib = status category marker: 10 ranked, 11 a.W, 13 DNF, 14 DSQ, 12 DNS, 20 ranked.
    const Case cases[] = {
        {true, {10, 20, 11, 13, 14, 12}},
        {false, {11, 10, 20, 13, 14, 12}},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.outOfCompetitionActive);
        World w;
        w.options.outOfCompetitionActive = tc.outOfCompetitionActive ? 1 : 0;
        w.competition(1, "5 km");
        w.participant(10, 1, 1, kM40);
        w.participant(11, 1, 1, kM40, kStatusOutOfCompetition);
        w.participant(12, 1, 1, kM40, kStatusDns);
        w.participant(13, 1, 1, kM40, kStatusDnf);
        w.participant(14, 1, 1, kM40, kStatusDsq);
        w.participant(20, 1, 1, kM40);
        w.pass(13, seconds(50));
        w.pass(12, seconds(60));
        w.pass(14, seconds(80));
        w.pass(11, seconds(100));
        w.pass(10, seconds(300));
        w.pass(20, seconds(400));

        ASSERT_EQ(w.compute(), 6);
        EXPECT_EQ(w.rowBibs(), tc.order);
        for (int i = 0; i < 6; ++i) {
            // Every row, tail entries included, gets consecutive places 1 to 6 in all three
            // rankings.
            EXPECT_EQ(w.row(i).overallPlace, i + 1);
            EXPECT_EQ(w.row(i).genderPlace, i + 1);
            EXPECT_EQ(w.row(i).ageClassPlace, i + 1);
        }
        EXPECT_EQ(w.bibsOf(w.set(1).overall), tc.order);
    }
}

TEST(ComputeResults, SpecialRankingFiltersParticipantsAndNamesTheLists) {
    struct Case {
        const char* name;      // name of special ranking 3, empty = none
        int selected;          // 0 = no special ranking
        std::vector<int> bibs;
        std::string overallTitle;
    };
    const Case cases[] = {
        {"Firmenlauf", 3, {1, 3}, "Firmenlauf Frauen und M\xE4nner"},
        {"", 3, {1, 3}, "Sonderwertung Frauen und M\xE4nner"},
        {"Firmenlauf", 0, {1, 2, 3}, "Gesamtwertung Frauen und M\xE4nner"},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.selected);
        World w;
        setField(w.ev().header.specialRankingNames[2], tc.name);
        // Ranking 3 is bit 2 of the masks. The header mask is set only when a name exists, yet the
        // second case still filters by the participants' bits.
        if (tc.name[0] != '\0') w.ev().header.specialRankingMask = 1U << 2;
        w.competition(1, "10 km");
        w.participant(1, 1, 1, kM40).specialRankings = 1U << 2;
        w.participant(2, 1, 2, kW40).specialRankings = 1U << 1;
        w.participant(3, 1, 2, kW40).specialRankings = (1U << 2) | 1U;
        w.pass(1, seconds(100));
        w.pass(2, seconds(110));
        w.pass(3, seconds(120));

        // The selection fields are filtered, competitionMask and specialRanking; selecting 3 keeps
        // bibs 1 and 3, which have bit 2. Bib 2 has only bit 1.
        w.compute(ResultSelection{false, 0, tc.selected});
        EXPECT_EQ(w.rowBibs(), tc.bibs);
        EXPECT_EQ(w.row(1).genderPlace, 1);  // the second row is a woman in every case
        EXPECT_EQ(std::string(w.set(1).overall.title), tc.overallTitle);
        // The women's and men's titles start with the same first word as the overall title: the
        // ranking name, Sonderwertung when it has none, or Gesamtwertung.
        const std::string prefix = tc.overallTitle.substr(0, tc.overallTitle.find(' '));
        EXPECT_EQ(std::string(w.set(1).women.title), prefix + " Frauen");
        EXPECT_EQ(std::string(w.set(1).men.title), prefix + " M\xE4nner");
        EXPECT_EQ(w.results->lastSelection.specialRanking, tc.selected);
    }
}

TEST(ComputeResults, ParticipantsWithoutCompetitionRankInSlotZeroOnlyWhenAllAreSelected) {
    World w;
    w.competition(1, "10 km");
    w.participant(1, 0, 1, 0);
    w.participant(2, 1, 1, kM40);
    w.participant(3, 31, 2, 0);  // a number beyond the competitions counts as none
    w.pass(1, seconds(100));
    w.pass(2, seconds(110));
    w.pass(3, seconds(120));
    w.pass(9, seconds(90));      // no participant: left out

    ASSERT_EQ(w.compute(), 3);
    EXPECT_EQ(w.rowBibs(), (std::vector<int>{1, 2, 3}));
    // Bibs 1 and 3 both rank in slot 0, with their own places: bib 3 is second there.
    EXPECT_EQ(w.bibsOf(w.set(0).overall), (std::vector<int>{1, 3}));
    EXPECT_EQ(w.row(0).competition, 0);
    EXPECT_EQ(w.row(2).overallPlace, 2);
    EXPECT_EQ(w.bibsOf(w.set(1).overall), (std::vector<int>{2}));

    // A filtered run for competition 1 only leaves slot 0 empty.
    ASSERT_EQ(w.compute(ResultSelection{true, 1U << 1, 0}), 1);
    EXPECT_EQ(w.rowBibs(), (std::vector<int>{2}));
    EXPECT_EQ(w.set(0).overall.count, 0);
}

TEST(ComputeResults, AgeClassesWithTheSameNameShareOneList) {
    World w;
    w.competition(1, "10 km");
    w.participant(1, 1, 1, kM40);
    w.participant(2, 1, 1, kM40Other);
    w.participant(3, 1, 1, kM40);
    w.pass(1, seconds(100));
    w.pass(2, seconds(150));
    w.pass(3, seconds(200));

    w.compute();
    const RankingSet& set = w.set(1);
    // M40 and M40b share a long name and so share one list.
    ASSERT_EQ(set.ageClassListCount, 1);
    // Places 1 (M40), 1 (M40b), 2 (M40): the later ones move to the next free slot.
    EXPECT_EQ(w.row(1).ageClassPlace, 1);
    EXPECT_EQ(w.row(2).ageClassPlace, 2);
    EXPECT_EQ(w.bibsOf(set.ageClass[0]), (std::vector<int>{1, 2, 3}));
    // The row keeps its own short name even though it sits in the shared list.
    EXPECT_STREQ(w.row(1).ageClassShort, "M40b");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(w.row(i).ageClassList, 0);
}

TEST(ComputeResults, LapLineShowsLapsFinalTimeAndSplits) {
    World w;
    w.competition(1, "Lauf", kTypeStartFinish, 1);
    Competition& laps = w.competition(2, "Runden", kTypeLapRace, 3);
    laps.tenths = 1;
    w.participant(1, 1, 1, kM40);
    w.participant(2, 2, 1, kM40);
    w.pass(1, seconds(300));
    w.pass(2, seconds(100));
    w.pass(2, seconds(200));
    w.pass(2, seconds(300.5));

    ASSERT_EQ(w.compute(), 2);
    // Lap line format: lap count, final time, "|" and then " - " before each earlier passing time,
    // counted from the start. Bib 2's passes at 100, 200 and 300.5 s give 3 laps, 0:05:00,5 and
    // splits 0:01:40,0 and 0:03:20,0.
    EXPECT_STREQ(w.row(0).lapLine, "   3  0:05:00,5 | - 0:01:40,0 - 0:03:20,0");
    // A one-lap start-finish race without tenths shows no splits after the bar.
    EXPECT_STREQ(w.row(1).lapLine, "   1  0:05:00 |");
}

TEST(ComputeResults, LapLineOfAVeryLongRaceIsCutAtItsCapacity) {
    World w;
    Competition& c = w.competition(1, "24 Stunden", kTypeLapRace, 10);
    c.lapMode = 2;  // laps beyond the lap count are counted
    w.participant(1, 1, 1, kM40);
    // Passes every 60 s from 36060 s on; the last one, 36000 + 120 * 60 = 43200 s, is the final
    // time 12:00:00, and the first, 36060 s, is split 10:01:00.
    for (int lap = 1; lap <= 120; ++lap) w.pass(1, seconds(36000 + lap * 60));

    ASSERT_EQ(w.compute(), 1);
    const ResultEntry& r = w.row(0);
    EXPECT_EQ(r.laps, 120);
    // The line fills its buffer up to the terminating zero, so later splits are cut off.
    EXPECT_EQ(std::strlen(r.lapLine), sizeof r.lapLine - 1);
    EXPECT_EQ(std::string(r.lapLine).substr(0, 27), "  120  12:00:00 | - 10:01:0");
}

TEST(ComputeResults, TeamAgeClassPlacesOnlyWhenTeamsRankByPlaces) {
    struct Case {
        std::uint8_t teamMode;
        std::uint8_t byPlaces;
        std::vector<int> places;
    };
    // Team age-class places are set only when teamMode and teamOption are both non-zero. In the
    // first case, bibs 1 and 3 in TM40 get places 1 and 2, and bib 2 alone in TM50 gets 1.
    const Case cases[] = {{1, 1, {1, 1, 2}}, {1, 0, {0, 0, 0}}, {0, 1, {0, 0, 0}}};
    for (const Case& tc : cases) {
        SCOPED_TRACE(testing::Message() << int(tc.teamMode) << int(tc.byPlaces));
        World w;
        Competition& c = w.competition(1, "10 km");
        c.teamMode = tc.teamMode;
        c.teamSize = tc.teamMode ? 3 : 0;
        c.teamOption = tc.byPlaces;
        w.participant(1, 1, 1, kM40).teamAgeClass = kTeamM40;
        w.participant(2, 1, 1, kM45).teamAgeClass = kTeamM50;
        w.participant(3, 1, 1, kM40).teamAgeClass = kTeamM40;
        w.pass(1, seconds(100));
        w.pass(2, seconds(110));
        w.pass(3, seconds(120));

        w.compute();
        std::vector<int> places;
        for (int slot = 0; slot < 3; ++slot) places.push_back(w.ev().participants[slot].teamAgeClassPlace);
        EXPECT_EQ(places, tc.places);
    }
}

TEST(ComputeResults, LaterRunsEmptyWhatEarlierRunsFilled) {
    World w;
    w.competition(1, "10 km");
    w.competition(2, "5 km");
    w.participant(1, 1, 1, kM40);
    w.participant(2, 1, 2, kW40);
    w.participant(3, 2, 1, kM45);
    w.pass(1, seconds(100));
    w.pass(2, seconds(110));
    w.pass(3, seconds(120));
    ASSERT_EQ(w.compute(), 3);
    // Keeps a pointer into competition 1's men's list so the next run can be shown to clear the
    // same storage in place.
    const std::int32_t* oldMenSlot = &w.set(1).men.slots[0];
    ASSERT_EQ(*oldMenSlot, 0);

    // Only competition 2: competition 1 keeps no entries, the table only the subset.
    ASSERT_EQ(w.compute(ResultSelection{true, 1U << 2, 0}), 1);
    EXPECT_EQ(w.rowBibs(), (std::vector<int>{3}));
    EXPECT_EQ(w.set(1).overall.count, 0);
    EXPECT_EQ(w.set(1).ageClassListCount, 0);
    EXPECT_EQ(*oldMenSlot, -1);
    EXPECT_EQ(w.set(1).ageClass[0].slots[0], -1);
    EXPECT_EQ(w.set(1).ageClass[0].title[0], '\0');
    EXPECT_EQ(w.bibsOf(w.set(2).overall), (std::vector<int>{3}));
    // Row 1 was filled by the first run; the new run has one row and zeroes the rest.
    EXPECT_EQ(w.row(1).bib, 0);  // rows of the earlier run are cleared
    // Places stored in participant records are reset by the new run too.
    EXPECT_EQ(w.ev().participants[0].genderPlace, 0);
    EXPECT_EQ(w.results->lastSelection.competitionMask, 1U << 2);

    // No timed participant at all: no results, every list empty.
    w.ev().detections.count = 0;
    EXPECT_EQ(w.compute(), 0);
    EXPECT_EQ(w.results->count, 0);
    EXPECT_EQ(w.results->current, kComputedTable);
    EXPECT_EQ(w.set(2).overall.count, 0);
    EXPECT_EQ(w.set(2).overall.slots[0], -1);
    EXPECT_EQ(w.row(0).bib, 0);
    // Even with no rows, the overall list gets its default title.
    EXPECT_STREQ(w.set(2).overall.title, "Gesamtwertung Frauen und M\xE4nner");
}

TEST(BuildRankingLists, KeepsImportedRowsWithinTheListCapacity) {
    World w;
    Results& r = *w.results;
    // More rows than a list holds, all of one age class, with places that are 0 or
    // beyond the list (as a foreign file can give them).
    const int rows = kRankingSlots + 5;
    for (int i = 0; i < rows; ++i) {
        ResultEntry& row = r.imported.rows[i];
        row.gender = 1;
        row.bib = static_cast<std::uint16_t>(i % 10000);
        setField(row.ageClassName, "M40");
        row.ageClassPlace = static_cast<std::int16_t>(i % 2 == 0 ? 0 : 12000);
    }
    r.imported.count = rows;
    r.count = rows;
    r.current = kImportedTable;

    buildRankingLists(w.ev(), w.options, r, 0);
    const RankingSet& set = w.set(0);
    // Overall and men's lists stop at kRankingSlots entries; no row is a woman.
    EXPECT_EQ(set.overall.count, kRankingSlots);
    EXPECT_EQ(set.men.count, kRankingSlots);
    EXPECT_EQ(set.women.count, 0);
    ASSERT_EQ(set.ageClassListCount, 1);
    // Rows with place 0 fill the list from its first slot; places beyond it get none.
    EXPECT_EQ(set.ageClass[0].count, (rows + 1) / 2);
    EXPECT_EQ(rankingEntry(set.ageClass[0], 0), 0);
    EXPECT_EQ(rankingEntry(set.ageClass[0], 1), 2);
    // Imported rows get no team either.
    EXPECT_EQ(r.imported.rows[rows - 1].teamIndex, -1);
}

TEST(BuildRankingLists, NamesBeyondTheLastAgeClassListGetNone) {
    World w;
    Results& r = *w.results;
    const int names = kMaxAgeClassLists + 2;
    for (int i = 0; i < names; ++i) {
        ResultEntry& row = r.imported.rows[i];
        row.gender = 2;
        formatField(row.ageClassName, sizeof row.ageClassName, "K%d", i);
        row.ageClassPlace = 1;
    }
    r.imported.count = r.count = names;

    buildRankingLists(w.ev(), w.options, r, 0);
    EXPECT_EQ(w.set(0).ageClassListCount, kMaxAgeClassLists);
    // The first kMaxAgeClassLists distinct names get lists 0 to kMaxAgeClassLists - 1; later names
    // get -1 but still appear in the women's list.
    EXPECT_EQ(r.imported.rows[kMaxAgeClassLists - 1].ageClassList, kMaxAgeClassLists - 1);
    EXPECT_EQ(r.imported.rows[kMaxAgeClassLists].ageClassList, -1);
    EXPECT_EQ(w.set(0).women.count, names);
}

TEST(ComputeResultsDialog, BuildsTheSelectionFromBoxesAndSpecialRankingLine) {
    World w;
    w.competition(1, "10 km");
    w.competition(3, "Walking");
    setField(w.ev().header.specialRankingNames[1], "Firmen");
    setField(w.ev().header.specialRankingNames[4], "Schulen");
    w.ev().header.specialRankingMask = (1U << 1) | (1U << 4);

    ComputeResultsForm form = openComputeResultsForm(w.ev());
    // Only competitions in use, 1 and 3, get a box.
    ASSERT_EQ(form.competitions.size(), 2u);
    EXPECT_EQ(form.competitions[1].competition, 3);
    EXPECT_EQ(form.competitions[1].label, "Walking");
    ASSERT_EQ(form.specialLines.size(), 2u);
    // Only named special rankings get a line, numbered from 1, so names[1] shows as SW 2.
    EXPECT_EQ(form.specialLines[0].text, "SW 2 - Firmen");
    EXPECT_EQ(form.specialLines[1].text, "SW 5 - Schulen");
    EXPECT_FALSE(form.specialListEnabled);

    // Nothing ticked: the dialog stays open.
    EXPECT_FALSE(confirmComputeResults(form).has_value());

    form.competitions[1].checked = true;
    auto selection = confirmComputeResults(form);
    ASSERT_TRUE(selection.has_value());
    EXPECT_TRUE(selection->filtered);
    // Ticking competition 3 gives a filtered selection with bit 3 set.
    EXPECT_EQ(selection->competitionMask, 1U << 3);
    EXPECT_EQ(selection->specialRanking, 0);

    setAllCompetitions(form, true);
    for (const CompetitionBox& box : form.competitions) {
        EXPECT_TRUE(box.checked);
        // Ticking all checks every box and disables it, and the selection is then not filtered.
        EXPECT_FALSE(box.enabled);
    }
    setSpecialRanking(form, true);
    EXPECT_TRUE(form.specialListEnabled);
    form.specialChoice = 1;
    selection = confirmComputeResults(form);
    ASSERT_TRUE(selection.has_value());
    EXPECT_FALSE(selection->filtered);
    EXPECT_EQ(selection->specialRanking, 5);

    setAllCompetitions(form, false);
    EXPECT_TRUE(form.competitions[0].enabled);
    // Turning "all" off enables the boxes again but keeps them ticked.
    EXPECT_TRUE(form.competitions[0].checked);
    setSpecialRanking(form, false);
    EXPECT_FALSE(form.specialListEnabled);
    EXPECT_EQ(confirmComputeResults(form)->specialRanking, 0);
}

TEST(ComputeResultsDialog, SpecialRankingWithoutNamedLinesIsNumberOne) {
    World w;
    w.competition(2, "10 km");
    ComputeResultsForm form = openComputeResultsForm(w.ev());
    EXPECT_TRUE(form.specialLines.empty());
    setAllCompetitions(form, true);
    setSpecialRanking(form, true);
    const auto selection = confirmComputeResults(form);
    ASSERT_TRUE(selection.has_value());
    // With no named lines, turning special ranking on selects ranking 1.
    EXPECT_EQ(selection->specialRanking, 1);
}
