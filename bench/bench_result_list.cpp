// The text result lists of a full event: 10,000 results in ten competitions (one-lap
// races and lap races, teams, age-class lists). The reference is a plain copy of as
// many bytes as the window text has.

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/reset.h"
#include "core/text.h"
#include "output/result_list.h"
#include "results/layouts.h"
#include "results/results.h"

using namespace zielora;

namespace {

constexpr int kParticipants = 10000;
constexpr int kCompetitions = 10;
constexpr int kClubs = 50;
constexpr int kLaps = 5;

struct World {
    EventPtr event = allocateEvent();
    TimingStatePtr timing = allocateTimingState();
    ResultsPtr results = allocateResults();
    ProgramOptions options;

    World() {
        initProgramOptions(options);
        resetEvent(*event, *timing, options);
        Event& ev = *event;
        // The OR turns on age-class lists in layout 0 and keeps its other output flags.
        ev.resultListLayouts[0].outputFlags |= kLayoutAgeClassListsOn;
        ev.teamCount = 0;
        // The team count is reset first, then 50 teams named "Verein 0" to "Verein 49" are added.
        // Those are the same texts the participants get as clubs.
        for (int k = 0; k < kClubs; ++k) formatField(ev.teams[ev.teamCount++].name, sizeof ev.teams[0].name, "Verein %d", k);
        for (int c = 1; c <= kCompetitions; ++c) {
            Competition& comp = ev.competitions[c];
            formatField(comp.name, sizeof comp.name, "Lauf %d", c);
            comp.number = static_cast<std::uint16_t>(c);
            comp.ageClassSet = 1;
            // Even-numbered competitions are lap races with kLaps laps. Odd-numbered ones are
            // start-finish races with one lap and kNoLapMode. Tenths are switched on for
            // competitions 3, 6 and 9.
            const bool lapRace = c % 2 == 0;
            comp.type = lapRace ? kTypeLapRace : kTypeStartFinish;
            comp.laps = lapRace ? kLaps : 1;
            comp.lapMode = lapRace ? 0 : kNoLapMode;
            comp.tenths = static_cast<std::uint8_t>(c % 3 == 0);
            comp.teamMode = 2;
            comp.teamSize = 3;
            comp.inUse = 1;
        }
        for (int k = 0; k < kParticipants; ++k) {
            Participant& p = ev.participants[k];
            // Participants past kMaxBib get bib 0 and the last name "Name0".
            const int bib = k + 1 <= kMaxBib ? k + 1 : 0;
            p.bib = static_cast<std::uint16_t>(bib);
            formatField(p.lastName, sizeof p.lastName, "Name%d", bib);
            setField(p.firstName, "Vorname");
            formatField(p.club, sizeof p.club, "Verein %d", k % kClubs);
            p.competition = static_cast<std::uint32_t>(1 + k % kCompetitions);
            p.gender = static_cast<std::uint16_t>(1 + k % 2);
            p.ageClass = static_cast<std::uint32_t>(1 + k % 20);
            p.yearOfBirth = static_cast<std::int16_t>(1950 + k % 60);
            // Every fiftieth participant (k = 0, 50, 100, ...) is marked as not finished.
            p.status = static_cast<std::uint8_t>(k % 50 == 0 ? kStatusDnf : kStatusNone);
        }
        ev.participantCount = kParticipants;
        rebuildBibIndex(ev);
        DetectionStore& store = ev.detections;
        // Writes kLaps rounds of one detection per participant, 50,000 in all. Passing numbers run
        // from 1 to 50,000.
        for (int round = 0; round < kLaps; ++round)
            for (int k = 0; k < kParticipants; ++k) {
                // For k=1 the rounds give 600370 ms, then 1200740 ms, up to 3001850 ms. The
                // largest time is 5 × (600000 + 996 × 370) = 4842600 ms.
                const TimeMs time = static_cast<TimeMs>((round + 1) * (600000 + (k % 997) * 370));
                store.items[store.count] = Detection{static_cast<std::uint16_t>(k + 1), 0, time, store.count + 1, 0};
                ++store.count;
            }
        // Results are computed once here, and the benchmarks only format them.
        computeResults(ev, *timing, options, *results, ResultSelection{});
    }
};

World& world() {
    static World w;
    return w;
}

void BM_Reference_CopyBytes(benchmark::State& state) {
    World& w = world();
    // The text is built once, outside the loop, just to get its size and bytes for the copy.
    const std::string source = resultListText(*w.event, w.options, *w.results);
    std::vector<char> target(source.size());
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), source.size());
        benchmark::DoNotOptimize(target.data());
        // ClobberMemory makes the copied bytes count as used, so the memcpy is not removed.
        benchmark::ClobberMemory();
    }
    state.counters["bytes"] = static_cast<double>(source.size());
}
BENCHMARK(BM_Reference_CopyBytes)->Unit(benchmark::kMicrosecond);

void BM_ResultListText(benchmark::State& state) {
    World& w = world();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = resultListText(*w.event, w.options, *w.results);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["rows"] = w.results->count;
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ResultListText)->Unit(benchmark::kMicrosecond);

void BM_ResultPrintJob(benchmark::State& state) {
    World& w = world();
    std::size_t bytes = 0;
    std::size_t lines = 0;
    for (auto _ : state) {
        // The counters report the job's text size and the size of job.types from the last
        // iteration.
        const PrintJob job = resultPrintJob(*w.event, w.options, *w.results, -1, true, true);
        bytes = job.text.size();
        lines = job.types.size();
        benchmark::DoNotOptimize(job.text.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_ResultPrintJob)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
