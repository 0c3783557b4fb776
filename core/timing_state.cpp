#include "core/timing_state.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace zielora {

void TimingStateDeleter::operator()(TimingState* state) const { std::free(state); }

TimingStatePtr allocateTimingState() {
    void* memory = std::calloc(1, sizeof(TimingState));
    if (memory == nullptr) throw std::bad_alloc();
    auto* state = static_cast<TimingState*>(memory);
    state->generation = 1;
    state->correctionBib = -1;
    return TimingStatePtr(state);
}

void clearBibTiming(TimingState& timing) {
    BibTimingState& b = timing.bibs;
    // Lap rows are read only up to their count; clear just the rows in use so that an
    // empty event does not touch the whole lap table.
    for (int bib = 0; bib < kTimedBibs; ++bib)
        if (b.lapCount[bib] > 0)
            std::memset(b.lapTimes[bib], 0, sizeof(TimeMs) * static_cast<std::size_t>(b.lapCount[bib]));
    std::memset(b.accepted, 0, sizeof b.accepted);
    std::memset(b.validPasses, 0, sizeof b.validPasses);
    std::memset(b.finalTime, 0, sizeof b.finalTime);
    std::memset(b.reference, 0, sizeof b.reference);
    std::memset(b.netStartOffset, 0, sizeof b.netStartOffset);
    std::memset(b.lapCount, 0, sizeof b.lapCount);
    std::memset(b.logCount, 0, sizeof b.logCount);
    std::memset(b.logLast, 0, sizeof b.logLast);
    timing.arrival.count = 0;
    timing.markers.count = 0;
}

}  // namespace zielora
