#pragma once
// The team list: built-in standard names and additions.

#include <string_view>

#include "core/event.h"

namespace zielora {

inline constexpr int kStandardTeamCount = 45;

// Empties the team list (both counts 0) and fills it with the standard names.
void fillStandardTeams(Event& event);

// Appends a team unless its name is empty or already listed; false when the list is full
// or the name was dropped.
bool addTeam(Event& event, std::string_view name, std::uint32_t number);

}  // namespace zielora
