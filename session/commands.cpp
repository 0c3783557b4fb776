/*
 * Connects the window, the result computation and the timing store. Each command works on the
 * session's event, timing state, options and result table through its accessors. Where a command
 * changes data, it records the change and computes the results again with the last selection.
 * Timing workers hand over their passings as queued messages, and the shared payload keeps the
 * vector alive until the window thread handles it.
 */
#include "session/commands.h"

#include <algorithm>
#include <memory>

#include "core/cp1252.h"
#include "core/mark_changed.h"
#include "core/reset.h"
#include "results/participant_list.h"
#include "session/document.h"

namespace zielora {

bool timingRuns(const Session& session) { return session.timingThread.load() != kTimingIdle; }

int computeResultsFor(Session& session, const ResultSelection& selection) {
    return computeResults(session.ev(), session.tm(), session.options, session.res(), selection);
}

int recomputeResults(Session& session) {
    // The selection is copied out first because the computation stores the selection it runs with
    // in this same field.
    const ResultSelection last = session.res().lastSelection;
    return computeResultsFor(session, last);
}

void competitionChanged(Session& session) {
    // Recomputes only while the computed table is the current one; before any computation there is
    // nothing to bring up to date.
    if (session.res().current == kComputedTable) recomputeResults(session);
}

bool resultsAvailable(Session& session, bool forOutput) {
    if (session.res().count > 0) return true;
    // The output text contains an umlaut and goes through the CP1252 literal; the other text is
    // plain ASCII.
    session.ui.message(forOutput ? "Fehler: Es sind noch keine Ergebnisse für die Ausgabe ermittelt!!!"_cp.str()
                                 : std::string("Fehler: Es sind noch keine Ergebnisse vorhanden!!!"),
                       kCaption, Icon::Error);
    return false;
}

PrintJob participantPrintJob(Event& event, int mode) {
    ParticipantPrintForm form = participantPrintForm(event, mode);
    return {std::move(form.documentName), std::move(form.firstCompetition), std::move(form.text),
            std::move(form.types), form.widestLine};
}

bool loadEventCommand(Session& session, const std::optional<std::string>& path) {
    const bool loaded = loadEventFile(session, path);
    // Runs even when the load returned false, because a refused file may already have reset the
    // event.
    recomputeResults(session);
    return loaded;
}

bool newEventResetCommand(Session& session) {
    if (!newEventCommand(session)) return false;
    recomputeResults(session);
    return true;
}

bool clearAllTimesCommand(Session& session) {
    const std::string caption = "Zeiten zurücksetzen"_cp.str();
    if (timingRuns(session)) {
        session.ui.message("Fehler!!! Während aktivem Timing können die Zeiten nicht zurückgesetzt werden!"_cp.str(),
                           caption, Icon::Error);
        return false;
    }
    if (session.ui.ask("Sollen wirklich alle Zeiten gelöscht werden?"_cp.str(), caption, Buttons::YesNo,
                       Icon::Question, true) != Answer::Yes)
        return false;
    clearTimingCommand(session);
    return true;
}

void clearTimingCommand(Session& session) {
    clearAllTiming(session.ev(), session.tm());
    // The detection store is part of the event: its emptying is saved like any change.
    markChanged(session.ev(), session.options, session.ui);
    recomputeResults(session);
}

bool timerAutoSave(Session& session, std::int64_t nowSeconds, std::int64_t& lastSave) {
    // With a one-second timer, "more than three" means a gap of at least four seconds: if lastSave
    // is 10, a tick at 13 does nothing and a tick at 14 saves.
    constexpr std::int64_t kLeastSeconds = 3;
    TimingState& timing = session.tm();
    if (!timing.changed || nowSeconds - lastSave <= kLeastSeconds) return false;
    timing.changed = false;
    markChanged(session.ev(), session.options, session.ui);
    lastSave = nowSeconds;
    return true;
}

QueuedMessage detectionsMessage(std::vector<PassingMessage> passings) {
    // lParam carries the count so that the handler can check it against the payload.
    const auto count = static_cast<std::intptr_t>(passings.size());
    return {WM_TIMING_DETECTIONS, 0, count, std::make_shared<std::vector<PassingMessage>>(std::move(passings))};
}

bool handleDetectionsMessage(Session& session, const QueuedMessage& message) {
    const auto* passings = static_cast<const std::vector<PassingMessage>*>(message.payload.get());
    const std::intptr_t carried = passings ? static_cast<std::intptr_t>(passings->size()) : 0;
    // Clamping to 0..payload size keeps a null payload or an oversized lParam from reading past
    // the vector; for example, lParam 7 with 5 passings processes 5.
    const int count = static_cast<int>(std::clamp<std::intptr_t>(message.lParam, 0, carried));
    // data() is taken only when the count is positive, which means the payload is present.
    return processDetections(session.ev(), session.tm(), session.options, session.ui,
                             count > 0 ? passings->data() : nullptr, count);
}

int handleFileNumberMessage(Session& session, const QueuedMessage& message) {
    // wParam is narrowed to int and used as the passing file number.
    return removeFileNumber(session.ev(), session.tm(), static_cast<int>(message.wParam));
}

}  // namespace zielora
