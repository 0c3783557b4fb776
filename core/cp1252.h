#pragma once
// Windows-1252 text: the one codec between the program's byte strings and UTF-8.
//
// All text the program holds (event fields, file contents, messages) is
// Windows-1252 bytes. UTF-8 appears only at the edges: source-code literals,
// Qt widgets, terminal output and file names.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zielora {

// Decode one UTF-8 code point from s at i (advancing i); returns -1 on a bad sequence.
constexpr long decodeUtf8(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) { ++i; return b0; }
    int extra = 0;
    long cp = 0;
    if ((b0 & 0xE0) == 0xC0) { extra = 1; cp = b0 & 0x1F; }
    else if ((b0 & 0xF0) == 0xE0) { extra = 2; cp = b0 & 0x0F; }
    else if ((b0 & 0xF8) == 0xF0) { extra = 3; cp = b0 & 0x07; }
    else { ++i; return -1; }
    if (i + static_cast<std::size_t>(extra) >= s.size()) { i = s.size(); return -1; }
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) { i += k; return -1; }
        cp = (cp << 6) | (b & 0x3F);
    }
    i += extra + 1;
    return cp;
}

// Unicode code point of the Windows-1252 bytes 0x80..0x9F; 0 where the byte is undefined.
inline constexpr std::array<std::uint16_t, 32> kCp1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Windows-1252 byte for a code point, or -1 when it has none.
constexpr int cp1252ByteFor(long cp) {
    if (cp < 0) return -1;
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
    for (int k = 0; k < 32; ++k)
        if (kCp1252High[k] != 0 && kCp1252High[k] == cp) return 0x80 + k;
    // Undefined bytes 0x81, 0x8D, 0x8F, 0x90, 0x9D map to the C1 controls of the same value.
    if (cp == 0x81 || cp == 0x8D || cp == 0x8F || cp == 0x90 || cp == 0x9D) return static_cast<int>(cp);
    return -1;
}

// UTF-8 to Windows-1252; characters without a Windows-1252 byte become '?'.
std::string toCp1252(std::string_view utf8);
// Windows-1252 to UTF-8.
std::string toUtf8(std::string_view cp1252);

// A Windows-1252 letter folded to lower case, for comparing text without regard to
// case; every other byte is returned unchanged.
constexpr unsigned char lowerCaseCp1252(unsigned char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return static_cast<unsigned char>(c + 32);
    switch (c) {
        case 0x8A: return 0x9A;  // Š
        case 0x8C: return 0x9C;  // Œ
        case 0x8E: return 0x9E;  // Ž
        case 0x9F: return 0xFF;  // Ÿ
        default: return c;
    }
}

// A string literal converted to Windows-1252 at compile time: "Männer"_cp.
template <std::size_t N>
struct Utf8Literal {
    char chars[N]{};
    constexpr Utf8Literal(const char (&s)[N]) {
        for (std::size_t k = 0; k < N; ++k) chars[k] = s[k];
    }
};

template <std::size_t N>
struct Cp1252Text {
    char chars[N]{};
    std::size_t length = 0;
    constexpr const char* c_str() const { return chars; }
    constexpr std::string_view view() const { return {chars, length}; }
    constexpr operator const char*() const { return chars; }
    constexpr operator std::string_view() const { return view(); }
    std::string str() const { return std::string(chars, length); }
};

template <Utf8Literal S>
constexpr auto operator""_cp() {
    Cp1252Text<sizeof(S.chars)> out{};
    std::string_view in(S.chars, sizeof(S.chars) - 1);
    std::size_t i = 0;
    while (i < in.size()) {
        const long cp = decodeUtf8(in, i);
        const int b = cp1252ByteFor(cp);
        out.chars[out.length++] = static_cast<char>(b < 0 ? '?' : b);
    }
    out.chars[out.length] = '\0';
    return out;
}

}  // namespace zielora
