#pragma once
// Everything one running program holds: the event, the timing state, the program
// options, and the user interface and clock it talks through. Commands that span
// several subsystems (load, save, new event) take a Session.

#include "core/event.h"
#include "core/options.h"
#include "core/timing_state.h"
#include "platform/clock.h"
#include "platform/ui.h"

namespace zielora {

struct Session {
    Session(Ui& userInterface, Clock& clockSource);

    EventPtr event;
    TimingStatePtr timing;
    ProgramOptions options;
    Ui& ui;
    Clock& clock;

    Event& ev() { return *event; }
    TimingState& tm() { return *timing; }
    int currentYear() const { return clock.utcYear(); }
};

}  // namespace zielora
