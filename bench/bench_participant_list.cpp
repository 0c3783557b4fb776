// The participant list of a full event: 10,000 participants sorted by each key, the
// lines of the view and the print form. The references are a plain pass over the
// same text fields and the standard library's stable sort with the same comparison.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/text.h"
#include "results/participant_list.h"

using namespace zielora;

namespace {

constexpr int kCompetitions = 10;

struct World {
    EventPtr event = allocateEvent();

    // Builds the event once. Names come from small pools, so many keys are equal and the sort has
    // to break ties.
    World() {
        static constexpr const char* kLastNames[] = {"Meier", "Schmidt", "Schulz", "Becker", "Hoffmann",
                                                     "Wagner", "Koch", "Richter", "Klein", "Wolf"};
        static constexpr const char* kFirstNames[] = {"Anna", "Bernd", "Clara", "Dieter", "Eva", "Frank"};
        Event& ev = *event;
        // Competition 0 is also named and marked in use, but participants only get competitions 1
        // to 10.
        for (int c = 0; c <= kCompetitions; ++c) {
            Competition& comp = ev.competitions[c];
            formatField(comp.name, sizeof comp.name, "Lauf %d", c);
            comp.number = static_cast<std::uint16_t>(c);
            comp.inUse = 1;
        }
        // A fixed-seed linear congruential generator gives the same event on every run. The shift
        // by 8 drops the low bits, which repeat with a short period.
        std::uint32_t seed = 4711;
        for (int k = 0; k < kMaxParticipants; ++k) {
            seed = seed * 1103515245u + 12345u;
            const std::uint32_t r = seed >> 8;
            Participant& p = ev.participants[k];
            // Multiplying by 7919 scatters bibs across slots, so slot order is not bib order. k=0
            // gives bib 1, and k=1 gives 1 + 7919 % kMaxBib.
            p.bib = static_cast<std::uint16_t>(1 + (k * 7919) % kMaxBib);
            // Last names look like "Meier42": one of 10 stems with a suffix from 0 to 96. That
            // allows at most 970 distinct names among all participants.
            formatField(p.lastName, sizeof p.lastName, "%s%u", kLastNames[r % 10], r % 97);
            setField(p.firstName, kFirstNames[(r >> 4) % 6]);
            formatField(p.club, sizeof p.club, "LG Teststadt %u", (r >> 7) % 200);
            // Each field takes r shifted by a different amount, so the fields do not all follow
            // the same bits.
            p.yearOfBirth = static_cast<std::int16_t>(1940 + (r >> 9) % 70);
            p.gender = static_cast<std::uint16_t>(1 + (r >> 11) % 2);
            p.competition = 1 + (r >> 12) % kCompetitions;
            // Competitions fall between 1 and 10, and age classes between 1 and 20.
            p.ageClass = 1 + (r >> 13) % 20;
        }
        ev.participantCount = kMaxParticipants;
    }
};

World& world() {
    static World w;
    return w;
}

// Reads the same three text fields and the bib that the sorts look at, with no comparing or
// moving.
void BM_Reference_PlainPass(benchmark::State& state) {
    const Event& ev = *world().event;
    for (auto _ : state) {
        std::size_t sum = 0;
        for (int k = 0; k < ev.participantCount; ++k) {
            const Participant& p = ev.participants[k];
            sum += fieldText(p.lastName).size() + fieldText(p.firstName).size() + fieldText(p.club).size() + p.bib;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_Reference_PlainPass)->Unit(benchmark::kMicrosecond);

void BM_Reference_StdStableSortByName(benchmark::State& state) {
    const Event& ev = *world().event;
    std::vector<std::uint16_t> slots(static_cast<std::size_t>(ev.participantCount));
    for (auto _ : state) {
        // The slots are refilled in index order on every pass, so each sort starts from the same
        // unsorted order.
        for (int k = 0; k < ev.participantCount; ++k) slots[static_cast<std::size_t>(k)] = static_cast<std::uint16_t>(k);
        std::stable_sort(slots.begin(), slots.end(), [&ev](std::uint16_t a, std::uint16_t b) {
            // std::stable_sort needs a strict less-than, and the lambda gives it by treating a
            // result of 1 from compareParticipants as "a before b".
            return compareParticipants(ev, a, b, kSortByName) == 1;
        });
        benchmark::DoNotOptimize(slots.data());
    }
}
BENCHMARK(BM_Reference_StdStableSortByName)->Unit(benchmark::kMicrosecond);

void BM_SortParticipants(benchmark::State& state) {
    Event& ev = *world().event;
    const int mode = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(sortEventParticipants(ev, mode));
}
// DenseRange registers one run for each sort key from kSortByName to kSortByAgeClass, both ends
// included. state.range(0) then picks the key.
BENCHMARK(BM_SortParticipants)->DenseRange(kSortByName, kSortByAgeClass)->Unit(benchmark::kMicrosecond);

void BM_ParticipantListLines(benchmark::State& state) {
    Event& ev = *world().event;
    for (auto _ : state) {
        // All lines are built sorted by name, so the time includes the sort as well as the
        // formatting.
        const std::vector<std::string> lines = participantListLines(ev, kSortByName);
        benchmark::DoNotOptimize(lines.data());
    }
}
BENCHMARK(BM_ParticipantListLines)->Unit(benchmark::kMicrosecond);

void BM_ParticipantPrintForm(benchmark::State& state) {
    Event& ev = *world().event;
    for (auto _ : state) {
        const ParticipantPrintForm form = participantPrintForm(ev, kSortByName);
        benchmark::DoNotOptimize(form.text.data());
    }
}
BENCHMARK(BM_ParticipantPrintForm)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
