#include "session/commands.h"

#include <algorithm>
#include <memory>

#include "core/ageclass.h"
#include "core/cp1252.h"
#include "core/mark_changed.h"
#include "core/reset.h"
#include "session/document.h"

namespace zielora {

bool timingRuns(const Session& session) { return session.timingThread.load() != kTimingIdle; }

int computeResultsFor(Session& session, const ResultSelection& selection) {
    return computeResults(session.ev(), session.tm(), session.options, session.res(), selection);
}

int recomputeResults(Session& session) {
    const ResultSelection last = session.res().lastSelection;
    return computeResultsFor(session, last);
}

void competitionChanged(Session& session) {
    if (session.res().current == kComputedTable) recomputeResults(session);
}

bool resultsAvailable(Session& session, bool forExport) {
    if (session.res().count > 0) return true;
    session.ui.message(forExport ? "Fehler: Es sind noch keine Ergebnisse für die Ausgabe ermittelt!!!"_cp.str()
                                 : std::string("Fehler: Es sind noch keine Ergebnisse vorhanden!!!"),
                       kCaption, Icon::Error);
    return false;
}

bool loadEventCommand(Session& session, const std::optional<std::string>& path) {
    const bool loaded = loadEventFile(session, path);
    recomputeResults(session);
    return loaded;
}

bool newEventResetCommand(Session& session) {
    if (!newEventCommand(session)) return false;
    recomputeResults(session);
    return true;
}

void updateAgeClassesCommand(Session& session) {
    updateAgeClasses(session.ev(), -1, 1, session.currentYear());
    markChanged(session.ev(), session.options, session.ui);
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

QueuedMessage detectionsMessage(std::vector<PassingMessage> passings) {
    const auto count = static_cast<std::intptr_t>(passings.size());
    return {WM_TIMING_DETECTIONS, 0, count, std::make_shared<std::vector<PassingMessage>>(std::move(passings))};
}

bool handleDetectionsMessage(Session& session, const QueuedMessage& message) {
    const auto* passings = static_cast<const std::vector<PassingMessage>*>(message.payload.get());
    const std::intptr_t carried = passings ? static_cast<std::intptr_t>(passings->size()) : 0;
    const int count = static_cast<int>(std::clamp<std::intptr_t>(message.lParam, 0, carried));
    return processDetections(session.ev(), session.tm(), session.options, session.ui,
                             count > 0 ? passings->data() : nullptr, count);
}

int handleFileNumberMessage(Session& session, const QueuedMessage& message) {
    return removeFileNumber(session.ev(), session.tm(), static_cast<int>(message.wParam));
}

}  // namespace zielora
