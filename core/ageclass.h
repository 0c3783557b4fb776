#pragma once
// Age-class catalogues, a participant's age class, and the age-class editor.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/event.h"

namespace zielora {

// Puts the nine built-in catalogues (slots 0..8) and the seven "Reserve" slots
// (9..15) into the set table.
void installBuiltInAgeClassSets(Event& event);

// Row index of the participant's age class (team: the team age class) in its
// competition's set, 0 when none fits. `currentYear` is used when the event has no date.
std::uint16_t lookupAgeClass(const Event& event, const Participant& participant, bool team, int currentYear);

// The age-class set a competition number ranks by (0 and numbers beyond 30 use the
// template's), or nullptr when that set has no rows.
const AgeClassSet* ageClassSetFor(const Event& event, std::uint32_t competition);

// Short name of row `index` of a set; empty when there is no set or no such row.
std::string_view ageClassShortName(const AgeClassSet* set, std::uint32_t index);

// Recomputes the age classes of every participant (competition -1) or of one
// competition's participants; team age classes only with teamMode 1.
void updateAgeClasses(Event& event, int competition, int teamMode, int currentYear);

// Row 0 of every set: "ungültige Altersklasse" / "UNKNOWN", ages 0..0, gender code 0.
const AgeClass& unknownAgeClassRow();

// Stores `count` classes as a user set (set id 0) named `name` (cut to 47 characters),
// framed by row 0 "ungültige Altersklasse" and the closing empty row. The set goes
// into the first slot without rows; a user set of the same name met on the way
// there is freed first and so replaced. Returns the slot, or -1 when no slot is
// free or the classes are too many (nothing changes then).
int storeUserAgeClassSet(Event& event, std::string_view name, const AgeClass* classes, int count);

}  // namespace zielora
