/*
 * Keeps the event's team list, a fixed array of Team records with a count, for the team ranking.
 * Every path that fills it goes through addTeam, which cuts the name to the field, drops empty and
 * already listed names and stops at kMaxTeams. rebuildTeamList empties the list, appends the given
 * entries and optionally the standard names behind them. File import and the participants' clubs
 * both build a TeamEntry list and hand it to rebuildTeamList, while the form and removal edit
 * single entries. After every user change teamsFromFile is set and markChanged is called.
 */
#include "core/teams.h"

#include <array>
#include <cstring>
#include <string_view>
#include <unordered_set>

#include "core/cp1252.h"
#include "core/mark_changed.h"
#include "core/text.h"
#include "core/text_file.h"

namespace zielora {

namespace {

const char* const kStandardTeams[kStandardTeamCount] = {
    "IGAS Wendland", "SC Lüchow", "TuS Wustrow", "TSV Hitzacker", "TuS Liepe", "MTV Dannenberg",
    "VfL Langendorf", "SV Lemgow-Dangenstorf", "TSV Schnega", "SV Gartow", "SV Küsten", "TuS Lübbow",
    "SSV Gusborn", "SV Zernien", "SV Eintracht Clenze", "Lauftreff Bahrendorf", "MTV Treubund Lüneburg",
    "MTV Amelinghausen", "TuS Hohnstorf / Elbe", "TSV Gellersen", "SV Göhrde", "LG Lüneburg",
    "MTV Bad Bevensen", "TSV Bienenbüttel", "MTV Gerdau", "SV Hanstedt II", "MTV Himbergen",
    "SC Kirch-u. Westerweyhe", "SV Rosche", "VfL Suderburg", "Post-SV Uelzen", "TSV Wrestedt / Stederdorf",
    "TSV Wriedel", "LG Hanstedt II / Wellendorf / Wriedel", "SV Eintracht Salzwedel", "TSV Arendsee",
    "Triathlonfüchse Osterburg", "RG Uni Hamburg", "Triathlon Team Lüneburg", "TSV Adendorf", "Lüneburger SV",
    "SV Scharnebeck", "LG Nordheide", "VfL Wittingen", "LG Kreis Verden",
};

constexpr std::size_t kMaxLineLength = 1024;
// 2 << 20 is 2 097 152 bytes; readInputFile refuses a larger file with a message before any
// parsing starts.
constexpr std::size_t kMaxFileBytes = 2 << 20;
// Caption of the warnings about a full list, an empty name, a bad number and a duplicate name;
// questions and error messages here use kCaption instead.
constexpr char kLimitCaption[] = "Neue Mannschaften eingeben";

// The standard names in Windows-1252, converted once.
const std::array<std::string, kStandardTeamCount>& standardTeams() {
    // A function-local static is built on the first call only, so each later call returns the same
    // converted strings, and the string_views that takeTeamsFromParticipants keeps in its set stay
    // valid.
    static const std::array<std::string, kStandardTeamCount> names = [] {
        std::array<std::string, kStandardTeamCount> out;
        for (int k = 0; k < kStandardTeamCount; ++k) out[k] = toCp1252(kStandardTeams[k]);
        return out;
    }();
    return names;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The decimal number at the start of `text` (up to the first non-digit); false when it
// does not fit 32 bits. `used` tells how many characters it took.
bool leadingNumber(std::string_view text, std::uint32_t& value, std::size_t& used) {
    std::uint64_t v = 0;
    // Checked after each digit, so v stays far below the 64-bit limit: "4294967295" gives
    // 4294967295 and true, "4294967296" gives false. Text not starting with a digit gives 0 with
    // used 0 and still returns true.
    for (used = 0; used < text.size() && isDigit(text[used]); ++used) {
        v = v * 10 + static_cast<std::uint64_t>(text[used] - '0');
        if (v > 0xFFFFFFFFu) return false;
    }
    value = static_cast<std::uint32_t>(v);
    return true;
}

// Exact byte comparison of the stored names, so "SV Rosche" and "sv rosche" count as different
// teams; -1 when no entry matches.
int findTeam(const Event& event, const char* name) {
    for (int k = 0; k < event.teamCount; ++k)
        if (std::strcmp(event.teams[k].name, name) == 0) return k;
    return -1;
}

void clearTeams(Event& event) {
    std::memset(event.teams, 0, sizeof(Team) * static_cast<std::size_t>(event.teamCount));
    event.teamCount = 0;
    // The file-entry count is reset too, so fillStandardTeams leaves no entry counted as coming
    // from a file.
    event.teamsFromFile = 0;
}

// Asks whether the standard names are dropped; true when they are kept.
bool keepStandardTeams(Ui& ui) {
    // The question asks whether the names are to be deleted, so only the answer Yes drops them; No
    // or any other answer keeps them.
    return ui.ask("Soll die Liste der Standard-Mannschaftsnamen gelöscht werden?"_cp.str(), kCaption,
                  Buttons::YesNo, Icon::Question) != Answer::Yes;
}

void refuseFullList(Ui& ui) {
    ui.message("Die maximale Anzahl von Mannschaften ist bereits erreicht", kLimitCaption, Icon::Warning);
}

}  // namespace

void fillStandardTeams(Event& event) {
    clearTeams(event);
    // addTeam leaves teamsFromFile at the 0 that clearTeams set, so the standard names never count
    // as file entries.
    for (const std::string& name : standardTeams()) addTeam(event, name, 0);
}

bool addTeam(Event& event, std::string_view name, std::uint32_t number) {
    // Emptiness is checked here and again after cutting, because setField stops at an embedded
    // NUL, so a name starting with '\0' ends up empty in probe.
    if (name.empty() || event.teamCount >= kMaxTeams) return false;
    Team probe{};
    setField(probe.name, name);
    // Duplicates are looked up with the cut name, so two names that differ only beyond the field
    // length count as one and the second is dropped.
    if (probe.name[0] == '\0' || findTeam(event, probe.name) >= 0) return false;
    probe.number = number;
    event.teams[event.teamCount++] = probe;
    return true;
}

int rebuildTeamList(Event& event, const std::vector<TeamEntry>& entries, bool keepDefaults) {
    clearTeams(event);
    int appended = 0;
    for (const TeamEntry& entry : entries) {
        // Stops once the list is full; the standard names below are then each refused by addTeam.
        if (event.teamCount >= kMaxTeams) break;
        if (addTeam(event, entry.name, entry.number)) ++appended;
    }
    // Standard names come behind the entries and are skipped by addTeam where an entry already
    // carries the same name.
    if (keepDefaults)
        for (const std::string& name : standardTeams()) addTeam(event, name, 0);
    // Only appended entries count: 10 entries with 2 duplicates give teamsFromFile 8, while
    // teamCount may grow further by the standard names behind them.
    event.teamsFromFile = appended;
    return appended;
}

bool parseTeamFile(std::string_view bytes, std::vector<TeamEntry>& entries, std::string& error) {
    entries.clear();
    const std::vector<std::string_view> lines = splitLines(bytes);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const int lineNumber = static_cast<int>(k) + 1;
        const std::string_view line = lines[k];
        // Checked before the empty-name test, so an over-long line fails even when it begins with
        // ';'.
        if (line.size() > kMaxLineLength) {
            error = formatText("Zeile %d: Die Zeile ist länger als %zu Zeichen."_cp, lineNumber, kMaxLineLength);
            return false;
        }
        // Without ';' this is npos, and substr then takes the whole line as the name, with number
        // 0.
        const std::size_t separator = line.find(';');
        const std::string_view name = line.substr(0, separator);
        if (name.empty()) continue;
        // Counted before duplicates are dropped, so a file with more than kMaxTeams non-empty
        // names fails even if repeated names would bring it below.
        if (entries.size() == static_cast<std::size_t>(kMaxTeams)) {
            error = formatText("Die Datei enthält mehr als %d Mannschaften."_cp, kMaxTeams);
            return false;
        }
        TeamEntry entry;
        // Cut to the name field's capacity here, so addTeam's own cut leaves it unchanged.
        entry.name = std::string(name.substr(0, sizeof Team::name - 1));
        const std::string_view rest = separator == std::string_view::npos ? "" : line.substr(separator + 1);
        std::size_t used = 0;
        // Digits are read up to the first non-digit: "LG Musterstadt;12345" gives 12345, "SV
        // X;12b" gives 12, "SV X;" or "SV X;abc" give 0; only a value beyond 32 bits fails.
        if (!leadingNumber(rest, entry.number, used)) {
            error = formatText("Zeile %d: Die Mannschaftsnummer ist zu groß."_cp, lineNumber);
            return false;
        }
        entries.push_back(std::move(entry));
    }
    // A file of only empty or name-less lines is refused as well.
    if (entries.empty()) {
        error = "Die Datei enthält keine Mannschaften."_cp.str();
        return false;
    }
    return true;
}

bool importTeamFile(Event& event, const ProgramOptions& options, Ui& ui) {
    const std::optional<std::string> path =
        ui.openFile({"Mannschaften aus Datei einlesen", "CSV Datei (*.csv)", "*.csv", "txt",
                     std::string(fieldText(event.document.lastDirectory)), ""});
    // A cancelled dialog or an empty path returns false without any message.
    if (!path || path->empty()) return false;
    return importTeamFileFrom(event, options, ui, *path);
}

bool importTeamFileFrom(Event& event, const ProgramOptions& options, Ui& ui, const std::string& path) {
    std::string bytes;
    // readInputFile has already told the user why a file was refused.
    if (!readInputFile(path, kMaxFileBytes, ui, bytes)) return false;
    std::vector<TeamEntry> entries;
    std::string error;
    if (!parseTeamFile(bytes, entries, error)) {
        ui.message("Die Mannschaftsdatei wurde nicht eingelesen!\n\n" + error, kCaption, Icon::Error);
        return false;
    }
    // The question comes only after the file parsed, so a bad file is refused without asking, and
    // the old list stays untouched until rebuildTeamList.
    rebuildTeamList(event, entries, keepStandardTeams(ui));
    markChanged(event, options, ui);
    return true;
}

void takeTeamsFromParticipants(Event& event, const ProgramOptions& options, Ui& ui) {
    // Asked first, since the answer decides which names already count as seen.
    const bool keepDefaults = keepStandardTeams(ui);
    std::unordered_set<std::string_view> seen;
    if (keepDefaults)
        for (const std::string& name : standardTeams()) seen.insert(name);
    std::vector<TeamEntry> clubs;
    for (int slot = 0; slot < event.participantCount; ++slot) {
        const Participant& p = event.participants[slot];
        const std::string_view club = fieldText(p.club);
        // Entries with bib 0, empty clubs and clubs already seen are skipped, so each club name is
        // taken once, at its first occurrence in table order.
        if (p.bib == 0 || club.empty() || !seen.insert(club).second) continue;
        clubs.push_back({std::string(club), 0});
    }
    const int taken = rebuildTeamList(event, clubs, keepDefaults);
    // Warns only when the list filled up before every club was appended; clubs dropped as
    // duplicates after cutting lower taken without filling the list, and then no warning is shown.
    if (event.teamCount >= kMaxTeams && static_cast<std::size_t>(taken) < clubs.size())
        ui.message(formatText("Es konnten nur %d von %zu Vereinen in die Mannschaftsliste übernommen werden, "
                              "weil die Liste höchstens %d Mannschaften aufnimmt."_cp,
                              taken, clubs.size(), kMaxTeams),
                   kLimitCaption, Icon::Warning);
    markChanged(event, options, ui);
}

bool mayEditTeamList(const Event& event, Ui& ui) {
    // Only the opening of the dialog is gated here; saveTeamForm repeats the full-list check for a
    // new team.
    if (event.teamCount < kMaxTeams) return true;
    refuseFullList(ui);
    return false;
}

TeamForm teamFormFor(const Event& event, int index) {
    TeamForm form;
    if (index < 0 || index >= event.teamCount) return form;
    const Team& team = event.teams[index];
    form.index = index;
    form.name = std::string(fieldText(team.name));
    // Number 0 shows as an empty field, and saving an empty field gives 0 again.
    if (team.number != 0) form.number = std::to_string(team.number);
    return form;
}

bool saveTeamForm(Event& event, const ProgramOptions& options, Ui& ui, const TeamForm& form) {
    // Any negative index counts as a new team below; an index past the list is refused without a
    // message.
    if (form.index >= event.teamCount) return false;
    Team team{};
    setField(team.name, form.name);
    // Only the check uses the trimmed text; the name is stored as typed, leading and trailing
    // blanks included.
    if (trimBlanks(fieldText(team.name)).empty()) {
        ui.message("Bitte einen Mannschaftsnamen eingeben!", kLimitCaption, Icon::Warning);
        return false;
    }
    const std::string_view number = trimBlanks(form.number);
    std::size_t used = 0;
    // The whole trimmed text must be digits: "" gives 0 (used 0 equals size 0), "12 3" fails with
    // used 2 against size 4, "4294967296" fails in leadingNumber.
    if (!leadingNumber(number, team.number, used) || used != number.size()) {
        ui.message("Die Mannschaftsnummer muss leer oder eine Zahl von 0 bis 4294967295 sein!", kLimitCaption,
                   Icon::Warning);
        return false;
    }
    const int other = findTeam(event, team.name);
    // Finding the entry itself is allowed, so an entry can be saved with its own name unchanged.
    if (other >= 0 && other != form.index) {
        ui.message(formatText("Die Mannschaft \"%s\" ist bereits in der Liste enthalten!", team.name),
                   kLimitCaption, Icon::Warning);
        return false;
    }
    if (form.index < 0) {
        if (event.teamCount >= kMaxTeams) {
            refuseFullList(ui);
            return false;
        }
        event.teams[event.teamCount++] = team;
    } else {
        event.teams[form.index] = team;
    }
    // An edited list is the user's own and is kept with the event.
    event.teamsFromFile = event.teamCount;
    markChanged(event, options, ui);
    return true;
}

bool removeTeam(Event& event, const ProgramOptions& options, Ui& ui, int index) {
    if (index < 0 || index >= event.teamCount) return false;
    // index is checked above before its name goes into the question.
    if (ui.ask(formatText("Soll die Mannschaft \"%s\" wirklich aus der Liste gelöscht werden?"_cp,
                          event.teams[index].name),
               kCaption, Buttons::YesNo, Icon::Question) != Answer::Yes)
        return false;
    // Moves the teamCount - index - 1 entries behind index one place down: with 5 teams and index
    // 1, entries 2 to 4 move to 1 to 3, and slot 4 is then zeroed.
    std::memmove(&event.teams[index], &event.teams[index + 1],
                 sizeof(Team) * static_cast<std::size_t>(event.teamCount - index - 1));
    --event.teamCount;
    event.teams[event.teamCount] = Team{};
    // As in saveTeamForm, the remaining list counts wholly as the user's own.
    event.teamsFromFile = event.teamCount;
    markChanged(event, options, ui);
    return true;
}

std::string teamReport(const Event& event) {
    // The empty-list text is returned as it is, with its leading blanks and without a heading.
    if (event.teamCount <= 0) return "                 Keine Teams konfiguriert\r\n";
    std::string out = "Mannschaften für die Mannschaftswertung\r\n"_cp.str();
    for (int k = 0; k < event.teamCount; ++k)
        out += formatText("  Mannschaft %2d: %s\r\n", k + 1, std::string(fieldText(event.teams[k].name)).c_str());
    return out;
}

void showTeamFileHelp(Ui& ui) {
    // The figures in this text are literals, so changing the name field, kMaxTeams or the import
    // rules needs this text changed along with them.
    static constexpr auto text =
        "Aufbau der Struktur der Mannschaftendatei!\n\n"
        "Die Datei ist eine Textdatei (z.B. mit der Endung csv oder txt) mit einer Mannschaft pro Zeile. "
        "Jede Zeile enthält den Namen der Mannschaft bzw. des Vereins (höchstens 59 Zeichen werden "
        "übernommen). Nach einem Semikolon kann die Mannschaftsnummer (Vereinsnummer) folgen, die beim "
        "LADV-Export verwendet wird. Leere Zeilen werden übergangen, doppelte Namen nur einmal übernommen, "
        "höchstens 1024 Mannschaften.\n\n"
        "Nach dem Einlesen wird gefragt, ob die Standard-Mannschaftsnamen gelöscht werden sollen. Sonst "
        "werden sie hinter den Mannschaften der Datei angefügt.\n\n"
        "Die Mannschaftswertung fasst die Teilnehmer zusammen, deren Verein genau so heißt wie eine "
        "Mannschaft der Liste (Groß-/Kleinschreibung wird nicht unterschieden).\n\n\n"
        "Beispiel:\n\n"
        "LG Musterstadt;12345\n"
        "TSV Beispielhausen\n"
        "SV Irgendwo 1910;678\n"_cp;
    ui.message(text.str(), "Mannschaftendatei-Struktur", Icon::Information);
}

}  // namespace zielora
