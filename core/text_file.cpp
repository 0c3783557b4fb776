/*
 * Reads small input files whole into memory, splits their bytes into lines, fields and trimmed
 * pieces, and writes files through replaceFileContents. splitLines, splitFields and trimBlanks
 * return views into the caller's text, so that text must outlive them. readInputFile reports every
 * refusal to the user itself, so callers only need its result.
 */
#include "core/text_file.h"

#include <cstdio>

#include "core/cp1252.h"
#include "core/event_file.h"
#include "core/text.h"

namespace zielora {

bool readInputFile(const std::string& path, std::size_t maxBytes, Ui& ui, std::string& bytes) {
    bytes.clear();
    // Converted only for the messages; fopen gets the path as given.
    const std::string shownPath = toCp1252(path);
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        ui.message(formatText("Die Datei \"%s\" konnte nicht geöffnet werden!"_cp, shownPath.c_str()), kCaption,
                   Icon::Error);
        return false;
    }
    char buffer[16384];
    bool tooLarge = false;
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        // A chunk that would take the total past maxBytes stops the read, so a file of exactly
        // maxBytes is accepted and one byte more is refused.
        if (bytes.size() + n > maxBytes) {
            tooLarge = true;
            break;
        }
        bytes.append(buffer, n);
    }
    // ferror is read before fclose, since the stream cannot be asked after closing.
    const bool readError = std::ferror(file) != 0;
    std::fclose(file);
    if (tooLarge || readError) {
        // Whatever was read before the failure is dropped, so callers never see part of a file.
        bytes.clear();
        ui.message(tooLarge ? formatText("Die Datei \"%s\" ist zu groß und wurde nicht eingelesen!"_cp,
                                         shownPath.c_str())
                            : formatText("Die Datei \"%s\" konnte nicht gelesen werden!", shownPath.c_str()),
                   kCaption, Icon::Error);
        return false;
    }
    return true;
}

std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // next points past the '\n', or to the end when the last line has none, so "a\n" gives one
        // line and "\n\n" two empty lines.
        const std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // Only one '\r' is dropped, also at the end of a last line without '\n': "a\r\r\n" gives
        // "a\r".
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        start = next;
    }
    return lines;
}

std::vector<std::string_view> splitFields(std::string_view line, char separator) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = line.find(separator, start);
        if (end == std::string_view::npos) break;
        fields.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    // The piece after the last separator is always added: "a;;b" gives "a", "", "b", and an empty
    // line gives one empty field.
    fields.push_back(line.substr(start));
    return fields;
}

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

bool writeFileReplacing(const std::string& path, std::string_view bytes) {
    // The bytes are passed on unchanged, as raw bytes with their length.
    return replaceFileContents(path, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace zielora
