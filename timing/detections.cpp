#include "timing/detections.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/cp1252.h"
#include "core/reset.h"
#include "core/text.h"

namespace zielora {

namespace {

constexpr std::int32_t kNoCorrectionBib = -1;

int usedDetections(const DetectionStore& store) { return std::clamp(store.count, 0, kMaxDetections); }

// Inserts t into values[0..count) kept ascending; values must have room for count + 1.
// Equal values keep their order, the new one goes behind them.
void insertAscending(TimeMs* values, int count, TimeMs t) {
    int k = count;
    for (; k > 0 && values[k - 1] > t; --k) values[k] = values[k - 1];
    values[k] = t;
}

// The participant's time list: the largest time in times[0], the others ascending
// behind it. A full list keeps its largest time up to date and takes no further ones.
void recordParticipantTime(Participant& p, TimeMs t) {
    const int n = std::max(p.timeCount, 0);
    if (n == 0) {
        p.times[0] = t;
        p.timeCount = 1;
        return;
    }
    if (n >= kTimeListSize) {
        if (p.times[0] < t) p.times[0] = t;
        return;
    }
    if (p.times[0] < t) {
        p.times[n] = p.times[0];
        p.times[0] = t;
    } else {
        insertAscending(p.times + 1, n - 1, t);
    }
    p.timeCount = n + 1;
}

// Arrival order: more accepted times first, then the smaller final time; ties keep
// the earlier arrival first.
bool ranksBefore(const BibTimingState& b, int bib, std::int32_t accepted, TimeMs finalTime) {
    return b.accepted[bib] > accepted || (b.accepted[bib] == accepted && b.finalTime[bib] < finalTime);
}

// Position of a bib that is in the arrival order with the key it has now.
int arrivalPosition(const TimingState& timing, int bib) {
    const ArrivalOrder& order = timing.arrival;
    const BibTimingState& b = timing.bibs;
    const int count = std::clamp(order.count, 0, kTimedBibs);
    const std::int32_t accepted = b.accepted[bib];
    const TimeMs finalTime = b.finalTime[bib];
    int low = 0;
    int high = count;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (ranksBefore(b, order.bibs[middle], accepted, finalTime)) low = middle + 1;
        else high = middle;
    }
    for (int k = low; k < count && !ranksBefore(b, bib, b.accepted[order.bibs[k]], b.finalTime[order.bibs[k]]);
         ++k)
        if (order.bibs[k] == bib) return k;
    for (int k = 0; k < count; ++k)
        if (order.bibs[k] == bib) return k;
    return -1;
}

// Moves the bib at `position` up past every bib that now ranks behind it. The order
// stays sorted (a bib's key only ever improves), so the new place is found by binary
// search and the bibs in between shift down in one move.
void moveUp(TimingState& timing, int position) {
    ArrivalOrder& order = timing.arrival;
    const BibTimingState& b = timing.bibs;
    const std::uint16_t bib = order.bibs[position];
    int low = 0;
    int high = position;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        const std::uint16_t other = order.bibs[middle];
        if (ranksBefore(b, bib, b.accepted[other], b.finalTime[other])) high = middle;
        else low = middle + 1;
    }
    std::memmove(order.bibs + low + 1, order.bibs + low,
                 sizeof(std::uint16_t) * static_cast<std::size_t>(position - low));
    order.bibs[low] = bib;
}

// Lap limits, leader tracking and the race-end rules of lap races. Returns true when
// the passing is refused.
bool refusedByLapRules(Competition& c, const BibTimingState& b, int bib, TimeMs t) {
    const std::int32_t accepted = b.accepted[bib];
    const bool lapRace = c.type == kTypeLapRace;
    if (!(lapRace && c.lapMode == 2) && accepted >= c.laps) return true;
    if (c.leaderLaps <= accepted) {
        c.leaderLaps = accepted + 1;
        c.leaderTime = t;
    }
    if (!lapRace) return false;
    if (c.lapMode == 1) return c.leaderLaps == c.laps && c.leaderTime < b.finalTime[bib];
    if ((c.lapMode == 2 || c.lapMode == 3) && c.lastLapPassage != 0)
        return static_cast<TimeMs>(c.lastLapPassage) * 1000u < b.finalTime[bib];
    return false;
}

// Records an accepted net time t of the bib.
void recordAccepted(TimingState& timing, Participant* participant, int bib, TimeMs t) {
    BibTimingState& b = timing.bibs;
    if (participant != nullptr) recordParticipantTime(*participant, t);

    int position = b.accepted[bib] > 0 ? arrivalPosition(timing, bib) : -1;
    if (position < 0) {
        ArrivalOrder& order = timing.arrival;
        order.count = std::clamp(order.count, 0, kTimedBibs - 1);
        position = order.count++;
        order.bibs[position] = static_cast<std::uint16_t>(bib);
    }

    b.finalTime[bib] = std::max(b.finalTime[bib], t);
    std::int32_t& laps = b.lapCount[bib];
    laps = std::clamp(laps, 0, kMaxLapTimes - 1);
    insertAscending(b.lapTimes[bib], laps, t);
    ++laps;
    ++b.accepted[bib];
    moveUp(timing, position);
    timing.changed = true;
}

// True when an out-of-order passing with net time `net` lies within the minimum time
// of an accepted lap next to it, or of the bib's start.
bool tooCloseToNeighbours(const BibTimingState& b, int bib, std::int64_t net, std::int64_t minimum) {
    const TimeMs* laps = b.lapTimes[bib];
    const int count = std::clamp(b.lapCount[bib], 0, kMaxLapTimes);
    int j = 0;
    while (j < count && laps[j] < net) ++j;
    const std::int64_t previous = j > 0 ? laps[j - 1] : 0;
    if (net - previous < minimum) return true;
    return j < count && laps[j] - net < minimum;
}

// Evaluates one stored passing of bib 0..9999, run by the participant in `slot` (-1:
// none), under its competition's rules.
void evaluatePassing(Event& event, TimingState& timing, int bib, TimeMs time, int slot) {
    Participant* participant = slot >= 0 ? &event.participants[slot] : nullptr;
    Competition& c = event.competitions[timedCompetition(event, slot)];
    BibTimingState& b = timing.bibs;

    TimeMs start = static_cast<TimeMs>(c.startTime);
    if (participant != nullptr && participant->startPlusTime != 0)
        start += static_cast<TimeMs>(participant->startPlusTime);
    if (time < start) return;

    if (b.accepted[bib] == 0) b.reference[bib] = start;
    const TimeMs net = c.netTiming == 1 ? b.netStartOffset[bib] : 0;
    const std::int64_t minimum = static_cast<std::int64_t>(c.minimumTime) * 1000;
    // Everything below is measured net of the start and of the bib's start-line crossing.
    const std::int64_t gap = static_cast<std::int64_t>(time) - b.reference[bib] - net;
    const std::int64_t netTime = static_cast<std::int64_t>(time) - net - start;

    const bool outOfOrder = gap < 0 && b.accepted[bib] > 0;
    if (!outOfOrder && gap < minimum) {
        // Within the minimum time of the start or of the last accepted passing. Before the
        // first time of a participant this is a start-line crossing: the last one counts.
        if (participant != nullptr && participant->timeCount == 0) {
            b.netStartOffset[bib] = time - b.reference[bib];
            participant->netStartOffset = b.netStartOffset[bib];
        }
        return;
    }
    if (outOfOrder && tooCloseToNeighbours(b, bib, netTime, minimum)) return;
    if (netTime < 0) return;

    // A late passing fills a gap; the reference stays at the latest one.
    if (!outOfOrder) b.reference[bib] = time - net;
    ++b.validPasses[bib];
    const auto t = static_cast<TimeMs>(netTime);
    if (refusedByLapRules(c, b, bib, t)) return;
    recordAccepted(timing, participant, bib, t);
}

}  // namespace

int timedParticipantSlot(const Event& event, int bib) {
    if (bib <= 0 || bib > kMaxBib) return -1;
    const int indexed = participantByBib(event, bib);
    if (indexed >= 0 && event.participants[indexed].bib == bib) return indexed;
    const int used = std::clamp(event.participantCount, 0, kMaxParticipants);
    for (int slot = 0; slot < used; ++slot)
        if (event.participants[slot].bib == bib) return slot;
    return -1;
}

std::vector<int> timedParticipantSlots(const Event& event) {
    std::vector<int> slots(kTimedBibs, -1);
    for (int slot = std::clamp(event.participantCount, 0, kMaxParticipants) - 1; slot >= 0; --slot) {
        const int bib = event.participants[slot].bib;
        if (bib >= 1 && bib <= kMaxBib) slots[bib] = slot;
    }
    for (int bib = 1; bib <= kMaxBib; ++bib) {
        const int indexed = participantByBib(event, bib);
        if (indexed >= 0 && event.participants[indexed].bib == bib) slots[bib] = indexed;
    }
    return slots;
}

int timedCompetition(const Event& event, int slot) {
    if (slot < 0) return 0;
    const std::uint32_t number = event.participants[slot].competition;
    return number <= static_cast<std::uint32_t>(kMaxCompetition) ? static_cast<int>(number) : 0;
}

bool processDetections(Event& event, TimingState& timing, const ProgramOptions& options, Ui& ui,
                       const PassingMessage* messages, int count) {
    static constexpr auto kStoreFull =
        "Warnung: Die maximale Anzahl von %d Zeit-Detektionen ist erreicht!!! "
        "Es können keine weiteren Zeiten verarbeitet werden!"_cp;
    DetectionStore& store = event.detections;
    for (int k = 0; messages != nullptr && k < count; ++k) {
        const PassingMessage& m = messages[k];
        if (m.generation != timing.generation) continue;
        if (m.bib == options.markerId) {
            MarkerTimes& markers = timing.markers;
            if (markers.count >= 0 && markers.count < kMaxMarkerTimes) markers.times[markers.count++] = m.time;
            continue;
        }
        if (store.count < 0 || store.count >= kMaxDetections) {
            if (!timing.storeFullWarned) {
                timing.storeFullWarned = true;
                ui.message(formatText(kStoreFull.c_str(), kMaxDetections), kCaption, Icon::Warning);
            }
            return false;
        }
        timing.changed = true;
        if (m.bib == timing.correctionBib) timing.correctionBib = kNoCorrectionBib;
        if (m.bib < 0 || m.bib > kMaxBib) continue;
        store.items[store.count++] = Detection{static_cast<std::uint16_t>(m.bib),
                                               static_cast<std::uint16_t>(m.fileNumber), m.time,
                                               m.passingNumber, 0};
        evaluatePassing(event, timing, m.bib, m.time, timedParticipantSlot(event, m.bib));
    }
    return true;
}

void replayDetections(Event& event, TimingState& timing) {
    clearReplayedTiming(event, timing);
    const std::vector<int> slots = timedParticipantSlots(event);
    const DetectionStore& store = event.detections;
    const int count = usedDetections(store);
    for (int k = 0; k < count; ++k) {
        const Detection& d = store.items[k];
        if (d.bib <= kMaxBib) evaluatePassing(event, timing, d.bib, d.time, slots[d.bib]);
    }
}

int removeFileNumber(Event& event, TimingState& timing, int fileNumber) {
    DetectionStore& store = event.detections;
    const int count = usedDetections(store);
    const auto number = static_cast<std::uint16_t>(fileNumber);
    int kept = 0;
    for (int k = 0; k < count; ++k)
        if (store.items[k].fileNumber != number) store.items[kept++] = store.items[k];
    const int removed = count - kept;
    std::memset(store.items + kept, 0, sizeof(Detection) * static_cast<std::size_t>(removed));
    store.count = kept;
    if (removed > 0) timing.changed = true;
    replayDetections(event, timing);
    return removed;
}

}  // namespace zielora
