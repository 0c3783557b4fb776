/*
 * Builds the result lists in two forms from the same rankings: resultListText writes the
 * results-window text with CRLF line ends, and resultPrintJob fills a PrintJob of typed lines for
 * the print engine. ListSource bundles the event, the options and the current result table, and
 * turns ranking-list slots into rows, bibs into participants and layout numbers into layouts. For
 * printing, PrintBuilder walks each listed competition in a fixed order (overall lists, team
 * lists, age-class lists, age-class team lists). It takes columns from the competition's layout
 * and writes a competition-change line before the first printed line of each later competition.
 */
#include "output/result_list.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "core/cp1252.h"
#include "core/text.h"
#include "core/timevalue.h"
#include "results/layouts.h"
#include "results/team_ranking.h"

namespace zielora {

namespace {

// The print engine shrinks its font until a line holds more than this many characters, even when
// every column header is narrower.
constexpr int kMinWidestLine = 100;

void appendFormat(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));

// printf appended to `out`.
void appendFormat(std::string& out, const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    char small[512];
    // The first attempt formats from a copy, so args stays unread for the second pass.
    const int n = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (n > 0 && static_cast<std::size_t>(n) < sizeof small) {
        out.append(small, static_cast<std::size_t>(n));
    } else if (n > 0) {
        const std::size_t start = out.size();
        out.resize(start + static_cast<std::size_t>(n) + 1);
        std::vsnprintf(out.data() + start, static_cast<std::size_t>(n) + 1, format, args);
        out.resize(start + static_cast<std::size_t>(n));
    }
    va_end(args);
}

// The text printed in place of the places for a status category; empty for ranked rows.
const char* statusText(int category) {
    // Each status text is four characters, the width of a place printed with %4d, so status rows
    // keep the place column aligned.
    switch (category) {
        case kCategoryOutOfCompetition: return " a.W";
        case kCategoryDns: return " DNS";
        case kCategoryDnf: return " DNF";
        case kCategoryDsq: return " DSQ";
        default: return "";
    }
}

// Tenths competitions format times with one decimal, others with none.
int precisionOf(const Competition& competition) { return competition.tenths ? 1 : 0; }

std::string timeText(TimeMs ms, const Competition& competition) {
    char text[kTimeTextSize];
    formatTime(ms, precisionOf(competition), true, text);
    return text;
}

// What every list reads: the event, the options and the current result table.
struct ListSource {
    const Event& event;
    const ProgramOptions& options;
    const Results& results;
    const ResultTable& table;
    int rows;

    // rows clamps the table's count to 0..kResultRows, so entry() never indexes past the row array
    // even when the count is out of range.
    ListSource(const Event& e, const ProgramOptions& o, const Results& r)
        : event(e), options(o), results(r), table(currentTable(r)), rows(std::clamp(r.count, 0, kResultRows)) {}

    // The row in a list slot, nullptr for an empty slot or a row outside the table.
    const ResultEntry* entry(const RankingList& list, int slot) const {
        // A negative index from rankingEntry, like one at or above rows, yields nullptr.
        const int index = rankingEntry(list, slot);
        return index >= 0 && index < rows ? &table.rows[index] : nullptr;
    }

    int category(const ResultEntry& row) const { return statusCategory(row.status, options); }

    const ResultListLayout& layoutOf(const Competition& competition) const {
        // A layout number at or above kLayoutSlots falls back to layout 0.
        const int number = competition.resultListLayout < kLayoutSlots ? competition.resultListLayout : 0;
        return event.resultListLayouts[number];
    }

    // The participant with this bib, nullptr when there is none.
    const Participant* participant(std::int32_t bib) const {
        // Bibs outside 0..kMaxBib are not looked up at all.
        const int slot = bib >= 0 && bib <= kMaxBib ? participantByBib(event, bib) : -1;
        return slot >= 0 ? &event.participants[slot] : nullptr;
    }

    // Competitions to list: all slots in use, or the one asked for.
    bool listed(int c, int only) const {
        // With only < 0 every competition slot in use is listed; otherwise just that one, and only
        // if it is in use.
        return event.competitions[c].inUse != 0 && (only < 0 || only == c);
    }
};

std::string nameText(const char* lastName, const char* firstName) {
    // Each name part is cut at 32 characters.
    return formatText("%.32s, %.32s", lastName, firstName);
}

// ---- Teams, shared by the window and the printed list ------------------------------

bool rankedByPlaces(const Competition& competition) { return competition.teamOption != 0; }

bool isAgeClassTeamTable(TeamTableKind kind) {
    return kind == kTeamTableAgeClassWomen || kind == kTeamTableAgeClassMen;
}

// The team-list name, followed by the team number when the club fields several teams.
std::string teamName(const Event& event, const TeamResult& team) {
    const int count = std::clamp(event.teamCount, 0, kMaxTeams);
    // A team index beyond the event's team count (itself capped at kMaxTeams) gives an empty name.
    // With team number 2, a team named 'Club' prints as 'Club 2'.
    const std::string_view name = team.teamIndex < count ? fieldText(event.teams[team.teamIndex].name) : "";
    if (team.teamNumber == 0) return std::string(name);
    return formatText("%.*s %d", static_cast<int>(name.size()), name.data(), team.teamNumber);
}

std::string teamScoreText(const Competition& competition, const TeamResult& team) {
    // Place-ranked competitions score in points; otherwise the score is a time in ms, and a
    // negative score prints as 0.
    if (rankedByPlaces(competition)) return formatText("%d Pkt.", team.score);
    return timeText(static_cast<TimeMs>(std::max(team.score, 0)), competition);
}

// What a member adds to its team: its place, or its time as the team score counts it.
std::string memberValueText(const ListSource& source, const Competition& competition, const Participant& member,
                            TeamTableKind kind) {
    // Age-class team tables count the member's team age-class place, all other tables its gender
    // place.
    if (rankedByPlaces(competition))
        return formatText("%d Pkt.", isAgeClassTeamTable(kind) ? member.teamAgeClassPlace : member.genderPlace);
    // Net time is asked for only when the option forces net team times and the competition is not
    // net-timed. The member's first recorded time is used, or 0 when it has none.
    const bool net = source.options.teamAlwaysNet != 0 && competition.netTiming == 0;
    const TimeMs largest = member.timeCount > 0 ? member.times[0] : 0;
    const std::int32_t value = teamTimeValue(largest, member.netStartOffset, net, competition.tenths != 0);
    return timeText(static_cast<TimeMs>(std::max(value, 0)), competition);
}

// Members printed for a team: as many as the team size, at most those recorded.
int printedMembers(const Competition& competition, const TeamResult& team) {
    // E.g. team size 3 with 5 members recorded prints 3 members; with 2 recorded, 2.
    return std::min({static_cast<int>(competition.teamSize), static_cast<int>(team.memberCount), kMaxTeamMembers});
}

// A member's line values; empty texts when its bib has no participant any more.
struct MemberText {
    std::string name;
    std::string value;
    int yearOfBirth = 0;
    int timeCount = 0;
};

MemberText memberText(const ListSource& source, const Competition& competition, std::int32_t bib,
                      TeamTableKind kind) {
    MemberText text;
    if (const Participant* p = source.participant(bib)) {
        text.name = nameText(p->lastName, p->firstName);
        text.value = memberValueText(source, competition, *p, kind);
        text.yearOfBirth = p->yearOfBirth;
        text.timeCount = p->timeCount;
    }
    return text;
}

// ---- The results view ----------------------------------------------------------------

constexpr const char* kWindowHeadingOneLap = "Platz/AK-P %-8s S-Nr  %-32s   JG  %-36s    Zeit\r\n";
constexpr const char* kWindowHeadingTenths =
    "Platz/AK-P %-8s S-Nr  %-32s   JG  %-36s    Rdn   Zeit    | - Zwischenzeiten\r\n";
constexpr const char* kWindowHeadingLaps =
    "Platz/AK-P %-8s S-Nr  %-32s   JG  %-36s    Rdn   Zeit  | - Zwischenzeiten\r\n";

// The lap line, without its lap count for a competition of one lap.
const char* lastColumn(const ResultEntry& row, bool oneLap) {
    if (!oneLap) return row.lapLine;
    // For one lap the first four characters are dropped. strnlen stays within the field even
    // without a terminator, and a shorter line prints nothing.
    return strnlen(row.lapLine, sizeof row.lapLine) >= 4 ? row.lapLine + 4 : "";
}

void appendWindowList(std::string& out, const ListSource& source, const Competition& competition, int c,
                      const RankingList& list, bool combined) {
    const bool oneLap = competition.laps == 1;
    appendFormat(out, "\r\n\r\n\r\n    %.64s - %.64s\r\n\r\n", list.title, competition.name);
    // One-lap competitions have no lap column; the tenths heading leaves two more blanks for the
    // longer times.
    const char* heading = oneLap ? kWindowHeadingOneLap : competition.tenths ? kWindowHeadingTenths : kWindowHeadingLaps;
    appendFormat(out, heading, "Alterskl.", "Name", "Verein");
    for (int slot = 0; slot < list.count; ++slot) {
        const ResultEntry* row = source.entry(list, slot);
        // A ranking list may hold rows of other competitions; only rows of competition c with a
        // place above 0 are listed.
        if (row == nullptr || row->competitionOfList != c) continue;
        // Combined lists show the overall place, split lists the gender place.
        const int place = combined ? row->overallPlace : row->genderPlace;
        if (place <= 0) continue;
        const std::string name = nameText(row->lastName, row->firstName);
        const char* last = lastColumn(*row, oneLap);
        const int category = source.category(*row);
        // Ranked rows show place and age-class place; rows of other categories show their status
        // text instead.
        if (category == kCategoryRanked) {
            appendFormat(out, " %3d./%3d. %-8.8s  %4d  %-32.32s  %4.4d %-36.36s  %.1024s\r\n", place,
                         row->ageClassPlace, row->ageClassShort, row->bib, name.c_str(), row->yearOfBirth, row->club,
                         last);
        } else {
            const char* format = combined && oneLap ? "   %s    %-8.8s   %4d  %-32.32s  %4.4d %-36.36s  %.1024s\r\n"
                                                    : "   %s    %-8.8s  %4d  %-32.32s  %4.4d %-36.36s  %.1024s\r\n";
            appendFormat(out, format, statusText(category), row->ageClassShort, row->bib, name.c_str(),
                         row->yearOfBirth, row->club, last);
        }
    }
}

void appendWindowTeams(std::string& out, const ListSource& source, const Competition& competition,
                       const RankingSet& set, TeamTableKind kind) {
    const TeamTable& table = teamTable(set, kind);
    // The team count is clamped to 0..kMaxTeamResults before table.teams is indexed.
    const int count = std::clamp(teamCount(set, kind), 0, kMaxTeamResults);
    for (int t = 0; t < count; ++t) {
        const TeamResult& team = table.teams[t];
        const std::string name = teamName(source.event, team);
        const std::string score = teamScoreText(competition, team);
        // Three header forms: points, lap race with the sum of laps, or total time only.
        if (rankedByPlaces(competition))
            appendFormat(out, "\r\n%d. %-36.36s            %s\r\n", team.place, name.c_str(), score.c_str());
        else if (competition.type == kTypeLapRace)
            appendFormat(out, "\r\n%d. %-36.36s Gesamtrunden %d Gesamtzeit %s\r\n", team.place, name.c_str(),
                         team.lapsSum, score.c_str());
        else
            appendFormat(out, "\r\n%d. %-36.36s Gesamtzeit %s\r\n", team.place, name.c_str(), score.c_str());
        for (int m = 0; m < printedMembers(competition, team); ++m) {
            const MemberText member = memberText(source, competition, team.members[m], kind);
            appendFormat(out, "    %4d %-32.32s %10s\r\n", team.members[m], member.name.c_str(), member.value.c_str());
        }
    }
}

// ---- The printed list ------------------------------------------------------------------

const char* columnHeader(int kind) {
    // A kind's title is padded with blanks to sit over the cell appendCell writes, e.g. 'S-Nr '
    // over '%4d ' (both 5 characters) and 'Platz ' over a four-wide place plus '. ' (both 6).
    // Kinds not handled get an empty title and an empty cell.
    switch (kind) {
        case 1:
        case 2: return "Name                         ";
        case 3: return "Nachname             ";
        case 4: return "Vorname            ";
        case 5: return "Verein/Ort                     ";
        case 6: return "S-Nr ";
        case 7: return " JG  ";
        case 8: return "Platz ";
        case 9: return "  Zeit   ";
        case 10: return "Rdn. ";
        case 13: return "Schnell ";
        case 14: return "Langsam ";
        case 15: return "Schnitt ";
        case 16: return "Wettbewerb          ";
        case 17: return "AK       ";
        case 18: return "AK-P. ";
        case 19: return " AK-P. + Kl.    ";
        case 20:
        case 21: return "                    ";
        case 23: return "G ";
        case 24: return "  Brutto ";
        case 25: return "   Netto ";
        case 26: return "LV  ";
        case 27: return "Athl-Nr. ";
        default: return "";
    }
}

// A place, or the status text of a row that is not ranked.
std::string placeText(int place, int category) {
    return category == kCategoryRanked ? formatText("%4d", place) : statusText(category);
}

// Gross or net time of a row that has a time: the time text itself where the competition
// measures that way, else derived from the final time and the net start offset.
std::string grossOrNet(const ResultEntry& row, const Competition& competition, bool gross) {
    // Example: a net-timed competition asked for the gross time, with final time 3,600,000 ms and
    // offset 120,000 ms, prints 3,720,000 ms; asked for net it prints the row's own time text. A
    // derived net time never goes below 0.
    if ((competition.netTiming != 0) != gross) return std::string(fieldText(row.timeText));
    if (gross) return timeText(row.finalTime + row.netStartOffset, competition);
    return timeText(row.finalTime > row.netStartOffset ? row.finalTime - row.netStartOffset : 0, competition);
}

// Time columns keep their width of 8 but are not cut: a time with hours and tenths has 9 characters.
void appendCell(std::string& out, int kind, const ResultEntry& row, const Competition& competition, int category) {
    // Only ranked and out-of-competition rows show times; DNS, DNF and DSQ rows get blank time
    // cells of the same width.
    const bool timed = category == kCategoryRanked || category == kCategoryOutOfCompetition;
    switch (kind) {
        case 1: appendFormat(out, "%-28.28s ", nameText(row.lastName, row.firstName).c_str()); break;
        case 2: appendFormat(out, "%-28.28s ", formatText("%.32s %.32s", row.firstName, row.lastName).c_str()); break;
        case 3: appendFormat(out, "%-20.20s ", row.lastName); break;
        case 4: appendFormat(out, "%-18.18s ", row.firstName); break;
        case 5: appendFormat(out, "%-30.30s ", row.club); break;
        case 6: appendFormat(out, "%4d ", row.bib); break;
        case 7: appendFormat(out, "%4.4d ", row.yearOfBirth); break;
        case 8: appendFormat(out, "%s. ", placeText(row.overallPlace, category).c_str()); break;
        case 9: appendFormat(out, "%8.64s ", timed ? row.timeText : ""); break;
        case 10: appendFormat(out, "%3d  ", row.laps); break;
        case 13:
        case 14: appendFormat(out, "%8.8s ", ""); break;
        case 15: appendFormat(out, "%8.8s", ""); break;
        case 16: appendFormat(out, "%-20.20s ", row.competitionName); break;
        case 17: appendFormat(out, "%-8.8s ", row.ageClassShort); break;
        case 18: appendFormat(out, "%s. ", placeText(row.ageClassPlace, category).c_str()); break;
        case 19:
            appendFormat(out, "%s.  %-8.8s ", placeText(row.ageClassPlace, category).c_str(), row.ageClassShort);
            break;
        case 20: appendFormat(out, "%-20.20s ", row.text1); break;
        case 21: appendFormat(out, "%-20.20s ", row.text2); break;
        // Gender 1 prints 'm', any other value 'w'.
        case 23: appendFormat(out, "%c ", row.gender == 1 ? 'm' : 'w'); break;
        case 24:
        case 25:
            appendFormat(out, "%8s ", timed ? grossOrNet(row, competition, kind == 24).c_str() : "");
            break;
        case 26: appendFormat(out, "%-3.3s ", row.federation); break;
        case 27:
            // Athlete number 0 leaves the cell blank.
            appendFormat(out, "%-8.8s ", row.athleteNumber != 0 ? std::to_string(row.athleteNumber).c_str() : "");
            break;
        default: break;  // lap times, splits and the certificate column print empty
    }
}

// Columns of a layout block, up to the first empty one.
int columnCount(const std::int32_t (&columns)[kLayoutColumns]) {
    int n = 0;
    while (n < kLayoutColumns && columns[n] != 0) ++n;
    return n;
}

class PrintBuilder {
public:
    PrintBuilder(const ListSource& source, bool withTeams, bool lapRaceFilter)
        : source_(source), withTeams_(withTeams), lapRaceFilter_(lapRaceFilter) {
        job_.documentName = "Ergebnisse";
        // widestLine only grows from here, and only column header lines raise it; row lines are
        // not measured.
        job_.widestLine = kMinWidestLine;
    }

    void competition(int c) {
        const Competition& competition = source_.event.competitions[c];
        const RankingSet& set = source_.results.rankings[c];
        const ResultListLayout& layout = source_.layoutOf(competition);
        c_ = c;
        // The overall-lists-off flag also suppresses both kinds of team lists, which print only
        // with overall lists on and teams requested.
        const bool overallOn = (layout.outputFlags & kLayoutOverallListsOff) == 0;
        if (overallOn) {
            // A combined layout prints one overall list; otherwise women and men are printed
            // separately with the same columns.
            if (layout.combined != 0) {
                individualList(competition, set.overall, layout.overallColumns);
            } else {
                individualList(competition, set.women, layout.overallColumns);
                individualList(competition, set.men, layout.overallColumns);
            }
        }
        if (overallOn && withTeams_) {
            teamList(competition, set, kTeamTableWomen, kTextTeams, " (weiblich) - ");
            // The men's team table is titled male for teamMode 1 and mixed otherwise.
            teamList(competition, set, kTeamTableMen, kTextTeams,
                     competition.teamMode == 1 ? " (männlich) - "_cp.c_str() : " (mixed) - ");
        }
        if ((layout.outputFlags & kLayoutAgeClassListsOn) != 0) ageClassLists(competition, set, layout);
        if (overallOn && withTeams_) {
            teamList(competition, set, kTeamTableAgeClassWomen, kTextAgeClassTeams, " (weibich) - ");
            teamList(competition, set, kTeamTableAgeClassMen, kTextAgeClassTeams, " (männlich) - "_cp.c_str());
        }
    }

    // Moves the job out, so call it once, after the last competition.
    PrintJob take() { return std::move(job_); }

private:
    // Before the first line of a competition: the change of competition, which starts a
    // new page headed with its name. The first competition heads the job.
    void beginCompetition(const Competition& competition) {
        // started_ is the last competition that wrote a line, -1 before any. Every list writes its
        // first line through title(), so a competition whose lists are all empty adds no
        // competition line.
        if (started_ == c_) return;
        const std::string_view name = fieldText(competition.name);
        // The first competition printed is not announced by a line; it heads the job, because the
        // print engine starts its header with firstCompetition.
        if (started_ < 0)
            job_.firstCompetition = std::string(name);
        else
            addPrintLine(job_, kLineCompetition, name);
        started_ = c_;
    }

    void line(LineType type) { addPrintLine(job_, type, line_); }

    // The title reads text, then separator, then the competition name, e.g. list title, ' - ',
    // name.
    void title(LineType type, const Competition& competition, std::string_view text, std::string_view separator) {
        beginCompetition(competition);
        line_.assign(text);
        line_.append(separator);
        line_.append(fieldText(competition.name));
        line(type);
    }

    void columnHeaderLine(const std::int32_t (&columns)[kLayoutColumns]) {
        line_.clear();
        const int count = columnCount(columns);
        for (int k = 0; k < count; ++k) line_.append(columnHeader(columns[k]));
        job_.widestLine = std::max(job_.widestLine, static_cast<int>(line_.size()));
        line(kLineColumnHeader);
    }

    void rowLine(const Competition& competition, const ResultEntry& row, const std::int32_t (&columns)[kLayoutColumns],
                 bool& light) {
        line_.clear();
        const int category = source_.category(row);
        const int count = columnCount(columns);
        for (int k = 0; k < count; ++k) appendCell(line_, columns[k], row, competition, category);
        // Rows alternate light and dark; each list starts with light.
        line(light ? kLineRowLight : kLineRowDark);
        light = !light;
    }

    void individualList(const Competition& competition, const RankingList& list,
                        const std::int32_t (&columns)[kLayoutColumns]) {
        // An empty list prints nothing, not even its title.
        if (list.count <= 0) return;
        title(kLineTitle, competition, fieldText(list.title), " - ");
        addPrintLine(job_, kLineSpacer, "");
        columnHeaderLine(columns);
        bool light = true;
        for (int slot = 0; slot < list.count; ++slot) {
            const ResultEntry* row = source_.entry(list, slot);
            // Slots without a row and rows without a gender place are left out.
            if (row != nullptr && row->genderPlace > 0) rowLine(competition, *row, columns, light);
        }
        // Two spacers close each individual list.
        addPrintLine(job_, kLineSpacer, "");
        addPrintLine(job_, kLineSpacer, "");
    }

    // The age-class lists in the order of the competition's age-class set. The first row
    // of a set with several rows stands for no age class; names beginning with '$' are
    // not printed, and a list shared by two rows of one name is printed once.
    void ageClassLists(const Competition& competition, const RankingSet& set, const ResultListLayout& layout) {
        const int lists = std::clamp(set.ageClassListCount, 0, kMaxAgeClassLists);
        // When there are no age-class lists, or the set number is beyond the slots, nothing is
        // printed.
        if (lists == 0 || competition.ageClassSet >= kAgeClassSetSlots) return;
        const AgeClassSet& ageClasses = source_.event.ageClassSets[competition.ageClassSet];
        if (ageClasses.rows == nullptr) return;
        // The set's rows are counted up to the first empty long name.
        int entries = 0;
        while (entries < ageClasses.rowCount && ageClasses.rows[entries].longName[0] != '\0') ++entries;
        bool printed[kAgeClassListSlots] = {};
        bool titled = false;
        // With three named rows the search starts at index 1 and looks for two age classes; a set
        // with a single row looks at that row.
        for (int r = entries > 1 ? 1 : 0; r < entries; ++r) {
            const std::string_view name = fieldText(ageClasses.rows[r].longName);
            if (name.empty() || name.front() == '$') continue;
            int k = 0;
            while (k < lists && fieldText(set.ageClass[k].title) != name) ++k;
            // A name without a matching list, or whose list was already printed under an earlier
            // row of the same name, is skipped; printed[] is indexed by list, not by row.
            if (k == lists || printed[k]) continue;
            printed[k] = true;
            // The age-class heading is written once, before the first list that is actually
            // printed, so a competition without a matching list gets no heading.
            if (!titled) {
                title(kLineTitle, competition, fieldText(source_.options.listTexts[kTextAgeClasses]), " - ");
                addPrintLine(job_, kLineSpacer, "");
                titled = true;
            }
            const RankingList& list = set.ageClass[k];
            addPrintLine(job_, kLineSubTitle, fieldText(list.title));
            columnHeaderLine(layout.ageClassColumns);
            bool light = true;
            // Age-class lists print every row present, with no place filter.
            for (int slot = 0; slot < list.count; ++slot)
                if (const ResultEntry* row = source_.entry(list, slot))
                    rowLine(competition, *row, layout.ageClassColumns, light);
            addPrintLine(job_, kLineSpacer, "");
        }
    }

    // Whether a team is left out: lap-race teams short of the full laps under the
    // filter, and teams of a hidden ('$') team age class.
    bool skipsTeam(const Competition& competition, const TeamResult& team, TeamTableKind kind) const {
        // Example: 10 laps and team size 3 need a lap sum of 30; a team with 29 is left out when
        // the filter is on and the lap mode is 0.
        if (lapRaceFilter_ && competition.type == kTypeLapRace && competition.lapMode == 0 &&
            team.lapsSum < static_cast<int>(competition.laps) * competition.teamSize)
            return true;
        if (!isAgeClassTeamTable(kind)) return false;
        const AgeClassSet* ageClasses =
            competition.ageClassSet < kAgeClassSetSlots ? &source_.event.ageClassSets[competition.ageClassSet] : nullptr;
        // A team age class outside the set's rows is never treated as hidden.
        return ageClasses != nullptr && ageClasses->rows != nullptr && team.teamAgeClass < ageClasses->rowCount &&
               ageClasses->rows[team.teamAgeClass].longName[0] == '$';
    }

    void teamList(const Competition& competition, const RankingSet& set, TeamTableKind kind, ListText text,
                  const char* separator) {
        const TeamTable& table = teamTable(set, kind);
        const int count = std::clamp(teamCount(set, kind), 0, kMaxTeamResults);
        const bool lapRace = competition.type == kTypeLapRace;
        bool titled = false;
        for (int t = 0; t < count; ++t) {
            const TeamResult& team = table.teams[t];
            if (skipsTeam(competition, team, kind)) continue;
            // The title goes out with the first team that is not skipped, so a table whose teams
            // are all skipped prints nothing.
            if (!titled) {
                title(kLineTitle, competition, fieldText(source_.options.listTexts[text]), separator);
                addPrintLine(job_, kLineSpacer, "");
                titled = true;
            }
            const std::string name = teamName(source_.event, team);
            const std::string score = teamScoreText(competition, team);
            line_.clear();
            // Lap races add the team's lap sum as a column; member lines put each member's time
            // count in the same place.
            if (lapRace)
                appendFormat(line_, "%4d.      %-32.32s  %-4.4s  %3d  %8s", team.place, name.c_str(), team.federation,
                             team.lapsSum, score.c_str());
            else
                appendFormat(line_, "%4d.      %-32.32s  %-4.4s  %8s", team.place, name.c_str(), team.federation,
                             score.c_str());
            line(kLineTeam);
            for (int m = 0; m < printedMembers(competition, team); ++m) {
                const MemberText member = memberText(source_, competition, team.members[m], kind);
                line_.clear();
                if (lapRace)
                    appendFormat(line_, "      %4d %-32.32s  %4d  %3d  %8s", team.members[m], member.name.c_str(),
                                 member.yearOfBirth, member.timeCount, member.value.c_str());
                else
                    appendFormat(line_, "      %4d %-32.32s  %4d  %8s", team.members[m], member.name.c_str(),
                                 member.yearOfBirth, member.value.c_str());
                line(kLineRowLight);
            }
            addPrintLine(job_, kLineSpacer, "");
        }
        // One more spacer closes the whole table after the spacer of each team.
        if (titled) addPrintLine(job_, kLineSpacer, "");
    }

    const ListSource& source_;
    bool withTeams_;
    bool lapRaceFilter_;
    PrintJob job_;
    std::string line_;
    int c_ = -1;
    int started_ = -1;
};

}  // namespace

std::string resultListText(const Event& event, const ProgramOptions& options, const Results& results) {
    const ListSource source(event, options, results);
    std::string out;
    for (int c = 0; c < kCompetitionSlots; ++c) {
        const Competition& competition = event.competitions[c];
        const RankingSet& set = results.rankings[c];
        // A competition appears only with a women's or men's list that has rows; a combined layout
        // then prints the overall list.
        if (!source.listed(c, -1) || (set.women.count <= 0 && set.men.count <= 0)) continue;
        const ResultListLayout& layout = source.layoutOf(competition);
        if (layout.combined != 0) {
            if (set.overall.count > 0) appendWindowList(out, source, competition, c, set.overall, true);
        } else {
            if (set.women.count > 0) appendWindowList(out, source, competition, c, set.women, false);
            if (set.men.count > 0) appendWindowList(out, source, competition, c, set.men, false);
        }
        // The window shows only the women's and men's team tables; age-class team tables appear
        // only in the printed list.
        appendWindowTeams(out, source, competition, set, kTeamTableWomen);
        appendWindowTeams(out, source, competition, set, kTeamTableMen);
    }
    return out;
}

PrintJob resultPrintJob(const Event& event, const ProgramOptions& options, const Results& results, int competition,
                        bool withTeams, bool lapRaceFilter) {
    const ListSource source(event, options, results);
    PrintBuilder builder(source, withTeams, lapRaceFilter);
    // Competitions are visited in slot order, so the printed list follows the slot numbers;
    // competition -1 prints every slot in use.
    for (int c = 0; c < kCompetitionSlots; ++c)
        if (source.listed(c, competition)) builder.competition(c);
    return builder.take();
}

}  // namespace zielora
