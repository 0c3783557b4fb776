// Replaying a full detection store: 2,000,000 detections of 10,000 bibs (one in twenty
// without participant) in four competitions (a road race with net timing, a race with split times, a lap race that
// ends with the winner and an hour race), each passing read several times by the
// decoder. The reference is a plain pass over the same detection bytes; the counter
// "ratio" is the replay time over the reference time, both measured in each iteration.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "core/options.h"
#include "core/reset.h"
#include "core/text.h"
#include "timing/detections.h"

using namespace zielora;

namespace {

constexpr int kBibs = 10000;
constexpr TimeMs kStart = 10u * 3600u * 1000u;

struct Field {
    EventPtr event = allocateEvent();
    TimingStatePtr timing = allocateTimingState();

    Field() {
        ProgramOptions options;
        initProgramOptions(options);
        resetEvent(*event, *timing, options);
        addCompetitions();
        for (int bib = 1; bib < kBibs; ++bib) {
            if (bib % 20 == 0) continue;  // late registrations, timed without participant
            Participant& p = event->participants[event->participantCount++];
            p.bib = static_cast<std::uint16_t>(bib);
            p.competition = static_cast<std::uint32_t>(1 + bib % 4);
            setField(p.lastName, "Muster");
        }
        rebuildBibIndex(*event);
        fillStore();
    }

    void addCompetitions() {
        struct Setup {
            const char* name;
            CompetitionType type;
            int laps, minimum;
            std::uint8_t lapMode, net;
            int lastLap;
        };
        const Setup setups[] = {
            {"10 km", kTypeStartFinish, 1, 300, kNoLapMode, 1, 0},
            {"Halbmarathon", kTypeSplitTimes, 4, 600, kNoLapMode, 0, 0},
            {"20 Runden", kTypeLapRace, 20, 60, 1, 0, 0},
            {"Stundenlauf", kTypeLapRace, 99, 60, 2, 0, 3600},
        };
        for (int k = 0; k < 4; ++k) {
            Competition& c = event->competitions[k + 1];
            setField(c.name, setups[k].name);
            c.number = static_cast<std::uint16_t>(k + 1);
            c.type = setups[k].type;
            c.laps = static_cast<std::uint16_t>(setups[k].laps);
            c.minimumTime = static_cast<std::uint16_t>(setups[k].minimum);
            c.lapMode = setups[k].lapMode;
            c.netTiming = setups[k].net;
            c.lastLapPassage = static_cast<std::uint16_t>(setups[k].lastLap);
            c.startTime = static_cast<std::int32_t>(kStart);
            c.inUse = 1;
        }
    }

    // Every bib crosses the start line and then passes the mat at its own pace; each
    // crossing is read ten to sixteen times within two seconds. Detections are stored in time
    // order, as a decoder delivers them.
    void fillStore() {
        std::uint32_t seed = 2024;
        auto next = [&seed](std::uint32_t range) {
            seed = seed * 1103515245u + 12345u;
            return (seed >> 8) % range;
        };
        // Passings after the start crossing (some beyond the lap limits on purpose) and
        // the shortest time between two of them, in seconds.
        const int passingsOf[5] = {0, 1, 4, 22, 30};
        const TimeMs paceOf[5] = {0, 1800, 1200, 150, 150};
        std::vector<Detection> all;
        all.reserve(kMaxDetections + 64);
        while (static_cast<int>(all.size()) < kMaxDetections) {
            for (int bib = 1; bib < kBibs && static_cast<int>(all.size()) < kMaxDetections; ++bib) {
                const int competition = 1 + bib % 4;
                const TimeMs lap = paceOf[competition] * 1000u + next(paceOf[competition] * 1000u);
                TimeMs at = kStart + next(90000);  // start-line crossing
                for (int passing = 0; passing <= passingsOf[competition]; ++passing) {
                    const int reads = 10 + static_cast<int>(next(7));
                    for (int r = 0; r < reads; ++r)
                        all.push_back({static_cast<std::uint16_t>(bib), 1, at + next(2000), 0, 0});
                    at += lap + next(20000);
                }
            }
        }
        all.resize(kMaxDetections);
        std::stable_sort(all.begin(), all.end(), [](const Detection& a, const Detection& b) { return a.time < b.time; });
        for (int k = 0; k < kMaxDetections; ++k) {
            all[k].passingNumber = k + 1;
            event->detections.items[k] = all[k];
        }
        event->detections.count = kMaxDetections;
    }
};

Field& field() {
    static Field f;
    return f;
}

std::uint64_t plainPass(const DetectionStore& store) {
    std::uint64_t sum = 0;
    for (int k = 0; k < store.count; ++k) {
        const Detection& d = store.items[k];
        sum += d.time + d.bib + d.fileNumber + static_cast<std::uint32_t>(d.passingNumber);
    }
    return sum;
}

void BM_ReplayDetections(benchmark::State& state) {
    Field& f = field();
    double replaySeconds = 0, plainSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(plainPass(f.event->detections));
        plainSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.ResumeTiming();
        const auto t1 = std::chrono::steady_clock::now();
        replayDetections(*f.event, *f.timing);
        replaySeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t1).count();
        benchmark::DoNotOptimize(f.timing->arrival.count);
    }
    state.SetItemsProcessed(state.iterations() * kMaxDetections);
    state.counters["ratio"] = replaySeconds / plainSeconds;
    state.counters["ranked_bibs"] = f.timing->arrival.count;
    state.counters["accepted_per_bib"] = [&f] {
        double sum = 0;
        for (int bib = 0; bib < kTimedBibs; ++bib) sum += f.timing->bibs.accepted[bib];
        return sum / f.timing->arrival.count;
    }();
}
BENCHMARK(BM_ReplayDetections)->Unit(benchmark::kMillisecond);

void BM_Reference_PlainPass(benchmark::State& state) {
    Field& f = field();
    for (auto _ : state) benchmark::DoNotOptimize(plainPass(f.event->detections));
    state.SetItemsProcessed(state.iterations() * kMaxDetections);
}
BENCHMARK(BM_Reference_PlainPass)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
