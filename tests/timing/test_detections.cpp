/*
 * Tests how passings become stored detections and the timing state of each bib. The cases cover
 * minimum times, start crossings for net timing, lap limits by competition type and lap mode,
 * marker passings, rejected passings, the full store, arrival order, late passings and capped
 * lists. Every test drives a TimingWorld through pass(), then reads the bib arrays, the
 * participant records and the competitions' leader values. The last group checks that replaying
 * all detections, or removing one file's detections, rebuilds exactly the state that processing
 * the same passings directly produces.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/cp1252.h"
#include "tests/timing/timing_world.h"
#include "timing/transponder_map.h"

using namespace zielora;
using namespace zielora::test;

namespace {

// Everything a replay rebuilds, for comparing two timing states.
struct TimingSnapshot {
    // Collects every value a replay rebuilds, so that the defaulted == compares two timing states
    // field by field.
    std::vector<std::int32_t> accepted, validPasses, lapCount;
    std::vector<TimeMs> finalTime, reference, netStartOffset;
    std::vector<std::vector<TimeMs>> lapTimes;
    std::vector<std::uint16_t> arrival;
    std::vector<std::int64_t> leaders;
    std::vector<std::vector<TimeMs>> participantTimes;
    bool operator==(const TimingSnapshot&) const = default;
};

TimingSnapshot snapshot(const Event& ev, const TimingState& tm) {
    TimingSnapshot s;
    const BibTimingState& b = tm.bibs;
    for (int bib = 0; bib < kTimedBibs; ++bib) {
        s.accepted.push_back(b.accepted[bib]);
        s.validPasses.push_back(b.validPasses[bib]);
        s.lapCount.push_back(b.lapCount[bib]);
        s.finalTime.push_back(b.finalTime[bib]);
        s.reference.push_back(b.reference[bib]);
        s.netStartOffset.push_back(b.netStartOffset[bib]);
        // Copies lap times only up to lapCount, so stale entries past the count do not affect the
        // comparison.
        s.lapTimes.emplace_back(b.lapTimes[bib], b.lapTimes[bib] + b.lapCount[bib]);
    }
    s.arrival.assign(tm.arrival.bibs, tm.arrival.bibs + tm.arrival.count);
    for (const Competition& c : ev.competitions) {
        s.leaders.push_back(c.leaderLaps);
        s.leaders.push_back(c.leaderTime);
    }
    for (int slot = 0; slot < ev.participantCount; ++slot) {
        const Participant& p = ev.participants[slot];
        std::vector<TimeMs> times(p.times, p.times + p.timeCount);
        // The participant's net start offset is appended to its time list, so it is compared as
        // well.
        times.push_back(p.netStartOffset);
        s.participantTimes.push_back(times);
    }
    return s;
}

// The arrival order holds every bib with an accepted time once, more laps first, then
// the smaller final time.
void expectArrivalOrderConsistent(const TimingState& tm) {
    const BibTimingState& b = tm.bibs;
    std::vector<int> seen(kTimedBibs, 0);
    for (int k = 0; k < tm.arrival.count; ++k) {
        const int bib = tm.arrival.bibs[k];
        // Counts how often each bib appears, for the once-only check after the loop.
        ++seen[bib];
        if (k == 0) continue;
        const int before = tm.arrival.bibs[k - 1];
        // Neighbours must be ordered by more accepted laps first, then by final time that is not
        // larger.
        ASSERT_TRUE(b.accepted[before] > b.accepted[bib] ||
                    (b.accepted[before] == b.accepted[bib] && b.finalTime[before] <= b.finalTime[bib]))
            << "position " << k;
    }
    // A bib appears exactly once if it has an accepted time and never otherwise.
    for (int bib = 0; bib < kTimedBibs; ++bib) ASSERT_EQ(seen[bib], b.accepted[bib] > 0 ? 1 : 0) << "bib " << bib;
}

// With a 60 s minimum time, earlier crossings are start crossings and the first passing after the
// minimum is the finish.
TEST(Detections, StartFinishTakesTheFirstPassingAfterTheMinimumTime) {
    TimingWorld w;
    w.competition(1, "10 km", kTypeStartFinish, 1, 60);
    const Participant& p = w.participant(7, 1);
    // Two start-line crossings, the finish, a re-read 10 s later and two later crossings.
    EXPECT_TRUE(w.pass({{7, sec(10)}, {7, sec(20)}, {7, sec(100)}, {7, sec(110)}, {7, sec(170)}, {7, sec(200)},
                        {7, sec(240)}}));
    const BibTimingState& b = w.bibs();
    EXPECT_EQ(w.ev().detections.count, 7);
    EXPECT_EQ(b.accepted[7], 1);
    // Each valid pass must come at least 60 s after the previous one: 110 is 10 s after 100, and
    // 200 is 30 s after 170, so only 100, 170 and 240 count.
    EXPECT_EQ(b.validPasses[7], 3);  // 100 s, 170 s, 240 s
    EXPECT_EQ(b.finalTime[7], sec(100));
    // 10 s and 20 s fall before the minimum, and the later crossing, 20 s, becomes the net start
    // offset.
    EXPECT_EQ(b.netStartOffset[7], sec(20));
    EXPECT_EQ(p.netStartOffset, sec(20));
    EXPECT_EQ(p.timeCount, 1);
    EXPECT_EQ(p.times[0], sec(100));
    EXPECT_EQ(w.ev().competitions[1].leaderLaps, 1);
    EXPECT_EQ(w.ev().competitions[1].leaderTime, sec(100));
    EXPECT_TRUE(w.tm().changed);
    const Detection& d = w.ev().detections.items[2];
    EXPECT_EQ(d.bib, 7);
    EXPECT_EQ(d.fileNumber, 1);
    EXPECT_EQ(d.time, sec(100));
    // The third passing of bib 7 is stored as item 2 and numbered 3.
    EXPECT_EQ(d.passingNumber, 3);
    EXPECT_EQ(d.flags, 0);
}

// A participant's start offset shifts its start, and net timing measures from the participant's
// own start crossing.
TEST(Detections, StartOffsetsAndNetStartCrossing) {
    for (const bool net : {false, true}) {
        SCOPED_TRACE(net ? "net" : "gross");
        TimingWorld w;
        Competition& c = w.competition(1, "HM", kTypeStartFinish, 1, 60);
        c.startTime = 10 * 3600 * 1000;
        c.netTiming = net ? 1 : 0;
        Participant& p = w.participant(5, 1);
        // The competition starts at 10:00:00, so this participant starts at 10:00:30.
        p.startPlusTime = 30000;  // starts at 10:00:30
        const TimeMs ten = sec(10 * 3600);
        w.pass({{5, ten + sec(20)}, {5, ten + sec(35)}, {5, ten + sec(50)}, {5, ten + sec(630)}});
        const BibTimingState& b = w.bibs();
        EXPECT_EQ(w.ev().detections.count, 4);  // the one before the start is stored, not evaluated
        EXPECT_EQ(b.netStartOffset[5], sec(20));  // the last crossing in the window wins
        // The finish at start + 630 s is 600 s after 10:00:30 (gross), or 580 s after the crossing
        // at 10:00:50 (net).
        EXPECT_EQ(b.finalTime[5], net ? sec(580) : sec(600));
        EXPECT_EQ(p.times[0], b.finalTime[5]);
        EXPECT_EQ(b.validPasses[5], 1);
    }
}

// A start crossing read out of order still counts as a start crossing.
TEST(Detections, NetStartCrossingsReadOutOfOrderStayInTheStartWindow) {
    TimingWorld w;
    w.competition(1, "10 km", kTypeStartFinish, 1, 60).netTiming = 1;
    w.participant(5, 1);
    // The crossing at 5 s arrives after the one at 20 s: it is a start crossing as well,
    // not a finish 15 s before the bib started.
    w.pass({{5, sec(20)}, {5, sec(5)}, {5, sec(600)}});
    // 5 s is earlier than the 20 s crossing, so it replaces it as the offset, and the finish is
    // 600 − 5 = 595 s.
    EXPECT_EQ(w.bibs().validPasses[5], 1);
    EXPECT_EQ(w.bibs().netStartOffset[5], sec(5));
    EXPECT_EQ(w.bibs().finalTime[5], sec(595));
}

// One lap-limit scenario; passings arrive every 300 s, and accepted is the number of laps that
// count.
struct LapModeCase {
    const char* name;
    CompetitionType type;
    std::uint8_t lapMode;
    int laps;
    int lastLapPassage;
    int passings;  // one every 300 s
    int accepted;
    int validPasses;
};

// Each competition type and lap mode limits the laps that count in its own way.
TEST(Detections, LapLimitsOfEachCompetitionType) {
    // Split times and mode 0 stop at the lap count; mode 2 without a limit goes past it; with a
    // limit of 1000 and passings at 300, 600, 900, 1200 and 1500 s, the limit falls within the lap
    // ending at 1200 s, so 4 count; mode 3 with a late limit still stops at 3.
    const LapModeCase cases[] = {
        {"split times", kTypeSplitTimes, kNoLapMode, 3, 0, 5, 3, 5},
        {"mode 0", kTypeLapRace, 0, 3, 0, 5, 3, 5},
        {"mode 2 without limit goes past the lap count", kTypeLapRace, 2, 10, 0, 12, 12, 12},
        {"mode 2 counts the lap during which the limit passes", kTypeLapRace, 2, 10, 1000, 5, 4, 5},
        {"mode 3 likewise", kTypeLapRace, 3, 10, 1000, 5, 4, 5},
        {"mode 3 keeps the lap count", kTypeLapRace, 3, 3, 5000, 5, 3, 5},
    };
    for (const LapModeCase& lc : cases) {
        SCOPED_TRACE(lc.name);
        TimingWorld w;
        Competition& c = w.competition(1, "Runden", lc.type, lc.laps, 60, lc.lapMode);
        c.lastLapPassage = static_cast<std::uint16_t>(lc.lastLapPassage);
        w.participant(3, 1);
        std::vector<Passing> passings;
        for (int k = 1; k <= lc.passings; ++k) passings.push_back({3, sec(300 * k)});
        w.pass(passings);
        EXPECT_EQ(w.bibs().accepted[3], lc.accepted);
        EXPECT_EQ(w.bibs().validPasses[3], lc.validPasses);
        // The final time is the time of the last counted passing.
        EXPECT_EQ(w.bibs().finalTime[3], sec(300 * lc.accepted));
        EXPECT_EQ(w.bibs().lapCount[3], lc.accepted);
    }
}

// In mode 1, the winner ends the race, and each other runner's next passing after that is their
// last.
TEST(Detections, LapModeOneEndsEveryRaceOneLapAfterTheWinner) {
    TimingWorld w;
    const Competition& c = w.competition(1, "Runden", kTypeLapRace, 3, 60, 1);
    for (const int bib : {1, 2, 3}) w.participant(bib, 1);
    // Bib 1 completes 3 laps at 900 s; bib 3's first passing after that (1000 s) counts, and bib
    // 2's next passing (1400 s) ends its race with 2 laps.
    w.pass({{1, sec(300)}, {1, sec(600)}, {2, sec(700)}, {1, sec(900)},  // bib 1 wins after 3 laps
            {3, sec(1000)}, {3, sec(1300)},                                // bib 3: first passing counts
            {2, sec(1400)}, {2, sec(2100)}});                              // bib 2: the next one counts
    const BibTimingState& b = w.bibs();
    EXPECT_EQ(c.leaderLaps, 3);
    EXPECT_EQ(c.leaderTime, sec(900));
    EXPECT_EQ(b.accepted[1], 3);
    EXPECT_EQ(b.accepted[2], 2);
    // The passing at 2100 s is a valid pass but not an accepted lap.
    EXPECT_EQ(b.validPasses[2], 3);
    EXPECT_EQ(b.finalTime[2], sec(1400));
    EXPECT_EQ(b.accepted[3], 1);
    EXPECT_EQ(b.validPasses[3], 2);
    const std::vector<std::uint16_t> order(w.tm().arrival.bibs, w.tm().arrival.bibs + w.tm().arrival.count);
    // Arrival order follows laps: 3, 2, then 1.
    EXPECT_EQ(order, (std::vector<std::uint16_t>{1, 2, 3}));
}

// Passings with the marker id are kept only as marker times, never as detections.
TEST(Detections, MarkerPassingsOnlyAddMarkerTimes) {
    TimingWorld w;
    TransponderMap empty;
    // The default Marker-ID is 0, and a non-numeric id reads as 0 while no map is loaded.
    w.pass({{0, sec(1)}, {lookupBib(empty, "ABC"), sec(2)}});
    EXPECT_EQ(w.tm().markers.count, 2);
    EXPECT_EQ(w.tm().markers.times[1], sec(2));
    EXPECT_EQ(w.ev().detections.count, 0);
    // Marker times alone do not mark the timing as changed.
    EXPECT_FALSE(w.tm().changed);

    w.options.markerId = 77;
    std::vector<Passing> many(120, Passing{77, sec(3)});
    many.push_back({0, sec(100)});  // bib 0 is an ordinary (unknown) bib now
    w.pass(many);
    // 120 more marker passings fill the marker list only up to its capacity.
    EXPECT_EQ(w.tm().markers.count, kMaxMarkerTimes);
    EXPECT_EQ(w.ev().detections.count, 1);
    EXPECT_EQ(w.bibs().accepted[0], 1);

    // A replay rebuilds from stored detections only, and the marker list is kept apart from them.
    replayDetections(w.ev(), w.tm());  // marker times are not detections and survive a replay
    EXPECT_EQ(w.tm().markers.count, kMaxMarkerTimes);
    EXPECT_EQ(w.bibs().accepted[0], 1);
}

// Old-generation passings and out-of-range bibs are dropped; a stored passing for the bib being
// corrected ends the correction.
TEST(Detections, PassingsThatAreNotStored) {
    TimingWorld w;
    w.competition(1, "10 km", kTypeStartFinish, 1, 0);
    w.participant(5, 1);
    w.tm().correctionBib = 5;
    PassingMessage old = w.message({5, sec(100)});
    // One generation behind the current one is enough to drop the passing.
    old.generation = w.tm().generation - 1;
    EXPECT_TRUE(w.process({old}));
    EXPECT_EQ(w.ev().detections.count, 0);
    EXPECT_EQ(w.tm().correctionBib, 5);  // an old passing is never seen

    // Bibs above the timed range and negative bibs are dropped, including 65536 + 5, which is not
    // treated as bib 5.
    w.pass({{10000, sec(100)}, {-3, sec(100)}, {65536 + 5, sec(100)}});
    EXPECT_EQ(w.ev().detections.count, 0);
    EXPECT_EQ(w.tm().arrival.count, 0);
    EXPECT_EQ(w.tm().correctionBib, 5);

    // A passing for another bib leaves the correction of bib 5 in place.
    w.pass({{6, sec(100)}});
    EXPECT_EQ(w.tm().correctionBib, 5);
    w.pass({{5, sec(100)}});
    EXPECT_EQ(w.tm().correctionBib, -1);  // new times arrived for the bib being corrected
    EXPECT_EQ(w.ev().detections.count, 2);

    // An empty list changes nothing but still reports that a refresh is due.
    EXPECT_TRUE(processDetections(w.ev(), w.tm(), w.options, w.ui, nullptr, 0));  // only asks for a refresh
}

// Once the detection store is full, the warning appears only once across calls and nothing more is
// stored.
TEST(Detections, FullStoreWarnsOnceAndDropsTheRest) {
    TimingWorld w;
    w.ev().detections.count = kMaxDetections;
    // The store is already full before these calls, so both return false.
    EXPECT_FALSE(w.pass({{5, sec(100)}, {6, sec(100)}}));
    EXPECT_FALSE(w.pass({{5, sec(200)}}));
    ASSERT_EQ(w.ui.shown.size(), 1u);
    EXPECT_EQ(w.ui.shown[0].text,
              toCp1252("Warnung: Die maximale Anzahl von 2000000 Zeit-Detektionen ist erreicht!!! Es können "
                       "keine weiteren Zeiten verarbeitet werden!"));
    EXPECT_EQ(w.ui.shown[0].caption, kCaption);
    EXPECT_EQ(w.ui.shown[0].icon, Icon::Warning);
    EXPECT_EQ(w.ev().detections.count, kMaxDetections);
    EXPECT_EQ(w.tm().arrival.count, 0);
    EXPECT_FALSE(w.tm().changed);
}

// Arrival order ranks more laps first, then the smaller time; equal times keep the order they
// arrived in.
TEST(Detections, ArrivalOrderByLapsThenTimeWithTiesInArrivalOrder) {
    TimingWorld w;
    w.competition(1, "Runden", kTypeLapRace, 10, 10, 0);
    for (const int bib : {3, 4, 5}) w.participant(bib, 1);
    auto order = [&] {
        return std::vector<std::uint16_t>(w.tm().arrival.bibs, w.tm().arrival.bibs + w.tm().arrival.count);
    };
    w.pass({{3, sec(100)}, {4, sec(100)}});
    // Bibs 3 and 4 tie at 100 s, so the one read first stays ahead.
    EXPECT_EQ(order(), (std::vector<std::uint16_t>{3, 4}));
    w.pass({{5, sec(90)}});
    EXPECT_EQ(order(), (std::vector<std::uint16_t>{5, 3, 4}));
    w.pass({{4, sec(200)}});
    // Bib 4's second lap lifts it above the one-lap runners.
    EXPECT_EQ(order(), (std::vector<std::uint16_t>{4, 5, 3}));
    w.pass({{3, sec(200)}});
    // Bib 3's second lap ties bib 4 at 200 s, so it follows bib 4 as the later arrival.
    EXPECT_EQ(order(), (std::vector<std::uint16_t>{4, 3, 5}));
}

// A passing read late fills a gap between laps only if it is at least the minimum time away from
// both neighbours and from the start.
TEST(Detections, LatePassingsFillGapsUnlessTooCloseToALapOrTheStart) {
    TimingWorld w;
    w.competition(1, "Runden", kTypeLapRace, 10, 60, 0);
    const Participant& p = w.participant(9, 1);
    w.pass({{9, sec(300)}, {9, sec(600)}, {9, sec(900)},
            {9, sec(450)},    // fills the gap
            {9, sec(620)},    // 20 s after the lap at 600 s
            {9, sec(20)},     // a start crossing read late
            {9, sec(930)},    // 30 s after the latest lap: the late ones do not move the reference back
            {9, sec(960)}});
    const BibTimingState& b = w.bibs();
    // 300, 450, 600, 900 and 960 count: 450 is 150 s from both neighbours, 620 is only 20 s after
    // 600, 20 falls before the minimum, 930 is only 30 s after 900, and 960 is 60 s after 900.
    EXPECT_EQ(b.accepted[9], 5);
    EXPECT_EQ(b.validPasses[9], 5);
    EXPECT_EQ(std::vector<TimeMs>(b.lapTimes[9], b.lapTimes[9] + b.lapCount[9]),
              (std::vector<TimeMs>{sec(300), sec(450), sec(600), sec(900), sec(960)}));
    EXPECT_EQ(std::vector<TimeMs>(p.times, p.times + p.timeCount),
              (std::vector<TimeMs>{sec(960), sec(300), sec(450), sec(600), sec(900)}));
    EXPECT_EQ(b.finalTime[9], sec(960));
}

// Late passings are placed and spaced using net times, measured from the start crossing.
TEST(Detections, LatePassingsAreComparedAsNetTimes) {
    TimingWorld w;
    Competition& c = w.competition(1, "Runden", kTypeLapRace, 10, 60, 0);
    c.netTiming = 1;
    // The start crossing at s + 20 s becomes the net offset, so the laps at s + 320 s and s + 620
    // s count as net 300 s and 600 s.
    c.startTime = 1000000;
    const TimeMs s = 1000000;
    w.participant(9, 1);
    // Start crossing 20 s after the start; laps at net 300 s and 600 s.
    w.pass({{9, s + sec(20)}, {9, s + sec(320)}, {9, s + sec(620)},
            {9, s + sec(375)},    // net 355 s: 55 s after the first lap
            {9, s + sec(470)}});  // net 450 s
    const BibTimingState& b = w.bibs();
    // Net 355 s is only 55 s after the lap at 300 s and is rejected; net 450 s is 150 s from both
    // neighbours and fills the gap.
    EXPECT_EQ(std::vector<TimeMs>(b.lapTimes[9], b.lapTimes[9] + b.lapCount[9]),
              (std::vector<TimeMs>{sec(300), sec(450), sec(600)}));
    EXPECT_EQ(b.validPasses[9], 3);
}

// When the time and lap lists are full, the newest time is still kept.
TEST(Detections, FullTimeListsKeepTheLargestTime) {
    TimingWorld w;
    w.competition(1, "Stundenlauf", kTypeLapRace, 99, 10, 2);
    const Participant& p = w.participant(4, 1);
    std::vector<Passing> passings;
    // Mode 2 without a limit accepts all 120 passings at 60 s spacing, although the competition
    // has only 99 laps.
    for (int k = 1; k <= 120; ++k) passings.push_back({4, sec(60 * k)});
    w.pass(passings);
    const BibTimingState& b = w.bibs();
    EXPECT_EQ(b.accepted[4], 120);
    EXPECT_EQ(b.finalTime[4], sec(7200));
    // The time list stops at its capacity: the final time first, then the earliest times in
    // ascending order.
    EXPECT_EQ(p.timeCount, kTimeListSize);
    EXPECT_EQ(p.times[0], sec(7200));
    EXPECT_TRUE(std::is_sorted(p.times + 1, p.times + kTimeListSize));
    EXPECT_EQ(p.times[kTimeListSize - 1], sec(6000));
    EXPECT_EQ(p.netStartOffset, 0u);
    EXPECT_EQ(b.lapCount[4], kMaxLapTimes);
    // The last lap slot receives the newest time (7200 s), while the slot before it keeps 5940 s.
    EXPECT_EQ(b.lapTimes[4][kMaxLapTimes - 1], sec(7200));
    EXPECT_EQ(b.lapTimes[4][kMaxLapTimes - 2], sec(5940));
    // Bib 5's lap row stays empty while bib 4's list is full.
    EXPECT_EQ(b.lapTimes[5][0], 0u);
}

// A mixed field over two passing files: start/finish with net timing and start offsets,
// lap races in modes 1 and 2, late registrations, repeated reads and late passings.
struct MixedField {
    std::vector<Passing> passings;

    explicit MixedField(TimingWorld& w) {
        // Net-timed start/finish race; its 120 s minimum time leaves room for repeated reads.
        Competition& road = w.competition(1, "10 km", kTypeStartFinish, 1, 120);
        road.netTiming = 1;
        road.startTime = 9 * 3600 * 1000;
        w.competition(2, "Runden", kTypeLapRace, 5, 30, 1).startTime = 9 * 3600 * 1000 + 600000;
        Competition& hour = w.competition(3, "Stunde", kTypeLapRace, 99, 30, 2);
        // Competition 3 is the hour race: mode 2 with a limit on the last lap's passage.
        hour.lastLapPassage = 3600;
        hour.startTime = 9 * 3600 * 1000;
        for (int bib = 1; bib <= 60; ++bib) {
            // Bibs are spread over competitions 1 to 3 by bib % 3.
            Participant& p = w.participant(bib, 1 + bib % 3);
            // Every seventh bib starts 15 s after its competition.
            if (bib % 7 == 0) p.startPlusTime = 15000;
        }
        std::uint32_t seed = 12345;
        // A linear congruential step; the upper bits are taken modulo range to pick each value.
        auto next = [&seed](std::uint32_t range) {
            seed = seed * 1103515245u + 12345u;
            return (seed >> 8) % range;
        };
        for (int k = 0; k < 3000; ++k) {
            const int bib = 1 + static_cast<int>(next(70));  // 61..70 have no participant
            // Times fall within 5400 s after 09:00, with a random millisecond part.
            const TimeMs time = 9 * 3600 * 1000 + static_cast<TimeMs>(next(5400)) * 1000u + next(1000);
            passings.push_back({bib, time, 1 + static_cast<int>(next(2))});
        }
        // Sorting only by minute keeps times within a minute jumbled, which creates the late
        // passings.
        std::stable_sort(passings.begin(), passings.end(), [](const Passing& a, const Passing& b) {
            return a.time / 60000 < b.time / 60000;  // roughly in time order, jumbled within a minute
        });
    }
};

// Replaying all detections, or removing file 2, gives the same state as processing the kept
// passings directly.
TEST(Detections, ReplayAndFileRemovalRebuildTheSameState) {
    TimingWorld w;
    const MixedField field(w);
    // Passings are fed in batches of 50, as several messages would deliver them.
    for (std::size_t k = 0; k < field.passings.size(); k += 50)
        w.pass(std::vector<Passing>(field.passings.begin() + static_cast<long>(k),
                                    field.passings.begin() + static_cast<long>(std::min(k + 50, field.passings.size()))));
    ASSERT_EQ(w.ev().detections.count, 3000);
    expectArrivalOrderConsistent(w.tm());
    const TimingSnapshot processed = snapshot(w.ev(), w.tm());
    ASSERT_GT(w.tm().arrival.count, 50);

    replayDetections(w.ev(), w.tm());
    // A replay must reproduce the state that live processing reached.
    EXPECT_TRUE(snapshot(w.ev(), w.tm()) == processed);

    // Returns how many detections were removed; the check below compares it with the number of
    // file 2 passings.
    const int removed = removeFileNumber(w.ev(), w.tm(), 2);
    TimingWorld only1;
    // The second world is built from the same seed and sees only the file 1 passings.
    const MixedField field1(only1);
    std::vector<Passing> file1;
    for (const Passing& p : field1.passings)
        if (p.fileNumber == 1) file1.push_back(p);
    only1.pass(file1);
    EXPECT_EQ(removed, 3000 - static_cast<int>(file1.size()));
    ASSERT_EQ(w.ev().detections.count, only1.ev().detections.count);
    for (int k = 0; k < w.ev().detections.count; ++k) {
        ASSERT_EQ(w.ev().detections.items[k].time, only1.ev().detections.items[k].time);
        ASSERT_EQ(w.ev().detections.items[k].bib, only1.ev().detections.items[k].bib);
    }
    // The slot just past the last kept detection is cleared after removal.
    EXPECT_EQ(w.ev().detections.items[w.ev().detections.count].time, 0u);
    expectArrivalOrderConsistent(w.tm());
    EXPECT_TRUE(snapshot(w.ev(), w.tm()) == snapshot(only1.ev(), only1.tm()));
}

// A bib without a participant is timed under competition 0 until a replay moves it to its new
// competition.
TEST(Detections, LateRegistrationIsTimedUnderTheTemplateUntilReplayed) {
    TimingWorld w;
    w.competition(1, "10 km", kTypeStartFinish, 1, 60);
    w.pass({{42, sec(30)}, {42, sec(100)}, {42, sec(200)}});
    // Competition 0 is the template: a lap race of 30 laps with 50 s minimum time.
    EXPECT_EQ(w.bibs().accepted[42], 2);
    EXPECT_EQ(w.ev().competitions[0].leaderLaps, 2);
    EXPECT_EQ(w.bibs().netStartOffset[42], 0u);  // only participants get a start crossing

    const Participant& p = w.participant(42, 1);
    replayDetections(w.ev(), w.tm());
    // In competition 1 (60 s minimum), 30 s becomes the start crossing, 100 s the finish and 200 s
    // an extra valid pass.
    EXPECT_EQ(w.bibs().accepted[42], 1);
    EXPECT_EQ(w.bibs().finalTime[42], sec(100));
    EXPECT_EQ(w.bibs().netStartOffset[42], sec(30));
    EXPECT_EQ(p.timeCount, 1);
    // The replay also clears the template's leader, which only the unregistered bib had set.
    EXPECT_EQ(w.ev().competitions[0].leaderLaps, 0);
}

// A participant is found by scanning when the bib index has no entry; a participant in a
// competition slot that does not exist is timed under the template.
TEST(Detections, ParticipantFoundWithoutIndexEntryAndOutOfRangeCompetition) {
    TimingWorld w;
    w.competition(1, "10 km", kTypeStartFinish, 1, 60);
    Participant& p = w.participant(8, 1);
    w.ev().bibIndex[8] = kNoParticipant;  // index not yet rebuilt
    w.participant(9, 1);
    w.ev().participants[1].bib = 8;  // a second record with the bib: the first slot counts
    w.ev().bibIndex[8] = kNoParticipant;
    // With two records for bib 8, the first slot is the one found.
    EXPECT_EQ(timedParticipantSlot(w.ev(), 8), 0);
    EXPECT_EQ(timedParticipantSlots(w.ev())[8], 0);
    EXPECT_EQ(timedParticipantSlot(w.ev(), 0), -1);
    EXPECT_EQ(timedParticipantSlots(w.ev())[0], -1);
    w.pass({{8, sec(100)}});
    EXPECT_EQ(p.timeCount, 1);
    replayDetections(w.ev(), w.tm());
    EXPECT_EQ(p.timeCount, 1);
    // Competition 4000 is not a valid slot, so the participant falls back to competition 0, as
    // does slot −1, which has no participant.
    p.competition = 4000;  // not a competition slot: timed under the template
    EXPECT_EQ(timedCompetition(w.ev(), 0), 0);
    EXPECT_EQ(timedCompetition(w.ev(), -1), 0);
}

}  // namespace
