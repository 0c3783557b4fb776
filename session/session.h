#pragma once
// Everything one running program holds: the event, the timing state, the program
// options, and the user interface and clock it talks through. Commands that span
// several subsystems (load, save, new event) take a Session.

#include <atomic>

#include "core/event.h"
#include "core/master_data.h"
#include "core/options.h"
#include "core/timing_state.h"
#include "platform/clock.h"
#include "results/results.h"
#include "timing/transponder_map.h"
#include "platform/ui.h"

namespace zielora {

struct Session {
    Session(Ui& userInterface, Clock& clockSource);

    EventPtr event;
    TimingStatePtr timing;
    ProgramOptions options;
    ResultsPtr results;
    TransponderMap transponders;
    // Runners and clubs for the participant dialog's search, read at program start.
    MasterData masterData;
    // State of the one timing worker (decoder or timing file), shared with it:
    // 0 none, 1 running, 2 stop requested, -1 reading a file once.
    std::atomic<int> timingThread{0};
    Ui& ui;
    Clock& clock;

    Event& ev() { return *event; }
    TimingState& tm() { return *timing; }
    Results& res() { return *results; }
    int currentYear() const { return clock.utcYear(); }
};

}  // namespace zielora
