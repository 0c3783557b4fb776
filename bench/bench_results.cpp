// Result computation over a full event: 10,000 participants in lap races with
// 2,000,000 stored passings. The references are the replay of the store that every
// computation starts with, and a plain pass over the store.

#include <benchmark/benchmark.h>

#include "bench/bench_support.h"

#include <cstdio>
#include <unistd.h>

#include "core/reset.h"
#include "core/text.h"
#include "results/results.h"
#include "timing/detections.h"

using namespace zielora;

namespace {

constexpr int kParticipants = 10000;
// The heading's 2,000,000 passings over 10,000 participants give 200 passings per bib.
constexpr int kRounds = kMaxDetections / kParticipants;  // passings per bib
constexpr int kCompetitions = 10;

struct World {
    EventPtr event = allocateEvent();
    TimingStatePtr timing = allocateTimingState();
    ResultsPtr results = allocateResults();
    ProgramOptions options;

    // With filled false, the world is just the reset event. The empty-event benchmark uses it that
    // way.
    explicit World(bool filled) {
        initProgramOptions(options);
        resetEvent(*event, *timing, options);
        if (filled) fill();
    }

    void fill() {
        Event& ev = *event;
        for (int c = 1; c <= kCompetitions; ++c) {
            Competition& comp = ev.competitions[c];
            formatField(comp.name, sizeof comp.name, "Lauf %d", c);
            comp.number = static_cast<std::uint16_t>(c);
            comp.type = kTypeLapRace;
            comp.laps = 250;
            comp.lapMode = 0;
            comp.minimumTime = 10;
            // Even-numbered competitions get team mode 1, and odd ones get 0. All ten are lap
            // races with 250 laps and a minimum time of 10.
            comp.teamMode = c % 2 == 0 ? 1 : 0;
            comp.teamSize = 3;
            comp.teamOption = 1;
            comp.inUse = 1;
        }
        for (int k = 0; k < kParticipants; ++k) {
            Participant& p = ev.participants[k];
            // Participants whose k + 1 reaches kMaxBib get bib 0.
            const int bib = k + 1 < kMaxBib ? k + 1 : 0;
            p.bib = static_cast<std::uint16_t>(bib);
            formatField(p.lastName, sizeof p.lastName, "Name%d", bib);
            setField(p.firstName, "Vorname");
            setField(p.club, "LG Teststadt");
            p.competition = static_cast<std::uint32_t>(1 + k % kCompetitions);
            p.gender = static_cast<std::uint16_t>(1 + k % 2);
            // Gender 1 gets age classes 16 to 28, and gender 2 gets 44 to 56. Both follow k % 13.
            p.ageClass = static_cast<std::uint32_t>(p.gender == 1 ? 16 + k % 13 : 44 + k % 13);
            p.teamAgeClass = 0;
            p.status = static_cast<std::uint8_t>(k % 50 == 0 ? kStatusDnf : kStatusNone);
        }
        ev.participantCount = kParticipants;
        rebuildBibIndex(ev);
        // Rounds of passings in clock order; every bib runs at its own pace.
        DetectionStore& store = ev.detections;
        for (int round = 0; round < kRounds; ++round)
            for (int k = 0; k < kParticipants; ++k) {
                // Round r for index k is at (r + 1) × (60000 + (k % 997) × 37) ms. For k=996,
                // round 0 is at 96852 ms and round 199 at 19370400 ms. Indices with the same k %
                // 997 share the same times.
                const TimeMs time = static_cast<TimeMs>((round + 1) * (60000 + (k % 997) * 37));
                store.items[store.count] = Detection{static_cast<std::uint16_t>(k), 0, time, store.count + 1, 0};
                ++store.count;
            }
    }
};

// One filled world is built on first use and shared by every benchmark that times a full event.
World& full() {
    static World world(true);
    return world;
}

void BM_Reference_PassOverStore(benchmark::State& state) {
    World& w = full();
    for (auto _ : state) {
        std::uint64_t sum = 0;
        const DetectionStore& store = w.event->detections;
        for (int i = 0; i < store.count; ++i) sum += store.items[i].time + store.items[i].bib;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_Reference_PassOverStore)->Unit(benchmark::kMillisecond);

void BM_Reference_ReplayDetections(benchmark::State& state) {
    World& w = full();
    for (auto _ : state) {
        // Each iteration replays the whole unchanged store into the same timing state.
        replayDetections(*w.event, *w.timing);
        benchmark::DoNotOptimize(w.timing->arrival.count);
    }
}
BENCHMARK(BM_Reference_ReplayDetections)->Unit(benchmark::kMillisecond);

void BM_ComputeResults(benchmark::State& state) {
    World& w = full();
    int rows = 0;
    for (auto _ : state) {
        rows = computeResults(*w.event, *w.timing, w.options, *w.results, ResultSelection{});
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_ComputeResults)->Unit(benchmark::kMillisecond);

// The ranking lists alone, over the table of a finished computation.
void BM_BuildRankingLists(benchmark::State& state) {
    World& w = full();
    // One full computation before the loop fills the result table, so the loop times only the
    // ranking lists.
    computeResults(*w.event, *w.timing, w.options, *w.results, ResultSelection{});
    for (auto _ : state) {
        buildRankingLists(*w.event, w.options, *w.results, 0);
        benchmark::DoNotOptimize(w.results->rankings[1].overall.count);
    }
}
BENCHMARK(BM_BuildRankingLists)->Unit(benchmark::kMillisecond);

// An empty event: the run must not touch the pages of the result tables and lists.
void BM_ComputeResultsEmptyEvent(benchmark::State& state) {
    // grown keeps the resident growth of the last iteration, and the counters report that value.
    long grown = 0;
    for (auto _ : state) {
        const long before = bench::residentBytes();
        // The world is built inside the loop, so its allocation and reset are timed. The two
        // residentBytes readings around it show how many pages it and the computation touched.
        World w(false);
        benchmark::DoNotOptimize(computeResults(*w.event, *w.timing, w.options, *w.results, ResultSelection{}));
        grown = bench::residentBytes() - before;
    }
    // results_MiB is the full size of the result tables, given so it can be compared with the
    // growth in resident_MiB.
    state.counters["results_MiB"] = static_cast<double>(sizeof(Results)) / (1 << 20);
    state.counters["resident_MiB"] = static_cast<double>(grown) / (1 << 20);
}
BENCHMARK(BM_ComputeResultsEmptyEvent)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
