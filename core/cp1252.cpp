/*
 * Converts whole strings between Windows-1252 and UTF-8 with the header's decoder and byte table.
 */
#include "core/cp1252.h"

namespace zielora {

std::string toCp1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        // A bad UTF-8 sequence decodes to -1, and cp1252ByteFor(-1) is -1, so it becomes '?' just
        // like an unmappable character.
        const int b = cp1252ByteFor(decodeUtf8(utf8, i));
        out.push_back(static_cast<char>(b < 0 ? '?' : b));
    }
    return out;
}

std::string toUtf8(std::string_view cp1252) {
    std::string out;
    out.reserve(cp1252.size() + cp1252.size() / 4);
    for (const char ch : cp1252) {
        const auto b = static_cast<unsigned char>(ch);
        long cp = b;
        // Undefined bytes keep their own value as a C1 control, which cp1252ByteFor maps back.
        // 0xE4 gives 0xC3 0xA4.
        if (b >= 0x80 && b < 0xA0 && kCp1252High[b - 0x80] != 0) cp = kCp1252High[b - 0x80];
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

}  // namespace zielora
