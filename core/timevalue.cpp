#include "core/timevalue.h"

#include <cstdint>
#include <cstdio>
#include <limits>

#include "core/text.h"

namespace zielora {

namespace {

// Parsers look at no more than this many characters of their input.
constexpr std::size_t kParseLimit = 63;

// Milliseconds added before truncation so that the display rounds up to its unit.
TimeMs roundUpAddend(int precision) {
    switch (precision) {
        case 0: return 999;
        case 1: return 99;
        case 2: return 9;
        default: return 0;
    }
}

// Prints `ms` (already made non-negative) with `sign` in front.
void printTime(std::uint32_t ms, int precision, bool roundUp, const char* sign, char* out) {
    if (roundUp) ms += roundUpAddend(precision);  // unsigned: wraps like the 32-bit counter it is
    const unsigned hours = ms / 3600000u;
    const unsigned minutes = ms / 60000u % 60u;
    const unsigned seconds = ms / 1000u % 60u;
    const unsigned millis = ms % 1000u;
    switch (precision) {
        case 1:
            std::snprintf(out, kTimeTextSize, "%s%u:%02u:%02u,%01u", sign, hours, minutes, seconds, millis / 100u);
            break;
        case 2:
            std::snprintf(out, kTimeTextSize, "%s%u:%02u:%02u,%02u", sign, hours, minutes, seconds, millis / 10u);
            break;
        case 3:
            std::snprintf(out, kTimeTextSize, "%s%u:%02u:%02u,%03u", sign, hours, minutes, seconds, millis);
            break;
        default:
            std::snprintf(out, kTimeTextSize, "%s%u:%02u:%02u", sign, hours, minutes, seconds);
            break;
    }
}

// The text the parsers work on: at most kParseLimit characters, ending at a NUL.
std::string_view workingCopy(std::string_view text) {
    text = text.substr(0, kParseLimit);
    const std::size_t nul = text.find('\0');
    return nul == std::string_view::npos ? text : text.substr(0, nul);
}

// Decimal value of a text piece, kept within 32 bits.
std::int64_t value(std::string_view text) {
    const long v = decimalValue(text);
    if (v > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (v < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return v;
}

std::int64_t clampTo(std::int64_t v, std::int64_t low, std::int64_t high) {
    return v < low ? low : (v > high ? high : v);
}

// Consumes up to two leading "x:" groups ([h:]m:) and returns their worth in
// seconds; `rest` keeps the text after the last ':' consumed.
std::int64_t leadingSeconds(std::string_view& rest) {
    std::int64_t seconds = 0;
    for (int group = 0; group < 2; ++group) {
        const std::size_t colon = rest.find(':');
        if (colon == std::string_view::npos) break;
        seconds = (seconds + value(rest.substr(0, colon))) * 60;
        rest.remove_prefix(colon + 1);
    }
    return seconds;
}

}  // namespace

void formatTime(TimeMs ms, int precision, bool roundUp, char* out) { printTime(ms, precision, roundUp, "", out); }

void formatSignedTime(std::int32_t ms, int precision, bool roundUp, char* out) {
    // The magnitude in unsigned arithmetic also covers the smallest int32.
    const bool negative = ms < 0;
    const std::uint32_t magnitude = negative ? 0u - static_cast<std::uint32_t>(ms) : static_cast<std::uint32_t>(ms);
    printTime(magnitude, precision, roundUp, negative ? "-" : "", out);
}

std::string formatTime(TimeMs ms, int precision, bool roundUp) {
    char text[kTimeTextSize];
    formatTime(ms, precision, roundUp, text);
    return text;
}

std::string formatSignedTime(std::int32_t ms, int precision, bool roundUp) {
    char text[kTimeTextSize];
    formatSignedTime(ms, precision, roundUp, text);
    return text;
}

std::int32_t parseTimeMs(std::string_view text) {
    std::string_view rest = workingCopy(text);
    const bool negative = !rest.empty() && rest.front() == '-';
    if (negative) rest.remove_prefix(1);

    // A third ':' ends the seconds' digits, so anything after it is ignored.
    const std::int64_t leading = leadingSeconds(rest);
    const std::size_t comma = rest.find(',');
    std::int64_t result = 0;
    if (comma == std::string_view::npos) {
        result = (leading + value(rest)) * 1000;
    } else {
        // The fraction counts as thousandths: cut to three digits, padded with '0'.
        char fraction[4] = {'0', '0', '0', '\0'};
        const std::string_view digits = rest.substr(comma + 1, 3);
        digits.copy(fraction, digits.size());
        result = (leading + value(rest.substr(0, comma))) * 1000 + value(fraction);
    }
    if (negative) result = -result;
    return static_cast<std::int32_t>(
        clampTo(result, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

std::int32_t parseSeconds(std::string_view text) {
    std::string_view rest = workingCopy(text);
    // A third ':' ends the seconds' digits, so anything after it is ignored.
    const std::int64_t seconds = leadingSeconds(rest) + value(rest);
    // The value goes into a 16-bit field; it is held within that range instead of wrapping.
    return static_cast<std::int32_t>(clampTo(seconds, 0, 0xFFFF));
}

}  // namespace zielora
