#pragma once
// Small text files read whole: semicolon-separated lists such as age-class and team
// files. The bytes are Windows-1252 and kept as they are.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui.h"

namespace zielora {

// Reads the file at `path` into `bytes`. A file that cannot be read or is larger than
// `maxBytes` is refused with a message to the user; `bytes` is then left empty.
bool readInputFile(const std::string& path, std::size_t maxBytes, Ui& ui, std::string& bytes);

// The lines of a text: split at '\n', a '\r' before it dropped. A last line without
// '\n' counts; a '\n' at the very end does not start another line.
std::vector<std::string_view> splitLines(std::string_view text);

// The fields of a line between `separator`s (n separators give n + 1 fields).
std::vector<std::string_view> splitFields(std::string_view line, char separator);

// The text without leading and trailing blanks and tabs.
std::string_view trimBlanks(std::string_view text);

// Writes `bytes` to `path` through a temporary file in the same folder that replaces
// the target only when every byte was written; false (target untouched) otherwise.
bool writeFileReplacing(const std::string& path, std::string_view bytes);

}  // namespace zielora
