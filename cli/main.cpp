// zielora-cli: the program's commands without a window (see --help).

#include <cstdio>
#include <string>
#include <vector>

#include "cli/cli.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return zielora::runCli(args, stdout, stderr);
}
