#pragma once
// Team rankings: clubs of the team list form teams of their competition's ranked
// participants. Collected while the ranking lists are built, then split, checked
// against the team mode, scored and sorted into four tables per competition.
//
// Each table holds at most 1,024 teams; everything behind a table's count is zero, so
// a run touches only the teams it used.

#include <cstdint>
#include <string_view>

#include "core/event.h"
#include "core/options.h"

namespace zielora {

inline constexpr int kMaxTeamResults = 1024;  // teams per table
inline constexpr int kMaxTeamMembers = 100;   // members recorded per team

struct TeamResult {
    std::int32_t score;          // sum of the counted members' values: rounded times in ms, or places
    std::int32_t lapsSum;        // sum of the counted members' time counts ("Gesamtrunden")
    std::uint16_t teamIndex;     // index of the team's name in the event's team list
    std::uint16_t teamAgeClass;  // team age-class row of the competition's set (tables 3 and 4 only)
    std::int16_t place;          // place in its table; in tables 3 and 4 within the team age class
    std::int16_t teamNumber;     // 0 = the club's only team in the table; else 1, 2, 3 ...
    std::uint16_t counted;       // members that count for the score, at most the team size
    std::uint16_t memberCount;   // members recorded, at most 100
    char federation[4];          // Landesverband of the member that opened the team
    std::int32_t members[kMaxTeamMembers];  // bibs, best first
};

struct TeamTable {
    TeamResult teams[kMaxTeamResults];
    std::int32_t count;
};

// The four team tables of a competition, in the order the result lists print them.
enum TeamTableKind : int {
    kTeamTableWomen = 0,          // "m/w getrennt": teams of women (and of any gender but male)
    kTeamTableMen = 1,            // "m/w getrennt": men's teams; the other team modes: all teams
    kTeamTableAgeClassWomen = 2,  // "m/w getrennt": teams per female team age class
    kTeamTableAgeClassMen = 3,    // "m/w getrennt": teams per male team age class
    kTeamTableKinds = 4,
};

struct RankingSet;
struct ResultEntry;

// One of the four team tables of a competition's ranking set.
const TeamTable& teamTable(const RankingSet& set, TeamTableKind kind);

// Teams of table `kind` in use: 0..count-1 of `teams`.
int teamCount(const RankingSet& set, TeamTableKind kind);

// Empties the four team tables of a set (only the teams in use are touched).
void clearTeamTables(RankingSet& set);

// The names of the event's team list, found without regard to case. Built once per run:
// a club is looked up for every row.
struct TeamNameIndex {
    std::int16_t slots[2 * kMaxTeams];  // team-list position + 1; 0 = free
};
void buildTeamNameIndex(const Event& event, TeamNameIndex& index);
// Position of the club in the team list (the first of equal names), -1 when not listed.
int findTeamName(const Event& event, const TeamNameIndex& index, std::string_view club);

// Takes one row of the result table into its club's team. Only ranked rows (status
// category 0) of competitions in use with a team mode take part; a row whose club is
// not on the team list, or whose bib has no participant, stays in no team. Sets the
// row's teamIndex when it joins a team.
void collectTeamMember(const Event& event, const ProgramOptions& options, const TeamNameIndex& names,
                       RankingSet& set, ResultEntry& row);

// After all rows are collected: forms the team age-class teams, applies the women rule,
// splits large clubs and ranks the teams of competition `competition`.
void completeTeamRankings(const Event& event, const ProgramOptions& options, RankingSet& set, int competition);

// The value a member adds to a team score outside ranking by places: its largest
// accepted time (less its net start offset where `net`), rounded up to the next
// tenth (`tenths`) or whole second.
std::int32_t teamTimeValue(TimeMs time, TimeMs netStartOffset, bool net, bool tenths);

}  // namespace zielora
