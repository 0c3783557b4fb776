#pragma once
// Changing the program-wide options: the check-mark commands of the Extras menu, the
// certificates-per-age-class choice, and the dialogs "Optionen", "Marker-ID ändern"
// and "Texte ändern". The functions change the options and report what the window
// has to show; they do not touch widgets.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/event.h"
#include "core/options.h"
#include "platform/ui.h"

namespace zielora {

// Menu commands handled here.
enum OptionCommand : int {
    kCmdCertificates1 = 40111,          // certificates per age class "1" .. "alle ohne 1-3"
    kCmdCertificatesAllBut3 = 40117,
    kCmdOptionsDialog = 40140,          // "Optionen"
    kCmdCertificateOption = 40151,      // no menu entry
    kCmdPdfLandscape = 40153,           // "PDF im Querformat erstellen"
    kCmdTeamAlwaysNet = 40157,          // "Mannschaftswertung immer Netto"
    kCmdTextsDialog = 40158,            // "Texte ändern"
    kCmdMarkerIdDialog = 40160,         // "Marker-ID ändern"
    kCmdOutOfCompetition = 40161,       // "Außer Konkurrenz aktivieren"
    kCmdTeamByPlaceFigures = 40162,     // "Mannschaftswertung nach Platzziffer"
    kCmdHideUnknown = 40163,            // "Unbekannte Teilnehmer in Zeitnahme-Anzeige ausblenden"
    kCmdTeamCertificateForAll = 40164,  // "Mannschaftsurkunde für alle Mitglieder"
    kCmdAutoSave = 40166,               // "Änderungen automatisch in Veranstaltungsdatei speichern"
};

// Result of a check-mark command.
struct OptionToggle {
    bool handled = false;     // the command is a check-mark option
    bool checked = false;     // new state of the option and its check mark
    bool backupDue = false;   // automatic saving was switched on: write the backup copy now
};

// The check-mark commands whose menu items show the option's state.
const std::vector<int>& optionToggleCommands();

// Current value of a check-mark option (false for other commands).
bool optionChecked(const ProgramOptions& options, int command);

// Flips the option of a check-mark command. "Mannschaftswertung nach Platzziffer" also
// copies the new value into every configured competition (a change of event data).
OptionToggle toggleOption(ProgramOptions& options, Event& event, Ui& ui, int command);

// Certificates per age class, commands 40111..40117: 1, 2, 3, 8, 10, -1 ("alle"),
// -2 ("alle ohne 1-3"). False for other commands.
bool chooseCertificatesPerAgeClass(ProgramOptions& options, int command);
// The command whose radio item is checked, 0 when the value has none.
int certificatesPerAgeClassCommand(const ProgramOptions& options);

// Dialog "Optionen": opening flips the championship list flag and gives the pause
// text in whole seconds. "Setzen" stores 1..36,000 seconds and returns whether it
// did; any other entry keeps the old pause. "Abbrechen" needs no call.
inline constexpr std::size_t kPauseTextLimit = 4;
inline constexpr long kMaxPauseSeconds = 36000;
std::string openOptionsDialog(ProgramOptions& options);
bool setDoubleDetectionPause(ProgramOptions& options, std::string_view text);

// Dialog "Marker-ID ändern": a signed number of at most 6 characters.
inline constexpr std::size_t kMarkerIdTextLimit = 6;
std::string markerIdText(const ProgramOptions& options);
void saveMarkerId(ProgramOptions& options, std::string_view text);

// Dialog "Texte ändern".
inline constexpr std::size_t kListTextLimit = 255;

struct ListTextForm {
    int selection = -1;        // entry of the "Textfeld" list, -1 = none
    std::string currentText;   // "Aktuelle Text", read-only
    std::string newText;       // "Neuer Text"
};

// The "Textfeld" entries in list order (Windows-1252).
const std::vector<std::string>& listTextLabels();
// Selects an entry and shows its current text; an index outside the list clears the selection.
void selectListText(const ProgramOptions& options, ListTextForm& form, int index);
// "Speicheren": stores the new text into the selected entry (empty: its default),
// refreshes the current text and empties the new text. Without a selection it only
// empties the new text. Returns whether a text was stored.
bool saveListText(ProgramOptions& options, ListTextForm& form);

}  // namespace zielora
