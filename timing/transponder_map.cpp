/*
 * Maps transponder ids to bibs, keeping the entries in 97 buckets chosen by byte sum, and fills
 * the map from a text file of id=bib lines. loadTransponderMap clears the map only once the file
 * has opened, then appends each valid line to its bucket. lookupBib searches a bucket from its
 * end, so the latest line for an id wins. Ids missing from the map, and every id while the map is
 * empty, are read as decimal numbers instead. readTransponderMapCommand wraps loading in a file
 * dialog and an error message.
 */
#include "timing/transponder_map.h"

#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>

#include "core/cp1252.h"
#include "core/text.h"

namespace zielora {

namespace {

// Bibs read straight from an id are taken modulo this with an empty map.
constexpr std::int32_t kBibRange = 10000;

// Lets unique_ptr close the file on every return path out of loadTransponderMap.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Clamps the long result into the int32 range, so a large value saturates instead of wrapping in
// the cast.
std::int32_t decimal32(std::string_view text) {
    const long value = decimalValue(text);
    if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

}  // namespace

// Bytes count as unsigned, so characters with the high bit set add positive amounts. For example,
// "AB" gives 65 + 66 = 131, and 131 % 97 = 34.
int transponderBucket(std::string_view id) {
    unsigned sum = 0;
    for (const char ch : id) sum += static_cast<unsigned char>(ch);
    return static_cast<int>(sum % kTransponderBuckets);
}

void clearTransponderMap(TransponderMap& map) {
    for (std::vector<TransponderEntry>& bucket : map.buckets) bucket.clear();
    map.count = 0;
}

int loadTransponderMap(TransponderMap& map, const std::string& path) {
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    // Returns before clearing, so a file that cannot be opened leaves the earlier map intact.
    if (!file) return -1;
    clearTransponderMap(map);
    char line[1024];
    while (std::fgets(line, sizeof line, file.get()) != nullptr) {
        std::size_t length = std::strlen(line);
        // The length still includes the line end. An empty "\r\n" line has length 2 and ends
        // reading, while the shortest valid line "A=1" has 3.
        if (length < 3) break;
        while (length > 0 && (line[length - 1] == '\n' || line[length - 1] == '\r')) --length;
        const std::string_view text(line, length);
        const std::size_t equals = text.find('=');
        // equals is the id length: 0 means an empty id, and 16 or more means the id does not fit
        // the field. Reading stops there, and earlier entries stay.
        if (equals == std::string_view::npos || equals == 0 || equals >= kTransponderIdSize) break;
        const std::int32_t bib = decimal32(text.substr(equals + 1));
        if (bib < 1) break;
        TransponderEntry entry{bib, {}};
        setField(entry.id, text.substr(0, equals));
        // The bucket is computed from the same bytes that were stored, so lookupBib finds the
        // entry again.
        map.buckets[transponderBucket(text.substr(0, equals))].push_back(entry);
        ++map.count;
    }
    // The count includes every accepted line, so an id that appears twice counts twice.
    return map.count;
}

std::int32_t lookupBib(const TransponderMap& map, std::string_view id) {
    const std::size_t nul = id.find('\0');
    // Cuts the id at the first NUL, so a zero-padded char array matches the stored id.
    if (nul != std::string_view::npos) id = id.substr(0, nul);
    if (map.count == 0) {
        const std::int32_t number = decimal32(id);
        // With an empty map, 12345 becomes 2345. Numbers below 10000, including negative ones,
        // stay as they are.
        return number >= kBibRange ? number % kBibRange : number;
    }
    const std::vector<TransponderEntry>& bucket = map.buckets[transponderBucket(id)];
    // Searching from the back finds the most recent line for an id first.
    for (auto entry = bucket.rbegin(); entry != bucket.rend(); ++entry)
        if (fieldText(entry->id) == id) return entry->bib;
    // On a miss the number is returned without the modulo step, so 12345 stays 12345.
    return decimal32(id);
}

bool readTransponderMapCommand(TransponderMap& map, const Event& event, Ui& ui) {
    FileDialog dialog;
    dialog.title = "Startnummer-Transponder-Zuordnung aus Datei einlesen";
    dialog.filterName = "TXT Datei (*.txt)";
    dialog.filterPattern = "*.txt";
    dialog.defaultExtension = "txt";
    dialog.initialDirectory = std::string(fieldText(event.document.lastDirectory));
    const std::optional<std::string> path = ui.openFile(dialog);
    if (!path) return false;
    // A file with no valid lines still counts as success, and the map is then empty.
    if (loadTransponderMap(map, *path) >= 0) return true;
    static constexpr auto kCannotOpen = "Die Datei '%s' kann nicht gefunden bzw. geöffnet werden!"_cp;
    // The path is converted to Windows-1252 to match the message text it is placed into.
    ui.message(formatText(kCannotOpen.c_str(), toCp1252(*path).c_str()), kCaption, Icon::Error);
    return false;
}

// The text is a static constant, so the returned pointer stays valid for the program's lifetime.
const char* transponderMapHelpText() {
    static constexpr auto kHelp =
        "Aufbau der Transponder-Startnummer-Datei!\n\n"
        "Die Datei ist eine Textdatei mit der Endung txt. Jede Zeile enthält eine Transponder-ID und die "
        "zugehörige Startnummer, getrennt durch ein '='. Die Transponder-ID ist 1 bis 15 Zeichen lang, die "
        "Startnummer ist größer als 0. Eine leere Zeile beendet die Datei. Kommt eine Transponder-ID "
        "mehrfach vor, gilt die letzte Zeile.\n\n"
        "Beispiel:\n\n"
        "ABC123D=6\n"
        "ABC124D=7\n"_cp;
    return kHelp.c_str();
}

}  // namespace zielora
