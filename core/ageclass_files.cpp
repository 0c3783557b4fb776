/*
 * Reads, writes, lists and removes age-class sets held in the event's slots. Import goes from a
 * file dialog through readInputFile, capped at 1 MiB, into parseAgeClassFile, which checks the
 * header and then one class per line and reports the first error with its line number. The parsed
 * set goes to storeAgeClassSet, and every competition using the returned slot has its age classes
 * recounted. Export writes the same semicolon format the parser reads, with lowercase gender
 * letters it accepts back. Deleting a user set shifts the sets behind it up one slot and renumbers
 * the competitions' references to match.
 */
#include "core/ageclass_files.h"

#include <cstring>

#include "core/ageclass.h"
#include "core/cp1252.h"
#include "core/mark_changed.h"
#include "core/text.h"
#include "core/text_file.h"

namespace zielora {

namespace {

constexpr std::size_t kMaxLineLength = 1024;
constexpr std::size_t kMaxFileBytes = 1 << 20;
constexpr std::string_view kFileTag = "Altersklasse:";

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Age field: one to three digits with a value of at most 140, blanks around allowed.
bool parseAge(std::string_view field, std::int16_t& age) {
    // Digits only after trimming, so a sign is refused. " 45 " gives 45, "1000" fails on its
    // length and "150" fails on the bound.
    field = trimBlanks(field);
    if (field.empty() || field.size() > 3) return false;
    int value = 0;
    for (char c : field) {
        if (!isDigit(c)) return false;
        value = value * 10 + (c - '0');
    }
    if (value > kMaxAgeClassAge) return false;
    age = static_cast<std::int16_t>(value);
    return true;
}

// Any letter other than M or W, in either case, gives 0 rather than a failure.
int codeOfLetter(char c, int male, int female) {
    if (c == 'M' || c == 'm') return male;
    if (c == 'W' || c == 'w') return female;
    return 0;
}

// Gender code of the gender field, -1 when the field is malformed.
int parseGender(std::string_view field) {
    // Only an empty field, a field longer than two characters, or a two-character field not
    // starting with T gives -1. Any other single character, or T followed by another letter,
    // yields code 0; the "?" written by export for code 0 reads back as 0 this way.
    field = trimBlanks(field);
    if (field.size() == 1) {
        if (field[0] == 'X' || field[0] == 'x') return 3;
        if (field[0] == 'Y' || field[0] == 'y') return 4;
        return codeOfLetter(field[0], 1, 2);
    }
    if (field.size() == 2 && (field[0] == 'T' || field[0] == 't')) return codeOfLetter(field[1], 3, 4);
    return -1;
}

// Writes the message prefixed with "Zeile n" and returns false, so callers can return its result
// directly.
bool fail(std::string& error, int lineNumber, const std::string& reason) {
    error = formatText("Zeile %d: %s", lineNumber, reason.c_str());
    return false;
}

// The checks run in order: field count, long name, ages, age order, then gender. The names and
// gender code are written only once all checks pass. A trailing semicolon makes six fields and
// fails. The short name may be empty.
bool parseClassLine(std::string_view line, int lineNumber, AgeClass& row, std::string& error) {
    const std::vector<std::string_view> fields = splitFields(line, ';');
    if (fields.size() != 5)
        return fail(error, lineNumber,
                    "Eine Altersklasse braucht genau fünf durch \";\" getrennte Felder "
                    "(Name;Kurzname;Alter von;Alter bis;Geschlecht)."_cp.str());
    if (trimBlanks(fields[0]).empty()) return fail(error, lineNumber, "Der Altersklassenname fehlt.");
    if (!parseAge(fields[2], row.ageFrom) || !parseAge(fields[3], row.ageTo))
        return fail(error, lineNumber, "Das Alter muss eine Zahl von 0 bis 140 sein.");
    if (row.ageTo < row.ageFrom)
        return fail(error, lineNumber, "Das Alter bis ist kleiner als das Alter von.");
    const int code = parseGender(fields[4]);
    if (code < 0)
        return fail(error, lineNumber,
                    formatText("Das Geschlecht \"%s\" ist ungültig (erlaubt sind M, W, X, Y, TM und TW)."_cp,
                               std::string(fields[4]).c_str()));
    setField(row.longName, fields[0]);
    setField(row.shortName, fields[1]);
    row.genderCode = static_cast<std::uint8_t>(code);
    row.hidden = 0;
    return true;
}

// Rows 1.. of a set up to its closing row, bounded by the row count.
template <typename Visit>
void forEachClass(const AgeClassSet& set, Visit visit) {
    // Starts at row 1 to skip the unknown row and stops at the first row without a long name, or
    // at rowCount, whichever comes first.
    if (set.rows == nullptr) return;
    for (std::int32_t k = 1; k < set.rowCount && set.rows[k].longName[0] != '\0'; ++k) visit(set.rows[k]);
}

std::string setLabel(int slot, const AgeClassSet& set) {
    // Slot numbers are shown from 1, so slot 0 named "X" becomes "1 - X".
    return formatText("%d - %s", slot + 1, std::string(fieldText(set.name)).c_str());
}

// Built-in and user sets are both exportable; only unnamed slots, slots without rows and reserve
// slots are refused.
bool exportable(const Event& event, int slot) {
    if (slot < 0 || slot >= kAgeClassSetSlots) return false;
    const AgeClassSet& set = event.ageClassSets[slot];
    return set.name[0] != '\0' && set.rows != nullptr && set.setId != kReserveSetId;
}

// Only named user sets can be deleted, never a built-in or reserve set.
bool deletable(const Event& event, int slot) {
    if (slot < 0 || slot >= kAgeClassSetSlots) return false;
    const AgeClassSet& set = event.ageClassSets[slot];
    return set.name[0] != '\0' && set.setId == kUserSetId;
}

template <typename Filter>
std::vector<AgeClassSetChoice> choices(const Event& event, Filter keep) {
    std::vector<AgeClassSetChoice> out;
    for (int slot = 0; slot < kAgeClassSetSlots; ++slot)
        if (keep(event, slot)) out.push_back({slot, setLabel(slot, event.ageClassSets[slot])});
    return out;
}

const char* genderLetter(std::uint8_t code) {
    // Index 0 and any code above 4 give "?", which the parser reads back as code 0.
    static const char* const letters[] = {"?", "m", "w", "x", "y"};
    return code <= 4 ? letters[code] : "?";
}

constexpr auto kMaleWord = "männlich"_cp;
constexpr auto kMaleTeamWord = "männlich (Mannschaft)"_cp;

// The two words with non-ASCII letters are converted at compile time; the ASCII ones are plain
// literals.
const char* genderWord(std::uint8_t code) {
    switch (code) {
        case 1: return kMaleWord.c_str();
        case 2: return "weiblich";
        case 3: return kMaleTeamWord.c_str();
        case 4: return "weiblich (Mannschaft)";
        default: return "";
    }
}

bool usedByCompetition(const Event& event, int slot) {
    // Competitions are numbered from 1 to kMaxCompetition, and a competition counts only while
    // inUse is non-zero.
    for (int c = 1; c <= kMaxCompetition; ++c)
        if (event.competitions[c].inUse != 0 && event.competitions[c].ageClassSet == slot) return true;
    return false;
}

}  // namespace

bool parseAgeClassFile(std::string_view bytes, AgeClassFileSet& set, std::string& error) {
    // The output is reset first, so a failed parse never leaves classes of an earlier call behind.
    set = AgeClassFileSet{};
    const std::vector<std::string_view> lines = splitLines(bytes);
    // All line lengths are checked before the header, so an overlong line is reported even when
    // other errors come earlier in the file.
    for (std::size_t k = 0; k < lines.size(); ++k)
        if (lines[k].size() > kMaxLineLength)
            return fail(error, static_cast<int>(k) + 1,
                        formatText("Die Zeile ist länger als %zu Zeichen."_cp, kMaxLineLength));

    const std::vector<std::string_view> head =
        lines.empty() ? std::vector<std::string_view>{} : splitFields(lines[0], ';');
    // The tag is compared after trimming but the name is not trimmed, so a name of blanks only
    // passes. The header of export text has five fields, which splits fine because only two are
    // needed.
    if (head.size() < 2 || trimBlanks(head[0]) != kFileTag || head[1].empty() ||
        head[1].size() > static_cast<std::size_t>(kMaxAgeClassSetNameInFile))
        return fail(error, 1,
                    "Die erste Zeile muss \"Altersklasse:;<Name>\" lauten, mit einem Namen von 1 bis 127 Zeichen.");
    set.name = std::string(head[1]);

    // Blank lines are skipped but still counted, so line numbers in messages match the file.
    for (std::size_t k = 1; k < lines.size(); ++k) {
        if (trimBlanks(lines[k]).empty()) continue;
        // The limit is checked before the next class is parsed, so a file with exactly the maximum
        // passes and one more non-blank line fails on that line.
        if (set.classes.size() == static_cast<std::size_t>(kMaxAgeClassFileClasses))
            return fail(error, static_cast<int>(k) + 1,
                        formatText("Die Datei enthält mehr als %d Altersklassen."_cp, kMaxAgeClassFileClasses));
        AgeClass row{};
        if (!parseClassLine(lines[k], static_cast<int>(k) + 1, row, error)) return false;
        set.classes.push_back(row);
    }
    // A header alone is refused, and this message carries no line number.
    if (set.classes.empty()) {
        error = "Die Datei enthält keine Altersklassen."_cp.str();
        return false;
    }
    return true;
}

int storeAgeClassSet(Event& event, const AgeClassFileSet& in) {
    // Returns the slot the set was stored in, or a negative value when no slot was free.
    return storeUserAgeClassSet(event, in.name, in.classes.data(), static_cast<int>(in.classes.size()));
}

bool importAgeClassFile(Event& event, const ProgramOptions& options, Ui& ui, int currentYear) {
    const std::optional<std::string> path =
        ui.openFile({"Altersklassen-Konfiguration aus Datei einlesen", "AK-Datei (*.csv)", "*.csv", "csv",
                     std::string(fieldText(event.document.lastDirectory)), ""});
    // A cancelled dialog or an empty path ends the import quietly with false.
    if (!path || path->empty()) return false;
    return importAgeClassFileFrom(event, options, ui, *path, currentYear);
}

bool importAgeClassFileFrom(Event& event, const ProgramOptions& options, Ui& ui, const std::string& path,
                            int currentYear) {
    std::string bytes;
    // The read is capped at kMaxFileBytes, 1 MiB.
    if (!readInputFile(path, kMaxFileBytes, ui, bytes)) return false;
    AgeClassFileSet set;
    std::string error;
    if (!parseAgeClassFile(bytes, set, error)) {
        ui.message("Die Altersklassendatei wurde nicht eingelesen!\n\n" + error, kCaption, Icon::Error);
        return false;
    }
    // Storing happens only after the whole file parsed, so a bad file never reaches the event.
    const int slot = storeAgeClassSet(event, set);
    if (slot < 0) {
        ui.message("Es ist kein freier Platz für eine weitere Altersklasse vorhanden! "
                   "Bitte zuerst eine nicht mehr benötigte Altersklasse löschen."_cp.str(),
                   kCaption, Icon::Error);
        return false;
    }
    // A replaced set may be shorter: the stored row indexes of its participants must
    // not point past its rows.
    for (int c = 1; c <= kMaxCompetition; ++c)
        if (event.competitions[c].inUse != 0 && event.competitions[c].ageClassSet == slot)
            updateAgeClasses(event, c, 1, currentYear);
    // The event is marked changed only once the set is stored and the affected competitions are
    // updated.
    markChanged(event, options, ui);
    return true;
}

std::vector<AgeClassSetChoice> exportableAgeClassSets(const Event& event) { return choices(event, exportable); }

std::vector<AgeClassSetChoice> deletableAgeClassSets(const Event& event) { return choices(event, deletable); }

std::string ageClassExportFileName(const Event& event, int slot) {
    // The cast to unsigned char keeps Windows-1252 letters such as 0xE4 above the blank test even
    // where char is signed. '\0' is caught by that test before strchr, which would match the
    // terminator. Slot 2 named "Lauf Cup" gives "ak_3_Lauf_Cup.csv".
    std::string name(fieldText(event.ageClassSets[slot].name));
    for (char& c : name)
        if (static_cast<unsigned char>(c) <= ' ' || std::strchr("/\\:*?\"<>|", c) != nullptr) c = '_';
    return formatText("ak_%d_%s.csv", slot + 1, name.c_str());
}

std::string ageClassFileText(const AgeClassSet& set) {
    // Three empty fields pad the header to the five fields of a class line.
    std::string out = formatText("Altersklasse:;%s;;;\n", std::string(fieldText(set.name)).c_str());
    forEachClass(set, [&](const AgeClass& row) {
        out += formatText("%s;%s;%hu;%hu;%s\n", std::string(fieldText(row.longName)).c_str(),
                          std::string(fieldText(row.shortName)).c_str(), static_cast<unsigned short>(row.ageFrom),
                          static_cast<unsigned short>(row.ageTo), genderLetter(row.genderCode));
    });
    return out;
}

bool exportAgeClassSet(const Event& event, Ui& ui, int slot, const std::string& folder) {
    if (!exportable(event, slot)) {
        ui.message("Diese Altersklasse kann nicht exportiert werden!", kCaption, Icon::Error);
        return false;
    }
    // The name is built in Windows-1252 and converted for the file system; the path goes back to
    // Windows-1252 for the message.
    const std::string fileName = toUtf8(ageClassExportFileName(event, slot));
    const std::string path = folder.empty() ? fileName : folder + "/" + fileName;
    if (!writeFileReplacing(path, ageClassFileText(event.ageClassSets[slot]))) {
        ui.message(formatText("Die Datei \"%s\" konnte nicht geschrieben werden!", toCp1252(path).c_str()), kCaption,
                   Icon::Error);
        return false;
    }
    return true;
}

bool deleteAgeClassSet(Event& event, const ProgramOptions& options, Ui& ui, int slot) {
    if (!deletable(event, slot)) return false;
    if (usedByCompetition(event, slot)) {
        ui.message("Die Altersklasse wird noch von Wettbewerben genutzt und kann deshalb nicht gelöscht werden?"_cp.str(),
                   kCaption, Icon::Question);
        return false;
    }
    if (ui.ask("Soll die Altersklasse wirklich gelöscht werden?"_cp.str(), kCaption, Buttons::YesNo,
               Icon::Question) != Answer::Yes)
        return false;
    // The sets behind the deleted one move up a slot: the event file stores the sets up to
    // the first free slot and loads them into consecutive slots, so a gap would lose the
    // sets behind it and shift the competitions' references.
    int last = slot;
    while (last + 1 < kAgeClassSetSlots && event.ageClassSets[last + 1].name[0] != '\0') ++last;
    for (int k = slot; k < last; ++k) event.ageClassSets[k] = std::move(event.ageClassSets[k + 1]);
    // The freed slot is left nameless, without rows and marked as a user slot, which also ends the
    // run for the next deletion.
    AgeClassSet& freed = event.ageClassSets[last];
    freed.ownedRows.reset();
    freed.rows = nullptr;
    std::memset(freed.name, 0, sizeof freed.name);
    freed.setId = kUserSetId;
    freed.rowCount = 0;
    // Only references that pointed into the moved range shift down by one; references below the
    // deleted slot or past the run stay as they are.
    for (Competition& c : event.competitions)
        if (c.ageClassSet > slot && c.ageClassSet <= last) --c.ageClassSet;
    markChanged(event, options, ui);
    return true;
}

std::string ageClassReport(const Event& event) {
    std::string out;
    bool first = true;
    for (const AgeClassSet& set : event.ageClassSets) {
        // Every stored set except reserve slots is listed, built-in sets included.
        if (set.rows == nullptr || set.setId == kReserveSetId) continue;
        // Sets are separated by a line of 65 dashes; lines end in CRLF.
        if (!first) out += "\r\n" + std::string(65, '-') + "\r\n";
        first = false;
        const std::string name(fieldText(set.name));
        // Set ids below 9000 are labelled external and shown without their id; the rest show their
        // id.
        out += set.setId < 9000 ? formatText("\r\nExterne Altersklasse: %s\r\n", name.c_str())
                                : formatText("\r\nInterne Altersklasse: %s (%lu)\r\n", name.c_str(),
                                             static_cast<unsigned long>(set.setId));
        out += "  Altersklassenname                Kurzname Geschlecht von - bis\r\n";
        forEachClass(set, [&](const AgeClass& row) {
            out += formatText("  %-32s %-8s %s   %3hd - %3hd\r\n", std::string(fieldText(row.longName)).c_str(),
                              std::string(fieldText(row.shortName)).c_str(), genderWord(row.genderCode),
                              row.ageFrom, row.ageTo);
        });
    }
    // Only when no set was listed does the placeholder replace the empty text.
    if (first) out = "                 Keine Altersklassen konfiguriert\r\n";
    return out;
}

void showAgeClassFileHelp(Ui& ui) {
    // The whole help text is converted to Windows-1252 at compile time, like the other messages
    // here.
    static constexpr auto text =
        "Aufbau der Struktur der Altersklassendatei!\n\n"
        "Die Datei muss die Endung csv haben und wie eine CSV-Datei aufgebaut sein; die Felder einer Zeile "
        "werden durch ein Semikolon getrennt.\n\n"
        "Die erste Zeile enthält im ersten Feld den Text 'Altersklasse:' und im zweiten Feld den Namen der "
        "Altersklassen-Konfiguration (1 bis 127 Zeichen, davon werden 47 übernommen). Gibt es schon eine "
        "eingelesene Altersklasse mit diesem Namen, wird sie ersetzt.\n\n"
        "Jede weitere Zeile beschreibt eine Altersklasse (höchstens 200) mit genau fünf Feldern:\n\n"
        "  Altersklassenname\t(höchstens 23 Zeichen)\n"
        "  Kurzname\t\t(höchstens 7 Zeichen)\n"
        "  Alter von\t\t(0 bis 140)\n"
        "  Alter bis\t\t(0 bis 140, nicht kleiner als Alter von)\n"
        "  Geschlecht\t\tM = männlich, W = weiblich,\n"
        "\t\t\tX oder TM = Mannschaft männlich,\n"
        "\t\t\tY oder TW = Mannschaft weiblich\n\n"
        "Das Alter ist das Jahr der Veranstaltung minus dem Jahrgang. Ein Teilnehmer erhält die erste "
        "passende Altersklasse.\n\n\n"
        "Beispiel:\n\n"
        "Altersklasse:;Lauf Cup 2025;;;\n"
        "Männer;Mä;20;29;M\n"
        "Senioren M40;M40;40;49;M\n"
        "Frauen;Fr;20;29;W\n"
        "Mannschaft Frauen;TFr;20;99;TW\n"_cp;
    ui.message(text.str(), "Altersklassendatei-Struktur", Icon::Information);
}

}  // namespace zielora
