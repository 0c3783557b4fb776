#pragma once
// Fixed-size text fields: zero-terminated Windows-1252 strings in char arrays.
// Input longer than a field is cut to the field size minus one.

#include <cstdarg>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace zielora {

// Copy text into a field of `size` bytes, cut to size-1 and zero-filled behind.
void setField(char* field, std::size_t size, std::string_view text);
template <std::size_t N>
void setField(char (&field)[N], std::string_view text) { setField(field, N, text); }

// The text of a field, stopping at its terminator or at its end if it has none.
std::string_view fieldText(const char* field, std::size_t size);
template <std::size_t N>
std::string_view fieldText(const char (&field)[N]) { return fieldText(field, N); }

// printf into a field, cut to the field.
void formatField(char* field, std::size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));

// printf into a std::string of any length.
std::string formatText(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string formatTextV(const char* format, va_list args);

// Decimal value as C's atoi reads it: leading blanks, optional sign, digits up to the
// first non-digit; empty or non-numeric text gives 0. Saturates instead of overflowing.
long decimalValue(std::string_view text);

}  // namespace zielora
