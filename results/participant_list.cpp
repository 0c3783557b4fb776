/*
 * Sorts participants and formats them as the on-screen participant list and as a print form
 * grouped by competition. Sorting collects the occupied slots (nonzero bib) into
 * event.sortOrder[0]. A stable top-down merge sort then writes the ordered slots into
 * event.sortOrder[1], which both list builders read, so building a list rewrites the event's sort
 * buffers. Comparisons are three-way and fall back to a caseless order by last name, then first
 * name. Each row's texts are copied into terminated buffers and formatted with printf formats
 * whose precisions cut every field to its column width.
 */
#include "results/participant_list.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <cstring>

#include "core/ageclass.h"
#include "core/cp1252.h"
#include "core/text.h"

namespace zielora {

namespace {

constexpr char kListHeading[] =
    "StNr Name                              Verein                                JG    G   Wettbewerb           AK";
constexpr char kListRow[] = "%4hd %-32.32s  %-36.36s %4.4hd   %c   %-20.20s %s";
constexpr char kPrintHeading[] = "%s\n%s\n  SN   %-32s  %-36s   JG    G    AK      \n";
constexpr char kPrintRow[] = "%4hd   %-32.32s  %-36.36s  %4.4hd   %c    %-8.8s\n";
constexpr int kPrintWidestLine = 100;

// Windows-1252 letters folded to lower case, looked up in a table: the sort compares often.
constexpr std::array<unsigned char, 256> makeLowerCaseTable() {
    // Built at compile time, with one folded entry for each of the 256 byte values.
    std::array<unsigned char, 256> table{};
    for (int c = 0; c < 256; ++c) table[c] = lowerCaseCp1252(static_cast<unsigned char>(c));
    return table;
}
constexpr std::array<unsigned char, 256> kLowerCase = makeLowerCaseTable();

// Three-way comparison of two text fields of `size` bytes without regard to case.
int compareCaseless(const char* a, const char* b, std::size_t size) {
    // Stops at the first difference or at a common NUL, so bytes after the terminator are ignored:
    // "Ab\0x" and "aB\0y" are equal. A field without a NUL is compared over all `size` bytes.
    for (std::size_t i = 0; i < size; ++i) {
        const unsigned char ca = kLowerCase[static_cast<unsigned char>(a[i])];
        const unsigned char cb = kLowerCase[static_cast<unsigned char>(b[i])];
        if (ca != cb) return ca < cb ? -1 : 1;
        if (ca == 0) break;
    }
    return 0;
}

// Takes the size from the field type, so both fields must have the same length.
template <std::size_t N>
int compareCaseless(const char (&a)[N], const char (&b)[N]) {
    return compareCaseless(a, b, N);
}

template <typename T>
int compareValues(T a, T b) {
    // Uses only operator<, so it works for any type that has one.
    return a < b ? -1 : (b < a ? 1 : 0);
}

int usedParticipantCount(const Event& event) {
    // Clamps the count to 0..kMaxParticipants, so a bad count never indexes past the array.
    return std::clamp(event.participantCount, 0, kMaxParticipants);
}

// The participant in a slot, nullptr when the slot holds none.
const Participant* participantInSlot(const Event& event, int slot) {
    if (slot < 0 || slot >= usedParticipantCount(event)) return nullptr;
    const Participant& p = event.participants[slot];
    // A bib of 0 marks an empty slot.
    return p.bib != 0 ? &p : nullptr;
}

int nameOrder(const Participant& a, const Participant& b) {
    const int last = compareCaseless(a.lastName, b.lastName);
    return last != 0 ? last : compareCaseless(a.firstName, b.firstName);
}

// Three-way order of two participants under a sort mode.
int participantOrder(const Participant& a, const Participant& b, int mode) {
    int order = 0;
    switch (mode) {
        // Bib order returns directly, without the name fallback.
        case kSortByBib: return compareValues(a.bib, b.bib);
        case kSortByCompetition: order = compareValues(a.competition, b.competition); break;
        case kSortByClub: order = compareCaseless(a.club, b.club); break;
        case kSortByYear: order = compareValues(a.yearOfBirth, b.yearOfBirth); break;
        // The arguments are swapped, so the larger gender value sorts first.
        case kSortByGender: order = compareValues(b.gender, a.gender); break;  // women (2) first
        // Age-class order sorts by competition first, then by age class, then by name.
        case kSortByAgeClass:
            order = compareValues(a.competition, b.competition);
            if (order == 0) order = compareValues(a.ageClass, b.ageClass);
            break;
        default: break;
    }
    return order != 0 ? order : nameOrder(a, b);
}

// Three-way order of two slots; slots without a participant go last.
int slotOrder(const Event& event, std::uint16_t a, std::uint16_t b, int mode) {
    const Participant* pa = participantInSlot(event, a);
    const Participant* pb = participantInSlot(event, b);
    // false sorts before true, so an occupied slot comes before an empty one: (occupied, empty)
    // gives -1, and two empty slots give 0.
    if (pa == nullptr || pb == nullptr) return compareValues(pa == nullptr, pb == nullptr);
    return participantOrder(*pa, *pb, mode);
}

// Sorts work[begin, end) into out[begin, end); both ranges hold the same slots on
// entry, and `work` is used as scratch. The depth is the logarithm of the count.
void splitMerge(const Event& event, std::uint16_t* out, std::uint16_t* work, int begin, int end, int mode) {
    // The roles of the two buffers swap on each level: both halves are sorted into `work` with
    // `out` as scratch, then merged from `work` into `out`. This works only because both buffers
    // hold the same slots on entry.
    if (end - begin <= 1) return;
    const int middle = begin + (end - begin) / 2;
    splitMerge(event, work, out, begin, middle, mode);
    splitMerge(event, work, out, middle, end, mode);
    int first = begin;
    int second = middle;
    // Ties take the first run's slot, which keeps the sort stable. Merging bibs [3, 9] with [5]
    // gives 3, 5, 9.
    for (int k = begin; k < end; ++k) {
        // The second run's slot goes first only when it comes strictly before.
        if (first < middle && (second >= end || slotOrder(event, work[second], work[first], mode) >= 0))
            out[k] = work[first++];
        else
            out[k] = work[second++];
    }
}

// The competition a participant's list line names (slot 0 for number 0), nullptr
// when the number is outside the table or its slot is not in use.
const Competition* listCompetition(const Event& event, const Participant& p) {
    // Numbers above kMaxCompetition have no table entry, so they are rejected before indexing.
    if (p.competition > kMaxCompetition) return nullptr;
    const Competition& competition = event.competitions[p.competition];
    return competition.inUse ? &competition : nullptr;
}

std::string_view competitionName(const Competition* competition) {
    // An empty text, not a null view: the row copies hand it to memcpy.
    return competition != nullptr ? fieldText(competition->name) : std::string_view("");
}

// Short name of the participant's age class in its competition's set, empty when
// the competition or the row does not exist.
std::string_view ageClassShortName(const Event& event, const Participant& p) {
    if (listCompetition(event, p) == nullptr) return "";
    return zielora::ageClassShortName(ageClassSetFor(event, p.competition), p.ageClass);
}

// Gender 1 gives 'm'; any other value, 0 included, gives 'w'.
char genderLetter(const Participant& p) { return p.gender == 1 ? 'm' : 'w'; }

// Terminated copies of the texts a list or print row shows.
struct RowTexts {
    // snprintf cuts a longer name and always terminates it; the row formats then cut the name to
    // 32 characters.
    char name[72];  // "last, first"
    char club[sizeof(Participant::club)];
    char competition[sizeof(Competition::name)];
    char ageClass[sizeof(AgeClass::shortName)];

    RowTexts(const Event& event, const Participant& p) {
        const std::string_view last = fieldText(p.lastName);
        const std::string_view first = fieldText(p.firstName);
        std::snprintf(name, sizeof name, "%.*s, %.*s", static_cast<int>(last.size()), last.data(),
                      static_cast<int>(first.size()), first.data());
        setField(club, fieldText(p.club));
        setField(competition, competitionName(listCompetition(event, p)));
        setField(ageClass, ageClassShortName(event, p));
    }
};

}  // namespace

// Maps the command range onto modes counted from 1: kFirstSortCommand + 2 gives 3, and any other
// command gives 0.
int sortModeOfCommand(int command) {
    return command >= kFirstSortCommand && command <= kLastSortCommand ? command - kFirstSortCommand + 1 : 0;
}

// Returns 1 when slot a goes before b and 0 otherwise, not a three-way result. An empty a gives 0,
// an occupied a against an empty b gives 1, and under bib order equal bibs count as before.
int compareParticipants(const Event& event, int a, int b, int mode) {
    const Participant* pa = participantInSlot(event, a);
    const Participant* pb = participantInSlot(event, b);
    if (pa == nullptr) return 0;
    if (pb == nullptr) return 1;
    const int order = participantOrder(*pa, *pb, mode);
    return (mode == kSortByBib ? order <= 0 : order < 0) ? 1 : 0;
}

void sortParticipants(const Event& event, std::uint16_t* target, std::uint16_t* source, int count, int mode) {
    // The count is capped at kMaxParticipants, and nothing happens for 0 or less. Copying source
    // into target gives both buffers the same slots, as splitMerge requires; source is then used
    // as scratch and left scrambled.
    count = std::min(count, kMaxParticipants);
    if (count <= 0) return;
    std::memcpy(target, source, static_cast<std::size_t>(count) * sizeof *target);
    splitMerge(event, target, source, 0, count, mode);
}

int sortEventParticipants(Event& event, int mode) {
    // sortOrder[0] collects the occupied slots and then serves as scratch; the result is in
    // sortOrder[1], and the return value is how many slots it holds.
    std::uint16_t* collected = event.sortOrder[0];
    int count = 0;
    const int used = usedParticipantCount(event);
    for (int slot = 0; slot < used; ++slot)
        if (event.participants[slot].bib != 0) collected[count++] = static_cast<std::uint16_t>(slot);
    sortParticipants(event, event.sortOrder[1], collected, count, mode);
    return count;
}

std::string participantListTitle(int mode) {
    static constexpr const char* kKeys[] = {"NAME",   "STARTNUMMER", "WETTBEWERB",  "VEREIN",
                                            "JAHRGANG", "GESCHELCHT", "ALTERSKLASSE"};
    // The keys are indexed from mode - 1; any mode outside bib..age class gets the first key.
    const int key = mode >= kSortByBib && mode <= kSortByAgeClass ? mode - 1 : 0;
    return formatText("- Teilnehmerliste - (sortiert nach %s)", kKeys[key]);
}

std::vector<std::string> participantListLines(Event& event, int mode) {
    const int count = sortEventParticipants(event, mode);
    // With no participants the list is the single line kEmptyParticipantList, with no title or
    // heading.
    if (count == 0) return {kEmptyParticipantList};
    std::vector<std::string> lines;
    // Two extra lines for the title and the column heading.
    lines.reserve(static_cast<std::size_t>(count) + 2);
    lines.push_back(participantListTitle(mode));
    lines.emplace_back(kListHeading);
    for (int k = 0; k < count; ++k) {
        const Participant& p = event.participants[event.sortOrder[1][k]];
        const RowTexts texts(event, p);
        lines.push_back(formatText(kListRow, static_cast<short>(p.bib), texts.name, texts.club,
                                   static_cast<short>(p.yearOfBirth), genderLetter(p), texts.competition,
                                   texts.ageClass));
    }
    return lines;
}

int participantListLineBib(std::string_view line) {
    // The bib is the leading number of a row, as kListRow prints it first; values below 1 or above
    // INT_MAX give 0.
    const long value = decimalValue(line);
    return value >= 1 && value <= INT_MAX ? static_cast<int>(value) : 0;
}

ParticipantPrintForm participantPrintForm(Event& event, int mode) {
    ParticipantPrintForm form;
    form.documentName = "Teilnehmerliste";
    form.widestLine = kPrintWidestLine;
    const int count = sortEventParticipants(event, mode);
    const std::uint16_t* sorted = event.sortOrder[1];

    // The sorted slots grouped by competition number, each group in sort order.
    int groupStart[kCompetitionSlots + 1] = {};
    // A counting sort by competition: first the size of group c is counted into groupStart[c + 1],
    // then prefix sums make groupStart[c] the first index of group c. Counts of 0, 2 and 1 for
    // competitions 0..2 give {0, 0, 2, 3}. Walking in sorted order keeps each group in sort order,
    // and participants above kMaxCompetition are left out.
    for (int k = 0; k < count; ++k) {
        const std::uint32_t c = event.participants[sorted[k]].competition;
        if (c <= kMaxCompetition) ++groupStart[c + 1];
    }
    for (int c = 0; c < kCompetitionSlots; ++c) groupStart[c + 1] += groupStart[c];
    std::vector<std::uint16_t> grouped(static_cast<std::size_t>(groupStart[kCompetitionSlots]));
    // The next write position in each group, starting at the group's first index.
    int next[kCompetitionSlots];
    std::copy(groupStart, groupStart + kCompetitionSlots, next);
    for (int k = 0; k < count; ++k) {
        const std::uint32_t c = event.participants[sorted[k]].competition;
        if (c <= kMaxCompetition) grouped[static_cast<std::size_t>(next[c]++)] = sorted[k];
    }

    form.text.reserve(grouped.size() * (kPrintWidestLine + 1));
    for (int c = 0; c < kCompetitionSlots; ++c) {
        const Competition& competition = event.competitions[c];
        // Groups of unused competitions are skipped, so their participants are not printed.
        if (!competition.inUse || groupStart[c] == groupStart[c + 1]) continue;
        const std::string name(fieldText(competition.name));
        // firstCompetition is the name of the first group printed.
        if (form.types.empty()) form.firstCompetition = name;
        form.text += formatText(kPrintHeading, name.c_str(), name.c_str(), "Name", "Verein");
        // types holds one entry per text line: the heading's three lines are the competition
        // change, the section title and the column header.
        form.types.insert(form.types.end(), {kPrintCompetitionChange, kPrintSectionTitle, kPrintColumnHeader});
        for (int k = groupStart[c]; k < groupStart[c + 1]; ++k) {
            const Participant& p = event.participants[grouped[static_cast<std::size_t>(k)]];
            const RowTexts texts(event, p);
            form.text += formatText(kPrintRow, static_cast<short>(p.bib), texts.name, texts.club,
                                    static_cast<short>(p.yearOfBirth), genderLetter(p), texts.ageClass);
            // Row colours alternate within each group and start again with light at every new
            // competition.
            form.types.push_back((k - groupStart[c]) % 2 == 0 ? kPrintRowLight : kPrintRowDark);
        }
    }
    return form;
}

}  // namespace zielora
