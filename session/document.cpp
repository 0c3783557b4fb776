/*
 * Opens, saves and resets the event document through the session's dialogs. The event's document
 * state (file name, last directory, open and changed flags) ties these steps together.
 * confirmReset guards every reset, and a load reads the whole file before it resets the event and
 * parses it. A successful save clears the changed flag and retitles the window. A plain save first
 * renames the old file to its backup name and moves it back when writing fails.
 */
#include "session/document.h"

#include <cstdio>
#include <string_view>

#include "core/ageclass.h"
#include "core/cp1252.h"
#include "core/event_file.h"
#include "core/mark_changed.h"
#include "core/reset.h"
#include "core/text.h"
#include "core/text_file.h"
#include "timing/detections.h"

namespace zielora {

namespace {

// Larger than any event the tables can hold.
constexpr std::size_t kMaxEventFileBytes = 256u << 20;

// Both separators count, matching the find_last_of("/\\") searches below.
bool isSeparator(char c) { return c == '/' || c == '\\'; }

// The directory part of a path, up to and including its last separator ("" when none).
std::string directoryOf(const std::string& path) {
    // The last separator of either kind decides, so "a\b/c.sck" gives "a\b/".
    const std::size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

std::string fileNameOf(const std::string& path) {
    const std::size_t cut = path.find_last_of("/\\");
    // Without a separator, the whole path is the file name.
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

bool hasErfExtension(const std::string& path) {
    // A path shorter than four characters cannot hold ".erf".
    if (path.size() < 4) return false;
    const std::string_view tail = std::string_view(path).substr(path.size() - 4);
    // OR-ing with 0x20 folds ASCII capitals to lower case, so ".ERF" and ".Erf" also match; the
    // dot is compared exactly.
    return tail[0] == '.' && (tail[1] | 0x20) == 'e' && (tail[2] | 0x20) == 'r' && (tail[3] | 0x20) == 'f';
}

std::string currentFileName(const Session& session) { return std::string(fieldText(session.event->document.fileName)); }

void rememberDirectory(Session& session, const std::string& path) {
    const std::string directory = directoryOf(path);
    // A bare file name has no directory part and keeps the previously remembered directory.
    if (!directory.empty()) setField(session.ev().document.lastDirectory, directory);
}

// The file name field holds the path whole or not at all: a cut path would send the
// next save elsewhere.
bool fitsFileName(Session& session, const std::string& path) {
    // The comparison is strict, so a path as long as the whole field is refused.
    if (path.size() < sizeof session.ev().document.fileName) return true;
    session.ui.message("Der Dateiname ist zu lang! Bitte wählen Sie einen kürzeren Pfad."_cp.str(), kCaption,
                       Icon::Error);
    return false;
}

FileDialog eventFileDialog(const Session& session, std::string title, const std::string& proposedName) {
    FileDialog dialog;
    dialog.title = std::move(title);
    dialog.filterName = "Event Datei (*.sck)";
    dialog.filterPattern = "*.sck";
    dialog.defaultExtension = "sck";
    dialog.initialDirectory = std::string(fieldText(session.event->document.lastDirectory));
    dialog.proposedName = proposedName;
    return dialog;
}

// "Zielora (qx) - <last directory>/<file name>" (this platform separates with '/').
void setDocumentTitle(Session& session) {
    std::string directory(fieldText(session.ev().document.lastDirectory));
    // A '/' is added only when the directory does not already end in a separator.
    if (!directory.empty() && !isSeparator(directory.back())) directory += '/';
    // Only the name part of the stored path is used, joined to the last directory.
    const std::string path = directory + fileNameOf(currentFileName(session));
    session.ui.setTitle(formatText("%s - %s", kCaption, toCp1252(path).c_str()));
}

// After a reset nothing of the old event is left to save.
void resetDocument(Session& session) {
    resetEvent(session.ev(), session.tm(), session.options);
    // Cleared after the reset so that the emptied event does not ask to be saved; the title drops
    // the file name.
    session.ev().document.changed = false;
    session.ui.setTitle(kCaption);
}

// The options an event brings along when it is loaded from a file.
void takeOptionsFromEvent(Session& session) {
    const Event& event = *session.event;
    ProgramOptions& options = session.options;
    // Slots start at 1. A single competition in use with team option 1 switches the option on, and
    // nothing here switches it off again.
    for (int slot = 1; slot <= kMaxCompetition; ++slot)
        if (event.competitions[slot].inUse != 0 && event.competitions[slot].teamOption == 1)
            options.teamByPlaceFigures = 1;
    // Set to 3 on every load, whatever the value was before.
    options.certificatesPerAgeClass = 3;
    // The three championship options follow the event name both ways: on when it contains the
    // phrase, off otherwise.
    const bool championship = fieldText(event.header.name).find("Deutsche Meisterschaft") != std::string_view::npos;
    options.teamAlwaysNet = championship;
    options.teamCertificateForAll = championship;
    options.championshipList = championship;
}

}  // namespace

bool confirmReset(Session& session, ResetCommand command) {
    const DocumentState& document = session.ev().document;
    // With no open document there is nothing to lose, so the reset goes ahead without a question.
    if (!document.open) return true;
    const char* what = command == ResetCommand::LoadEvent ? "Veranstaltung" : "Veranstaltungsdaten";
    if (document.changed) {
        const Answer answer = session.ui.ask(
            formatText("Die Daten der aktuellen %s werden jetzt zurückgesetzt! Es wurden noch Änderungen "
                       "vogenommen! Sollen die Änderungen vor dem zurücksetzen gespeichert werden?"_cp,
                       what),
            kCaption, Buttons::YesNoCancel, Icon::Question);
        if (answer == Answer::Cancel) return false;
        // The changes are dropped by the reset: go on only once they were saved.
        if (answer == Answer::Yes) return saveEventAs(session, currentFileName(session));
        // No: the changes are dropped and the reset goes ahead.
        return true;
    }
    // Unchanged data gets a plain Yes/No question, and any answer but Yes cancels.
    return session.ui.ask(formatText("Die Daten der aktuellen %s werden jetzt zurückgesetzt! Wollen Sie damit "
                                     "fortfahren?"_cp,
                                     what),
                          kCaption, Buttons::YesNo, Icon::Question) == Answer::Yes;
}

bool loadEventFile(Session& session, const std::optional<std::string>& path) {
    // The question comes before the file dialog, yet nothing is reset until the file has been
    // read, so cancelling the dialog keeps the old event.
    if (!confirmReset(session, ResetCommand::LoadEvent)) return false;
    std::string chosen;
    if (path) {
        chosen = *path;
    } else {
        const std::optional<std::string> picked =
            session.ui.openFile(eventFileDialog(session, "Veranstaltungsdaten aus Datei einlesen", ""));
        // An empty choice counts as cancelled.
        if (!picked || picked->empty()) return false;
        chosen = *picked;
    }
    // A file of the older release is saved back as ".sck" next to it.
    const std::string remembered = hasErfExtension(chosen) ? chosen.substr(0, chosen.size() - 4) + ".sck" : chosen;
    // The directory is taken from the chosen file before the length check, so even a refused path
    // updates it.
    rememberDirectory(session, chosen);
    if (!fitsFileName(session, remembered)) return false;
    std::string bytes;
    // The whole file is read before the reset; a failed read leaves the old event untouched.
    if (!readInputFile(chosen, kMaxEventFileBytes, session.ui, bytes)) return false;

    // From here on the old event is gone, and a failed parse leaves an emptied event behind.
    resetDocument(session);
    Event& event = session.ev();
    if (!parseEventImage(event, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), session.ui,
                         ImageSource::File))
        return false;
    updateAgeClasses(event, -1, 1, session.currentYear());
    // Rebuilds the timing state from the detections the loaded event carries.
    replayDetections(event, session.tm());

    // The file name is stored only after a successful parse, so a failed load keeps no name to
    // save under.
    setField(event.document.fileName, remembered);
    event.document.open = true;
    takeOptionsFromEvent(session);
    setDocumentTitle(session);
    // With automatic saving on, a backup copy is written right after the load.
    if (session.options.autoSave != 0) writeBackupCopy(session);
    return true;
}

bool saveEvent(Session& session) {
    const std::string path = currentFileName(session);
    // An event without a file name goes through the save dialog with no proposed name.
    if (path.empty()) return saveEventAs(session, "");
    const std::string backup = backupFileName(path);
    // kept records whether the old file was moved aside. Only then is it moved back after a failed
    // write; after a successful write the backup holds the previous version.
    const bool kept = std::rename(path.c_str(), backup.c_str()) == 0;
    Event& event = session.ev();
    if (!saveEventFile(event, path, session.ui)) {
        if (kept) std::rename(backup.c_str(), path.c_str());
        return false;
    }
    event.document.open = true;
    event.document.changed = false;
    setDocumentTitle(session);
    return true;
}

bool saveEventAs(Session& session, const std::string& proposedName) {
    const std::optional<std::string> chosen =
        session.ui.saveFile(eventFileDialog(session, "Veranstaltungsdaten in Datei speichern", proposedName));
    if (!chosen || chosen->empty()) return false;
    const std::string& path = *chosen;
    rememberDirectory(session, path);
    Event& event = session.ev();
    // The length is checked before writing, so an overlong path writes nothing and fitsFileName
    // shows its own error.
    if (!fitsFileName(session, path) || !saveEventFile(event, path, session.ui)) return false;
    setField(event.document.fileName, path);
    event.document.open = true;
    event.document.changed = false;
    // Unlike setDocumentTitle, the title shows the full chosen path.
    session.ui.setTitle(formatText("%s - %s", kCaption, toCp1252(path).c_str()));
    return true;
}

bool writeBackupCopy(Session& session) {
    const std::string path = currentFileName(session);
    // An event never saved has no path to derive a backup name from.
    if (path.empty()) return false;
    // Replacing the copy in one step keeps the previous one should the save fail.
    return saveEventFile(session.ev(), backupFileName(path), session.ui);
}

void toggleAutoSave(Session& session) {
    // Flips between 0 and 1; any nonzero value counts as on.
    session.options.autoSave = session.options.autoSave == 0 ? 1 : 0;
    // Switching automatic saving on writes a backup at once.
    if (session.options.autoSave != 0) writeBackupCopy(session);
}

bool newEventCommand(Session& session) {
    if (!confirmReset(session, ResetCommand::NewEvent)) return false;
    resetDocument(session);
    return true;
}

bool confirmNewEvent(Session& session, const EventDataForm& form) {
    Event& event = session.ev();
    storeEventDataForm(event, form);
    event.document.open = true;
    // Marked changed before the save dialog, so cancelling the dialog leaves the new event still
    // waiting to be saved.
    event.document.changed = true;
    return saveEventAs(session, "");
}

void confirmEventDataChange(Session& session, const EventDataForm& form) {
    storeEventDataForm(session.ev(), form);
    // Recording the change also triggers the automatic save, as for any other change.
    markChanged(session.ev(), session.options, session.ui);
}

bool confirmClose(Session& session) {
    // Unchanged data closes without a question.
    if (!session.ev().document.changed) return true;
    const Answer answer = session.ui.ask(
        "Es wurden Änderungen der Veranstaltungsdaten vorgenommen, die noch nicht gespeichert sind.\n\n Sollen die "
        "Änderungen jetzt gespeichert werden?"_cp.str(),
        kCaption, Buttons::YesNoCancel, Icon::Question);
    if (answer == Answer::Cancel) return false;
    // Yes opens the save dialog with the current name; cancelling it or a failed save blocks the
    // close.
    if (answer == Answer::Yes) return saveEventAs(session, currentFileName(session));
    return true;
}

}  // namespace zielora
