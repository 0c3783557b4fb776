#pragma once
// zielora-cli: loads an event and runs the commands given on the command line in
// order, without a window.

#include <cstdio>
#include <string>
#include <vector>

namespace zielora {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;  // a command could not be carried out
inline constexpr int kExitUsage = 2;   // the command line is wrong or asks for something unavailable

// Runs the command line (arguments without the program name); views go to `out`,
// messages and questions to `err`. Returns the exit status.
int runCli(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);

}  // namespace zielora
