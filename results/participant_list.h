#pragma once
// The participant list: the sort orders of the "Teilnehmer" view, its text lines and
// the print form of "Teilnehmer drucken".
//
// Sorting works on the event's two sort-order arrays: `sortOrder[0]` collects the
// slots that hold a participant, `sortOrder[1]` receives them in list order.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/event.h"

namespace zielora {

// Sort keys of the list; the toolbar buttons "Name" .. "AK" select them in this order.
enum ParticipantSortMode : int {
    kSortByName = 1,
    kSortByBib = 2,
    kSortByCompetition = 3,
    kSortByClub = 4,
    kSortByYear = 5,
    kSortByGender = 6,
    kSortByAgeClass = 7,
};

// Toolbar commands 40501..40507 select the sort keys 1..7.
inline constexpr int kFirstSortCommand = 40501;
inline constexpr int kLastSortCommand = 40507;

// Sort key of a toolbar command, 0 for any other command.
int sortModeOfCommand(int command);

// 1 when the participant in slot `a` goes before the one in slot `b` under `mode`,
// else 0. A slot without a participant (bib 0, or outside the table) goes after every
// other. Any mode other than 2..7 sorts by name: last name, then first name, both
// without regard to case.
int compareParticipants(const Event& event, int a, int b, int mode);

// Merge sort of `count` participant slots from `source` into `target`. Participants
// that compare equal keep their order in `source`. `source` serves as the working
// copy and is left permuted. `count` is capped at the participant capacity.
void sortParticipants(const Event& event, std::uint16_t* target, std::uint16_t* source, int count, int mode);

// Collects the slots that hold a participant into `sortOrder[0]` and sorts them
// into `sortOrder[1]`; returns their number.
int sortEventParticipants(Event& event, int mode);

// Title line of the list for a sort mode.
std::string participantListTitle(int mode);

inline constexpr char kEmptyParticipantList[] = "- Die Teilnehmerliste ist leer -";

// The lines of the "Teilnehmer" view (without line ends): the title, the column
// heading and one line per participant in the order of `mode`; a single line
// "- Die Teilnehmerliste ist leer -" when the event has no participant.
std::vector<std::string> participantListLines(Event& event, int mode);

// Bib of a double-clicked list line: leading blanks skipped, a decimal number read;
// 0 when the line does not start with a number of at least 1.
int participantListLineBib(std::string_view line);

// Print line types the participant list uses.
enum ParticipantPrintLineType : std::uint16_t {
    kPrintCompetitionChange = 1,
    kPrintSectionTitle = 3,
    kPrintColumnHeader = 5,
    kPrintRowLight = 6,
    kPrintRowDark = 7,
};

// "Teilnehmer drucken" as line-typed text: per competition slot in use that has
// participants, its name as competition change, its name as title, the column
// header, then one row per participant in the order of `mode`. Every line ends
// in '\n'; `types` holds one line type per line. The fields are those of the print
// engine's job, one to one; competitions without participants print nothing.
struct ParticipantPrintForm {
    std::string documentName;       // "Teilnehmerliste"
    std::string firstCompetition;   // name of the first competition printed
    std::string text;
    std::vector<std::uint16_t> types;
    int widestLine = 0;             // 100
};

ParticipantPrintForm participantPrintForm(Event& event, int mode);

}  // namespace zielora
