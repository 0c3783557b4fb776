#pragma once
// The team list: the names of clubs and teams that can form teams for the team
// ranking. Built-in standard names, team files, the participants' clubs, the dialog
// "Mannschaftsliste ändern" and the text report of the "Mannschaften" view.
//
// Team file (Windows-1252, one team per line): the name before the first ';' (at most
// 59 characters are kept), optionally followed by the team number after it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/event.h"
#include "core/options.h"
#include "platform/ui.h"

namespace zielora {

inline constexpr int kStandardTeamCount = 45;

// Empties the team list (both counts 0) and fills it with the standard names.
void fillStandardTeams(Event& event);

// Appends a team unless its name is empty or already listed; false when the list is full
// or the name was dropped. Leaves the count of file entries alone.
bool addTeam(Event& event, std::string_view name, std::uint32_t number);

struct TeamEntry {
    std::string name;  // Windows-1252
    std::uint32_t number = 0;
};

// Rebuilds the list: it is emptied, each entry is appended unless its name is empty or
// already listed, then, with `keepDefaults`, each standard name not yet listed while
// there is room. The appended entries become the list's file entries; returns their count.
int rebuildTeamList(Event& event, const std::vector<TeamEntry>& entries, bool keepDefaults);

// Reads the bytes of a team file; empty lines are skipped. On failure returns false and
// puts the reason into `error` (Windows-1252).
bool parseTeamFile(std::string_view bytes, std::vector<TeamEntry>& entries, std::string& error);

// "Mannschaften aus Datei einlesen": file dialog, then as importTeamFileFrom.
bool importTeamFile(Event& event, const ProgramOptions& options, Ui& ui);
// Reads the file, asks whether the standard names go, and rebuilds the list. A bad file
// is refused with a message and changes nothing.
bool importTeamFileFrom(Event& event, const ProgramOptions& options, Ui& ui, const std::string& path);

// "Mannschaften von Teilnehmern übernehmen": asks whether the standard names go, then
// rebuilds the list from the participants' clubs in table order.
void takeTeamsFromParticipants(Event& event, const ProgramOptions& options, Ui& ui);

// "Mannschaftsliste ändern". The dialog opens only while the list has room (otherwise a
// message and false). The form edits one entry: a new one (index -1) or entry `index`.
bool mayEditTeamList(const Event& event, Ui& ui);

struct TeamForm {
    int index = -1;      // entry being changed, -1 = a new team
    std::string name;    // "Mannschaftsname", Windows-1252
    std::string number;  // "Mannschaftsnummer (optional)" as typed
};

// The form filled with entry `index` (an empty form for an index outside the list).
TeamForm teamFormFor(const Event& event, int index);
// Stores the form: a new team is appended, an existing entry changed. Refuses with a
// message (returning false, nothing changed) an empty name, a bad number, a name that
// another entry has, and a new team when the list is full.
bool saveTeamForm(Event& event, const ProgramOptions& options, Ui& ui, const TeamForm& form);
// Removes entry `index` after asking; returns whether it was removed.
bool removeTeam(Event& event, const ProgramOptions& options, Ui& ui, int index);

// The text of the "Mannschaften" view (Windows-1252, "\r\n" line ends).
std::string teamReport(const Event& event);

// Help "Mannschaftendatei-Struktur": the description of the team file.
void showTeamFileHelp(Ui& ui);

}  // namespace zielora
