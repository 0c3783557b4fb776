#pragma once
// Wall clock, local calendar time and a monotonic tick count.

#include <cstdint>
#include <ctime>

namespace zielora {

struct LocalTime {
    int year, month, day, hour, minute, second, millisecond, dayOfWeek;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual std::int64_t secondsSinceEpoch() const = 0;
    virtual LocalTime localTime() const = 0;
    virtual int utcYear() const = 0;
    virtual std::uint64_t tickMs() const = 0;  // monotonic milliseconds
};

class SystemClock final : public Clock {
public:
    std::int64_t secondsSinceEpoch() const override;
    LocalTime localTime() const override;
    int utcYear() const override;
    std::uint64_t tickMs() const override;
};

// A clock that shows a set time and advances only when told to (tests).
class FixedClock final : public Clock {
public:
    std::int64_t seconds = 0;
    LocalTime local{2026, 1, 1, 0, 0, 0, 0, 4};
    int year = 2026;
    std::uint64_t ticks = 0;

    std::int64_t secondsSinceEpoch() const override { return seconds; }
    LocalTime localTime() const override { return local; }
    int utcYear() const override { return year; }
    std::uint64_t tickMs() const override { return ticks; }
};

}  // namespace zielora
