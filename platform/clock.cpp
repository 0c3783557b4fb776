/*
 * Supplies the platform clock from std::chrono and the POSIX time calls. Epoch seconds, local
 * calendar time and the UTC year come from the wall clock. The millisecond tick comes from
 * steady_clock, which never goes backwards when the wall clock is changed.
 */
#include "platform/clock.h"

#include <chrono>

namespace zielora {

std::int64_t SystemClock::secondsSinceEpoch() const {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

LocalTime SystemClock::localTime() const {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    // Milliseconds are the epoch count modulo 1000, taken from the same instant as tm, so
    // 1700000000345 ms gives 345.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms),
            tm.tm_wday};
}

int SystemClock::utcYear() const {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&t, &tm);
    return tm.tm_year + 1900;
}

std::uint64_t SystemClock::tickMs() const {
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

}  // namespace zielora
