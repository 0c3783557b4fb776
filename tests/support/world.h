#pragma once
// Building blocks of the tests' small events.

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>

#include "core/ageclass.h"
#include "core/cp1252.h"
#include "core/event.h"
#include "core/options.h"
#include "core/reset.h"
#include "core/text.h"
#include "core/timing_state.h"

namespace zielora::fixture {

// An event with its timing state and options, reset as at program start.
struct EventWorld {
    EventPtr event = allocateEvent();
    TimingStatePtr timing = allocateTimingState();
    ProgramOptions options;

    EventWorld() {
        initProgramOptions(options);
        resetEvent(*event, *timing, options);
    }
    Event& ev() { return *event; }
};

// An age-class row covering every age; the names are given in UTF-8.
inline AgeClass ageClassRow(const char* longName, const char* shortName, std::uint8_t genderCode) {
    AgeClass row{};
    setField(row.longName, toCp1252(longName));
    setField(row.shortName, toCp1252(shortName));
    row.genderCode = genderCode;
    return row;
}

// Stores a user set in `slot`: row 0, the given rows (indexes 1, 2, ...) and the closing row.
inline AgeClassSet& putAgeClassSet(Event& event, int slot, const char* name, std::initializer_list<AgeClass> rows) {
    AgeClassSet& set = event.ageClassSets[slot];
    setField(set.name, toCp1252(name));
    set.setId = kUserSetId;
    set.rowCount = static_cast<std::int32_t>(rows.size() + 2);
    set.ownedRows = std::make_unique<AgeClass[]>(rows.size() + 2);
    set.ownedRows[0] = unknownAgeClassRow();
    std::copy(rows.begin(), rows.end(), set.ownedRows.get() + 1);
    set.rows = set.ownedRows.get();
    return set;
}

}  // namespace zielora::fixture
