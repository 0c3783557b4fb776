#pragma once
// Helpers the benchmarks share.

#include <cstdio>
#include <unistd.h>

namespace zielora::bench {

// Resident memory of this process in bytes (0 when it cannot be read).
inline long residentBytes() {
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * sysconf(_SC_PAGESIZE);
}

}  // namespace zielora::bench
