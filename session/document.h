#pragma once
// The event as a document: loading and saving it, the backup copy, a new event, and
// the questions asked before the event is reset or the program closes. The desktop
// program and the command line call these; they stop a running timing source first.

#include <optional>
#include <string>

#include "core/event_data_form.h"
#include "session/session.h"

namespace zielora {

enum class ResetCommand { LoadEvent, NewEvent };

// Asks before the event is reset; only an open event is asked about. With unsaved
// changes the question offers to save them first (Yes/No/Cancel): Yes saves under a
// chosen name and goes on only once that has worked. Without changes it asks whether
// to go on (Yes/No). Returns whether the reset may go ahead.
bool confirmReset(Session& session, ResetCommand command);

// "Veranstaltung einlesen": the reset question, the file (the given path, else an open
// dialog in the last used directory), then reset, read and rebuild the age classes and
// the timing state. A file named ".erf" is read but remembered as ".sck". Sets the file
// name, the title and the options an event brings along, and writes the backup copy
// when automatic saving is on. False when cancelled or when the file was refused.
bool loadEventFile(Session& session, const std::optional<std::string>& path = std::nullopt);

// "Veranstaltung speichern": keeps the previous file as the "_bak" copy and saves under
// the current name (without one: as saveEventAs). A failed save restores the previous
// file.
bool saveEvent(Session& session);

// "Veranstaltung speichern als ...": a save dialog proposing `proposedName`; the chosen
// name becomes the current file name once the event is saved there.
bool saveEventAs(Session& session, const std::string& proposedName);

// Saves the current state as the "_bak" copy of the current file, if there is one.
bool writeBackupCopy(Session& session);

// "Änderungen automatisch in Veranstaltungsdatei speichern": flips the option; switching
// it on writes the backup copy at once.
void toggleAutoSave(Session& session);

// "Neue Veranstaltung anlegen": the reset question and the reset. True when the caller
// is to show the event data dialog in create mode.
bool newEventCommand(Session& session);

// The create dialog was confirmed: stores the header, opens the event and asks for its
// file name ("Veranstaltung speichern als ...").
bool confirmNewEvent(Session& session, const EventDataForm& form);

// "Veranstaltungsdaten ändern" was confirmed: stores the header and records the change.
void confirmEventDataChange(Session& session, const EventDataForm& form);

// Before the program closes: with unsaved changes asks whether to save (Yes/No/Cancel).
// Returns whether the program may close; a cancelled or failed save keeps it open.
bool confirmClose(Session& session);

}  // namespace zielora
