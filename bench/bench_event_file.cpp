// Saving and loading a full event (10,000 participants, 2,000,000 detections) as a
// byte image. The reference is a plain pass over the same bytes: one copy (the save
// writes every byte) and one read of every word (the load reads every byte).

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "core/event_file.h"
#include "core/reset.h"
#include "core/teams.h"
#include "core/text.h"
#include "platform/scripted_ui.h"

using namespace zielora;

namespace {

struct Tables {
    EventPtr event = allocateEvent();
    TimingStatePtr timing = allocateTimingState();
    ProgramOptions options;
    Tables() {
        initProgramOptions(options);
        resetEvent(*event, *timing, options);
    }
};

// Fills every competition, participant and detection slot up to its limit, so the image is as
// large as a full event can make it. Bibs wrap with k % kMaxBib + 1: index 0 gets bib 1, and index
// kMaxBib gets bib 1 again.
void fill(Event& ev) {
    setField(ev.header.name, "Stadtlauf");
    for (int c = 1; c <= kMaxCompetition; ++c) {
        Competition& comp = ev.competitions[c];
        formatField(comp.name, sizeof comp.name, "Lauf %d", c);
        comp.number = static_cast<std::uint16_t>(c);
        comp.type = kTypeLapRace;
        comp.laps = 200;
        comp.certificateLayout = 1;
        comp.inUse = 1;
    }
    for (int k = 0; k < kMaxParticipants; ++k) {
        Participant& p = ev.participants[k];
        p.bib = static_cast<std::uint16_t>(k % kMaxBib + 1);
        formatField(p.lastName, sizeof p.lastName, "Name%d", k);
        setField(p.firstName, "Vorname");
        setField(p.club, "LG Teststadt");
        p.competition = static_cast<std::uint32_t>(1 + k % kMaxCompetition);
        p.gender = static_cast<std::uint16_t>(1 + k % 2);
        p.yearOfBirth = static_cast<std::int16_t>(1950 + k % 60);
    }
    // The count is set only after the slots are written, and the bib index is rebuilt from that
    // count, so the index covers all kMaxParticipants entries.
    ev.participantCount = kMaxParticipants;
    rebuildBibIndex(ev);
    // Times rise by 7 ms per detection from 600000 ms (ten minutes): k=0 gives 600000, and k=1
    // gives 600007. The store is therefore already in time order. k is the fourth value.
    for (int k = 0; k < kMaxDetections; ++k)
        ev.detections.items[k] = Detection{static_cast<std::uint16_t>(k % kMaxBib + 1), 1,
                                           static_cast<TimeMs>(600000 + k * 7), k, 0};
    ev.detections.count = kMaxDetections;
    // Slot 0 of each layout table is copied to every other slot, so all slots carry data. Each
    // result-list copy gets its slot as its number.
    for (int slot = 1; slot < kLayoutSlots; ++slot) {
        ev.resultListLayouts[slot] = ev.resultListLayouts[0];
        ev.resultListLayouts[slot].number = static_cast<std::uint16_t>(slot);
        ev.certificateLayouts[slot] = ev.certificateLayouts[0];
    }
    std::vector<TeamEntry> teams;
    for (int k = 0; k < 500; ++k) teams.push_back({"Team " + std::to_string(k), static_cast<std::uint32_t>(k)});
    rebuildTeamList(ev, teams, true);
}

// Both benchmarks share one filled event. In the static initializer, the comma expression runs
// fill before it yields true, and static initialization runs it only on the first call.
const Event& fullEvent() {
    static Tables tables;
    static const bool filled = (fill(*tables.event), true);
    (void)filled;
    return *tables.event;
}

// Each pass builds the image, resets the target and parses the image back. Without the reset, the
// load would start from the tables the previous iteration left behind.
void BM_SaveAndLoadFullEvent(benchmark::State& state) {
    const Event& source = fullEvent();
    Tables target;
    ScriptedUi ui;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::vector<std::uint8_t> image = buildEventImage(source);
        resetEvent(*target.event, *target.timing, target.options);
        const bool loaded = parseEventImage(*target.event, image.data(), image.size(), ui, ImageSource::File);
        // A refused image marks the run as failed instead of timing a load that stopped early.
        if (!loaded) state.SkipWithError("image refused");
        bytes = image.size();
        benchmark::DoNotOptimize(target.event->detections.count);
    }
    // Each byte counts once per iteration, although it is both written and read. This matches the
    // reference, which copies and reads the same bytes.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    // 1 << 20 is 1,048,576, so the counter is the image size in MiB.
    state.counters["image_MiB"] = static_cast<double>(bytes) / (1 << 20);
}
BENCHMARK(BM_SaveAndLoadFullEvent)->Unit(benchmark::kMillisecond);

void BM_Reference_CopyAndReadSameBytes(benchmark::State& state) {
    // The image is built once, outside the timed loop. Only the copy and the read are measured.
    const std::vector<std::uint8_t> image = buildEventImage(fullEvent());
    for (auto _ : state) {
        std::vector<std::uint8_t> copy(image.size());
        std::memcpy(copy.data(), image.data(), image.size());
        std::uint64_t sum = 0;
        // The condition k + 4 <= size leaves out a trailing 1 to 3 bytes. Reading each word
        // through memcpy avoids an unaligned load.
        for (std::size_t k = 0; k + 4 <= copy.size(); k += 4) {
            std::uint32_t word;
            std::memcpy(&word, copy.data() + k, 4);
            sum += word;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * image.size()));
}
BENCHMARK(BM_Reference_CopyAndReadSameBytes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
