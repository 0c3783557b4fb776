#include "core/reset.h"

#include <cstring>

#include "core/layouts.h"
#include "core/teams.h"
#include "core/text.h"

namespace zielora {

namespace {

void clearCompetition(Competition& c) {
    c = Competition{};
}

void writeCompetitionTemplate(Competition& c) {
    clearCompetition(c);
    setField(c.name, "- Unknown -");
    setField(c.shortName, "-NN-");
    c.number = 30;
    c.type = kTypeLapRace;
    c.laps = 30;
    c.minimumTime = 50;
    c.lapMode = 0;
    c.certificateLayout = 1;
    c.inUse = 1;
}

void clearParticipantTiming(Participant& p) {
    p.timeCount = 0;
    std::memset(p.times, 0, sizeof p.times);
    p.netStartOffset = 0;
}

}  // namespace

void clearReplayedTiming(Event& event, TimingState& timing) {
    const std::int32_t markerCount = timing.markers.count;
    clearBibTiming(timing);
    timing.markers.count = markerCount;
    for (Competition& c : event.competitions) {
        c.leaderLaps = 0;
        c.leaderTime = 0;
    }
    for (int slot = 0; slot < event.participantCount; ++slot) clearParticipantTiming(event.participants[slot]);
}

void clearAllTiming(Event& event, TimingState& timing) {
    std::memset(event.detections.items, 0,
                sizeof(Detection) * static_cast<std::size_t>(event.detections.count));
    event.detections.count = 0;
    clearReplayedTiming(event, timing);
    timing.markers.count = 0;
}

void resetEvent(Event& event, TimingState& timing, ProgramOptions& options) {
    // 2. File name, competitions, participants. Slots at and above the count are
    // always zero, so only the used part needs clearing.
    event.document.fileName[0] = '\0';
    for (Competition& c : event.competitions) clearCompetition(c);
    std::memset(event.participants, 0, sizeof(Participant) * static_cast<std::size_t>(event.participantCount));
    event.participantCount = 0;

    // 3. Live-view show flags, bib index and the two sort orders.
    for (std::uint8_t& flag : options.liveView.showFlags) flag = 1;
    std::memset(event.bibIndex, 0xFF, sizeof event.bibIndex);
    std::memset(event.sortOrder, 0xFF, sizeof event.sortOrder);

    // 4. Team list.
    fillStandardTeams(event);

    // 5. User age-class sets lose their rows; built-in sets stay.
    for (AgeClassSet& set : event.ageClassSets) {
        if (set.setId != kUserSetId) continue;
        set.ownedRows.reset();
        set.rows = nullptr;
        std::memset(set.name, 0, sizeof set.name);
        set.rowCount = 0;
    }

    // 6. Timing tables and the options that belong to one event.
    clearAllTiming(event, timing);
    options.certificatesPerAgeClass = 3;
    options.doubleDetectionPause = 50000;
    options.pdfLandscape = 0;
    options.certificateOption = 0;

    // 7. Layout tables and the background picture.
    std::memset(event.resultListLayouts, 0, sizeof event.resultListLayouts);
    setDefaultResultListLayout(event.resultListLayouts[0]);
    std::memset(event.certificateLayouts, 0, sizeof event.certificateLayouts);
    setDefaultCertificateLayout(event.certificateLayouts[0]);
    std::memset(event.header.backgroundImage, 0, sizeof event.header.backgroundImage);

    // 8. The competition template and the event-open flag.
    writeCompetitionTemplate(event.competitions[0]);
    event.document.open = false;
}

}  // namespace zielora
