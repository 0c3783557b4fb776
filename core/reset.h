#pragma once

#include "core/event.h"
#include "core/options.h"
#include "core/timing_state.h"

namespace zielora {

// Brings every table to the state of a new event. A running timing client must be
// stopped by the caller before (the tables are the UI thread's alone).
// The event header is kept; only the background picture name is emptied.
void resetEvent(Event& event, TimingState& timing, ProgramOptions& options);

// Empties the detection store and all per-bib timing state, the leader fields of
// every competition and the time lists of all participants.
void clearAllTiming(Event& event, TimingState& timing);

// Empties what a replay of the detection store rebuilds: the per-bib timing state,
// the leader fields and the participants' time lists. Store and marker times stay.
void clearReplayedTiming(Event& event, TimingState& timing);

}  // namespace zielora
