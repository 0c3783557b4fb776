// Program start: allocating the session's tables and resetting an empty event. The reference touches
// every page of the same tables, which is what a start must avoid.

#include <benchmark/benchmark.h>

#include "bench/bench_support.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "platform/scripted_ui.h"
#include "session/session.h"

using namespace zielora;

namespace {

constexpr std::size_t kTableBytes = sizeof(Event) + sizeof(TimingState) + sizeof(Results);

void BM_StartEmptyEvent(benchmark::State& state) {
    long grown = 0;
    for (auto _ : state) {
        const long before = bench::residentBytes();
        ScriptedUi ui;
        FixedClock clock;
        Session session(ui, clock);
        benchmark::DoNotOptimize(session.ev().competitions[0].number);
        grown = bench::residentBytes() - before;
    }
    state.counters["table_MiB"] = static_cast<double>(kTableBytes) / (1 << 20);
    state.counters["resident_MiB"] = static_cast<double>(grown) / (1 << 20);
}
BENCHMARK(BM_StartEmptyEvent)->Unit(benchmark::kMillisecond);

void BM_Reference_TouchAllTables(benchmark::State& state) {
    for (auto _ : state) {
        void* memory = std::malloc(kTableBytes);
        benchmark::DoNotOptimize(memory);
        std::memset(memory, 0, kTableBytes);
        benchmark::ClobberMemory();
        std::free(memory);
    }
    state.counters["table_MiB"] = static_cast<double>(kTableBytes) / (1 << 20);
}
BENCHMARK(BM_Reference_TouchAllTables)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
