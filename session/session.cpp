/*
 * Builds a session: allocates the event, timing state and results, initialises the program
 * options, then resets the event with them.
 */
#include "session/session.h"

#include "core/reset.h"

namespace zielora {

Session::Session(Ui& userInterface, Clock& clockSource)
    : event(allocateEvent()),
      timing(allocateTimingState()),
      results(allocateResults()),
      ui(userInterface),
      clock(clockSource) {
    initProgramOptions(options);
    resetEvent(*event, *timing, options);
}

}  // namespace zielora
