#pragma once
// Rules of the main window that need no widgets.

#include <optional>
#include <string>
#include <string_view>

#include "platform/clock.h"

namespace zielora {

inline constexpr std::size_t kStartFileNameLimit = 510;

struct StartFile {
    std::string directory;  // empty when the line names no folder
    std::string fileName;   // at most kStartFileNameLimit characters
};

// The event file named on the command line: the line must be longer than four
// characters and end in ".sck" (case-sensitive; a line that starts with a double
// quote is read up to its closing quote). The path is split at the last '\' or '/'.
std::optional<StartFile> eventFileFromCommandLine(std::string_view line);

// Date and time in the form of C's ctime: "Wed Jun 30 21:49:08 1993" (no line end).
std::string ctimeText(const LocalTime& time);

}  // namespace zielora
