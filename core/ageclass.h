#pragma once
// Age-class catalogues, a participant's age class, and the age-class editor.

#include <cstdint>
#include <string>
#include <vector>

#include "core/event.h"

namespace zielora {

// Puts the nine built-in catalogues (slots 0..8) and the seven "Reserve" slots
// (9..15) into the set table.
void installBuiltInAgeClassSets(Event& event);

// Row index of the participant's age class (team: the team age class) in its
// competition's set, 0 when none fits. `currentYear` is used when the event has no date.
std::uint16_t lookupAgeClass(const Event& event, const Participant& participant, bool team, int currentYear);

// Recomputes the age classes of every participant (competition -1) or of one
// competition's participants; team age classes only with teamMode 1.
void updateAgeClasses(Event& event, int competition, int teamMode, int currentYear);

}  // namespace zielora
