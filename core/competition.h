#pragma once
// The competition dialogs "Neuer Wettbewerb" and "Wettbewerb ändern" as plain
// functions over the form the user filled in, and the text of the "Wettbewerbe" view.
//
// All texts are Windows-1252. Both dialogs stay open after saving so that several
// competitions can be entered in a row; saving and deleting reset the form.

#include <cstddef>
#include <string>
#include <vector>

#include "core/event.h"
#include "core/options.h"
#include "platform/ui.h"

namespace zielora {

// Input lengths of the text fields (characters the edit controls accept) and the part
// of them that saving reads.
inline constexpr std::size_t kCompetitionNameLimit = 63;
inline constexpr std::size_t kLapsTextLimit = 4;
inline constexpr std::size_t kLapsTextRead = 3;
inline constexpr std::size_t kLastLapTextLimit = 10;
inline constexpr std::size_t kLastLapTextRead = 8;
inline constexpr std::size_t kMinimumTimeTextLimit = 8;
inline constexpr std::size_t kStartPlusTextLimit = 10;

inline constexpr int kMaxTeamSize = 20;
inline constexpr int kMaxCertificateLayoutChoice = 10;

// Exactly what the user typed or chose in the dialog.
struct CompetitionForm {
    int number = 0;                 // chosen number, 0 = none chosen
    std::string name;
    std::string ageClassSetName;    // the chosen entry of the age-class set list
    int type = kTypeStartFinish;    // 0..2
    std::string laps;               // "Anzahl Runden" / "Anzahl Zwischenzeiten"
    int lapMode = 0;                // 0..3
    std::string lastLapPassage;     // [[h:]m:]s
    std::string minimumTime;        // [[h:]m:]s
    std::string startPlus;          // [-][[h:]m:]s[,f]
    int resultListLayout = 0;       // 0..30
    int certificateLayout = 1;      // 1..10
    bool netTiming = false;
    bool tenths = false;
    int teamMode = 0;               // 0..4
    int teamSize = 1;               // 1..20
};

// Labels and enabled states that follow from the chosen type, lap mode and team mode.
struct CompetitionFieldStates {
    const char* lapsLabel;          // "Anzahl Runden :" or "Anzahl Zwischenzeiten :"
    const char* minimumTimeLabel;   // "Minimale Zeit :", "Minimale Zwischenzeit :", "Minimale Rundenzeit :"
    bool lapsEnabled;
    bool lapModeEnabled;
    bool lastLapPassageEnabled;
    bool teamSizeEnabled;
};

// Texts of the choice lists, in value order (Windows-1252).
const std::vector<std::string>& competitionTypeTexts();
const std::vector<std::string>& lapModeTexts();
const std::vector<std::string>& teamModeTexts();

CompetitionFieldStates competitionFieldStates(const CompetitionForm& form);

// Numbers offered by the dialog: the free ones for "Neuer Wettbewerb", the used ones
// for "Wettbewerb ändern", ascending.
std::vector<int> competitionNumberChoices(const Event& event, bool change);

// Names of the age-class sets a competition can use (sets with rows, "Reserve" slots
// excluded), in slot order.
std::vector<std::string> ageClassSetChoices(const Event& event);

// The form as the dialog opens: nothing chosen, "Start/Ziel", layouts 0 and 1, no team
// ranking with team size 1, the first age-class set.
CompetitionForm initialCompetitionForm(const Event& event);

// Fills the form from the stored competition `number` (selecting it in "Wettbewerb
// ändern"). False, with the form unchanged, when the number is not in use.
bool fillCompetitionForm(const Event& event, int number, CompetitionForm& form);

// "Speichern": rewrites the competition slot of form.number from scratch (its timing
// and result data are lost), recomputes the age classes of its participants and
// records the change. Empties the text fields and check boxes and the chosen number.
// Returns the number saved, 0 when none was chosen; a caller holding computed result
// lists drops that competition's lists.
int saveCompetition(Event& event, const ProgramOptions& options, Ui& ui, CompetitionForm& form, int currentYear);

// "Löschen": frees the competition slot of form.number. Its participants keep the
// number and get age classes from set slot 0. Returns the number deleted, 0 when
// none was chosen or the slot was not in use.
int deleteCompetition(Event& event, const ProgramOptions& options, Ui& ui, CompetitionForm& form, int currentYear);

// The text of the "Wettbewerbe" view, lines ending in "\r\n".
std::string competitionReport(const Event& event);

}  // namespace zielora
