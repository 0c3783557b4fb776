#include "core/ageclass.h"

#include <cstring>

#include "core/text.h"

namespace zielora {

namespace {

// Competition slot whose settings apply to a participant: numbers outside 1..30
// (0 = no competition) fall back to the template in slot 0.
const Competition& competitionFor(const Event& event, std::uint32_t competition) {
    return event.competitions[competition <= static_cast<std::uint32_t>(kMaxCompetition) ? competition : 0];
}


// Keeps a fixed index that still lies inside the set's classes; otherwise clears
// the fixed flag and takes the looked-up index.
template <typename Index>
void refresh(Index& index, std::uint8_t& fixed, std::int32_t rowCount, std::uint16_t lookedUp) {
    if (fixed != 0 && static_cast<std::int64_t>(index) < static_cast<std::int64_t>(rowCount) - 1) return;
    fixed = 0;
    index = lookedUp;
}

}  // namespace

std::uint16_t lookupAgeClass(const Event& event, const Participant& participant, bool team, int currentYear) {
    const AgeClassSet* set = ageClassSetFor(event, participant.competition);
    // Only male and female participants have an age class; any other gender value
    // would otherwise land on the rows of another code.
    if (set == nullptr || (participant.gender != 1 && participant.gender != 2)) return 0;
    const int wanted = participant.gender + (team ? 2 : 0);

    const int referenceYear = event.header.date.year != 0 ? event.header.date.year : currentYear;
    // Taken as unsigned 16 bits: a birth year after the reference year gives an age
    // far beyond every range.
    const int age = static_cast<std::uint16_t>(referenceYear - participant.yearOfBirth);

    // The first fitting row wins; the closing row with its empty name ends the walk.
    const std::int32_t limit = set->rowCount < 0x10000 ? set->rowCount : 0x10000;
    for (std::int32_t k = 0; k < limit && set->rows[k].longName[0] != '\0'; ++k) {
        const AgeClass& row = set->rows[k];
        if (row.hidden == 0 && row.genderCode == wanted && row.ageFrom <= age && age <= row.ageTo)
            return static_cast<std::uint16_t>(k);
    }
    return 0;
}

void updateAgeClasses(Event& event, int competition, int teamMode, int currentYear) {
    for (int slot = 0; slot < event.participantCount; ++slot) {
        Participant& p = event.participants[slot];
        if (competition != -1 && p.competition != static_cast<std::uint32_t>(competition)) continue;
        const AgeClassSet* set = ageClassSetFor(event, p.competition);
        const std::int32_t rowCount = set != nullptr ? set->rowCount : 0;
        refresh(p.ageClass, p.ageClassFixed, rowCount, lookupAgeClass(event, p, false, currentYear));
        // Team age classes are kept as they are unless teams are ranked by gender.
        if (teamMode == 1 && competitionFor(event, p.competition).teamMode == 1)
            refresh(p.teamAgeClass, p.teamAgeClassFixed, rowCount, lookupAgeClass(event, p, true, currentYear));
    }
}

int storeUserAgeClassSet(Event& event, std::string_view name, const AgeClass* classes, int count) {
    // Row indexes are 16-bit wide elsewhere; a set never needs more rows than that.
    if (count < 0 || count > 0xFFFF - 2 || (count > 0 && classes == nullptr)) return -1;
    AgeClassSet probe{};
    setField(probe.name, name);

    int target = -1;
    for (int slot = 0; slot < kAgeClassSetSlots && target < 0; ++slot) {
        const AgeClassSet& set = event.ageClassSets[slot];
        const bool replaceable =
            set.setId == kUserSetId && std::strncmp(set.name, probe.name, sizeof probe.name) == 0;
        if (set.rows == nullptr || replaceable) target = slot;
    }
    if (target < 0) return -1;

    // Built completely before the slot is touched.
    auto rows = std::make_unique<AgeClass[]>(static_cast<std::size_t>(count) + 2);
    rows[0] = unknownAgeClassRow();
    if (count > 0) std::memcpy(&rows[1], classes, sizeof(AgeClass) * static_cast<std::size_t>(count));

    AgeClassSet& set = event.ageClassSets[target];
    std::memcpy(set.name, probe.name, sizeof set.name);
    set.setId = kUserSetId;
    set.rowCount = count + 2;
    set.ownedRows = std::move(rows);
    set.rows = set.ownedRows.get();
    return target;
}

const AgeClassSet* ageClassSetFor(const Event& event, std::uint32_t competition) {
    const std::uint16_t slot = competitionFor(event, competition).ageClassSet;
    if (slot >= kAgeClassSetSlots) return nullptr;
    const AgeClassSet& set = event.ageClassSets[slot];
    return set.rows != nullptr && set.rowCount > 0 ? &set : nullptr;
}

std::string_view ageClassShortName(const AgeClassSet* set, std::uint32_t index) {
    if (set == nullptr || index >= static_cast<std::uint32_t>(set->rowCount)) return std::string_view("");
    return fieldText(set->rows[index].shortName);
}

}  // namespace zielora
