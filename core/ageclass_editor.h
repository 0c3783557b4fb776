#pragma once
// The age-class editor "Altersklasse anlegen/ändern" as a form record and the
// functions behind its buttons. The dialog binds its widgets to the form; all
// texts in the form are Windows-1252.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/event.h"
#include "core/options.h"
#include "platform/ui.h"

namespace zielora {

inline constexpr int kEditorRows = 200;
// Input limits of the editor's fields.
inline constexpr int kEditorSetNameLength = 47;
inline constexpr int kEditorLongNameLength = 23;
inline constexpr int kEditorShortNameLength = 7;
inline constexpr int kEditorAgeDigits = 2;

// Choices of the gender field; -1 = nothing chosen. The stored gender code is choice + 1.
inline constexpr int kEditorNoGender = -1;
inline constexpr int kEditorGenderChoices = 4;
// Texts of the choices 0..3 (Windows-1252).
const char* ageClassEditorGenderText(int choice);

struct AgeClassEditorRow {
    bool active = false;
    std::string longName;
    std::string shortName;
    std::string ageFrom;  // text as typed
    std::string ageTo;
    int gender = kEditorNoGender;  // -1..3
};

struct AgeClassEditorForm {
    std::string setName;
    std::array<AgeClassEditorRow, kEditorRows> rows;  // the editor's rows 1..200
};

// Names of the sets offered as templates, in slot order: every set with rows, a
// name and a set id other than 9999.
std::vector<std::string> ageClassTemplateNames(const Event& event);

// "load": fills the form from the listed set of this name (exact comparison). A
// built-in set gives the name "<name>-Kopie". Rows after the set's last class are
// emptied. Returns false, changing nothing, when no listed set has the name.
bool loadAgeClassTemplate(const Event& event, std::string_view name, AgeClassEditorForm& form);

// "save": stores the form's valid rows as a user set. Returns true when the editor
// closes (the set was stored); false keeps it open (no name, no valid row, or no
// free set slot, the last with a message).
bool saveEditedAgeClassSet(Event& event, const ProgramOptions& options, Ui& ui, const AgeClassEditorForm& form);

}  // namespace zielora
