/*
 * Renders the live timing text from the arrival order and the per-bib timing state, limits how
 * often it is redrawn, works out where the window scrolls after its text is replaced, and carries
 * the dialog settings between ProgramOptions and a form. renderLiveView resolves every bib's
 * participant slot once through timedParticipantSlots, then picks the competition with
 * timedCompetition and hands each shown bib to appendLine. liveViewDrawDue and
 * resetLiveViewThrottle share one LiveViewThrottle. openLiveViewDialog builds the form that
 * confirmLiveViewDialog later writes back into the options.
 */
#include "timing/live_view.h"

#include <algorithm>

#include "core/ageclass.h"
#include "core/text.h"
#include "core/timevalue.h"
#include "timing/detections.h"

namespace zielora {

namespace {

// Copies a view into a std::string so that c_str() can feed a %s of formatText, which needs a
// zero-terminated string.
std::string str(std::string_view view) { return std::string(view); }

void appendLine(std::string& out, const Event& event, const TimingState& timing, long rank, int bib, int slot,
                int competition, bool longLayout) {
    const Participant* p = slot >= 0 ? &event.participants[slot] : nullptr;
    const Competition& c = event.competitions[competition];
    const BibTimingState& b = timing.bibs;

    const std::string name = p != nullptr ? formatText("%s, %s", str(fieldText(p->lastName)).c_str(),
                                                       str(fieldText(p->firstName)).c_str())
                                          : std::string("<----Nachmelder---->");
    // Widths such as %-26.26s pad and cut each field to a fixed size, so the columns line up from
    // line to line.
    out += formatText("%3ld.  %4ld    %-26.26s  ", rank, static_cast<long>(bib), name.c_str());
    if (longLayout) {
        const std::string club = p != nullptr ? str(fieldText(p->club)) : std::string();
        // Age class names come from the age class set of the bib's timed competition, not from the
        // participant's own competition field.
        const std::string ageClass = p != nullptr ? str(ageClassShortName(ageClassSetFor(event, static_cast<std::uint32_t>(competition)), p->ageClass)) : "";
        out += formatText("%-16.16s  %-6.6s  ", club.c_str(), ageClass.c_str());
    }
    const long accepted = b.accepted[bib];
    const long laps = c.laps;
    // An " x" marks a bib with more accepted passings than the competition has laps. For example,
    // 5 von 4 can occur in lap races with lap mode 2, where refusedByLapRules sets no lap limit.
    out += formatText("%-20.20s  %2ld von %2ld%s%.14s", str(fieldText(c.name)).c_str(), accepted, laps,
                      accepted > laps ? " x  " : "    ", formatTime(b.finalTime[bib], 3, false).c_str());
    // The earlier laps; a lap list that was full has its last entry as the final time.
    const long shownLaps = std::min<long>(accepted, std::clamp(b.lapCount[bib], 0, kMaxLapTimes)) - 1;
    // shownLaps is one less than the smaller of accepted and the stored lap count. With accepted 3
    // and lap times 60000, 125000 and 190000, two earlier laps are printed. With accepted 0 it is
    // -1 and nothing is printed.
    for (long j = 0; j < shownLaps; ++j)
        out += formatText(" - %.14s", formatTime(b.lapTimes[bib][j], 3, false).c_str());
    out += "\r\n";
}

}  // namespace

std::string renderLiveView(const Event& event, const TimingState& timing, const ProgramOptions& options,
                           bool longLayout) {
    std::string out;
    const int count = std::clamp(timing.arrival.count, 0, kTimedBibs);
    const std::vector<int> slots = timedParticipantSlots(event);
    long rank = 1;
    for (int k = 0; k < count; ++k) {
        const int bib = timing.arrival.bibs[k];
        // Keeps the index within the bibs that the slots vector covers.
        if (bib > kMaxBib) continue;
        const int slot = slots[bib];
        // A bib without a participant has slot -1 and is shown under competition 0, unless the
        // option hides unknown bibs.
        if (slot < 0 && options.hideUnknownInLiveView != 0) continue;
        const int competition = timedCompetition(event, slot);
        // rank advances only for printed lines, so hidden bibs leave no gaps in the numbering.
        if (options.liveView.showFlags[competition] == 0) continue;
        appendLine(out, event, timing, rank++, bib, slot, competition, longLayout);
    }
    return out;
}

// Any mode other than pause, 10 s and 30 s leaves the interval at 0, so every call draws. Example:
// in 10-second mode, after a drawing at tick 5000, tick 14999 is refused and tick 15000 draws and
// becomes lastTick.
bool liveViewDrawDue(LiveViewThrottle& throttle, int refreshMode, std::uint64_t nowTick) {
    std::uint64_t interval = 0;
    switch (refreshMode) {
        case kRefreshPause: return false;
        case kRefresh10s: interval = 10000; break;
        case kRefresh30s: interval = 30000; break;
        default: break;
    }
    // While drawn is false the first call always draws, whatever the interval.
    if (throttle.drawn && nowTick - throttle.lastTick < interval) return false;
    throttle.drawn = true;
    throttle.lastTick = nowTick;
    return true;
}

void resetLiveViewThrottle(LiveViewThrottle& throttle) { throttle.drawn = false; }

LiveViewScroll liveViewScroll(int scrollMode, int caretLine, std::size_t selectionStart,
                              std::size_t newTextLength) {
    switch (scrollMode) {
        // The caret line is clamped at 0 and the selection at the new length, so the caret never
        // points past a shorter text.
        case kScrollKeep: return {std::max(caretLine, 0), std::min(selectionStart, newTextLength)};
        // -1 tells the window to scroll the caret, placed at the end of the text, into view.
        case kScrollEnd: return {-1, newTextLength};
        default: return {0, 0};
    }
}

// allCompetitions starts true and turns false at the first in-use competition that is hidden. With
// no competition in use it stays true. Slot 0 never gets a box.
LiveViewDialogForm openLiveViewDialog(const Event& event, const ProgramOptions& options) {
    LiveViewDialogForm form{options.liveView.refreshMode, options.liveView.scrollMode,
                            options.hideUnknownInLiveView != 0, true, {}};
    for (int slot = 1; slot <= kMaxCompetition; ++slot) {
        if (event.competitions[slot].inUse == 0) continue;
        const bool shown = options.liveView.showFlags[slot] != 0;
        form.boxes.push_back({slot, str(fieldText(event.competitions[slot].name)), shown});
        form.allCompetitions = form.allCompetitions && shown;
    }
    return form;
}

void confirmLiveViewDialog(const LiveViewDialogForm& form, const Event& event, ProgramOptions& options) {
    LiveViewSettings& settings = options.liveView;
    // Modes outside the known ranges are ignored, and the previous setting stays.
    if (form.refreshMode >= kRefreshAlways && form.refreshMode <= kRefreshPause) settings.refreshMode = form.refreshMode;
    if (form.scrollMode >= kScrollTop && form.scrollMode <= kScrollEnd) settings.scrollMode = form.scrollMode;
    options.hideUnknownInLiveView = form.hideUnknown ? 1 : 0;
    // "Alle Wettbewerbe" shows every in-use competition and ignores the single boxes. Flags of
    // unused slots are left as they were.
    if (form.allCompetitions) {
        for (int slot = 1; slot <= kMaxCompetition; ++slot)
            if (event.competitions[slot].inUse != 0) settings.showFlags[slot] = 1;
        return;
    }
    // Boxes are checked against the event again, so a box for a slot no longer in use changes
    // nothing.
    for (const LiveViewCompetitionBox& box : form.boxes)
        if (box.competition >= 1 && box.competition <= kMaxCompetition && event.competitions[box.competition].inUse != 0)
            settings.showFlags[box.competition] = box.checked ? 1 : 0;
}

}  // namespace zielora
