/*
 * Turns the timing state into a result table and the ranking lists of every competition slot.
 * computeResults replays detections, zeroes the place counters and walks the arrival list once per
 * status category, so rows come out ranked, a.W, DNF, DSQ, DNS. Each row gets its places from
 * running counters and its text from the participant, then buildRankingLists clears only the list
 * slots used before and refills them with row indexes. Lists are filled with -1 only on first use,
 * so the untouched pages of the zeroed aggregate stay untouched.
 */
#include "results/results.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "core/cp1252.h"
#include "core/text.h"
#include "core/timevalue.h"
#include "timing/detections.h"

namespace zielora {

namespace {

// Positions of the lists of a RankingSet in `listPrepared`.
constexpr int kOverallList = 0;
constexpr int kWomenList = 1;
constexpr int kMenList = 2;
constexpr int kFirstAgeClassList = 3;

// Status categories in the order the rows are written: ranked, a.W, DNF, DSQ, DNS.
constexpr int kCategoryOrder[] = {kCategoryRanked, kCategoryOutOfCompetition, kCategoryDnf, kCategoryDsq,
                                  kCategoryDns};

// Position 3 maps to ageClass[0], so position 5 is ageClass[2].
RankingList& listAt(RankingSet& set, int which) {
    switch (which) {
        case kOverallList: return set.overall;
        case kWomenList: return set.women;
        case kMenList: return set.men;
        default: return set.ageClass[which - kFirstAgeClassList];
    }
}

// The list, filled with -1 on its first use. Lists never used keep their pages untouched.
RankingList& preparedList(Results& results, int competition, int which) {
    RankingList& list = listAt(results.rankings[competition], which);
    std::uint8_t& prepared = results.listPrepared[competition][which];
    // Results comes zero-filled, so a zero flag means these slots were never written; the fill
    // gives them the -1 that rankingEntry and placeInAgeClassList treat as empty.
    if (!prepared) {
        std::fill(std::begin(list.slots), std::end(list.slots), -1);
        prepared = 1;
    }
    return list;
}

// Empties the slots the list used; they are -1 again afterwards.
void restoreList(RankingList& list) {
    // Only slots below count are reset, which keeps a big list's unused pages untouched; the clamp
    // keeps the fill inside the slot array.
    const int used = std::clamp(list.count, 0, kRankingSlots);
    std::fill(list.slots, list.slots + used, -1);
    list.count = 0;
}

void appendToList(Results& results, int competition, int which, int row) {
    RankingList& list = preparedList(results, competition, which);
    // Once all 10,000 slots are taken, further rows are dropped without notice.
    if (list.count >= 0 && list.count < kRankingSlots) list.slots[list.count++] = row;
}

// Puts the row at the slot of its place or, if that is taken, at the next empty slot
// after it. A place below 1 starts the search at the first slot.
void placeInAgeClassList(RankingList& list, int place, int row) {
    // Place 3 starts at slot 2; if slots 2 and 3 are taken, the row lands in slot 4 and count
    // becomes at least 5. Skipped slots stay -1.
    int slot = std::max(place, 1) - 1;
    while (slot < kRankingSlots && list.slots[slot] != -1) ++slot;
    // With no free slot after the place, the row goes into no age-class list.
    if (slot >= kRankingSlots) return;
    list.slots[slot] = row;
    list.count = std::max(list.count, slot + 1);
}

// Index of the competition's age-class list titled `name`, opening a new one while
// fewer than 79 are in use; -1 when the name gets no list.
int ageClassListFor(Results& results, int competition, std::string_view name) {
    RankingSet& set = results.rankings[competition];
    const int inUse = std::clamp(set.ageClassListCount, 0, kMaxAgeClassLists);
    // Names match byte for byte, so rows share a list only when their age-class names are
    // identical.
    for (int k = 0; k < inUse; ++k)
        if (fieldText(set.ageClass[k].title) == name) return k;
    // Only 79 of the 80 list slots are ever opened.
    if (inUse >= kMaxAgeClassLists) return -1;
    RankingList& list = preparedList(results, competition, kFirstAgeClassList + inUse);
    setField(list.title, name);
    list.count = 0;
    set.ageClassListCount = inUse + 1;
    return inUse;
}

void titleMainLists(RankingSet& set, std::string_view text) {
    const int length = static_cast<int>(text.size());
    const char* data = text.data();
    // The string_view need not end in a terminator, hence %.*s with its length; the texts with 'ä'
    // go through the _cp literal.
    formatField(set.overall.title, sizeof set.overall.title, "%.*s%s", length, data, " Frauen und Männer"_cp.c_str());
    formatField(set.women.title, sizeof set.women.title, "%.*s%s", length, data, " Frauen");
    formatField(set.men.title, sizeof set.men.title, "%.*s%s", length, data, " Männer"_cp.c_str());
}

// Text in front of the main list titles.
std::string_view listTitleText(const Event& event, const ProgramOptions& options, int specialRanking) {
    // Mode 0 or any number outside 1..8 uses the overall text; a special ranking without a name
    // falls back to the generic special text.
    if (specialRanking < 1 || specialRanking > kSpecialRankings) return fieldText(options.listTexts[kTextOverall]);
    if (specialRankingDefined(event.header, specialRanking))
        return fieldText(event.header.specialRankingNames[specialRanking - 1]);
    return fieldText(options.listTexts[kTextSpecial]);
}

// Counts one more entry and returns its place: equal results share a place, the next
// different result takes the running count.
std::int16_t nextPlace(PlaceCounter& counter, std::int32_t laps, TimeMs time) {
    // Results 10:00, 10:00, 10:05 give places 1, 1, 3: the count runs 1, 2, 3 while the place only
    // moves on a change. The count test stops a fresh, zeroed counter from treating a first entry
    // with 0 laps and time 0 as a tie, which would leave place 0.
    const bool same = counter.count > 0 && counter.laps == laps && counter.time == time;
    ++counter.count;
    if (!same) counter.place = counter.count;
    counter.laps = laps;
    counter.time = time;
    return static_cast<std::int16_t>(counter.place);
}

// Row `index` of the age-class set a competition uses, nullptr when the set has no such row.
const AgeClass* ageClassRow(const Event& event, int competition, std::uint32_t index) {
    // A set slot out of range or an index past the set's rows gives nullptr, and fillRow leaves
    // both age-class names empty.
    const std::uint16_t setSlot = event.competitions[competition].ageClassSet;
    if (setSlot >= kAgeClassSetSlots) return nullptr;
    const AgeClassSet& set = event.ageClassSets[setSlot];
    if (set.rows == nullptr || set.rowCount <= 0 || index >= static_cast<std::uint32_t>(set.rowCount)) return nullptr;
    return &set.rows[index];
}

void assignPlaces(Participant& p, const Competition& competition, int c, PlaceCounters& counters,
                  ResultEntry& row) {
    // No result is compared for better or worse here: a place is the running position in the order
    // computeResults visits rows, and ties are found only against the previous entry of the same
    // counter.
    const std::int32_t laps = p.timeCount;
    const TimeMs time = p.timeCount > 0 ? p.times[0] : 0;
    row.overallPlace = nextPlace(counters.overall[c], laps, time);
    // Gender 1 counts as men; every other value counts as women.
    row.genderPlace = nextPlace(p.gender == 1 ? counters.men[c] : counters.women[c], laps, time);
    p.genderPlace = row.genderPlace;
    // Indexes of 80 and up get no counter, so ageClassPlace stays 0 from the zeroed row.
    if (p.ageClass < kCountedAgeClasses) row.ageClassPlace = nextPlace(counters.ageClass[c][p.ageClass], laps, time);
    // Team age-class places are kept only when teams are scored by places; the team code reads
    // them from the participant.
    if (competition.teamMode != 0 && competition.teamOption != 0 && p.teamAgeClass < kCountedAgeClasses)
        p.teamAgeClassPlace = nextPlace(counters.teamAgeClass[c][p.teamAgeClass], laps, time);
}

// Appends up to `length` bytes, cut so that the field keeps its terminator.
void appendText(char* field, std::size_t size, std::size_t& used, const char* text, std::size_t length) {
    // With size 8 and used 5 there is room for 2 bytes; used + 1 >= size leaves none, so
    // field[used] stays inside the field.
    const std::size_t room = used + 1 < size ? size - 1 - used : 0;
    const std::size_t n = std::min(length, room);
    std::memcpy(field + used, text, n);
    used += n;
    field[used] = '\0';
}

// "  %2d  " with the laps, the final time, " |", then " - " and each split time but the last.
void writeLapLine(ResultEntry& row, const TimingState& timing, int bib, int precision, const char* timeText) {
    char* out = row.lapLine;
    const std::size_t size = sizeof row.lapLine;
    const int head = std::snprintf(out, size, "  %2d  %s |", row.laps, timeText);
    // snprintf returns the untruncated length, so the count is capped at size - 1; a negative
    // return counts as 0.
    std::size_t used = std::min(static_cast<std::size_t>(std::max(head, 0)), size - 1);
    // 4 laps with 4 stored lap times show 3 splits; the lap count is also capped at kMaxLapTimes.
    const int splits = std::min(row.laps - 1, std::clamp(timing.bibs.lapCount[bib], 0, kMaxLapTimes));
    char lap[kTimeTextSize];
    for (int k = 0; k < splits && used < size - 1; ++k) {
        formatTime(timing.bibs.lapTimes[bib][k], precision, true, lap);
        appendText(out, size, used, " - ", 3);
        // At most 10 bytes of each formatted split are copied.
        appendText(out, size, used, lap, strnlen(lap, 10));
    }
}

// `bib` is the timed bib (0..9999) the participant was found by.
void fillRow(ResultEntry& row, const Event& event, const TimingState& timing, const Participant& p, int bib, int c) {
    const Competition& competition = event.competitions[c];
    setField(row.lastName, fieldText(p.lastName));
    setField(row.firstName, fieldText(p.firstName));
    setField(row.club, fieldText(p.club));
    setField(row.text1, fieldText(p.text1));
    setField(row.text2, fieldText(p.text2));
    setField(row.federation, fieldText(p.lv));
    row.bib = p.bib;
    row.yearOfBirth = p.yearOfBirth;
    row.gender = p.gender;
    row.status = p.status;
    row.athleteNumber = p.athleteNumber;
    if (const AgeClass* ageClass = ageClassRow(event, c, p.ageClass)) {
        setField(row.ageClassName, fieldText(ageClass->longName));
        setField(row.ageClassShort, fieldText(ageClass->shortName));
    }
    row.laps = timing.bibs.accepted[bib];
    row.validPasses = timing.bibs.validPasses[bib];
    row.finalTime = timing.bibs.finalTime[bib];
    row.netStartOffset = timing.bibs.netStartOffset[bib];
    // Competitions with tenths show one decimal, the others whole seconds.
    const int precision = competition.tenths ? 1 : 0;
    char time[kTimeTextSize];
    formatTime(row.finalTime, precision, true, time);
    setField(row.timeText, time);
    writeLapLine(row, timing, bib, precision, time);
    setField(row.competitionName, fieldText(competition.name));
    row.competition = c;
    row.competitionOfList = c;
    // Holds the age-class index until buildRankingLists replaces it with the list index.
    row.ageClassList = static_cast<std::int16_t>(std::min<std::uint32_t>(p.ageClass, INT16_MAX));
}

bool takesPart(const Participant& p, const ResultSelection& selection, int c) {
    if (!selectsCompetition(selection, c)) return false;
    const int n = selection.specialRanking;
    // Special ranking 3 tests bit 2; a participant without the bit is left out of the run.
    if (n >= 1 && n <= kSpecialRankings && ((p.specialRankings >> (n - 1)) & 1U) == 0) return false;
    return true;
}

}  // namespace

void ResultsDeleter::operator()(Results* results) const { std::free(results); }

ResultsPtr allocateResults() {
    // Zero pages are handed out lazily: tables and lists cost memory only once used.
    void* memory = std::calloc(1, sizeof(Results));
    if (memory == nullptr) throw std::bad_alloc();
    return ResultsPtr(static_cast<Results*>(memory));
}

ResultTable& currentTable(Results& results) {
    // Any value other than kComputedTable reads the imported table.
    return results.current == kComputedTable ? results.computed : results.imported;
}

const ResultTable& currentTable(const Results& results) {
    return results.current == kComputedTable ? results.computed : results.imported;
}

std::int32_t rankingEntry(const RankingList& list, int slot) {
    // Slots at or past count, or past 10,000, read as empty.
    if (slot < 0 || slot >= std::min(list.count, kRankingSlots)) return -1;
    return list.slots[slot];
}

bool selectsCompetition(const ResultSelection& selection, int competition) {
    if (!selection.filtered) return true;
    // Under a filter, competition 0 and numbers above 30 are never selected.
    if (competition < 1 || competition > kMaxCompetition) return false;
    return ((selection.competitionMask >> competition) & 1U) != 0;
}

int statusCategory(int status, const ProgramOptions& options) {
    switch (status) {
        case kStatusOutOfCompetition:
            return options.outOfCompetitionActive ? kCategoryOutOfCompetition : kCategoryRanked;
        case kStatusDns: return kCategoryDns;
        case kStatusDnf: return kCategoryDnf;
        case kStatusDsq: return kCategoryDsq;
        default: return kCategoryRanked;
    }
}

bool specialRankingDefined(const EventHeader& header, int n) {
    if (n < 1 || n > kSpecialRankings) return false;
    // A special ranking needs both its mask bit and a non-empty name.
    return ((header.specialRankingMask >> (n - 1)) & 1U) != 0 && header.specialRankingNames[n - 1][0] != '\0';
}

int computeResults(Event& event, TimingState& timing, const ProgramOptions& options, Results& results,
                   const ResultSelection& selectionIn) {
    // The copy is taken before lastSelection is written, so passing results.lastSelection itself
    // as selectionIn still works.
    const ResultSelection selection = selectionIn;
    results.lastSelection = selection;

    // Times always follow the competitions' current rules.
    replayDetections(event, timing);

    ResultTable& table = results.computed;
    // The old row count is kept so that only the tail left over from a longer earlier run is
    // cleared afterwards.
    const int previousRows = std::clamp(table.count, 0, kResultRows);
    std::memset(&results.counters, 0, sizeof results.counters);
    for (int slot = 0; slot < event.participantCount; ++slot) {
        // Participants not placed in this run must not keep places from an earlier one; the team
        // code reads these fields.
        event.participants[slot].genderPlace = 0;
        event.participants[slot].teamAgeClassPlace = 0;
    }

    int rows = 0;
    const int arrivals = std::clamp(timing.arrival.count, 0, kTimedBibs);
    // The arrival list is scanned once per category, which groups the rows in the order of
    // kCategoryOrder while keeping arrival order within each group.
    for (const int category : kCategoryOrder) {
        for (int k = 0; k < arrivals && rows < kResultRows; ++k) {
            const int bib = timing.arrival.bibs[k];
            // Bibs from kTimedBibs on would index past the timing arrays.
            if (bib >= kTimedBibs) continue;
            const int slot = participantByBib(event, bib);
            if (slot < 0) continue;
            Participant& p = event.participants[slot];
            if (statusCategory(p.status, options) != category) continue;
            // A competition number above 30 is placed in competition 0.
            const int c = p.competition <= kMaxCompetition ? static_cast<int>(p.competition) : 0;
            if (!takesPart(p, selection, c)) continue;
            ResultEntry& row = table.rows[rows++];
            // Zeroing leaves unset fields, such as age-class names without a set row, empty.
            std::memset(&row, 0, sizeof row);
            assignPlaces(p, event.competitions[c], c, results.counters, row);
            fillRow(row, event, timing, p, bib, c);
        }
    }
    if (previousRows > rows)
        std::memset(&table.rows[rows], 0, sizeof(ResultEntry) * static_cast<std::size_t>(previousRows - rows));

    table.count = rows;
    results.count = rows;
    // The table must be current and its count set first, since buildRankingLists reads both.
    results.current = kComputedTable;
    buildRankingLists(event, options, results, selection.specialRanking);
    return rows;
}

void buildRankingLists(const Event& event, const ProgramOptions& options, Results& results, int specialRanking) {
    const std::string_view titleText = listTitleText(event, options, specialRanking);
    // Every competition slot is reset, including those the selection left out.
    for (RankingSet& set : results.rankings) {
        restoreList(set.overall);
        restoreList(set.women);
        restoreList(set.men);
        const int inUse = std::clamp(set.ageClassListCount, 0, kAgeClassListSlots);
        for (int k = 0; k < inUse; ++k) {
            restoreList(set.ageClass[k]);
            // Titles are wiped so that ageClassListFor cannot reuse a list titled in an earlier
            // run.
            std::memset(set.ageClass[k].title, 0, sizeof set.ageClass[k].title);
        }
        set.ageClassListCount = 0;
        titleMainLists(set, titleText);
        clearTeamTables(set);
    }

    TeamNameIndex teamNames;
    buildTeamNameIndex(event, teamNames);
    ResultTable& table = currentTable(results);
    const int rows = std::clamp(results.count, 0, kResultRows);
    for (int i = 0; i < rows; ++i) {
        ResultEntry& row = table.rows[i];
        // Reset before the range check, so a skipped row has no team and no list.
        row.teamIndex = -1;
        row.ageClassList = -1;
        const int c = row.competition;
        if (c < 0 || c > kMaxCompetition) continue;
        const int list = ageClassListFor(results, c, fieldText(row.ageClassName));
        row.ageClassList = static_cast<std::int16_t>(list);
        appendToList(results, c, kOverallList, i);
        appendToList(results, c, row.gender == 1 ? kMenList : kWomenList, i);
        // The row's age-class place picks its slot, so the list reads in place order whatever
        // order rows arrive in.
        if (list >= 0) placeInAgeClassList(results.rankings[c].ageClass[list], row.ageClassPlace, i);
        collectTeamMember(event, options, teamNames, results.rankings[c], row);
    }
    // Teams are completed only after every row has been collected, since splitting and ranking
    // need the full member lists.
    for (int c = 0; c <= kMaxCompetition; ++c) completeTeamRankings(event, options, results.rankings[c], c);
}

}  // namespace zielora
