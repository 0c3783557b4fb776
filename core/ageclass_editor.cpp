/*
 * Connects the age-class editor form to the event's age-class sets. Loading copies a set's classes
 * into the form as text via editorRow. Saving runs each form row through takeRow, keeps the rows
 * that pass, and hands them to storeUserAgeClassSet before marking the event changed. Template
 * listing and lookup share isTemplate, so any name offered by ageClassTemplateNames can be loaded
 * by loadAgeClassTemplate.
 */
#include "core/ageclass_editor.h"

#include <vector>

#include "core/ageclass.h"
#include "core/cp1252.h"
#include "core/mark_changed.h"
#include "core/text.h"

namespace zielora {

namespace {

// Upper bound of both age fields; the lower bound in takeRow is 1, so the editor rejects age 0,
// which the file import accepts.
constexpr int kMaxAge = 140;

// A slot counts as a template when it has rows, a name and a set id other than the reserve one, so
// none of the reserve slots is ever offered.
bool isTemplate(const AgeClassSet& set) {
    return set.rows != nullptr && set.rowCount > 0 && set.name[0] != '\0' && set.setId != kReserveSetId;
}

// Scans in slot order and returns the first match, so when two sets share a name, the later one
// can't be loaded by name.
const AgeClassSet* findTemplate(const Event& event, std::string_view name) {
    for (const AgeClassSet& set : event.ageClassSets)
        if (isTemplate(set) && fieldText(set.name) == name) return &set;
    return nullptr;
}

AgeClassEditorRow editorRow(const AgeClass& row) {
    AgeClassEditorRow out;
    out.active = row.hidden == 0;
    out.longName = fieldText(row.longName);
    out.shortName = fieldText(row.shortName);
    out.ageFrom = std::to_string(row.ageFrom);
    out.ageTo = std::to_string(row.ageTo);
    // Stored codes 1..4 map to choices 0..3; code 0 or anything above 4 shows as no choice.
    out.gender = row.genderCode >= 1 && row.genderCode <= kEditorGenderChoices ? row.genderCode - 1 : kEditorNoGender;
    return out;
}

// The class an editor row describes, or false when the row is incomplete or its
// ages are out of range.
bool takeRow(const AgeClassEditorRow& row, AgeClass& out) {
    // Starts from a zeroed class so no field of an earlier row survives a failed or partial fill.
    out = AgeClass{};
    setField(out.longName, row.longName);
    setField(out.shortName, row.shortName);
    // The names are tested after setField has stored them, so this tests the text as it ends up in
    // the fields.
    if (out.longName[0] == '\0' || out.shortName[0] == '\0') return false;
    const long from = decimalValue(row.ageFrom);
    const long to = decimalValue(row.ageTo);
    // Both ages must lie in 1..140 with to >= from. For example, "20" and "29" pass, while "30"
    // and "20" are rejected.
    if (from < 1 || from > kMaxAge || to < from || to > kMaxAge) return false;
    out.ageFrom = static_cast<std::int16_t>(from);
    out.ageTo = static_cast<std::int16_t>(to);
    // Without a choice the code stays 0, which no participant matches.
    if (row.gender >= 0 && row.gender < kEditorGenderChoices) out.genderCode = static_cast<std::uint8_t>(row.gender + 1);
    out.hidden = row.active ? 0 : 1;
    return true;
}

}  // namespace

// The texts are converted at compile time and live in static storage, so the pointers stay valid;
// -1 and any other choice give an empty string.
const char* ageClassEditorGenderText(int choice) {
    static constexpr auto kMale = "männlich"_cp;
    static constexpr auto kFemale = "weiblich"_cp;
    static constexpr auto kTeamMale = "Mannschaft männlich"_cp;
    static constexpr auto kTeamFemale = "Mannschaft weiblich"_cp;
    switch (choice) {
        case 0: return kMale.c_str();
        case 1: return kFemale.c_str();
        case 2: return kTeamMale.c_str();
        case 3: return kTeamFemale.c_str();
        default: return "";
    }
}

std::vector<std::string> ageClassTemplateNames(const Event& event) {
    std::vector<std::string> names;
    for (const AgeClassSet& set : event.ageClassSets)
        if (isTemplate(set)) names.emplace_back(fieldText(set.name));
    return names;
}

bool loadAgeClassTemplate(const Event& event, std::string_view name, AgeClassEditorForm& form) {
    const AgeClassSet* set = findTemplate(event, name);
    if (set == nullptr) return false;
    // Only sets whose id differs from kUserSetId get "-Kopie", so saving a loaded built-in set
    // creates a new name rather than reusing the built-in one.
    form.setName = std::string(name) + (set->setId != kUserSetId ? "-Kopie" : "");
    // Rows 1.. up to the closing row fill the editor; the editor rows after them are
    // emptied so that nothing of an earlier template is saved with this one.
    int k = 0;
    // k + 1 < rowCount keeps the read inside the set. With the 58-row running set, form rows 0..55
    // receive rows 1..56 and the loop stops at the empty row 57.
    for (; k < kEditorRows && k + 1 < set->rowCount && set->rows[k + 1].longName[0] != '\0'; ++k)
        form.rows[k] = editorRow(set->rows[k + 1]);
    // Form rows are cleared up to kEditorRows; a set with more classes than that is cut to its
    // first 200.
    for (; k < kEditorRows; ++k) form.rows[k] = AgeClassEditorRow{};
    return true;
}

bool saveEditedAgeClassSet(Event& event, const ProgramOptions& options, Ui& ui, const AgeClassEditorForm& form) {
    if (form.setName.empty()) return false;
    std::vector<AgeClass> taken;
    // Invalid rows are dropped without a message; only their absence altogether stops the save.
    for (const AgeClassEditorRow& row : form.rows) {
        AgeClass cls;
        if (takeRow(row, cls)) taken.push_back(cls);
    }
    if (taken.empty()) return false;
    if (storeUserAgeClassSet(event, form.setName, taken.data(), static_cast<int>(taken.size())) < 0) {
        ui.message("Es ist kein freier Platz für eine weitere Altersklasse vorhanden. "
                   "Die Altersklasse wurde nicht gespeichert!"_cp.str(),
                   kCaption, Icon::Warning);
        return false;
    }
    // Runs only after a successful store, so a refused save leaves the event unmarked.
    markChanged(event, options, ui);
    return true;
}

}  // namespace zielora
