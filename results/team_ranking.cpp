#include "results/team_ranking.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <string_view>

#include "core/cp1252.h"
#include "core/text.h"
#include "results/results.h"

namespace zielora {

namespace {

// A competition's team settings, valid only while the competition is in use with a team
// mode of 1..4 and a team size the member list can hold.
struct TeamRules {
    const Event* event;
    int competition;
    int mode;       // 1 m/w getrennt, 2 gemischt, 3 at least one woman, 4 at least two women
    int size;       // members per team
    bool byPlaces;  // scores are sums of places
    bool tenths;    // member times round up to tenths instead of whole seconds
    bool net;       // member times lose their net start offset
};

bool teamRulesOf(const Event& event, const ProgramOptions& options, int competition, TeamRules& rules) {
    if (competition < 0 || competition > kMaxCompetition) return false;
    const Competition& c = event.competitions[competition];
    if (c.inUse == 0 || c.teamMode < 1 || c.teamMode > 4) return false;
    if (c.teamSize < 1 || c.teamSize > kMaxTeamMembers) return false;
    rules.event = &event;
    rules.competition = competition;
    rules.mode = c.teamMode;
    rules.size = c.teamSize;
    rules.byPlaces = c.teamOption != 0;
    rules.tenths = c.tenths != 0;
    rules.net = options.teamAlwaysNet != 0 && c.netTiming != 1;
    return true;
}

// What a member brings to a team, read from its participant record.
struct Member {
    std::int32_t laps;
    TimeMs time;  // largest accepted time
    std::int32_t timeValue;
    std::int16_t genderPlace;
    std::int16_t teamAgeClassPlace;
    std::uint16_t teamAgeClass;
    std::uint16_t gender;
};

bool findMember(const TeamRules& rules, int bib, Member& member) {
    const int slot = participantByBib(*rules.event, bib);
    if (slot < 0) return false;
    const Participant& p = rules.event->participants[slot];
    member.laps = std::max(p.timeCount, 0);
    member.time = member.laps > 0 ? p.times[0] : 0;
    member.timeValue = teamTimeValue(member.time, p.netStartOffset, rules.net, rules.tenths);
    member.genderPlace = p.genderPlace;
    member.teamAgeClassPlace = p.teamAgeClassPlace;
    member.teamAgeClass = p.teamAgeClass;
    member.gender = p.gender;
    return true;
}

// Members are always found: teams hold only bibs of participants. A missing one would
// rank behind everybody.
Member memberOf(const TeamRules& rules, int bib) {
    Member member{};
    if (!findMember(rules, bib, member)) member.laps = -1;
    return member;
}

// The better member has more laps, or as many and the smaller time.
bool better(const Member& a, const Member& b) {
    return a.laps > b.laps || (a.laps == b.laps && a.time < b.time);
}

// What a member adds to the score of a team in one of the two kinds of tables.
std::int32_t memberValue(const TeamRules& rules, const Member& member, bool ageClassTable) {
    if (!rules.byPlaces) return member.timeValue;
    return ageClassTable ? member.teamAgeClassPlace : member.genderPlace;
}

std::int32_t saturated(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// Adds (sign 1) or removes (sign -1) a member's value and laps from a team's sums.
void account(TeamResult& team, std::int32_t value, std::int32_t laps, int sign) {
    team.score = saturated(static_cast<std::int64_t>(team.score) + sign * static_cast<std::int64_t>(value));
    team.lapsSum = saturated(static_cast<std::int64_t>(team.lapsSum) + sign * static_cast<std::int64_t>(laps));
}

// Score and laps of a team made of its first `size` members.
void sumMembers(const TeamRules& rules, TeamResult& team, bool ageClassTable) {
    team.score = 0;
    team.lapsSum = 0;
    const int n = std::min<int>(rules.size, team.memberCount);
    for (int k = 0; k < n; ++k) {
        const Member member = memberOf(rules, team.members[k]);
        account(team, memberValue(rules, member, ageClassTable), member.laps, 1);
    }
}

std::int16_t lastCountedGenderPlace(const TeamRules& rules, const TeamResult& team) {
    if (team.counted == 0 || team.counted > kMaxTeamMembers) return 0;
    return memberOf(rules, team.members[team.counted - 1]).genderPlace;
}

// A team beats another with more laps, or as many laps and a smaller score; ranked by
// places, a tie goes to the team whose last counted member has the better gender place.
bool beats(const TeamRules& rules, const TeamResult& a, const TeamResult& b) {
    if (a.lapsSum != b.lapsSum) return a.lapsSum > b.lapsSum;
    if (a.score != b.score) return a.score < b.score;
    return rules.byPlaces && lastCountedGenderPlace(rules, a) < lastCountedGenderPlace(rules, b);
}

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t k = 0; k < a.size(); ++k)
        if (lowerCaseCp1252(static_cast<unsigned char>(a[k])) != lowerCaseCp1252(static_cast<unsigned char>(b[k])))
            return false;
    return true;
}

constexpr std::size_t kNameSlots = std::size(TeamNameIndex{}.slots);

std::size_t nameHash(std::string_view name) {
    std::uint32_t hash = 2166136261U;
    for (const char c : name) hash = (hash ^ lowerCaseCp1252(static_cast<unsigned char>(c))) * 16777619U;
    return hash % kNameSlots;
}

// The slot holding `name`, or the free slot where it belongs.
std::size_t nameSlot(const Event& event, const TeamNameIndex& index, std::string_view name) {
    std::size_t slot = nameHash(name);
    while (index.slots[slot] != 0 && !sameName(fieldText(event.teams[index.slots[slot] - 1].name), name))
        slot = (slot + 1) % kNameSlots;
    return slot;
}

int usedTeams(const TeamTable& table) { return std::clamp(table.count, 0, kMaxTeamResults); }

// The team of `table` with this team-list index, opened when the club has none yet;
// nullptr when the table is full.
TeamResult* teamFor(TeamTable& table, int teamIndex, const char (&federation)[4]) {
    const int count = usedTeams(table);
    for (int k = 0; k < count; ++k)
        if (table.teams[k].teamIndex == teamIndex) return &table.teams[k];
    if (count >= kMaxTeamResults) return nullptr;
    TeamResult& team = table.teams[count];
    team = TeamResult{};
    team.teamIndex = static_cast<std::uint16_t>(teamIndex);
    setField(team.federation, fieldText(federation));
    table.count = count + 1;
    return &team;
}

// Inserts the entry among the members, best first, behind members as good as it; false
// when it would come after 100 recorded members.
bool insertMember(const TeamRules& rules, TeamResult& team, const Member& entry, int bib) {
    int pos = std::min<int>(team.memberCount, kMaxTeamMembers);
    while (pos > 0 && better(entry, memberOf(rules, team.members[pos - 1]))) --pos;
    if (pos >= kMaxTeamMembers) return false;
    const int last = std::min<int>(team.memberCount, kMaxTeamMembers - 1);
    std::memmove(&team.members[pos + 1], &team.members[pos], sizeof team.members[0] * static_cast<std::size_t>(last - pos));
    team.members[pos] = bib;
    if (team.memberCount < kMaxTeamMembers) ++team.memberCount;
    return true;
}

// Team age-class teams of one source table: for every class of `genderCode`, in the
// order of the competition's set, every club's members of that class form teams of S.
// Each complete team is sorted in behind the teams that beat it.
void formAgeClassTeams(const TeamRules& rules, const TeamTable& source, TeamTable& target, int genderCode) {
    const Competition& competition = rules.event->competitions[rules.competition];
    if (competition.ageClassSet >= kAgeClassSetSlots) return;
    const AgeClassSet& set = rules.event->ageClassSets[competition.ageClassSet];
    if (set.rows == nullptr) return;
    const int sources = usedTeams(source);
    for (int a = 1; a < set.rowCount && set.rows[a].longName[0] != '\0'; ++a) {
        if (set.rows[a].genderCode != genderCode) continue;
        for (int k = 0; k < sources; ++k) {
            const TeamResult& club = source.teams[k];
            if (club.memberCount < rules.size) continue;
            TeamResult team{};
            const int members = std::min<int>(club.memberCount, kMaxTeamMembers);
            for (int m = 0; m < members; ++m) {
                const Member member = memberOf(rules, club.members[m]);
                if (member.teamAgeClass != a) continue;
                account(team, memberValue(rules, member, true), member.laps, 1);
                team.members[team.memberCount++] = club.members[m];
                ++team.counted;
                if (team.memberCount < rules.size) continue;
                if (usedTeams(target) >= kMaxTeamResults) return;
                team.teamAgeClass = static_cast<std::uint16_t>(a);
                team.teamIndex = club.teamIndex;
                std::memcpy(team.federation, club.federation, sizeof team.federation);
                // Behind every team of a lower class and every team of its class that beats it.
                int pos = usedTeams(target);
                while (pos > 0) {
                    const TeamResult& earlier = target.teams[pos - 1];
                    const bool passes = earlier.teamAgeClass > team.teamAgeClass ||
                                        (earlier.teamAgeClass == team.teamAgeClass && !beats(rules, earlier, team));
                    if (!passes) break;
                    target.teams[pos] = earlier;
                    --pos;
                }
                target.teams[pos] = team;
                ++target.count;
                team = TeamResult{};
            }
        }
    }
}

// Places within each team age class; the classes stand in one block each.
void placeWithinClasses(TeamTable& table) {
    const int count = usedTeams(table);
    for (int k = 0; k < count; ++k) {
        const bool sameClass = k > 0 && table.teams[k - 1].teamAgeClass == table.teams[k].teamAgeClass;
        table.teams[k].place = static_cast<std::int16_t>(sameClass ? table.teams[k - 1].place + 1 : 1);
    }
}

// A club with several teams in the table numbers them 1, 2, 3 ... in table order.
void numberClubTeams(TeamTable& table) {
    const int count = usedTeams(table);
    for (int k = 0; k < count; ++k) {
        TeamResult& first = table.teams[k];
        if (first.teamNumber != 0) continue;
        std::int16_t number = 1;
        for (int j = k + 1; j < count; ++j)
            if (table.teams[j].teamIndex == first.teamIndex) table.teams[j].teamNumber = ++number;
        if (number > 1) first.teamNumber = 1;
    }
}

// Ends a team's member list after `count` members.
void truncateMembers(TeamResult& team, int count) {
    std::fill(team.members + count, team.members + team.memberCount, 0);
    team.memberCount = static_cast<std::uint16_t>(count);
}

// Every chunk of S members (one chunk per team the club can field) gets at least
// `required` women: after S - required other members, the next women further down move
// up into the chunk. A chunk that cannot get them ends the member list; when that is the
// first chunk, the club has no valid team.
void applyWomenRule(const TeamRules& rules, TeamTable& table, int required) {
    const int S = rules.size;
    const int count = usedTeams(table);
    for (int k = 0; k < count; ++k) {
        TeamResult& team = table.teams[k];
        const int members = std::min<int>(team.memberCount, kMaxTeamMembers);
        for (int start = 0; start + S <= members; start += S) {
            int taken = 0;
            int others = 0;
            int pos = start;
            while (taken < S && others < S - required) {
                if (memberOf(rules, team.members[pos]).gender != 2) ++others;
                ++taken;
                ++pos;
            }
            for (int search = pos; taken < S; ++search, ++pos, ++taken) {
                while (search < members && memberOf(rules, team.members[search]).gender != 2) ++search;
                if (search >= members) break;
                std::rotate(team.members + pos, team.members + search, team.members + search + 1);
            }
            if (taken < S) {
                truncateMembers(team, start + taken);
                if (start == 0) team.counted = static_cast<std::uint16_t>(taken);
                break;
            }
            if (start == 0) sumMembers(rules, team, false);
        }
    }
}

// A club with at least 2 S members fields one team per S of them: the first team keeps
// the club's entry (number 1), the further ones are appended with members k S .. k S + S - 1.
void splitClubs(const TeamRules& rules, TeamTable& table) {
    const int S = rules.size;
    const int count = usedTeams(table);
    for (int k = 0; k < count; ++k) {
        const TeamResult& first = table.teams[k];
        const int members = std::min<int>(first.memberCount, kMaxTeamMembers);
        if (members < 2 * S) continue;
        table.teams[k].teamNumber = 1;
        for (int j = 1; S <= members - j * S && table.count < kMaxTeamResults; ++j) {
            TeamResult& team = table.teams[table.count++];
            team = TeamResult{};
            team.teamIndex = first.teamIndex;
            std::memcpy(team.federation, first.federation, sizeof team.federation);
            team.teamNumber = static_cast<std::int16_t>(j + 1);
            std::copy(first.members + j * S, first.members + j * S + S, team.members);
            team.memberCount = static_cast<std::uint16_t>(S);
            team.counted = static_cast<std::uint16_t>(S);
            sumMembers(rules, team, false);
        }
    }
}

// Keeps the teams with S counted members, each inserted in front of the first team it
// beats; equal teams keep their order and places are never shared.
void rankTeams(const TeamRules& rules, TeamTable& table) {
    const int count = usedTeams(table);
    int kept = 0;
    for (int k = 0; k < count; ++k) {
        if (table.teams[k].counted < rules.size) continue;
        const TeamResult team = table.teams[k];
        int pos = kept;
        for (; pos > 0 && beats(rules, team, table.teams[pos - 1]); --pos) table.teams[pos] = table.teams[pos - 1];
        table.teams[pos] = team;
        ++kept;
    }
    std::fill(table.teams + kept, table.teams + count, TeamResult{});
    table.count = kept;
    for (int k = 0; k < kept; ++k) table.teams[k].place = static_cast<std::int16_t>(k + 1);
}

}  // namespace

const TeamTable& teamTable(const RankingSet& set, TeamTableKind kind) {
    return set.teams[std::clamp<int>(kind, 0, kTeamTableKinds - 1)];
}

int teamCount(const RankingSet& set, TeamTableKind kind) { return usedTeams(teamTable(set, kind)); }

void clearTeamTables(RankingSet& set) {
    for (TeamTable& table : set.teams) {
        std::fill(table.teams, table.teams + usedTeams(table), TeamResult{});
        table.count = 0;
    }
}

void buildTeamNameIndex(const Event& event, TeamNameIndex& index) {
    std::fill(std::begin(index.slots), std::end(index.slots), 0);
    const int count = std::clamp(event.teamCount, 0, kMaxTeams);
    for (int k = 0; k < count; ++k) {
        const std::string_view name = fieldText(event.teams[k].name);
        if (name.empty()) continue;
        std::int16_t& slot = index.slots[nameSlot(event, index, name)];
        if (slot == 0) slot = static_cast<std::int16_t>(k + 1);
    }
}

int findTeamName(const Event& event, const TeamNameIndex& index, std::string_view club) {
    if (club.empty()) return -1;
    return index.slots[nameSlot(event, index, club)] - 1;
}

std::int32_t teamTimeValue(TimeMs time, TimeMs netStartOffset, bool net, bool tenths) {
    const std::uint64_t t = net ? (time > netStartOffset ? time - netStartOffset : 0) : time;
    const std::uint64_t unit = tenths ? 100 : 1000;
    return saturated(static_cast<std::int64_t>((t + unit - 1) / unit * unit));
}

void collectTeamMember(const Event& event, const ProgramOptions& options, const TeamNameIndex& names,
                       RankingSet& set, ResultEntry& row) {
    if (statusCategory(row.status, options) != kCategoryRanked) return;
    TeamRules rules{};
    if (!teamRulesOf(event, options, row.competition, rules)) return;
    Member entry{};
    if (!findMember(rules, row.bib, entry)) return;
    const int teamIndex = findTeamName(event, names, fieldText(row.club));
    if (teamIndex < 0) return;
    TeamTable& table = set.teams[rules.mode == 1 && entry.gender != 1 ? kTeamTableWomen : kTeamTableMen];
    TeamResult* team = teamFor(table, teamIndex, row.federation);
    if (team == nullptr) return;

    // The last counted member makes room for a better one; it stays right behind the
    // counted members.
    const int S = rules.size;
    if (team->counted >= S && team->memberCount >= S) {
        const Member last = memberOf(rules, team->members[S - 1]);
        if (better(entry, last)) {
            account(*team, memberValue(rules, last, false), last.laps, -1);
            --team->counted;
        }
    }
    if (!insertMember(rules, *team, entry, row.bib)) return;
    row.teamIndex = static_cast<std::int16_t>(teamIndex);
    if (team->counted < S) {
        account(*team, memberValue(rules, entry, false), entry.laps, 1);
        ++team->counted;
    }
}

void completeTeamRankings(const Event& event, const ProgramOptions& options, RankingSet& set, int competition) {
    TeamRules rules{};
    if (!teamRulesOf(event, options, competition, rules)) return;
    TeamTable& women = set.teams[kTeamTableWomen];
    TeamTable& men = set.teams[kTeamTableMen];
    if (rules.mode == 1) {
        TeamTable& womenByClass = set.teams[kTeamTableAgeClassWomen];
        TeamTable& menByClass = set.teams[kTeamTableAgeClassMen];
        formAgeClassTeams(rules, women, womenByClass, 4);
        formAgeClassTeams(rules, men, menByClass, 3);
        for (TeamTable* table : {&womenByClass, &menByClass}) {
            placeWithinClasses(*table);
            numberClubTeams(*table);
        }
    }
    if (rules.mode == 3 || rules.mode == 4) applyWomenRule(rules, men, rules.mode == 3 ? 1 : 2);
    for (TeamTable* table : {&women, &men}) {
        splitClubs(rules, *table);
        rankTeams(rules, *table);
    }
}

}  // namespace zielora
