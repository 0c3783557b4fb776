#pragma once
// Per-bib timing state built from the stored detections. Plain data; the rules
// that fill it live in the timing library.

#include <cstdint>
#include <memory>

#include "core/event.h"

namespace zielora {

inline constexpr int kTimedBibs = 10000;      // bibs 0..9999
inline constexpr int kMaxLapTimes = 100;
inline constexpr int kMaxMarkerTimes = 100;

struct BibTimingState {
    std::int32_t accepted[kTimedBibs];     // accepted times (laps done)
    std::int32_t validPasses[kTimedBibs];  // passings past the minimum-time filter
    TimeMs finalTime[kTimedBibs];          // largest accepted net time
    TimeMs reference[kTimedBibs];          // clock time of the last accepted passing minus net offset
    TimeMs netStartOffset[kTimedBibs];
    std::int32_t lapCount[kTimedBibs];
    TimeMs lapTimes[kTimedBibs][kMaxLapTimes];  // accepted net times, ascending
    std::int32_t logCount[kTimedBibs];     // per-bib counters of the timing logs
    std::int32_t logLast[kTimedBibs];
};

struct ArrivalOrder {
    std::uint16_t bibs[kTimedBibs];  // accepted descending, then final time ascending
    std::int32_t count;
};

struct MarkerTimes {
    TimeMs times[kMaxMarkerTimes];
    std::int32_t count;
};

struct TimingState {
    BibTimingState bibs;
    ArrivalOrder arrival;
    MarkerTimes markers;
    std::int32_t generation;       // TimingGeneration, starts at 1
    bool changed;                  // consumed by the one-second timer
    bool storeFullWarned;          // the store-full warning shows once per run
    std::int32_t correctionBib;    // bib held open by the time-correction dialog, -1 = none
};

struct TimingStateDeleter { void operator()(TimingState* state) const; };
using TimingStatePtr = std::unique_ptr<TimingState, TimingStateDeleter>;
TimingStatePtr allocateTimingState();

// Empties the per-bib state, the arrival order and the marker times (not the store).
void clearBibTiming(TimingState& timing);

}  // namespace zielora
