/*
 * Moves text between fixed-size zero-terminated char fields and std::string: setField and
 * formatField write into a field, always leaving it terminated and zero-filled, and fieldText
 * reads one back as a view. formatText and formatField both format through formatTextV, and
 * decimalValue reads a leading integer with saturation.
 */
#include "core/text.h"

#include <climits>
#include <cstdio>
#include <vector>

namespace zielora {

void setField(char* field, std::size_t size, std::string_view text) {
    if (size == 0) return;
    // Room for size-1 bytes keeps the last byte for the terminator: size 8 and "abcdefghij" store
    // "abcdefg" and one zero.
    std::size_t n = text.size() < size - 1 ? text.size() : size - 1;
    const void* nul = n > 0 ? std::memchr(text.data(), '\0', n) : nullptr;
    // Copying stops at an embedded NUL, since the field would end there anyway.
    if (nul != nullptr) n = static_cast<std::size_t>(static_cast<const char*>(nul) - text.data());
    if (n > 0) std::memcpy(field, text.data(), n);
    // Zero-fills everything behind the text, so no bytes of an earlier, longer value remain.
    std::memset(field + n, 0, size - n);
}

std::string_view fieldText(const char* field, std::size_t size) {
    // Bounded by size, so a field filled to its last byte without terminator gives all size bytes.
    const void* nul = std::memchr(field, '\0', size);
    return {field, nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - field) : size};
}

void formatField(char* field, std::size_t size, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = formatTextV(format, args);
    va_end(args);
    setField(field, size, text);
}

std::string formatTextV(const char* format, va_list args) {
    va_list copy;
    // A vsnprintf call uses up its va_list, so the measuring pass works on a copy and args stays
    // fresh for the second pass.
    va_copy(copy, args);
    char small[256];
    const int n = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    // A formatting error makes n negative and gives an empty string.
    if (n < 0) return {};
    // Results shorter than 256 bytes need one pass; a 300-byte result gives n 300 and a second
    // pass into 301 bytes.
    if (static_cast<std::size_t>(n) < sizeof small) return std::string(small, static_cast<std::size_t>(n));
    std::vector<char> big(static_cast<std::size_t>(n) + 1);
    std::vsnprintf(big.data(), big.size(), format, args);
    return std::string(big.data(), static_cast<std::size_t>(n));
}

std::string formatText(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = formatTextV(format, args);
    va_end(args);
    return text;
}

long decimalValue(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r' ||
                               text[i] == '\v' || text[i] == '\f'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const int digit = text[i] - '0';
        // Tests before multiplying that value * 10 + digit stays within LONG_MAX; beyond that the
        // sign alone decides the saturated result.
        if (value > (LONG_MAX - digit) / 10) return negative ? LONG_MIN : LONG_MAX;
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}

}  // namespace zielora
