#pragma once
// Passings from every timing source: stored as detections and evaluated into each
// bib's accepted laps, final time, lap list and the arrival order.
//
// Everything here runs on the user-interface thread; producers hand passings over as
// arrays of PassingMessage.

#include <cstdint>
#include <vector>

#include "core/event.h"
#include "core/options.h"
#include "core/timing_state.h"
#include "platform/ui.h"

namespace zielora {

// One passing as a producer hands it over (an array of them travels with
// WM_TIMING_DETECTIONS).
struct PassingMessage {
    std::int32_t passingNumber;  // the source's running number
    std::int32_t bib;            // 0..9999 are stored, other values are dropped
    char transponderId[16];      // as received, zero-terminated
    char timeText[16];           // the source's own text of the time
    TimeMs time;                 // on the timing clock
    std::int32_t generation;     // TimingGeneration when the producer started
    std::int16_t fileNumber;     // the decoder's passing-file number
};

// Processes a batch in order: old generations are dropped, marker passings go to the
// marker times, every other passing of a bib 0..9999 is stored and evaluated under its
// competition's rules. Sets the timing-changed flag. When the store is full the warning
// shows once per run and the rest of the batch is dropped; the result is then false.
// Otherwise true: the live view is due for a refresh (count 0 asks for just that).
bool processDetections(Event& event, TimingState& timing, const ProgramOptions& options, Ui& ui,
                       const PassingMessage* messages, int count);

// Clears the per-bib state, the leader fields and the participants' time lists and
// evaluates every stored detection again, in store order, under the current rules.
// The marker times are kept: they are not stored as detections.
void replayDetections(Event& event, TimingState& timing);

// Removes every detection of this passing-file number (the others keep their order)
// and replays the rest. Returns the number removed. Renewing the timing-log names that
// carry the file number is the caller's part.
int removeFileNumber(Event& event, TimingState& timing, int fileNumber);

// Slot of the participant who runs with this bib: through the bib index, else by a
// scan of the used participant slots; -1 when there is none (always for bib 0).
int timedParticipantSlot(const Event& event, int bib);

// timedParticipantSlot of every bib 0..9999 at once, for passes over many bibs or
// detections that must not scan the participants for each bib without participant.
std::vector<int> timedParticipantSlots(const Event& event);

// Competition slot 0..30 under which a participant slot is timed: the participant's
// competition, or 0 (the template) without participant or with a number beyond 30.
int timedCompetition(const Event& event, int slot);

}  // namespace zielora
