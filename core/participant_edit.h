#pragma once
// Single participants: the dialog "Teilnehmer anlegen/bearbeiten" as plain functions
// over the form the user filled in, the age-class override "Altersklasse anpassen",
// the dialog "Teilnehmer-Status ändern", and the commands "Alle Teilnehmer löschen"
// and "Teilnehmer-Altersklassen aktualisieren".
//
// All texts are Windows-1252. Participant slots at and above the participant count
// stay all zero: removing the last participants shrinks the count and zeroes the
// freed records. A caller that shows the participant list refreshes it after every
// change; one holding computed results drops them after "Alle Teilnehmer löschen".

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/event.h"
#include "core/master_data.h"
#include "core/options.h"
#include "platform/ui.h"

namespace zielora {

// Characters the dialog's edit controls accept.
inline constexpr std::size_t kBibTextLimit = 4;
inline constexpr std::size_t kParticipantNameLimit = 31;
inline constexpr std::size_t kClubTextLimit = 63;
inline constexpr std::size_t kParticipantStartPlusLimit = 10;
inline constexpr std::size_t kFreeTextLimit = 31;
inline constexpr std::size_t kYearTextLimit = 4;
inline constexpr std::size_t kAthleteNumberLimit = 8;

// What the user typed or chose, and what the dialog keeps between the user's steps.
struct ParticipantForm {
    std::string bib;
    std::string lastName;
    std::string firstName;
    std::string club;           // "Verein/Ort": a team-list name or free text
    std::string startPlus;      // "Start-Plus-Zeit", [-][[h:]m:]s[,f]
    std::string text1;
    std::string text2;
    std::string yearOfBirth;    // two or four digits
    std::string athleteNumber;
    int competition = 0;        // chosen competition number, 0 = none
    int gender = 0;             // 1 "M", 2 "W", 0 = none chosen
    bool outOfCompetition = false;                    // "Außer Konkurrenz :"
    std::array<bool, kSpecialRankings> specialRankings{};  // SW1..SW8

    int loadedBib = 0;          // bib of the participant loaded into the form, 0 = none
    std::uint16_t ageClass = 0;      // shown as "AK"
    std::uint16_t teamAgeClass = 0;  // shown as "Team-AK"
    bool ageClassFixed = false;      // chosen through "AK anpassen"
    bool teamAgeClassFixed = false;
    bool canAdjustAgeClass = false;  // "AK anpassen" enabled
    int proposedBib = 0;             // the bib the form proposed last
};

struct CompetitionChoice {
    int number;
    std::string text;  // "(%d) - %s"
};

// The competitions in use, ascending, for the list "Wettbewerb".
std::vector<CompetitionChoice> participantCompetitionChoices(const Event& event);
// Tooltips of the boxes SW1..SW8: the special ranking's name, empty when it has none.
std::array<std::string, kSpecialRankings> specialRankingTooltips(const Event& event);

// The lowest bib above `after` without participant; the search wraps round to 1.
// 0 when every bib is taken.
int nextFreeBib(const Event& event, int after);

// The year of birth typed into the form, with two-digit years expanded against the
// reference year: 1900 + y when reference - y < 2003, else 2000 + y.
enum class BirthYear { Missing, Implausible, Valid };
BirthYear birthYearFromText(const std::string& text, int referenceYear, int& year);

// The form as the dialog opens without a bib: empty, the lowest free bib proposed.
ParticipantForm newParticipantForm(const Event& event);
// The form as the dialog opens for `bib`: that participant loaded when it exists.
ParticipantForm participantFormFor(const Event& event, int bib);
// Leaving the bib field: loads the participant with the typed bib into the form and
// enables "AK anpassen". False, with the form unchanged, when the bib has none.
bool loadParticipantIntoForm(const Event& event, ParticipantForm& form);
// After a change of gender, year or competition: the age classes that are not fixed
// are looked up again.
void refreshFormAgeClasses(const Event& event, ParticipantForm& form, int currentYear);
// Short name of the form's age class ("AK") or team age class ("Team-AK"), empty for none.
std::string formAgeClassText(const Event& event, const ParticipantForm& form, bool team);
// "Maske leeren": empties the form and proposes the next free bib after the last proposal.
void clearParticipantForm(const Event& event, ParticipantForm& form);

// "Speichern": checks the form in order, stops at the first refusal or No with the
// form unchanged, then writes the participant, empties the form with the next free
// bib after the saved one proposed, and records the change. Returns the saved bib,
// 0 when nothing was saved.
int saveParticipantForm(Event& event, const ProgramOptions& options, Ui& ui, ParticipantForm& form, int currentYear);

// Removes the participant with this bib: record zeroed, bib index entry cleared, the
// participant count shrunk past empty records at its end. False when there is none.
bool removeParticipant(Event& event, int bib);
// "Löschen": removes the participant with the typed bib and records the change.
bool deleteFormParticipant(Event& event, const ProgramOptions& options, Ui& ui, ParticipantForm& form);

// "Suche in Starter-DB" with the form's bib and names, see searchStarterDb.
bool searchStarterDbForForm(MasterData& data, const std::string& folder, const Event& event, Ui& ui,
                            const ParticipantForm& form, std::vector<int>& hits);
// The athlete chosen in "Teilnehmer-Daten auswählen" fills names, club, gender, year
// and a non-zero athlete number, and enables "AK anpassen".
void takeMasterAthlete(const Event& event, const MasterAthlete& athlete, ParticipantForm& form, int currentYear);

// "Altersklasse anpassen". A choice is a row index of the competition's set, or one
// of the entries below.
inline constexpr int kStandardAgeClass = -1;  // "<Standard-Altersklasse>" / "<Standard-Mannschaftsaltersklasse>"
inline constexpr int kNoTeamAgeClass = 0;     // "<keine Mannschaftsaltersklasse>"

struct AgeClassEntry {
    int choice;
    std::string text;
};

struct AgeClassOverride {
    std::vector<AgeClassEntry> classes;      // "Altersklasse :"
    std::vector<AgeClassEntry> teamClasses;  // "Mannschafts-AK :", empty when not shown
    int selected = kStandardAgeClass;        // the form's current choices
    int teamSelected = kStandardAgeClass;
};

// The lists for the form's competition and gender. The team list is offered when the
// competition ranks teams by gender.
AgeClassOverride ageClassOverrideFor(const Event& event, const ParticipantForm& form);
// "Übernehmen": fixes the chosen classes; a standard choice removes the fixing and
// looks the class up again. Choices that the lists do not offer are ignored.
void applyAgeClassOverride(const Event& event, ParticipantForm& form, int choice, int teamChoice, int currentYear);

// "Teilnehmer-Status ändern".
struct StatusEntry {
    int bib;
    std::string text;  // "%hu - %s, %s"
};
// Every participant in bib order.
std::vector<StatusEntry> statusEntries(const Event& event);
// "Kein Status", "a.W (Ausßer-Wertung)", ... for the codes 0..4.
const std::vector<std::string>& statusTexts();
// The status of the participant with this bib, -1 when there is none.
int participantStatus(const Event& event, int bib);
// "Speichern": stores the status for the participant and records the change. False
// when the bib has no participant or the status is not 0..4.
bool storeParticipantStatus(Event& event, const ProgramOptions& options, Ui& ui, int bib, int status);

// "Alle Teilnehmer löschen": asks (No is the default), then empties the participant
// table and the bib index and records the change. Returns whether they were removed.
bool deleteAllParticipants(Event& event, const ProgramOptions& options, Ui& ui);

// "Teilnehmer-Altersklassen aktualisieren": every participant's age classes, team
// age classes included, assigned anew.
void refreshAllAgeClasses(Event& event, const ProgramOptions& options, Ui& ui, int currentYear);

}  // namespace zielora
