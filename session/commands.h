#pragma once
// Commands of the window and the command line that span several subsystems: loading
// with a computation, clearing the times, the messages of the timing workers, and
// keeping the computed results in step with changed rules.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "output/print_engine.h"
#include "platform/message_queue.h"
#include "results/results.h"
#include "session/session.h"
#include "timing/detections.h"

namespace zielora {

// Values of Session::timingThread.
enum TimingThreadState : int {
    kTimingReadOnce = -1,
    kTimingIdle = 0,
    kTimingRunning = 1,
    kTimingStopRequested = 2,
};

// Whether a timing worker (decoder or timing file) is active.
bool timingRuns(const Session& session);

// Computes the results for `selection` and remembers it as the last selection.
// Returns the number of rows.
int computeResultsFor(Session& session, const ResultSelection& selection);

// Computes again with the last selection (all competitions before the first run):
// after a load and after the times were corrected.
int recomputeResults(Session& session);

// A competition was saved or deleted: results computed before follow its new rules.
// Nothing happens while no computation has run.
void competitionChanged(Session& session);

// Commands that print or export results first check that some were computed; without
// results they show the error and return false. `forOutput` chooses the text of the
// printed list and the file exports ("... für die Ausgabe ermittelt!!!").
bool resultsAvailable(Session& session, bool forOutput = false);

// The participant list of "Teilnehmer drucken" in sort order `mode` as a print job
// (no lines when the event has no participants).
PrintJob participantPrintJob(Event& event, int mode);

// "Veranstaltung einlesen": the reset question, the file (`path`, else a dialog), then
// the results with the last selection. The results are computed even when the load was
// refused after the reset, so that none of the previous event survive. Returns whether
// an event was loaded.
bool loadEventCommand(Session& session, const std::optional<std::string>& path = std::nullopt);

// "Neue Veranstaltung anlegen" up to the dialog: the reset question and the reset; the
// results of the previous event are dropped. True when the dialog is to open.
bool newEventResetCommand(Session& session);

// "Alle Zeiten zurücksetzen": refused while timing runs; otherwise asks (No is the
// default) and on Yes clears as clearTimingCommand. Returns whether the times were
// cleared.
bool clearAllTimesCommand(Session& session);

// Clears all timing (detections, per-bib state, marker times, leader fields and the
// participants' time lists) and computes the results again.
void clearTimingCommand(Session& session);

// The automatic save of the one-second timer: when the timing data changed and more
// than three seconds (of `nowSeconds`) passed since `lastSave`, clears the timing-changed
// flag, records the change (which saves automatically), sets `lastSave` to now and
// returns true: the live view is due for a refresh.
bool timerAutoSave(Session& session, std::int64_t nowSeconds, std::int64_t& lastSave);

// A WM_TIMING_DETECTIONS message that carries `passings` (lParam = their count).
QueuedMessage detectionsMessage(std::vector<PassingMessage> passings);

// WM_TIMING_DETECTIONS: processes the passings the message carries (at most lParam of
// them). Returns processDetections' answer: whether the live view is due for a refresh.
bool handleDetectionsMessage(Session& session, const QueuedMessage& message);

// WM_TIMING_FILE_NUMBER: removes the detections of passing file wParam and replays the
// rest. Returns the number removed.
int handleFileNumberMessage(Session& session, const QueuedMessage& message);

}  // namespace zielora
