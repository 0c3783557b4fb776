/*
 * Builds small events for the timing tests on top of fixture::EventWorld. competition() and
 * participant() write slots of the event directly. pass() turns plain bib and time pairs into
 * PassingMessages and feeds them through processDetections, using the world's event, timing state,
 * options and scripted UI. Each message carries the current timing generation, so
 * processDetections does not skip it. Passing numbers run on from 1 across all calls made on one
 * world.
 */
#pragma once
// A small event for the timing tests: competitions, participants and a helper that
// hands passings over as the timing sources do.

#include <cstdint>
#include <vector>

#include "core/event.h"
#include "core/options.h"
#include "core/reset.h"
#include "core/text.h"
#include "core/timing_state.h"
#include "platform/scripted_ui.h"
#include "timing/detections.h"
#include "tests/support/world.h"

namespace zielora::test {

// Converts seconds to milliseconds on the timing clock, casting to TimeMs before multiplying:
// sec(90) gives 90000.
constexpr TimeMs sec(int seconds) { return static_cast<TimeMs>(seconds) * 1000u; }

// A fileNumber that is not given defaults to 1, so such passings all belong to one passing file,
// which removeFileNumber can drop together.
struct Passing {
    int bib;
    TimeMs time;
    int fileNumber = 1;
};

struct TimingWorld : fixture::EventWorld {
    ScriptedUi ui;

    TimingState& tm() { return *timing; }
    BibTimingState& bibs() { return timing->bibs; }

    // Writes competition slot `slot` and marks it in use, with its number equal to the slot.
    // minimumSeconds stays in seconds; evaluatePassing multiplies it by 1000. Fields not set here
    // keep their previous values.
    Competition& competition(int slot, const char* name, CompetitionType type, int laps, int minimumSeconds,
                             std::uint8_t lapMode = kNoLapMode) {
        Competition& c = event->competitions[slot];
        setField(c.name, name);
        c.number = static_cast<std::uint16_t>(slot);
        c.type = type;
        c.laps = static_cast<std::uint16_t>(laps);
        c.minimumTime = static_cast<std::uint16_t>(minimumSeconds);
        c.lapMode = lapMode;
        c.inUse = 1;
        return c;
    }

    // Appends the participant in the next free slot and then rebuilds the bib index, so
    // timedParticipantSlot finds the new bib through the index rather than by a scan.
    Participant& participant(int bib, int competition, const char* lastName = "", const char* firstName = "") {
        Participant& p = event->participants[event->participantCount++];
        p.bib = static_cast<std::uint16_t>(bib);
        p.competition = static_cast<std::uint32_t>(competition);
        setField(p.lastName, lastName);
        setField(p.firstName, firstName);
        rebuildBibIndex(*event);
        return p;
    }

    // Stamps the generation the timing state has now. nextPassingNumber is mutable so this const
    // helper can count, giving 1, 2, 3 over the world's lifetime.
    PassingMessage message(const Passing& passing) const {
        PassingMessage m{};
        m.passingNumber = ++nextPassingNumber;
        m.bib = passing.bib;
        m.time = passing.time;
        m.generation = timing->generation;
        m.fileNumber = static_cast<std::int16_t>(passing.fileNumber);
        return m;
    }

    bool process(const std::vector<PassingMessage>& messages) {
        return processDetections(*event, *timing, options, ui, messages.data(), static_cast<int>(messages.size()));
    }

    bool pass(const std::vector<Passing>& passings) {
        std::vector<PassingMessage> messages;
        for (const Passing& p : passings) messages.push_back(message(p));
        return process(messages);
    }

    mutable std::int32_t nextPassingNumber = 0;
};

}  // namespace zielora::test
