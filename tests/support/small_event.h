/*
 * Builds the small timed event shared by the session tests: one start/finish competition "10 km"
 * with two runners and age classes, plus three detections, the third for bib 99, which has no
 * participant. writeSmallEventFile resets a separate event as at program start, fills it and saves
 * it, so a test can load it from disk.
 */
#pragma once
// A small timed event for the front-end tests: one competition "10 km", two runners,
// a late registration (bib 99 without participant) and one detection each.

#include <string>

#include "core/ageclass.h"
#include "core/event.h"
#include "core/event_file.h"
#include "core/options.h"
#include "core/reset.h"
#include "core/text.h"
#include "core/timing_state.h"
#include "platform/ui.h"

namespace zielora::test {

// The event's year; tests also give it to the fixed clock, and it is the year the age classes are
// computed for.
inline constexpr int kSmallEventYear = 2025;

// Expects an event fresh from reset: runners and detections are appended after the existing
// counts.
inline void fillSmallEvent(Event& ev) {
    setField(ev.header.name, "Stadtlauf");
    ev.header.date.year = kSmallEventYear;
    ev.header.date.month = 5;
    ev.header.date.day = 1;
    setField(ev.header.specialRankingNames[0], "Schulen");
    ev.header.specialRankingMask = 1;
    Competition& c = ev.competitions[1];
    setField(c.name, "10 km");
    c.number = 1;
    c.type = kTypeStartFinish;
    c.laps = 1;
    c.lapMode = kNoLapMode;
    c.certificateLayout = 1;
    c.inUse = 1;

    struct Runner {
        int bib;
        const char* last;
        const char* first;
        const char* club;
        int gender;
        int year;
    };
    const Runner runners[] = {{7, "Meier", "Anna", "LG Nord", 2, 1985}, {12, "Graf", "Jan", "TSV Ost", 1, 1990}};
    for (const Runner& r : runners) {
        // Appends at participantCount, so the two runners take the first free slots.
        Participant& p = ev.participants[ev.participantCount++];
        p.bib = static_cast<std::uint16_t>(r.bib);
        setField(p.lastName, r.last);
        setField(p.firstName, r.first);
        setField(p.club, r.club);
        p.competition = 1;
        p.gender = static_cast<std::uint16_t>(r.gender);
        p.yearOfBirth = static_cast<std::int16_t>(r.year);
    }
    // The bib index is rebuilt after all runners are added, so lookups by bib find them.
    rebuildBibIndex(ev);
    updateAgeClasses(ev, -1, 1, kSmallEventYear);

    // Bib 99 has no participant and stands for the late registration; its detection still counts
    // as stored.
    const Detection detections[] = {{7, 1, 2400000, 1, 0}, {12, 1, 2530500, 2, 0}, {99, 1, 2600000, 3, 0}};
    for (const Detection& d : detections) ev.detections.items[ev.detections.count++] = d;
}

// Writes the small event as an event file; false when it could not be written.
inline bool writeSmallEventFile(const std::string& path, Ui& ui) {
    EventPtr event = allocateEvent();
    TimingStatePtr timing = allocateTimingState();
    ProgramOptions options;
    initProgramOptions(options);
    resetEvent(*event, *timing, options);
    fillSmallEvent(*event);
    return saveEventFile(*event, path, ui);
}

}  // namespace zielora::test
