#pragma once
// Times as milliseconds and their text forms.
//
// Precision 0 = whole seconds, 1 = tenths, 2 = hundredths, 3 = milliseconds; any
// other value prints the whole-seconds form without rounding. The decimal
// separator is ','. Hours are not padded and do not wrap at 24.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/event.h"

namespace zielora {

// Longest form: sign, five hour digits and three fraction digits, plus the terminator.
inline constexpr std::size_t kTimeTextSize = 20;

// Unsigned form into `out` (at least kTimeTextSize bytes). roundUp rounds up to the
// next displayed unit.
void formatTime(TimeMs ms, int precision, bool roundUp, char* out);
// Signed form: "-" before negative values, rounding away from zero.
void formatSignedTime(std::int32_t ms, int precision, bool roundUp, char* out);

std::string formatTime(TimeMs ms, int precision, bool roundUp = false);
std::string formatSignedTime(std::int32_t ms, int precision, bool roundUp = false);

// [-][[h:]m:]s[,f] to milliseconds.
std::int32_t parseTimeMs(std::string_view text);
// [[h:]m:]s to whole seconds.
std::int32_t parseSeconds(std::string_view text);

}  // namespace zielora
