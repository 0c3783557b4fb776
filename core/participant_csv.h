#pragma once
// Participants exchanged as semicolon-separated files (Windows-1252, no quoting).
//
// Import: the first line names the columns (keywords compared ignoring case, e.g.
// "Startnr", "Nachname", "JG", "G", "WB", "AK"); every further line is one participant,
// created or replaced by bib. Export: a fixed column set, one line per bib in bib order.

#include <string>

#include "core/event.h"
#include "core/options.h"
#include "platform/ui.h"

namespace zielora {

// Longest line read (without its line end) and most header columns taken.
inline constexpr int kMaxParticipantLineLength = 8191;
inline constexpr int kMaxParticipantColumns = 1000;

// Reads a participant file into the event. Each line becomes a participant that
// replaces the one with the same bib in its slot, or is appended. Given age-class
// short names are matched exactly and fix the class; the others, for every
// participant of the event, are looked up (`currentYear` when the event has no
// date), and those without one are counted in a message. Lines whose bib is missing
// or outside 1..9999 are skipped and counted in a message; blank lines are passed over.
//
// The file is taken whole or not at all: an unreadable or empty file, a header without
// a bib column, an overlong line, or more new participants than there is room for are
// refused with a message and change nothing. Returns the participant count afterwards
// (0 when refused) and records the change; when the result is above 0 the caller
// rebuilds the timing state from the stored detections and refreshes the list.
int readParticipantFile(Event& event, const ProgramOptions& options, Ui& ui, const std::string& path,
                        int currentYear);

// "Teilnehmerdatei einlesen": the open-file dialog in the last used directory, then
// readParticipantFile. Returns its result, 0 when the dialog was cancelled.
int importParticipants(Event& event, const ProgramOptions& options, Ui& ui, int currentYear);

// The export file text: the header line and one line per participant in bib order.
std::string participantExportText(const Event& event);

// Writes the export file to `path`, replacing an existing file only once every byte
// is written. False with a message when it cannot be written.
bool exportParticipantsTo(const Event& event, Ui& ui, const std::string& path);

// "Teilnehmer exportieren": the save-file dialog, then exportParticipantsTo. False when
// cancelled or not written.
bool exportParticipants(const Event& event, Ui& ui);

// Help "Teilnehmerdatei-Struktur": the description of the import file.
void showParticipantFileHelp(Ui& ui);

}  // namespace zielora
