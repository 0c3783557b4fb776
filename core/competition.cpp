/*
 * Implements the competition dialogs over a CompetitionForm and builds the competition view text.
 * fillCompetitionForm copies a stored Competition into the form's strings and choices.
 * saveCompetition goes the other way: it resets the slot to zero, clamps every choice into its
 * stored range and parses only the leading characters of each text field, then recomputes age
 * classes and marks the event changed. Age-class sets are chosen by name, so the form holds a name
 * and saving looks up the slot again. Save and delete both clear the form afterwards.
 */
#include "core/competition.h"

#include <algorithm>
#include <string_view>

#include "core/ageclass.h"
#include "core/cp1252.h"
#include "core/mark_changed.h"
#include "core/text.h"
#include "core/timevalue.h"

namespace zielora {

namespace {

// Highest valid type (2) and lap mode (3); saving clamps the form's values into 0..kMaxType and
// 0..kMaxLapMode.
constexpr int kMaxType = kTypeLapRace;
constexpr int kMaxLapMode = 3;
constexpr int kTimeLimitedLaps = 2;     // "Zeitlich begrenzte Rundenzahl"
constexpr int kLastLapLimit = 3;        // "Zeitlimit für Beginn letzte Runde"
// The lap count stored for time-limited laps whatever was typed, which is why the dialog disables
// the laps field in that mode.
constexpr std::uint16_t kTimeLimitedLapCount = 99;
constexpr int kMaxTeamMode = 4;
// The name field holds the 63 characters the dialog accepts plus the terminator.
static_assert(sizeof(Competition::name) == kCompetitionNameLimit + 1);

// A set the dialog offers: it has rows and is not a Reserve slot. Built-in and user sets both
// qualify.
bool isSetChoice(const AgeClassSet& set) {
    return set.rows != nullptr && set.rowCount > 0 && set.setId != kReserveSetId;
}

// Slot of the first choosable set with this name, 0 when none has it.
std::uint16_t setSlotByName(const Event& event, std::string_view name) {
    for (int slot = 0; slot < kAgeClassSetSlots; ++slot) {
        const AgeClassSet& set = event.ageClassSets[slot];
        if (isSetChoice(set) && fieldText(set.name) == name) return static_cast<std::uint16_t>(slot);
    }
    // An unmatched name yields slot 0, the same as a match in slot 0. An empty name, as when no
    // set was choosable, is one example, so such a competition uses set slot 0.
    return 0;
}

// Cuts a text field to what saving reads: with count 3, "1234" gives "123". A shorter text is
// returned whole.
std::string_view leading(const std::string& text, std::size_t count) {
    return std::string_view(text).substr(0, count);
}

// Out-of-range values, such as a stored type above 2, print as an empty text instead of indexing
// past the list. The static empty string keeps the returned reference valid.
const std::string& textOrEmpty(const std::vector<std::string>& texts, unsigned value) {
    static const std::string empty;
    return value < texts.size() ? texts[value] : empty;
}

// Set name, type, lap mode, layouts, team mode and team size are left as they were, so the next
// competition starts with the same choices.
void clearFormAfterStore(CompetitionForm& form) {
    form.number = 0;
    form.name.clear();
    form.laps.clear();
    form.lastLapPassage.clear();
    form.minimumTime.clear();
    form.startPlus.clear();
    form.netTiming = false;
    form.tenths = false;
}

bool isCompetitionNumber(int number) { return number >= 1 && number <= kMaxCompetition; }

// Laps as entered; a negative entry counts as none.
std::uint16_t enteredLaps(const CompetitionForm& form) {
    // Only the first three characters are read, so "1500" counts as 150. The clamp keeps the value
    // within 0..999 and so within the uint16_t.
    const long value = decimalValue(leading(form.laps, kLapsTextRead));
    return static_cast<std::uint16_t>(std::clamp(value, 0L, 999L));
}

// Laps as the dialog and the report show them: split times are stored as laps - 1.
unsigned shownLaps(const Competition& c) {
    // Entering 3 split times stores laps 4, which shows again as 3. Laps 0 shows as 0 rather than
    // wrapping the unsigned subtraction.
    if (c.type == kTypeSplitTimes) return c.laps > 0 ? c.laps - 1u : 0u;
    return c.laps;
}

// Relies on the slot having just been reset: lastLapPassage stays 0 unless a lap race supplies
// one.
void storeLaps(Competition& c, const CompetitionForm& form) {
    switch (c.type) {
        case kTypeStartFinish:
            c.laps = 1;
            // kNoLapMode (255) marks types without laps. The report prints it as "Kein
            // Rundenmodus" and the form reads it back as mode 0.
            c.lapMode = kNoLapMode;
            break;
        case kTypeSplitTimes:
            c.laps = static_cast<std::uint16_t>(enteredLaps(form) + 1);
            c.lapMode = kNoLapMode;
            break;
        default:
            c.lapMode = static_cast<std::uint8_t>(std::clamp(form.lapMode, 0, kMaxLapMode));
            c.laps = c.lapMode == kTimeLimitedLaps ? kTimeLimitedLapCount : enteredLaps(form);
            // Read for every lap mode of a lap race, although the dialog enables the field only in
            // modes 2 and 3. At most the first 8 characters are parsed.
            if (!form.lastLapPassage.empty())
                c.lastLapPassage =
                    static_cast<std::uint16_t>(parseSeconds(leading(form.lastLapPassage, kLastLapTextRead)));
            break;
    }
}

}  // namespace

// Indexed by Competition::type. Each static list is built once, on the first call.
const std::vector<std::string>& competitionTypeTexts() {
    static const std::vector<std::string> texts = {"Start/Ziel", "Start/Ziel mit Zwischenzeiten", "Rundenrennen"};
    return texts;
}

const std::vector<std::string>& lapModeTexts() {
    // The _cp literals turn the UTF-8 umlauts into Windows-1252 at compile time; the other entries
    // are plain ASCII.
    static const std::vector<std::string> texts = {
        "Maximale Rundenzahl für alle"_cp.str(),
        "Maximale Rundenzahl beendet Rennen",
        "Zeitlich begrenzte Rundenzahl",
        "Zeitlimit für Beginn letzte Runde"_cp.str(),
    };
    return texts;
}

const std::vector<std::string>& teamModeTexts() {
    static const std::vector<std::string> texts = {
        "keine Mannschaftswertung",
        "Mannschaftswertung m/w getrennt",
        "Mannschaftswertung m/w gemischt",
        "Mannschaftswertung m/w (mindestens 1 Frau)",
        "Mannschaftswertung m/w  (mindestens 2 Frauen)",
    };
    return texts;
}

CompetitionFieldStates competitionFieldStates(const CompetitionForm& form) {
    // Zero-initialised, so every flag starts false. Start/finish and any unknown type leave laps,
    // lap mode and last-lap passage disabled.
    CompetitionFieldStates s{};
    s.teamSizeEnabled = form.teamMode != 0;
    switch (form.type) {
        case kTypeSplitTimes:
            s.lapsLabel = "Anzahl Zwischenzeiten :";
            s.minimumTimeLabel = "Minimale Zwischenzeit :";
            s.lapsEnabled = true;
            break;
        case kTypeLapRace:
            s.lapsLabel = "Anzahl Runden :";
            s.minimumTimeLabel = "Minimale Rundenzeit :";
            s.lapModeEnabled = true;
            // Saving fixes time-limited races at 99 laps, so the laps field is disabled there. The
            // last-lap passage time applies to modes 2 and 3.
            s.lapsEnabled = form.lapMode != kTimeLimitedLaps;
            s.lastLapPassageEnabled = form.lapMode == kTimeLimitedLaps || form.lapMode == kLastLapLimit;
            break;
        default:
            s.lapsLabel = "Anzahl Runden :";
            s.minimumTimeLabel = "Minimale Zeit :";
            break;
    }
    return s;
}

std::vector<int> competitionNumberChoices(const Event& event, bool change) {
    std::vector<int> numbers;
    for (int n = 1; n <= kMaxCompetition; ++n)
        if ((event.competitions[n].inUse != 0) == change) numbers.push_back(n);
    return numbers;
}

std::vector<std::string> ageClassSetChoices(const Event& event) {
    std::vector<std::string> names;
    // Walks all 50 slots in order, the same order in which setSlotByName searches.
    for (const AgeClassSet& set : event.ageClassSets)
        if (isSetChoice(set)) names.emplace_back(fieldText(set.name));
    return names;
}

CompetitionForm initialCompetitionForm(const Event& event) {
    CompetitionForm form;
    const std::vector<std::string> sets = ageClassSetChoices(event);
    // With no choosable set the name stays empty, and saving then falls back to set slot 0.
    if (!sets.empty()) form.ageClassSetName = sets.front();
    return form;
}

bool fillCompetitionForm(const Event& event, int number, CompetitionForm& form) {
    if (!isCompetitionNumber(number) || event.competitions[number].inUse == 0) return false;
    const Competition& c = event.competitions[number];
    form.number = number;
    if (c.ageClassSet < kAgeClassSetSlots) {
        const AgeClassSet& set = event.ageClassSets[c.ageClassSet];
        // A competition whose slot points at a freed or Reserve set keeps whatever set name the
        // form already held.
        if (isSetChoice(set)) form.ageClassSetName = std::string(fieldText(set.name));
    }
    // type is unsigned, so min alone caps it at 2. A stored lap mode of 255 (none) shows as mode
    // 0.
    form.type = std::min<int>(c.type, kMaxType);
    form.lapMode = c.lapMode <= kMaxLapMode ? c.lapMode : 0;
    form.name = std::string(fieldText(c.name));
    // Stored seconds are converted to milliseconds for formatTime. A value of 0 shows as "0"
    // rather than as a formatted time.
    form.lastLapPassage = c.lastLapPassage ? formatTime(c.lastLapPassage * 1000u, 0, true) : "0";
    form.minimumTime = c.minimumTime ? formatTime(c.minimumTime * 1000u, 0, false) : "0";
    form.startPlus = c.startTime ? formatSignedTime(c.startTime, 1, false) : "0:00:00,0";
    form.laps = std::to_string(shownLaps(c));
    form.resultListLayout = c.resultListLayout;
    // A stored 0 in certificate layout or team size leaves the form's current value, which starts
    // at 1.
    if (c.certificateLayout != 0) form.certificateLayout = c.certificateLayout;
    form.netTiming = c.netTiming != 0;
    // The box is ticked only when tenths is exactly 1.
    form.tenths = c.tenths == 1;
    form.teamMode = std::min<int>(c.teamMode, kMaxTeamMode);
    if (c.teamSize != 0) form.teamSize = c.teamSize;
    return true;
}

int saveCompetition(Event& event, const ProgramOptions& options, Ui& ui, CompetitionForm& form, int currentYear) {
    const int number = form.number;
    if (!isCompetitionNumber(number)) return 0;

    Competition& c = event.competitions[number];
    // Value-initialising zeroes the whole slot, including short name, closing time, the reserved
    // old-file values and all run-time fields. Anything the form does not set therefore ends up 0.
    c = Competition{};

    // Both titles start with the overall-ranking text from the options. %.*s bounds it by length
    // because fieldText yields a view.
    const std::string_view overall = fieldText(options.listTexts[kTextOverall]);
    formatField(c.titleWomen, sizeof c.titleWomen, "%.*s Frauen", static_cast<int>(overall.size()), overall.data());
    formatField(c.titleMen, sizeof c.titleMen, "%.*s %s", static_cast<int>(overall.size()), overall.data(),
                "Männer"_cp.c_str());

    setField(c.name, form.name);
    c.number = static_cast<std::uint16_t>(number);
    c.ageClassSet = setSlotByName(event, form.ageClassSetName);
    // Clamps each choice into its stored range: type 0..2, result layout 0..30, certificate layout
    // 1..10.
    c.type = static_cast<std::uint16_t>(std::clamp(form.type, 0, kMaxType));
    c.resultListLayout = static_cast<std::uint8_t>(std::clamp(form.resultListLayout, 0, kLayoutSlots - 1));
    c.certificateLayout = static_cast<std::uint8_t>(std::clamp(form.certificateLayout, 1, kMaxCertificateLayoutChoice));

    storeLaps(c, form);
    // Empty fields leave minimum time and start offset at 0 from the reset. The minimum time is
    // parsed as seconds, the start offset as milliseconds, each from at most its field limit.
    if (!form.minimumTime.empty())
        c.minimumTime = static_cast<std::uint16_t>(parseSeconds(leading(form.minimumTime, kMinimumTimeTextLimit)));
    if (!form.startPlus.empty()) c.startTime = parseTimeMs(leading(form.startPlus, kStartPlusTextLimit));

    c.netTiming = form.netTiming ? 1 : 0;
    c.tenths = form.tenths ? 1 : 0;
    c.teamMode = static_cast<std::uint8_t>(std::clamp(form.teamMode, 0, kMaxTeamMode));
    // Team size and team option are stored only with a team ranking; otherwise both stay 0.
    if (c.teamMode != 0) {
        c.teamSize = static_cast<std::uint8_t>(std::clamp(form.teamSize, 1, kMaxTeamSize));
        c.teamOption = options.teamByPlaceFigures ? 1 : 0;
    }

    c.inUse = 1;  // the timing fields are zero from the clearing above

    // The number was copied to a local first, because clearing resets form.number before the age
    // classes are recomputed.
    clearFormAfterStore(form);
    updateAgeClasses(event, number, c.teamMode, currentYear);
    markChanged(event, options, ui);
    return number;
}

int deleteCompetition(Event& event, const ProgramOptions& options, Ui& ui, CompetitionForm& form, int currentYear) {
    const int number = form.number;
    // An unused slot is refused, so deleting twice returns 0 and does not mark the event changed.
    if (!isCompetitionNumber(number) || event.competitions[number].inUse == 0) return 0;
    // The reset leaves inUse and ageClassSet at 0, and the recomputation is passed team mode 0.
    event.competitions[number] = Competition{};
    clearFormAfterStore(form);
    updateAgeClasses(event, number, 0, currentYear);
    markChanged(event, options, ui);
    return number;
}

std::string competitionReport(const Event& event) {
    // Indexed by competition number. Participants with number 0 or above 30 are not counted.
    int counts[kCompetitionSlots] = {};
    for (int slot = 0; slot < event.participantCount; ++slot) {
        const std::uint32_t n = event.participants[slot].competition;
        if (n >= 1 && n <= kMaxCompetition) ++counts[n];
    }

    std::string text;
    for (int n = 1; n <= kMaxCompetition; ++n) {
        const Competition& c = event.competitions[n];
        if (c.inUse == 0) continue;
        // The 65-dash separator goes only between blocks, never before the first one.
        if (!text.empty()) text += "\r\n" + std::string(65, '-') + "\r\n";

        const std::string lapMode =
            c.lapMode <= kMaxLapMode ? textOrEmpty(lapModeTexts(), c.lapMode) : std::string("Kein Rundenmodus");
        // Only split-time competitions get the split-time label; start/finish races and lap races
        // both show the lap-time label.
        const char* minimumLabel = c.type == kTypeSplitTimes ? "Minimale Zwischenzeit    :" : "Minimale Rundenzeit      :";
        const std::string setName =
            c.ageClassSet < kAgeClassSetSlots ? std::string(fieldText(event.ageClassSets[c.ageClassSet].name)) : "";
        const std::string name(fieldText(c.name));
        const std::string shortName(fieldText(c.shortName));
        using U = unsigned short;
        // Narrow fields are passed as unsigned short to match %hu, and the participant count stays
        // int for %d. The "maximale Wettbewerbszeit" line prints lastLapPassage in seconds, and
        // the start offset is printed with three decimals.
        text += formatText(
            "\r\nWettbewerb %hu: %s (%s)\r\n"
            "  Wettbewerbs-Typ          : %s\r\n"
            "  Wettbewerbs-Modus        : %s\r\n"
            "  Runden-Anzahl            : %hu\r\n"
            "  %s %hu\r\n"
            "  maximale Wettbewerbszeit : %hu\r\n"
            "  Startzeitabweichung      : %s\r\n"
            "  Netto-Zeitnahme          : %hu\r\n"
            "  Altersklassen-Name       : %s\r\n"
            "  Ergebnis-Layout          : %hu\r\n"
            "  Urkunden-Layout          : %hu\r\n"
            "  Mannschaftswertung       : %s\r\n"
            "  Teilnehmer pro Mannschaft: %hu\r\n"
            "  Anzahl Teilnehmer        : %d\r\n",
            U(c.number), name.c_str(), shortName.c_str(), textOrEmpty(competitionTypeTexts(), c.type).c_str(),
            lapMode.c_str(), U(shownLaps(c)), minimumLabel, U(c.minimumTime), U(c.lastLapPassage),
            formatSignedTime(c.startTime, 3, false).c_str(), U(c.netTiming), setName.c_str(), U(c.resultListLayout),
            U(c.certificateLayout), textOrEmpty(teamModeTexts(), c.teamMode).c_str(), U(c.teamSize), counts[n]);
    }
    // With no competition in use, the view shows a single indented line instead.
    if (text.empty()) return std::string(20, ' ') + "Keine Wettbewerbe konfiguriert\r\n";
    return text;
}

}  // namespace zielora
