/*
 * Implements the participant dialogs as plain functions over a ParticipantForm and the event's
 * participant table. A form is filled from a participant by its typed bib and kept in step with
 * the age-class lookup whenever gender, year or competition change. On save it is checked in order
 * and then written into the slot that the bib index gives, or into a free slot. The age-class
 * override builds its lists from the form's competition and gender, and feeds the choice back
 * through the fixed flags before the next lookup. Removal zeroes records and shrinks the
 * participant count past empty records at its end. Every change to the event ends in markChanged.
 */
#include "core/participant_edit.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "core/ageclass.h"
#include "core/cp1252.h"
#include "core/mark_changed.h"
#include "core/text.h"
#include "core/text_file.h"
#include "core/timevalue.h"

namespace zielora {

namespace {

// Typed values below this count as two-digit years and are expanded. Four-digit years are checked
// against kOldestAge instead.
constexpr int kTwoDigitYearLimit = 100;
constexpr int kTwoDigitPivot = 2003;  // reference year - y below this: 1900 + y
// A four-digit year older than the reference year minus this is refused as implausible.
constexpr int kOldestAge = 120;
// Highest valid status code, used as the upper bound when a status is stored or kept.
constexpr int kMaxStatus = kStatusDsq;

// A year of 0 means the event has no date, so the caller's current year is used.
int referenceYear(const Event& event, int currentYear) {
    return event.header.date.year != 0 ? event.header.date.year : currentYear;
}

// A text field as a string, safe to print even without its terminator.
template <std::size_t N>
std::string textOf(const char (&field)[N]) {
    return std::string(fieldText(field));
}

// Zero yields an empty text, so an unset year or athlete number shows as a blank field rather than
// "0".
std::string numberText(long value) { return value != 0 ? std::to_string(value) : std::string(); }

// Cuts the text to the edit control's limit. Shorter text is returned whole, because substr clamps
// the count.
std::string_view leading(const std::string& text, std::size_t count) {
    return std::string_view(text).substr(0, count);
}

// Any value outside 1..kMaxBib becomes 0, which every caller treats as "no bib".
int typedBib(const ParticipantForm& form) {
    const long bib = decimalValue(form.bib);
    return bib >= 1 && bib <= kMaxBib ? static_cast<int>(bib) : 0;
}

// The set the form's classes index into: that of the chosen competition, or the
// template's when none is chosen. nullptr when it has no rows.
const AgeClassSet* formAgeClassSet(const Event& event, const ParticipantForm& form) {
    // Slot 0 holds the competition template. It is used when the form's number is not a
    // competition that competitionOf accepts.
    const std::uint32_t slot = competitionOf(event, form.competition) != nullptr ? form.competition : 0;
    const std::uint16_t set = event.competitions[slot].ageClassSet;
    if (set >= kAgeClassSetSlots) return nullptr;
    const AgeClassSet& s = event.ageClassSets[set];
    return s.rows != nullptr && s.rowCount > 0 ? &s : nullptr;
}

// A teamMode of 1 is what makes team age classes apply in the form and the override dialog.
bool ranksTeamsByGender(const Event& event, int competition) {
    const Competition* c = competitionOf(event, static_cast<std::uint32_t>(competition));
    return c != nullptr && c->teamMode == 1;
}

// The participant as the form describes it, enough for an age-class lookup.
Participant lookupProbe(const Event& event, const ParticipantForm& form, int currentYear) {
    // The competition stays 0 when the chosen one is invalid, and the year stays 0 when the text
    // is missing or implausible.
    Participant p{};
    if (competitionOf(event, static_cast<std::uint32_t>(form.competition)) != nullptr)
        p.competition = static_cast<std::uint32_t>(form.competition);
    p.gender = static_cast<std::uint16_t>(form.gender);
    int year = 0;
    if (birthYearFromText(form.yearOfBirth, referenceYear(event, currentYear), year) == BirthYear::Valid)
        p.yearOfBirth = static_cast<std::int16_t>(year);
    return p;
}

// A fixed class stays while it lies inside the set; otherwise it is looked up.
void settleAgeClass(std::uint16_t& index, bool& fixed, const AgeClassSet* set, std::uint16_t lookedUp) {
    // A fixed index is kept only while it is below rowCount - 1; with rowCount 10, indices up to 8
    // survive. Without a set, the fixing is dropped and the looked-up class is taken.
    if (fixed && set != nullptr && index < set->rowCount - 1) return;
    fixed = false;
    index = lookedUp;
}

// Everything is discarded, including loadedBib and both fixed flags. A proposal of 0 leaves the
// bib text empty.
void resetForm(ParticipantForm& form, int proposal) {
    form = ParticipantForm{};
    form.proposedBib = proposal;
    form.bib = numberText(proposal);
}

// A new participant's slot: the first one without bib, else the next after the used
// ones; -1 when the table is full.
int freeSlot(const Event& event) {
    // Holes left by removed participants are reused before the table grows.
    for (int slot = 0; slot < event.participantCount; ++slot)
        if (event.participants[slot].bib == 0) return slot;
    return event.participantCount < kMaxParticipants ? event.participantCount : -1;
}

// The bib is read before the memset. Its index entry is cleared only while it still points at this
// slot, so an entry already moved to another slot stays intact.
void zeroParticipant(Event& event, int slot) {
    const std::uint16_t bib = event.participants[slot].bib;
    if (bib < kBibIndexSize && event.bibIndex[bib] == slot) event.bibIndex[bib] = kNoParticipant;
    std::memset(&event.participants[slot], 0, sizeof(Participant));
}

// Rows are scanned from 1 and the scan stops at the first row without a long name. Team classes
// are asked for with gender + 2.
std::vector<AgeClassEntry> classEntries(const AgeClassSet* set, int genderCode) {
    std::vector<AgeClassEntry> entries;
    if (set == nullptr) return entries;
    for (std::int32_t k = 1; k < set->rowCount && set->rows[k].longName[0] != '\0'; ++k)
        if (set->rows[k].genderCode == genderCode)
            entries.push_back({static_cast<int>(k), std::string(fieldText(set->rows[k].longName))});
    return entries;
}

bool offers(const std::vector<AgeClassEntry>& entries, int choice) {
    return std::any_of(entries.begin(), entries.end(), [&](const AgeClassEntry& e) { return e.choice == choice; });
}

// A choice the list does not offer changes nothing. The standard choice only clears the fixing,
// leaving the index for the next lookup to replace.
void applyChoice(const std::vector<AgeClassEntry>& entries, int choice, std::uint16_t& index, bool& fixed) {
    if (!offers(entries, choice)) return;
    fixed = choice != kStandardAgeClass;
    if (fixed) index = static_cast<std::uint16_t>(choice);
}

void refuse(Ui& ui, const char* text) { ui.message(text, kCaption, Icon::Warning); }

bool confirm(Ui& ui, const std::string& text, Icon icon) {
    return ui.ask(text, kCaption, Buttons::YesNo, icon) == Answer::Yes;
}

}  // namespace

// The loop starts at 1 so that template slot 0 is never offered.
std::vector<CompetitionChoice> participantCompetitionChoices(const Event& event) {
    std::vector<CompetitionChoice> choices;
    for (int n = 1; n <= kMaxCompetition; ++n)
        if (event.competitions[n].inUse != 0)
            choices.push_back({n, formatText("(%d) - %s", n, textOf(event.competitions[n].name).c_str())});
    return choices;
}

std::array<std::string, kSpecialRankings> specialRankingTooltips(const Event& event) {
    std::array<std::string, kSpecialRankings> tips;
    for (int i = 0; i < kSpecialRankings; ++i) tips[i] = textOf(event.header.specialRankingNames[i]);
    return tips;
}

// The formula makes step 1 give after + 1, and it wraps kMaxBib round to 1. Each bib is tried
// once, and for after ≥ 1 the last try is `after` itself, so it is returned when it is the only
// free bib.
int nextFreeBib(const Event& event, int after) {
    after = std::clamp(after, 0, kMaxBib);
    for (int step = 1; step <= kMaxBib; ++step) {
        const int bib = (after + step - 1) % kMaxBib + 1;
        if (participantByBib(event, bib) < 0) return bib;
    }
    return 0;
}

// `year` is written only for Valid. Reference 2024: "05" gives 2024 - 5 = 2019, which is not below
// 2003, so 2005. "50" gives 1974, so 1950. "1890" is below 1904 and is implausible. Two-digit
// years skip the range check.
BirthYear birthYearFromText(const std::string& text, int referenceYear, int& year) {
    const std::string_view digits = trimBlanks(text);
    if (digits.empty()) return BirthYear::Missing;
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return BirthYear::Implausible;
    const long value = decimalValue(digits);
    if (value < kTwoDigitYearLimit) {
        year = static_cast<int>(referenceYear - value < kTwoDigitPivot ? 1900 + value : 2000 + value);
        return BirthYear::Valid;
    }
    if (value > referenceYear || value < referenceYear - kOldestAge) return BirthYear::Implausible;
    year = static_cast<int>(value);
    return BirthYear::Valid;
}

ParticipantForm newParticipantForm(const Event& event) {
    ParticipantForm form;
    resetForm(form, nextFreeBib(event, 0));
    return form;
}

// When the bib has no participant, the result of loadParticipantIntoForm is ignored, and the form
// stays empty with that bib proposed and loadedBib 0.
ParticipantForm participantFormFor(const Event& event, int bib) {
    if (bib < 1 || bib > kMaxBib) return newParticipantForm(event);
    ParticipantForm form;
    resetForm(form, bib);
    loadParticipantIntoForm(event, form);
    return form;
}

bool loadParticipantIntoForm(const Event& event, ParticipantForm& form) {
    const int bib = typedBib(form);
    const int slot = participantByBib(event, bib);
    // Returning before any assignment is what leaves the form unchanged for an unknown bib.
    if (slot < 0) return false;
    const Participant& p = event.participants[slot];
    form.bib = std::to_string(bib);
    form.lastName = fieldText(p.lastName);
    form.firstName = fieldText(p.firstName);
    form.club = fieldText(p.club);
    form.startPlus = formatSignedTime(p.startPlusTime, 1, false);
    form.text1 = fieldText(p.text1);
    form.text2 = fieldText(p.text2);
    form.yearOfBirth = numberText(p.yearOfBirth);
    form.athleteNumber = numberText(static_cast<long>(p.athleteNumber));
    // An invalid competition is shown as none chosen, so saving then asks whether to store without
    // one.
    form.competition = competitionOf(event, p.competition) != nullptr ? static_cast<int>(p.competition) : 0;
    // A gender other than 1 or 2 clears the choice, so saving demands a gender first.
    form.gender = p.gender == 1 || p.gender == 2 ? p.gender : 0;
    // Any non-zero status, including DNS, DNF and DSQ, ticks the single out-of-competition box.
    form.outOfCompetition = p.status != kStatusNone;
    // Bit i of the mask ticks box SW(i+1).
    for (int i = 0; i < kSpecialRankings; ++i) form.specialRankings[i] = (p.specialRankings >> i & 1u) != 0;
    // Values that do not fit the form's 16-bit field are clamped to 0xFFFF.
    form.ageClass = static_cast<std::uint16_t>(std::min<std::uint32_t>(p.ageClass, 0xFFFF));
    form.ageClassFixed = p.ageClassFixed != 0;
    form.teamAgeClass = p.teamAgeClass;
    form.teamAgeClassFixed = p.teamAgeClassFixed != 0;
    // saveParticipantForm compares against this bib to skip the overwrite question and to keep the
    // status and lv.
    form.loadedBib = bib;
    form.canAdjustAgeClass = true;
    return true;
}

// Team classes are refreshed only when the competition ranks teams by gender. Otherwise the team
// fields keep their values.
void refreshFormAgeClasses(const Event& event, ParticipantForm& form, int currentYear) {
    const Participant probe = lookupProbe(event, form, currentYear);
    const AgeClassSet* set = formAgeClassSet(event, form);
    settleAgeClass(form.ageClass, form.ageClassFixed, set, lookupAgeClass(event, probe, false, currentYear));
    if (ranksTeamsByGender(event, form.competition))
        settleAgeClass(form.teamAgeClass, form.teamAgeClassFixed, set, lookupAgeClass(event, probe, true, currentYear));
}

std::string formAgeClassText(const Event& event, const ParticipantForm& form, bool team) {
    const AgeClassSet* set = formAgeClassSet(event, form);
    const int index = team ? form.teamAgeClass : form.ageClass;
    // Index 0, or one beyond the set, shows an empty text.
    if (set == nullptr || index == 0 || index >= set->rowCount) return {};
    return std::string(fieldText(set->rows[index].shortName));
}

void clearParticipantForm(const Event& event, ParticipantForm& form) {
    // Stepping from the last proposal means repeated clears walk through the free bibs.
    resetForm(form, nextFreeBib(event, form.proposedBib));
}

// The checks run in this order: bib, a last or first name (either is enough), competition
// (question), gender, year, age class (question), overwrite (question), free slot.
int saveParticipantForm(Event& event, const ProgramOptions& options, Ui& ui, ParticipantForm& form, int currentYear) {
    const int bib = typedBib(form);
    if (bib == 0) {
        refuse(ui, "Zu dem Teilnehmer wurde noch keine korrekte Startnummer angegeben!");
        return 0;
    }
    if (trimBlanks(form.lastName).empty() && trimBlanks(form.firstName).empty()) {
        refuse(ui, "Zu dem Teilnehmer wurde noch keine Namensdaten angegeben!");
        return 0;
    }
    const bool hasCompetition = competitionOf(event, static_cast<std::uint32_t>(form.competition)) != nullptr;
    if (!hasCompetition && !confirm(ui,
                                    "Zu dem Teilnehmer wurde noch kein Wettbewerb ausgewählt! Sollen die "
                                    "Teilnehmerdaten trotzdem gespeichert werden?"_cp.str(),
                                    Icon::Question))
        return 0;
    if (form.gender != 1 && form.gender != 2) {
        refuse(ui, "Zu dem Teilnehmer wurde noch kein Geschlecht angegeben!");
        return 0;
    }
    int year = 0;
    switch (birthYearFromText(form.yearOfBirth, referenceYear(event, currentYear), year)) {
        case BirthYear::Missing: refuse(ui, "Zu dem Teilnehmer wurde noch keine Jahrgang angegeben!"); return 0;
        case BirthYear::Implausible: refuse(ui, "Bitte prüfen sie den Jahrgang!"_cp); return 0;
        case BirthYear::Valid: break;
    }

    // The classes are settled on a copy: a No below leaves the form as it was.
    ParticipantForm settled = form;
    // The expanded four-digit year is written back, so the probe parses the same year again. "50"
    // becomes "1950", which passes the range check.
    settled.yearOfBirth = std::to_string(year);
    refreshFormAgeClasses(event, settled, currentYear);
    // An ageClass of 0 after settling means neither a fixed class nor the lookup supplied one.
    if (settled.ageClass == 0 &&
        !confirm(ui,
                 "Zu dem Teilnehmer-Jahrgang könnte für den angegebenen Wettbewerb keine passende Altersklasse "
                 "gefunden werden! Sollen die Teilnehmerdaten trotzdem gespeichert werden?"_cp.str(),
                 Icon::Question))
        return 0;

    int slot = participantByBib(event, bib);
    // Another participant already holds the typed bib. Saving over it keeps that record's slot but
    // replaces its data.
    if (slot >= 0 && bib != form.loadedBib) {
        const Participant& other = event.participants[slot];
        if (!confirm(ui,
                     formatText("Für die Startnr. %d (%s, %s) existiert bereits eine Meldung! Soll diese Meldung "
                                "wirklich gelöscht und alle Daten überschrieben werden?"_cp,
                                bib, textOf(other.lastName).c_str(), textOf(other.firstName).c_str()),
                     Icon::Warning))
            return 0;
    }
    const bool sameParticipant = slot >= 0 && bib == form.loadedBib;
    // A bib without a participant gets a new record. Changing the bib of a loaded participant
    // therefore creates a second record, and the old bib stays.
    if (slot < 0) {
        slot = freeSlot(event);
        if (slot < 0) {
            refuse(ui, "Die maximale Anzahl von Teilnehmern ist bereits erreicht!");
            return 0;
        }
        // The record starts from all zeros, so nothing of an earlier occupant carries over.
        zeroParticipant(event, slot);
    }

    // Written field by field: the record's timing and result data stay with the bib.
    Participant& p = event.participants[slot];
    setField(p.lastName, form.lastName);
    setField(p.firstName, form.firstName);
    setField(p.club, form.club);
    setField(p.text1, form.text1);
    setField(p.text2, form.text2);
    // The lv field survives only when the loaded participant is saved again.
    if (!sameParticipant) setField(p.lv, "");
    // The box stands for every status; a DNS, DNF or DSQ that stays ticked is kept.
    if (!form.outOfCompetition) p.status = kStatusNone;
    else if (!sameParticipant || p.status == kStatusNone || p.status > kMaxStatus) p.status = kStatusOutOfCompetition;
    // Without a valid competition the record stores 0, which competitionOf rejects.
    p.competition = hasCompetition ? static_cast<std::uint32_t>(form.competition) : 0;
    // The classes come from the settled copy, because the form itself was never refreshed.
    p.ageClass = settled.ageClass;
    p.ageClassFixed = settled.ageClassFixed ? 1 : 0;
    p.teamAgeClass = settled.teamAgeClass;
    p.teamAgeClassFixed = settled.teamAgeClassFixed ? 1 : 0;
    p.specialRankings = 0;
    for (int i = 0; i < kSpecialRankings; ++i)
        if (form.specialRankings[i]) p.specialRankings |= 1u << i;
    p.bib = static_cast<std::uint16_t>(bib);
    p.yearOfBirth = static_cast<std::int16_t>(year);
    p.gender = static_cast<std::uint16_t>(form.gender);
    // The start-plus text is cut to the control's limit before it is parsed.
    p.startPlusTime = parseTimeMs(leading(form.startPlus, kParticipantStartPlusLimit));
    // The number is cut to the control's limit, and a negative value is stored as 0.
    p.athleteNumber =
        static_cast<std::uint32_t>(std::max(0L, decimalValue(leading(form.athleteNumber, kAthleteNumberLimit))));
    event.bibIndex[bib] = static_cast<std::uint16_t>(slot);
    // The count grows only when the record was appended at its end.
    event.participantCount = std::max(event.participantCount, slot + 1);

    // The form is emptied only after success, with the proposal continuing after the saved bib.
    resetForm(form, nextFreeBib(event, bib));
    markChanged(event, options, ui);
    return bib;
}

// With a count of 5, removing slot 4 while slot 3 is already empty leaves a count of 3. Slots at
// and above the count stay zero.
bool removeParticipant(Event& event, int bib) {
    const int slot = participantByBib(event, bib);
    if (slot < 0) return false;
    zeroParticipant(event, slot);
    while (event.participantCount > 0 && event.participants[event.participantCount - 1].bib == 0)
        zeroParticipant(event, --event.participantCount);
    return true;
}

bool deleteFormParticipant(Event& event, const ProgramOptions& options, Ui& ui, ParticipantForm& form) {
    const int bib = typedBib(form);
    if (!removeParticipant(event, bib)) return false;
    // The form's texts stay, but only the link to the deleted participant and "AK anpassen" are
    // dropped. Deleting a different bib leaves the form's link alone.
    if (form.loadedBib == bib) {
        form.loadedBib = 0;
        form.canAdjustAgeClass = false;
    }
    markChanged(event, options, ui);
    return true;
}

bool searchStarterDbForForm(MasterData& data, const std::string& folder, const Event& event, Ui& ui,
                            const ParticipantForm& form, std::vector<int>& hits) {
    return searchStarterDb(data, folder, event, ui, typedBib(form), form.lastName, form.firstName, hits);
}

void takeMasterAthlete(const Event& event, const MasterAthlete& athlete, ParticipantForm& form, int currentYear) {
    form.lastName = fieldText(athlete.lastName);
    form.firstName = fieldText(athlete.firstName);
    form.club = fieldText(athlete.clubName);
    // Only 'm' or 'M' gives 1, and every other letter gives 2.
    form.gender = athlete.genderLetter == 'm' || athlete.genderLetter == 'M' ? 1 : 2;
    form.yearOfBirth = numberText(athlete.yearOfBirth);
    // A master athlete number of 0 keeps whatever number the form already had.
    if (athlete.athleteNumber != 0) form.athleteNumber = std::to_string(athlete.athleteNumber);
    form.canAdjustAgeClass = true;
    refreshFormAgeClasses(event, form, currentYear);
}

AgeClassOverride ageClassOverrideFor(const Event& event, const ParticipantForm& form) {
    AgeClassOverride o;
    const AgeClassSet* set = formAgeClassSet(event, form);
    o.classes.push_back({kStandardAgeClass, "<Standard-Altersklasse>"});
    for (AgeClassEntry& e : classEntries(set, form.gender)) o.classes.push_back(std::move(e));
    if (ranksTeamsByGender(event, form.competition)) {
        o.teamClasses.push_back({kStandardAgeClass, "<Standard-Mannschaftsaltersklasse>"});
        o.teamClasses.push_back({kNoTeamAgeClass, "<keine Mannschaftsaltersklasse>"});
        // Team classes carry gender codes 3 for M and 4 for W.
        for (AgeClassEntry& e : classEntries(set, form.gender + 2)) o.teamClasses.push_back(std::move(e));
    }
    // A fixed class preselects its own row, and anything else preselects the standard entry.
    o.selected = form.ageClassFixed ? form.ageClass : kStandardAgeClass;
    o.teamSelected = form.teamAgeClassFixed ? form.teamAgeClass : kStandardAgeClass;
    return o;
}

void applyAgeClassOverride(const Event& event, ParticipantForm& form, int choice, int teamChoice, int currentYear) {
    // The lists are rebuilt from the form as it is now, so choices are checked against its current
    // competition and gender.
    const AgeClassOverride o = ageClassOverrideFor(event, form);
    applyChoice(o.classes, choice, form.ageClass, form.ageClassFixed);
    applyChoice(o.teamClasses, teamChoice, form.teamAgeClass, form.teamAgeClassFixed);
    // Any class that is not fixed after the choices, including one just set back to standard, is
    // looked up again here.
    refreshFormAgeClasses(event, form, currentYear);
}

std::vector<StatusEntry> statusEntries(const Event& event) {
    std::vector<int> slots;
    for (int slot = 0; slot < event.participantCount; ++slot)
        if (event.participants[slot].bib != 0) slots.push_back(slot);
    // Empty slots are skipped before sorting, so the list holds only real participants in
    // ascending bib order.
    std::sort(slots.begin(), slots.end(),
              [&](int a, int b) { return event.participants[a].bib < event.participants[b].bib; });
    std::vector<StatusEntry> entries;
    entries.reserve(slots.size());
    for (const int slot : slots) {
        const Participant& p = event.participants[slot];
        entries.push_back(
            {p.bib, formatText("%hu - %s, %s", p.bib, textOf(p.lastName).c_str(), textOf(p.firstName).c_str())});
    }
    return entries;
}

const std::vector<std::string>& statusTexts() {
    // The position in the list is the status code 0..kMaxStatus.
    static const std::vector<std::string> texts = {
        "Kein Status",
        "a.W (Ausßer-Wertung)"_cp.str(),
        "DNS (nicht gestartet)",
        "DNF (nicht im Ziel)",
        "DSQ (Disqualifizert)",
    };
    return texts;
}

int participantStatus(const Event& event, int bib) {
    const int slot = participantByBib(event, bib);
    return slot >= 0 ? event.participants[slot].status : -1;
}

bool storeParticipantStatus(Event& event, const ProgramOptions& options, Ui& ui, int bib, int status) {
    const int slot = participantByBib(event, bib);
    // Codes outside kStatusNone..kMaxStatus are refused without a change.
    if (slot < 0 || status < kStatusNone || status > kMaxStatus) return false;
    event.participants[slot].status = static_cast<std::uint8_t>(status);
    markChanged(event, options, ui);
    return true;
}

bool deleteAllParticipants(Event& event, const ProgramOptions& options, Ui& ui) {
    // The final `true` makes No the default button.
    if (ui.ask("Sollen wirklich alle Teilnehmer gelöscht werden?"_cp.str(), kCaption, Buttons::YesNo, Icon::Question,
               true) != Answer::Yes)
        return false;
    // Zeroing slot by slot also clears each bib's index entry.
    for (int slot = 0; slot < event.participantCount; ++slot) zeroParticipant(event, slot);
    event.participantCount = 0;
    markChanged(event, options, ui);
    return true;
}

void refreshAllAgeClasses(Event& event, const ProgramOptions& options, Ui& ui, int currentYear) {
    updateAgeClasses(event, -1, 1, currentYear);
    markChanged(event, options, ui);
}

}  // namespace zielora
