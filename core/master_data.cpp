/*
 * Turns the two fixed-width master-data files into a club table and an athlete table, and searches
 * the athletes by name prefix. loadMasterData reads at most a capacity's worth of bytes of each
 * file. It parses the clubs first, because each athlete's club name is looked up by number in the
 * club table just built. searchStarterDb loads lazily, checks the bib and the filters, then
 * collects athlete indexes. athleteChoiceLine formats one athlete for the pick list. Text fields
 * are trimmed of trailing blanks and converted from the DOS code page as they are read.
 */
#include "core/master_data.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <unordered_map>

#include "core/cp1252.h"
#include "core/text.h"

namespace zielora {

namespace {

// Where the fields lie in an athlete record: [first, first + length).
constexpr std::size_t kAthleteNumberAt = 0, kAthleteNumberLength = 7;
constexpr std::size_t kLastNameAt = 7, kLastNameLength = 23;
constexpr std::size_t kFirstNameAt = 30, kFirstNameLength = 74;
constexpr std::size_t kYearAt = 104, kYearLength = 2;
// The gender is a single byte; the bytes between it and the club number at 114 are not read.
constexpr std::size_t kGenderAt = 106;
constexpr std::size_t kAthleteClubAt = 114, kClubNumberLength = 4;
// ... and in a club record.
constexpr std::size_t kClubNumberAt = 0;
// Bytes between the club number and the name at 40 are not read.
constexpr std::size_t kClubNameAt = 40, kClubNameLength = 30;

// Two-digit years below this are of this century.
constexpr unsigned kCenturyPivot = 17;

// The DOS code-page characters the files use, with their Windows-1252 bytes.
char fromDosCodePage(char ch) {
    // Only these nine bytes are mapped; every other byte, ASCII included, passes through
    // unchanged.
    switch (static_cast<unsigned char>(ch)) {
        case 0x81: return static_cast<char>(0xFC);  // ü
        case 0x82: return static_cast<char>(0xE9);  // é
        case 0x84: return static_cast<char>(0xE4);  // ä
        case 0x8A: return static_cast<char>(0xE8);  // è
        case 0x8E: return static_cast<char>(0xC4);  // Ä
        case 0x94: return static_cast<char>(0xF6);  // ö
        case 0x99: return static_cast<char>(0xD6);  // Ö
        case 0x9A: return static_cast<char>(0xDC);  // Ü
        case 0xE1: return static_cast<char>(0xDF);  // ß
        default: return ch;
    }
}

// A text field of a record: trailing blanks dropped, umlauts converted.
template <std::size_t N>
void setRecordText(char (&field)[N], std::string_view raw) {
    while (!raw.empty() && (raw.back() == ' ' || raw.back() == '\0')) raw.remove_suffix(1);
    // Trimming stops at the last byte that is neither blank nor NUL, so inner blanks stay and an
    // all-blank field becomes empty.
    std::string text(raw);
    for (char& ch : text) ch = fromDosCodePage(ch);
    setField(field, text);
}

// The unsigned number after leading blanks; none when no digit follows them.
std::optional<std::uint32_t> recordNumber(std::string_view raw) {
    std::size_t i = 0;
    while (i < raw.size() && raw[i] == ' ') ++i;
    // Returns none for an empty or all-blank field, and for a field whose first non-blank is not a
    // digit, such as "  x1".
    if (i == raw.size() || raw[i] < '0' || raw[i] > '9') return std::nullopt;
    std::uint64_t value = 0;
    // Digits are read up to the first non-digit, and the value is clamped at each step, so a long
    // run of digits saturates at UINT32_MAX instead of wrapping. For example, " 12a" gives 12.
    for (; i < raw.size() && raw[i] >= '0' && raw[i] <= '9'; ++i)
        value = std::min<std::uint64_t>(value * 10 + static_cast<unsigned>(raw[i] - '0'), UINT32_MAX);
    return static_cast<std::uint32_t>(value);
}

// The last blank-separated word of a field.
std::string_view lastWord(std::string_view raw) {
    while (!raw.empty() && raw.back() == ' ') raw.remove_suffix(1);
    // Trailing blanks are dropped first, so "12 345  " gives "345"; a field without an inner blank
    // is returned whole.
    const std::size_t blank = raw.rfind(' ');
    return blank == std::string_view::npos ? raw : raw.substr(blank + 1);
}

// The whole records of a file, at most `capacity` of them.
template <typename Parse>
void forEachRecord(std::string_view bytes, std::size_t recordSize, int capacity, Parse parse) {
    // Integer division drops a trailing partial record. For example, 500 bytes of 160-byte records
    // give 3 records, and the last 20 bytes are ignored.
    const std::size_t count = std::min<std::size_t>(bytes.size() / recordSize, static_cast<std::size_t>(capacity));
    for (std::size_t k = 0; k < count; ++k) parse(bytes.substr(k * recordSize, recordSize));
}

// Reads at most `maxBytes` of a file; false when it cannot be opened or read.
bool readFilePrefix(const std::filesystem::path& path, std::size_t maxBytes, std::string& bytes) {
    bytes.clear();
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    // The buffer is sized to the limit first and shrunk to the bytes actually read, so a short
    // file yields just its length. On a read error the bytes are dropped and false is returned.
    bytes.resize(maxBytes);
    const std::size_t n = std::fread(bytes.data(), 1, maxBytes, file);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    bytes.resize(failed ? 0 : n);
    return !failed;
}

// Compares byte by byte after Windows-1252 lower-casing; an empty prefix matches any text.
bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (prefix.size() > text.size()) return false;
    for (std::size_t k = 0; k < prefix.size(); ++k)
        if (lowerCaseCp1252(static_cast<unsigned char>(text[k])) !=
            lowerCaseCp1252(static_cast<unsigned char>(prefix[k])))
            return false;
    return true;
}

}  // namespace

std::vector<MasterClub> parseClubFile(std::string_view bytes) {
    std::vector<MasterClub> clubs;
    forEachRecord(bytes, kClubRecordSize, kMaxMasterClubs, [&](std::string_view record) {
        MasterClub club{};
        // A missing or non-numeric club number becomes 0.
        club.number = recordNumber(record.substr(kClubNumberAt, kClubNumberLength)).value_or(0);
        setRecordText(club.name, record.substr(kClubNameAt, kClubNameLength));
        clubs.push_back(club);
    });
    return clubs;
}

std::vector<MasterAthlete> parseAthleteFile(std::string_view bytes, const std::vector<MasterClub>& clubs) {
    // Club number 0 stands for no club; the first club of a number wins.
    std::unordered_map<std::uint32_t, const MasterClub*> clubByNumber;
    // emplace keeps the first club of each number. The map holds pointers into `clubs` and is used
    // only while this call runs.
    for (const MasterClub& club : clubs)
        if (club.number != 0) clubByNumber.emplace(club.number, &club);

    std::vector<MasterAthlete> athletes;
    forEachRecord(bytes, kAthleteRecordSize, kMaxMasterAthletes, [&](std::string_view record) {
        MasterAthlete a{};
        // The last digit of the number field is a check digit.
        const std::string_view numberField = record.substr(kAthleteNumberAt, kAthleteNumberLength);
        // For example, the field "  12345" gives 12345, and dividing by 10 drops the check digit
        // to leave 1234. A field without digits yields 0.
        a.athleteNumber = recordNumber(lastWord(numberField)).value_or(0) / 10;
        setRecordText(a.lastName, record.substr(kLastNameAt, kLastNameLength));
        setRecordText(a.firstName, record.substr(kFirstNameAt, kFirstNameLength));
        // With the pivot 17, "05" gives 2005, "17" gives 1917 and "87" gives 1987. A field without
        // digits leaves the year at 0.
        if (const auto year = recordNumber(record.substr(kYearAt, kYearLength)))
            a.yearOfBirth = static_cast<std::uint16_t>((*year < kCenturyPivot ? 2000 : 1900) + *year);
        // The byte is copied raw, so a NUL there stays NUL.
        a.genderLetter = record[kGenderAt];
        a.clubNumber = recordNumber(record.substr(kAthleteClubAt, kClubNumberLength)).value_or(0);
        // Club 0 is never in the map, so an athlete without a club keeps an empty club name. The
        // whole name array is copied, terminator included.
        if (const auto club = clubByNumber.find(a.clubNumber); club != clubByNumber.end())
            std::memcpy(a.clubName, club->second->name, sizeof a.clubName);
        athletes.push_back(a);
    });
    return athletes;
}

// Both tables are always replaced. Athletes are parsed against the club table assigned just
// before, so a missing club file gives athletes with empty club names.
bool loadMasterData(MasterData& data, const std::string& folder) {
    const std::filesystem::path dir(folder);
    std::string bytes;
    data.clubs = readFilePrefix(dir / kClubFileName, kClubRecordSize * kMaxMasterClubs, bytes)
                     ? parseClubFile(bytes)
                     : std::vector<MasterClub>{};
    data.athletes = readFilePrefix(dir / kAthleteFileName, kAthleteRecordSize * kMaxMasterAthletes, bytes)
                        ? parseAthleteFile(bytes, data.clubs)
                        : std::vector<MasterAthlete>{};
    // Success requires at least one athlete; a club file on its own does not count.
    return !data.athletes.empty();
}

bool searchStarterDb(MasterData& data, const std::string& folder, const Event& event, Ui& ui, int bib,
                     std::string_view lastName, std::string_view firstName, std::vector<int>& hits) {
    hits.clear();
    // Loading happens only while no athlete is held. A failed load is therefore retried on every
    // search, and a successful one is kept.
    if (data.athletes.empty()) loadMasterData(data, folder);
    if (data.athletes.empty()) {
        ui.message("Es wurden keine geeigneten Starter-Datebank-Dateien ('stammat.spv' und 'verein.spv') gefunden.",
                   kCaption, Icon::Warning);
        return false;
    }
    // The overwrite question comes before the filter check, so it is asked even when both filters
    // turn out to be empty.
    if (participantByBib(event, bib) >= 0 &&
        ui.ask("Für diese Startnummer ist bereits ein Starter eingetragen! Wollen Sie diese Daten wirklich "
               "überschreiben?"_cp.str(),
               kCaption, Buttons::YesNo, Icon::Question) != Answer::Yes)
        return false;
    if (lastName.empty() && firstName.empty()) {
        ui.message("Bitte Teile des Nachnamens und/oder Vornamen als Suchfilter eingeben.", kCaption, Icon::Warning);
        return false;
    }
    // An empty prefix matches every name, so one filter alone is enough.
    for (std::size_t k = 0; k < data.athletes.size(); ++k) {
        const MasterAthlete& a = data.athletes[k];
        if (!startsWithIgnoringCase(fieldText(a.lastName), lastName) ||
            !startsWithIgnoringCase(fieldText(a.firstName), firstName))
            continue;
        // The check runs when a 51st hit is found, before it is stored. Exactly 50 hits succeed; a
        // 51st clears the list and refuses the search.
        if (static_cast<int>(hits.size()) == kMaxStarterHits) {
            hits.clear();
            ui.message("Es wurden mehr als 50 Treffer gefunden! Bitte mehr Namensinformation eingeben!", kCaption,
                       Icon::Warning);
            return false;
        }
        hits.push_back(static_cast<int>(k));
    }
    return true;
}

std::string athleteChoiceLine(const MasterAthlete& a) {
    // A record without a letter shows a blank, never a terminator inside the line.
    return formatText("%-25s %-32s %-32s %hu   %c   %lu", a.lastName, a.firstName, a.clubName, a.yearOfBirth,
                      a.genderLetter != '\0' ? a.genderLetter : ' ', static_cast<unsigned long>(a.athleteNumber));
}

}  // namespace zielora
