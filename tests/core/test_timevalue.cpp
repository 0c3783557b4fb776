/*
 * Checks the time helpers: formatting unsigned and signed millisecond values at precisions 0 to 3
 * with optional rounding up, and parsing text into milliseconds or whole seconds. Each formatting
 * case runs twice, once into a fixed buffer followed by guard bytes and once through the
 * string-returning overload. Both results must match the expected text, and the buffered call must
 * never write past kTimeTextSize bytes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "core/timevalue.h"

using namespace zielora;

namespace {

// Formats into a buffer of exactly kTimeTextSize bytes followed by guard bytes.
template <typename Format>
std::string formatGuarded(Format format) {
    // All bytes start as '#', so any write into the eight extra bytes shows up as a changed guard.
    char buffer[kTimeTextSize + 8];
    std::memset(buffer, '#', sizeof buffer);
    format(buffer);
    for (std::size_t k = kTimeTextSize; k < sizeof buffer; ++k) EXPECT_EQ(buffer[k], '#') << "wrote past the buffer";
    // Returning the array builds the string up to the first zero byte, which the formatter has to
    // write inside the buffer.
    return buffer;
}

}  // namespace

TEST(TimeValue, FormatsEveryPrecisionWithAndWithoutRounding) {
    struct Case { TimeMs ms; int precision; bool roundUp; const char* text; };
    // 754001 ms is 12 min 34.001 s. At precision 0 with rounding up, the leftover millisecond
    // makes it 35 s, and at precision 1 it makes ,1. 0xFFFFFFFF ms at precision 3 is 1193 h 2 min
    // 47.295 s.
    const Case cases[] = {
        {0, 3, false, "0:00:00,000"},
        {999, 1, false, "0:00:00,9"},
        {1, 0, true, "0:00:01"},
        {754001, 0, true, "0:12:35"},
        {754001, 1, true, "0:12:34,1"},
        {754001, 2, true, "0:12:34,01"},
        {754001, 3, true, "0:12:34,001"},
        {754999, 2, false, "0:12:34,99"},
        {754000, 0, true, "0:12:34"},          // already whole: no rounding up
        {3599999, 0, true, "1:00:00"},
        {86399999, 0, true, "24:00:00"},
        {90000000, 3, false, "25:00:00,000"},  // no wrap at 24 hours
        {1999, 4, true, "0:00:01"},            // unknown precision: seconds, never rounded
        {1999, -1, true, "0:00:01"},
        {0xFFFFFFFFu, 3, false, "1193:02:47,295"},
        {0xFFFFFFFFu, 0, true, "0:00:00"},     // the rounding addition wraps in 32 bits
    };
    for (const Case& c : cases) {
        const std::string buffered = formatGuarded([&](char* out) { formatTime(c.ms, c.precision, c.roundUp, out); });
        EXPECT_EQ(buffered, c.text) << c.ms << " p" << c.precision;
        EXPECT_EQ(formatTime(c.ms, c.precision, c.roundUp), c.text);
    }
}

TEST(TimeValue, SignedFormRoundsAwayFromZero) {
    struct Case { std::int32_t ms; int precision; bool roundUp; const char* text; };
    // Rounding up moves negatives away from zero, so -1 at precision 0 shows -0:00:01. INT32_MIN
    // formats without overflow as 596 h 31 min 23.648 s.
    const Case cases[] = {
        {-5500, 1, false, "-0:00:05,5"},
        {-1, 0, true, "-0:00:01"},
        {1, 0, true, "0:00:01"},
        {0, 1, false, "0:00:00,0"},
        {-1, 1, false, "-0:00:00,0"},  // negative input keeps its sign even when it shows as zero
        {-3723400, 1, false, "-1:02:03,4"},
        {std::numeric_limits<std::int32_t>::min(), 3, true, "-596:31:23,648"},
        {std::numeric_limits<std::int32_t>::max(), 3, false, "596:31:23,647"},
    };
    for (const Case& c : cases) {
        const std::string buffered =
            formatGuarded([&](char* out) { formatSignedTime(c.ms, c.precision, c.roundUp, out); });
        EXPECT_EQ(buffered, c.text) << c.ms;
        EXPECT_EQ(formatSignedTime(c.ms, c.precision, c.roundUp), c.text);
    }
}

TEST(TimeValue, ParsesTimesWithFraction) {
    const std::string longBlanks(62, ' ');
    struct Case { std::string text; std::int32_t ms; };
    // '1,05' gives 1050, so fraction digits count by their place and not as a whole number.
    // '1:05.5' stops at the dot and gives 65 s. Values past the int32 range saturate at its
    // limits.
    const Case cases[] = {
        {"1:02:03,4", 3723400},
        {"-0:30", -30000},
        {"90", 90000},
        {"0:00:01,23456", 1234},  // fraction cut to three digits
        {"1,5", 1500},
        {"1,05", 1050},
        {"1,123", 1123},
        {"1:05.5", 65000},        // only ',' separates the fraction
        {"1:2:3:4", 3723000},     // a third ':' ends the seconds
        {" 12", 12000},
        {"", 0},
        {"-", 0},
        {"abc", 0},
        {"x:y,z", 0},
        {longBlanks + "7,5", 7000},  // only the first 63 characters count
        {"99999999999", std::numeric_limits<std::int32_t>::max()},
        {"-99999:00:00", std::numeric_limits<std::int32_t>::min()},
    };
    for (const Case& c : cases) EXPECT_EQ(parseTimeMs(c.text), c.ms) << '"' << c.text << '"';
}

TEST(TimeValue, ParsesWholeSecondsWithinSixteenBits) {
    const std::string longBlanks(62, ' ');
    struct Case { std::string text; std::int32_t seconds; };
    // parseSeconds drops any fraction, saturates at 65535 and gives 0 for negatives. With 62
    // blanks before '79', only '7' falls within the first 63 characters.
    const Case cases[] = {
        {"1:00:00", 3600},
        {"45:00", 2700},
        {"90", 90},
        {"1:2:3:4", 3723},
        {"1:30,5", 90},
        {"", 0},
        {"abc", 0},
        {"65535", 65535},
        {"18:12:16", 65535},  // 65,536 s does not wrap to 0
        {"99999", 65535},
        {"-5", 0},
        {longBlanks + "79", 7},
    };
    for (const Case& c : cases) EXPECT_EQ(parseSeconds(c.text), c.seconds) << '"' << c.text << '"';
}
