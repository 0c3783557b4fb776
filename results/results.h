#pragma once
// Placings computed from the timing state: the result tables, the ranking lists of
// every competition and the run that fills them.
//
// Everything lives in one `Results` aggregate allocated once. Its big tables are
// large (two result tables of 20,000 rows, 31 x 83 ranking lists of 10,000 slots),
// so a run touches only the rows and slots it uses and restores only those.

#include <cstdint>
#include <memory>

#include "core/event.h"
#include "core/options.h"
#include "core/timing_state.h"
#include "results/team_ranking.h"

namespace zielora {

inline constexpr int kResultRows = 20000;
inline constexpr int kRankingSlots = 10000;
inline constexpr int kAgeClassListSlots = 80;   // lists per competition
inline constexpr int kMaxAgeClassLists = 79;    // at most this many are filled
inline constexpr int kCountedAgeClasses = 80;   // age-class indexes 0..79 get place counters
inline constexpr int kRankingTitleSize = 64;

// Status categories of a row: the order of the list tail is 0, 1, 3, 4, 2.
enum StatusCategory : int {
    kCategoryRanked = 0,
    kCategoryOutOfCompetition = 1,  // " a.W", only while the option is on
    kCategoryDns = 2,
    kCategoryDnf = 3,
    kCategoryDsq = 4,
};

struct ResultEntry {
    char lastName[32];
    char firstName[32];
    char club[64];
    char ageClassName[32];
    char ageClassShort[8];
    char competitionName[48];
    char text1[32];
    char text2[32];
    char lapLine[1024];        // laps, final time and split times
    char timeText[64];
    char federation[4];        // LV
    std::int32_t competition;  // 0..30
    std::int32_t laps;
    std::int32_t validPasses;
    TimeMs finalTime;
    TimeMs netStartOffset;
    std::int32_t competitionOfList;
    std::uint32_t athleteNumber;
    std::int16_t teamIndex;    // index in the team list, -1 = counted for no team
    std::int16_t yearOfBirth;
    std::uint16_t gender;      // 1 male, 2 female
    std::uint16_t bib;
    std::int16_t ageClassPlace;
    std::int16_t genderPlace;
    std::int16_t overallPlace;
    std::int16_t ageClassList; // age-class index, then the age-class list it went into (-1: none)
    std::uint8_t status;
};

struct ResultTable {
    ResultEntry rows[kResultRows];
    std::int32_t count;        // rows filled in this table
};

// Entries of one ranking, as row indexes of the current result table. Slots below
// `count` hold a row index or -1; every slot of a list that has ever held entries
// is -1 when empty. Age-class lists are placed by age-class place (place p in slot
// p-1, count = highest place used); the other lists are filled in order.
struct RankingList {
    char title[kRankingTitleSize];
    std::int32_t count;
    std::int32_t slots[kRankingSlots];
};

struct RankingSet {
    RankingList overall;   // "Frauen und Männer"
    RankingList women;
    RankingList men;
    std::int32_t ageClassListCount;
    RankingList ageClass[kAgeClassListSlots];
    TeamTable teams[kTeamTableKinds];  // by TeamTableKind; read through teamTable()
};

// What a run covers: all competitions or the marked ones, and optionally one special
// ranking. The zero value is "all competitions, no special ranking".
struct ResultSelection {
    bool filtered;                   // false = all competitions
    std::uint32_t competitionMask;   // bit c = competition c (1..30) is selected
    std::int32_t specialRanking;     // 0 = none, 1..8
};

enum ResultTableKind : std::int32_t { kImportedTable = 0, kComputedTable = 1 };

// Counter of one ranking during a run: the running count, the place last handed out
// and the result (time count, largest time) of the participant that got it.
struct PlaceCounter {
    std::int32_t count;
    std::int32_t place;
    std::int32_t laps;
    TimeMs time;
};

struct PlaceCounters {
    PlaceCounter overall[kCompetitionSlots];
    PlaceCounter women[kCompetitionSlots];
    PlaceCounter men[kCompetitionSlots];
    PlaceCounter ageClass[kCompetitionSlots][kCountedAgeClasses];
    PlaceCounter teamAgeClass[kCompetitionSlots][kCountedAgeClasses];
};

inline constexpr int kListsPerSet = 3 + kAgeClassListSlots;

struct Results {
    ResultTable computed;
    ResultTable imported;
    std::int32_t current;      // ResultTableKind the outputs read; the imported one at start
    std::int32_t count;        // rows of the table last filled; 0 = no results yet
    RankingSet rankings[kCompetitionSlots];
    ResultSelection lastSelection;
    PlaceCounters counters;
    // Lists filled with -1 once, on their first use; the others are never touched.
    std::uint8_t listPrepared[kCompetitionSlots][kListsPerSet];
};

struct ResultsDeleter { void operator()(Results* results) const; };
using ResultsPtr = std::unique_ptr<Results, ResultsDeleter>;
// Allocates the results zero-filled without touching their pages.
ResultsPtr allocateResults();

// The table the outputs read, and its row count.
ResultTable& currentTable(Results& results);
const ResultTable& currentTable(const Results& results);

// Row index in slot `slot` of a list, -1 when the slot is empty or outside the list.
std::int32_t rankingEntry(const RankingList& list, int slot);

bool selectsCompetition(const ResultSelection& selection, int competition);

// Category of a participant status: 1 only while "Außer Konkurrenz aktivieren" is on.
int statusCategory(int status, const ProgramOptions& options);

// True when special ranking n (1..8) has a name in the event.
bool specialRankingDefined(const EventHeader& header, int n);

// Replays all stored detections, places every timed participant the selection covers
// and publishes the computed table with its ranking lists. Writes genderPlace and
// teamAgeClassPlace back to the participants. Returns the number of rows.
int computeResults(Event& event, TimingState& timing, const ProgramOptions& options, Results& results,
                   const ResultSelection& selection);

// Builds the ranking lists and team tables of every competition slot from the current
// table and the shared count. `specialRanking` (0 or 1..8) names the main lists.
void buildRankingLists(const Event& event, const ProgramOptions& options, Results& results, int specialRanking);

}  // namespace zielora
