#include "core/participant_csv.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "core/ageclass.h"
#include "core/cp1252.h"
#include "core/mark_changed.h"
#include "core/text.h"
#include "core/text_file.h"
#include "core/timevalue.h"

namespace zielora {

namespace {

// A file of 10,000 participants with every line at its longest stays below this.
constexpr std::size_t kMaxFileBytes = std::size_t{128} << 20;
// Line numbers named in the message about skipped lines.
constexpr int kListedSkippedLines = 10;
// Given age-class texts are kept to this length before they are matched.
constexpr std::size_t kMaxAgeClassText = 63;

enum ColumnKind : std::uint8_t {
    kIgnored,
    kBib,
    kLastName,
    kFirstName,
    kClub,
    kYearOfBirth,
    kGender,
    kCompetitionNumber,
    kTeamRanking,  // recognised, stores nothing
    kSpecialRankings,
    kText1,
    kText2,
    kLv,
    kAgeClassText,
    kTeamAgeClassText,
    kStartPlus,
    kAthleteNumber,
    kStatus,
};

struct Keyword {
    std::string_view text;  // lower case, Windows-1252
    ColumnKind kind;
};

constexpr auto kAusserwertung = "außerwertung"_cp;

// Besides the usual names, the spellings that the help text shows ("Startdifferenz",
// "Kreismeisterschaf", "Mannschftsaltersklasse") and the export's own "Startdiff" are
// read, so that a file built after the help or written by the export keeps its columns.
constexpr Keyword kKeywords[] = {
    {"startnr", kBib}, {"startnr.", kBib}, {"sn", kBib}, {"snr", kBib}, {"startnummer", kBib},
    {"startnum", kBib}, {"startnum.", kBib}, {"start-nr", kBib}, {"start-nr.", kBib},
    {"nachname", kLastName}, {"name", kLastName},
    {"vorname", kFirstName},
    {"verein", kClub}, {"team", kClub},
    {"jahrgang", kYearOfBirth}, {"geburtsjahr", kYearOfBirth}, {"jahr", kYearOfBirth}, {"jg", kYearOfBirth},
    {"g", kGender}, {"geschlecht", kGender}, {"mw", kGender}, {"wm", kGender}, {"w/m", kGender},
    {"m/w", kGender},
    {"wettbewerb", kCompetitionNumber}, {"disziplin", kCompetitionNumber}, {"wb", kCompetitionNumber},
    {"mannschaftswertung", kTeamRanking}, {"mannschaft", kTeamRanking},
    {"sonderwertung", kSpecialRankings}, {"sw", kSpecialRankings}, {"km", kSpecialRankings},
    {"kreismeisterschaft", kSpecialRankings}, {"kreismeisterschaf", kSpecialRankings},
    {"text1", kText1}, {"text 1", kText1}, {"text-1", kText1}, {"text_1", kText1}, {"1.text", kText1},
    {"1. text", kText1},
    {"text2", kText2}, {"text 2", kText2}, {"text-2", kText2}, {"text_2", kText2}, {"2.text", kText2},
    {"2. text", kText2},
    {"verband", kLv}, {"landesverband", kLv}, {"land", kLv}, {"lv", kLv},
    {"altersklasse", kAgeClassText}, {"ak", kAgeClassText},
    {"teamaltersklasse", kTeamAgeClassText}, {"mannschaftsaltersklasse", kTeamAgeClassText},
    {"mannschftsaltersklasse", kTeamAgeClassText}, {"team-ak", kTeamAgeClassText},
    {"mannschafts-ak", kTeamAgeClassText}, {"tak", kTeamAgeClassText}, {"mak", kTeamAgeClassText},
    {"startzeitdifferenz", kStartPlus}, {"startdiffernz", kStartPlus}, {"zeitdiffernz", kStartPlus},
    {"sd", kStartPlus}, {"zd", kStartPlus}, {"startdifferenz", kStartPlus}, {"startdiff", kStartPlus},
    {"athletennummer", kAthleteNumber}, {"athletennum", kAthleteNumber}, {"athletennum.", kAthleteNumber},
    {"athletennr", kAthleteNumber}, {"athletennr.", kAthleteNumber}, {"startpassnummer", kAthleteNumber},
    {"startpassnum", kAthleteNumber}, {"startpassnum.", kAthleteNumber}, {"startpassnr", kAthleteNumber},
    {"startpassnr.", kAthleteNumber},
    {"teilnehmerstatus", kStatus}, {kAusserwertung.view(), kStatus}, {"ausserwertung", kStatus},
    {"ts", kStatus}, {"aw", kStatus},
};

char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The whole cell, untrimmed, compared ignoring the case of ASCII letters.
ColumnKind columnKind(std::string_view cell) {
    for (const Keyword& keyword : kKeywords) {
        if (keyword.text.size() != cell.size()) continue;
        bool same = true;
        for (std::size_t k = 0; k < cell.size() && same; ++k) same = asciiLower(cell[k]) == keyword.text[k];
        if (same) return keyword.kind;
    }
    return kIgnored;
}

// Calls `take(column, cell)` for the cells of a line from the left, at most `limit`.
template <typename Take>
void forEachCell(std::string_view line, std::size_t limit, Take&& take) {
    std::size_t start = 0;
    for (std::size_t column = 0; column < limit; ++column) {
        const std::size_t end = line.find(';', start);
        take(column, line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return;
        start = end + 1;
    }
}

// The decimal number of a cell when it fits the target type; bad numbers count as 0.
template <typename T>
T numberOf(std::string_view cell) {
    const long value = decimalValue(cell);
    if (value < static_cast<long>(std::numeric_limits<T>::min()) ||
        value > static_cast<long>(std::numeric_limits<T>::max()))
        return 0;
    return static_cast<T>(value);
}

// The first visible row with this gender code whose short name is exactly `text`.
std::optional<std::uint16_t> rowByShortName(const AgeClassSet& set, int genderCode, std::string_view text) {
    const std::int32_t limit = set.rowCount < 0x10000 ? set.rowCount : 0x10000;
    for (std::int32_t k = 0; k < limit && set.rows[k].shortName[0] != '\0'; ++k) {
        const AgeClass& row = set.rows[k];
        if (row.hidden == 0 && row.genderCode == genderCode && fieldText(row.shortName) == text)
            return static_cast<std::uint16_t>(k);
    }
    return std::nullopt;
}

// The bib a line gives (the last bib column wins), 0 for a blank line: one whose cells
// are all empty or blanks.
long lineBib(const std::vector<ColumnKind>& columns, std::string_view line, bool& blank) {
    long bib = 0;
    blank = true;
    forEachCell(line, columns.size(), [&](std::size_t column, std::string_view cell) {
        if (!trimBlanks(cell).empty()) blank = false;
        if (columns[column] == kBib) bib = decimalValue(cell);
    });
    return bib;
}

// Fills `p` afresh from the cells of a line, all but the bib; a later column of the
// same kind overwrites an earlier one. Given age-class texts are resolved and fixed.
void parseLine(const Event& event, const std::vector<ColumnKind>& columns, std::string_view line, Participant& p) {
    p = Participant{};
    std::string_view ageText;
    std::string_view teamAgeText;
    forEachCell(line, columns.size(), [&](std::size_t column, std::string_view cell) {
        switch (columns[column]) {
            case kLastName: setField(p.lastName, cell); break;
            case kFirstName: setField(p.firstName, cell); break;
            case kClub: setField(p.club, cell); break;
            case kYearOfBirth: p.yearOfBirth = numberOf<std::int16_t>(cell); break;
            case kGender:
                p.gender = !cell.empty() && (cell[0] == '1' || cell[0] == 'M' || cell[0] == 'm') ? 1 : 2;
                break;
            case kCompetitionNumber: {
                const auto number = numberOf<std::uint32_t>(cell);
                p.competition = competitionOf(event, number) != nullptr ? number : 0;
                break;
            }
            case kSpecialRankings:
                // Position j holding '1' means special ranking j+1 ("011": rankings 2 and 3).
                p.specialRankings = 0;
                for (std::size_t j = 0; j < cell.size() && j < 32; ++j)
                    if (cell[j] == '1') p.specialRankings |= std::uint32_t{1} << j;
                break;
            case kText1: setField(p.text1, cell); break;
            case kText2: setField(p.text2, cell); break;
            case kLv: setField(p.lv, cell); break;
            case kAgeClassText: ageText = cell.substr(0, kMaxAgeClassText); break;
            case kTeamAgeClassText: teamAgeText = cell.substr(0, kMaxAgeClassText); break;
            case kStartPlus: p.startPlusTime = parseTimeMs(cell); break;
            case kAthleteNumber: p.athleteNumber = numberOf<std::uint32_t>(cell); break;
            case kStatus: {
                const auto status = numberOf<std::uint8_t>(cell);
                p.status = status <= kStatusDsq ? status : std::uint8_t{kStatusNone};
                break;
            }
            case kBib:
            case kTeamRanking:
            case kIgnored: break;
        }
    });

    // Without a competition the texts are not read. "-" fixes the team class to none.
    // Only male and female participants can match a class; a class that is not found
    // is left to the lookup after the import.
    if (p.competition == 0) return;
    const bool noTeamClass = teamAgeText == "-";
    if (noTeamClass) p.teamAgeClassFixed = 1;
    const AgeClassSet* set = ageClassSetFor(event, p.competition);
    if (set == nullptr || (p.gender != 1 && p.gender != 2)) return;
    if (!ageText.empty()) {
        if (const auto row = rowByShortName(*set, p.gender, ageText)) {
            p.ageClass = *row;
            p.ageClassFixed = 1;
        }
    }
    if (!noTeamClass && !teamAgeText.empty()) {
        if (const auto row = rowByShortName(*set, p.gender + 2, teamAgeText)) {
            p.teamAgeClass = *row;
            p.teamAgeClassFixed = 1;
        }
    }
}

void refuse(Ui& ui, const std::string& reason) {
    ui.message(reason + "\n\nEs wurden keine Teilnehmer eingelesen.", kCaption, Icon::Error);
}

std::string skippedLinesMessage(int count, const std::vector<int>& lines) {
    std::string numbers;
    for (std::size_t k = 0; k < lines.size(); ++k) numbers += (k == 0 ? "" : ", ") + std::to_string(lines[k]);
    if (count > static_cast<int>(lines.size())) numbers += ", ...";
    if (count == 1)
        return formatText("Eine Zeile der Teilnehmerdatei wurde übersprungen, weil die Startnummer fehlt oder "
                          "nicht zwischen 1 und %d liegt (Zeile %s)."_cp,
                          kMaxBib, numbers.c_str());
    return formatText("%d Zeilen der Teilnehmerdatei wurden übersprungen, weil die Startnummer fehlt oder "
                      "nicht zwischen 1 und %d liegt (Zeilen %s)."_cp,
                      count, kMaxBib, numbers.c_str());
}

// A participant file split into lines, its header read.
struct ParticipantLines {
    std::vector<std::string_view> lines;  // line 0 is the header
    std::vector<ColumnKind> columns;
    std::vector<std::uint16_t> bibs;  // per line: its bib, 0 when the line is not taken
    int skipped = 0;                  // lines without a valid bib
    std::vector<int> skippedLines;    // the first few of their line numbers
};

// Checks the file against the event without changing it: the header must name a bib
// column and every new bib must find a free slot. False (with a message) when the file
// is refused.
bool checkLines(const Event& event, Ui& ui, ParticipantLines& file) {
    forEachCell(file.lines[0], kMaxParticipantColumns,
                [&](std::size_t, std::string_view cell) { file.columns.push_back(columnKind(cell)); });
    bool hasBib = false;
    for (const ColumnKind kind : file.columns) hasBib = hasBib || kind == kBib;
    if (!hasBib) {
        refuse(ui, "Die erste Zeile der Teilnehmerdatei enthält keine Spalte für die Startnummer "
                   "(z.B. \"Startnr\")."_cp.str());
        return false;
    }

    std::vector<bool> seen(kMaxBib + 1, false);
    int newParticipants = 0;
    file.bibs.assign(file.lines.size(), 0);
    for (std::size_t k = 1; k < file.lines.size(); ++k) {
        bool blank = true;
        const long bib = lineBib(file.columns, file.lines[k], blank);
        if (blank) continue;
        if (bib < 1 || bib > kMaxBib) {
            if (++file.skipped <= kListedSkippedLines) file.skippedLines.push_back(static_cast<int>(k) + 1);
            continue;
        }
        file.bibs[k] = static_cast<std::uint16_t>(bib);
        if (seen[static_cast<std::size_t>(bib)]) continue;
        seen[static_cast<std::size_t>(bib)] = true;
        if (participantByBib(event, static_cast<int>(bib)) < 0) ++newParticipants;
    }

    const int room = kMaxParticipants - event.participantCount;
    if (newParticipants > room) {
        refuse(ui, formatText("Die Teilnehmerdatei enthält %d neue Teilnehmer, in der Veranstaltung ist aber nur "
                              "noch Platz für %d (höchstens %d Teilnehmer)."_cp,
                              newParticipants, room, kMaxParticipants));
        return false;
    }
    return true;
}

// Stores each taken line in file order: over the participant with its bib, keeping that
// slot, or appended with a bib index entry.
void storeLines(Event& event, const ParticipantLines& file) {
    Participant parsed;
    for (std::size_t k = 1; k < file.lines.size(); ++k) {
        if (file.bibs[k] == 0) continue;
        parseLine(event, file.columns, file.lines[k], parsed);
        parsed.bib = file.bibs[k];
        int slot = participantByBib(event, parsed.bib);
        if (slot < 0) {
            slot = event.participantCount++;
            event.bibIndex[parsed.bib] = static_cast<std::uint16_t>(slot);
        }
        event.participants[slot] = parsed;
    }
}

// The file split into lines, each without up to two line-end characters. False (with
// a message) for an unreadable or empty file or an overlong line.
bool readLines(Ui& ui, const std::string& path, std::string& bytes, std::vector<std::string_view>& lines) {
    if (!readInputFile(path, kMaxFileBytes, ui, bytes)) return false;
    lines = splitLines(bytes);
    if (lines.empty()) {
        refuse(ui, formatText("Die Datei \"%s\" ist leer.", toCp1252(path).c_str()));
        return false;
    }
    for (std::size_t k = 0; k < lines.size(); ++k) {
        std::string_view& line = lines[k];
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.size() > static_cast<std::size_t>(kMaxParticipantLineLength)) {
            refuse(ui, formatText("Die Zeile %zu der Teilnehmerdatei ist länger als %d Zeichen."_cp, k + 1,
                                  kMaxParticipantLineLength));
            return false;
        }
    }
    return true;
}

// Looks up every age class that is not fixed; team age classes only where teams are
// ranked by gender. Returns how many participants got no age class.
int assignAgeClasses(Event& event, int currentYear) {
    int withoutClass = 0;
    for (int slot = 0; slot < event.participantCount; ++slot) {
        Participant& p = event.participants[slot];
        if (p.bib == 0) continue;  // an empty record
        if (p.ageClassFixed == 0) {
            p.ageClass = lookupAgeClass(event, p, false, currentYear);
            if (p.ageClass == 0) ++withoutClass;
        }
        const Competition* competition = competitionOf(event, p.competition);
        if (competition != nullptr && competition->teamMode == 1 && p.teamAgeClassFixed == 0)
            p.teamAgeClass = lookupAgeClass(event, p, true, currentYear);
    }
    return withoutClass;
}

}  // namespace

int readParticipantFile(Event& event, const ProgramOptions& options, Ui& ui, const std::string& path,
                        int currentYear) {
    // Checked whole before the first participant is stored.
    std::string bytes;
    ParticipantLines file;
    if (!readLines(ui, path, bytes, file.lines) || !checkLines(event, ui, file)) return 0;

    storeLines(event, file);
    const int withoutClass = assignAgeClasses(event, currentYear);

    if (file.skipped > 0) ui.message(skippedLinesMessage(file.skipped, file.skippedLines), kCaption, Icon::Warning);
    if (withoutClass > 0)
        ui.message(formatText("Für %d Teilnehmer konnte keine passende Altersklasse gefunden werden! Bitte die "
                              "Teilnehmerliste überprüfen!"_cp,
                              withoutClass),
                   kCaption, Icon::Warning);
    if (event.participantCount > 0) markChanged(event, options, ui);
    return event.participantCount;
}

int importParticipants(Event& event, const ProgramOptions& options, Ui& ui, int currentYear) {
    const std::optional<std::string> path =
        ui.openFile({"Teilnehmerdaten aus Datei einlesen", "CSV Datei (*.csv)", "*.csv", "csv",
                     std::string(fieldText(event.document.lastDirectory)), ""});
    if (!path || path->empty()) return 0;
    return readParticipantFile(event, options, ui, *path, currentYear);
}

std::string participantExportText(const Event& event) {
    std::string out = "Startnr.;Nachname;Vorname;Verein;LV;Jahrgang;Geschlecht;Altersklasse;Text 1;Text2;"
                      "Wettbewerb;Sonderwertung;Startdiff\n";
    for (int bib = 0; bib < kBibIndexSize; ++bib) {
        const int slot = participantByBib(event, bib);
        if (slot < 0) continue;
        const Participant& p = event.participants[slot];
        // A class index beyond the set's rows (or a set without rows) has no short name.
        const std::string ageClass(ageClassShortName(ageClassSetFor(event, p.competition), p.ageClass));
        out += formatText("%hd;%s;%s;%s;%s;%hd;%c;%s;%s;%s;%lu;%hu;%ld\n", static_cast<short>(p.bib),
                          std::string(fieldText(p.lastName)).c_str(), std::string(fieldText(p.firstName)).c_str(),
                          std::string(fieldText(p.club)).c_str(), std::string(fieldText(p.lv)).c_str(),
                          static_cast<short>(p.yearOfBirth), p.gender == 1 ? 'm' : 'w', ageClass.c_str(),
                          std::string(fieldText(p.text1)).c_str(), std::string(fieldText(p.text2)).c_str(),
                          static_cast<unsigned long>(p.competition),
                          static_cast<unsigned short>(p.specialRankings & 0xFFFF),
                          static_cast<long>(p.startPlusTime / 1000));
    }
    return out;
}

bool exportParticipantsTo(const Event& event, Ui& ui, const std::string& path) {
    if (writeFileReplacing(path, participantExportText(event))) return true;
    ui.message(formatText("Die Datei \"%s\" konnte nicht geschrieben werden!", toCp1252(path).c_str()), kCaption,
               Icon::Error);
    return false;
}

bool exportParticipants(const Event& event, Ui& ui) {
    const std::optional<std::string> path =
        ui.saveFile({"Teilnehmer exportieren", "CSV Datei (*.csv)", "*.csv", "csv",
                     std::string(fieldText(event.document.lastDirectory)), ""});
    if (!path || path->empty()) return false;
    return exportParticipantsTo(event, ui, *path);
}

void showParticipantFileHelp(Ui& ui) {
    static constexpr auto text =
        "Aufbau der Struktur der Teilnehmerdatei!\n\n"
        "Die Datei muss die Endung csv haben und wie eine CSV-Datei aufgebaut sein. CSV-Dateien lassen sich "
        "z.B. aus einer Excel-Datei exportieren. Folgende Spalten können in der Datei enthalten sein. Spalten "
        "mit einem * müssen vorhanden sein. Die Wettbewerb-ID entspricht dabei der Wettbwerb-ID der "
        "Veranstaltungsdaten. Die Teilnahmen an der Sonderwertung und Mannschaftswertung werden über 0 oder 1 "
        "gesteuert. Die erste Zeile der Datei enthält pro Spalte eine Spaltenüberschrift mit einem der "
        "folgenden Namen. Groß-/Kleinschreibung wird nicht unterschieden:\n\n"
        "  <Spalte:>\t  <Mögliche Spaltennamen>\n"
        "  Startnummer:*\t  'Startnr'  'Startnr.'  'SN'  'SNr'  'Startnummer'\n"
        "\t\t  'Start-Nr'  'Start-Nr.'  'Startnum'  'Startnum.'\n"
        "  Nachname:*\t  'Nachname'  'Name'\n"
        "  Vorname:*\t  'Vorname'\n"
        "  Verein:\t\t  'Verein'  'Team'\n"
        "  Jahrgang:*\t  'Jahrgang'  'Geburtsjahr'  'Jahr'  'JG'\n"
        "  Geschlecht:*\t  'G'  'Geschlecht'  'MW'  'WM'  'M/W'  'W/M'\n"
        "  Wettbewerb-ID:*\t  'Wettbewerb'  'WB'  'Disziplin'\n"
        "  Sonderwertung:\t  'Sonderwertung'  'SW'  'Kreismeisterschaf'  'KM'\n"
        "  Text 1:\t\t  'Text1'  'Text 1'  'Text-1'  'Text_1'  '1.Text'  '1. Text'\n"
        "  Text 2:\t\t  'Text2'  'Text 2'  'Text-2'  'Text_2'  '2.Text'  '2. Text'\n"
        "  Landesverband:\t  'Landesverband'  'Verband'  'Land'  'LV'\n"
        "  Altersklasse:\t  'Altersklasse'  'AK'\n"
        "  Mannschafts-AK:\t  'Mannschftsaltersklasse'  'Teamaltersklasse'\n"
        "\t\t  'Mannschafts-AK'  'Team-AK'  'MAK'  'TAK'\n"
        "  Startzeitdiffernz:\t  'Startzeitdifferenz'  'Startdifferenz'  'Zeitdiffernz'\n"
        "\t\t  'SD'  'ZD'\n\n\n"
        "Beispiel:\n\n"
        "Start-Nr.;Nachname;Vorname;Verein;JG;G;WB;SW\n"
        "3;Mann;Der;Hier;1987;M;1;1\n"
        "2;Frau;Die;Dort;1994;W;2;1\n"
        "99;Kind;Das;Wo;2012;M;3;0\n"_cp;
    ui.message(text.str(), "Teilnehmerdatei-Struktur", Icon::Information);
}

}  // namespace zielora
