/*
 * Builds a test event with a fixed age-class set, plus helpers that add competitions, layouts,
 * teams, participants and passings directly into the event arrays. Every helper appends by bumping
 * the event's own counters, so entries land in call order. compute runs the result calculation on
 * the gathered data into a result table the fixture owns, and returns the count computeResults
 * reports. Print and output tests build their data through it before formatting anything.
 */
#pragma once
// A small event with computed results for the output tests.

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/event.h"
#include "core/options.h"
#include "core/reset.h"
#include "core/text.h"
#include "core/timing_state.h"
#include "results/results.h"
#include "tests/support/world.h"

namespace zielora::fixture {

// The age-class set goes into this slot, and every competition made here points at it.
inline constexpr int kSetSlot = 16;

// Rows of the test age-class set. Row 4 shares its long name with row 1.
enum : std::uint32_t { kM40 = 1, kW40 = 2, kEscort = 3, kM40Other = 4, kTeamM = 5, kTeamW = 6 };

struct OutputWorld : EventWorld {
    // Result table owned by the fixture and filled by compute.
    ResultsPtr results = allocateResults();
    // Running counter that gives each passing the next sequence number, starting at 1.
    int passings = 0;

    OutputWorld() {
        // Teams are cleared so that team() fills from index 0.
        event->teamCount = 0;
        // Row order fixes the numbers in the enum above, so this list must keep its order.
        putAgeClassSet(*event, kSetSlot, "Testklassen",
                       {ageClassRow("Senioren M40", "M40", 1), ageClassRow("Seniorinnen W40", "W40", 2),
                        ageClassRow("$Begleiter", "$B", 1), ageClassRow("Senioren M40", "M40b", 1),
                        ageClassRow("Mannschaft M", "TM", 3), ageClassRow("Mannschaft W", "TW", 4)});
        setField(event->header.name, "Stadtlauf");
        setField(event->header.location, "Musterstadt");
        setField(event->header.dateText, "01.05.2026");
    }

    Competition& competition(int number, const char* name, std::uint16_t type = kTypeStartFinish,
                             std::uint16_t laps = 1, std::uint8_t layout = 0) {
        Competition& c = ev().competitions[number];
        setField(c.name, name);
        c.number = static_cast<std::uint16_t>(number);
        c.ageClassSet = kSetSlot;
        c.type = type;
        c.laps = laps;
        // Only a lap race gets lap mode 0; every other type gets kNoLapMode.
        c.lapMode = type == kTypeLapRace ? 0 : kNoLapMode;
        c.resultListLayout = layout;
        c.inUse = 1;
        return c;
    }

    // A layout of the given overall and age-class columns; flags and combined as stored.
    ResultListLayout& layout(int number, std::vector<int> overall, std::vector<int> ageClasses = {},
                             std::uint16_t flags = 0, bool combined = false) {
        ResultListLayout& l = ev().resultListLayouts[number];
        // The layout is reset first so that columns beyond the given lists stay zero.
        l = ResultListLayout{};
        // The vectors are copied without a bound, so they must not be longer than the column
        // arrays.
        std::copy(overall.begin(), overall.end(), l.overallColumns);
        std::copy(ageClasses.begin(), ageClasses.end(), l.ageClassColumns);
        l.defined = 1;
        l.number = static_cast<std::uint16_t>(number);
        l.outputFlags = flags;
        l.combined = combined ? 1 : 0;
        return l;
    }

    // Appends at teamCount and then bumps it.
    void team(const char* name) { setField(ev().teams[ev().teamCount++].name, name); }

    Participant& participant(int bib, int competitionNumber, int gender, std::uint32_t ageClass, const char* last,
                             const char* first, const char* club, int year, int status = kStatusNone) {
        // Appends at participantCount and bumps it; the returned reference points into the event
        // array.
        Participant& p = ev().participants[ev().participantCount++];
        p.bib = static_cast<std::uint16_t>(bib);
        setField(p.lastName, last);
        setField(p.firstName, first);
        setField(p.club, club);
        p.competition = static_cast<std::uint32_t>(competitionNumber);
        p.gender = static_cast<std::uint16_t>(gender);
        p.ageClass = ageClass;
        p.yearOfBirth = static_cast<std::int16_t>(year);
        p.status = static_cast<std::uint8_t>(status);
        // The bib index is rebuilt after each add, so lookups by bib see the new participant at
        // once.
        rebuildBibIndex(ev());
        return p;
    }

    // Passings of a bib at the given seconds of the timing clock.
    void pass(int bib, std::initializer_list<double> seconds) {
        // Seconds become milliseconds rounded half up; for example, 12.3456 s gives 12345.6 + 0.5,
        // which truncates to 12346.
        DetectionStore& store = ev().detections;
        for (double s : seconds)
            store.items[store.count++] =
                Detection{static_cast<std::uint16_t>(bib), 0, static_cast<TimeMs>(s * 1000.0 + 0.5), ++passings, 0};
    }

    // Uses a default-constructed selection.
    int compute() { return computeResults(ev(), *timing, options, *results, ResultSelection{}); }
};

}  // namespace zielora::fixture
