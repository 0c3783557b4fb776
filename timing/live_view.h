#pragma once
// The live timing view "Zeitnahme": its text, when it is redrawn, where the window
// scrolls to, and the dialog "Zeitnahme anzeigen".

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/event.h"
#include "core/options.h"
#include "core/timing_state.h"

namespace zielora {

// The whole view in arrival order, one "\r\n"-terminated line per shown bib with its
// rank, bib, name (or "<----Nachmelder---->"), competition, laps, final time and
// earlier lap times. The long layout adds club and age class (remote view mode).
std::string renderLiveView(const Event& event, const TimingState& timing, const ProgramOptions& options,
                           bool longLayout);

// When the view was last drawn, by tick count.
struct LiveViewThrottle {
    std::uint64_t lastTick = 0;
    bool drawn = false;  // false: the next drawing is not held back
};

// Whether the view may be drawn now under the refresh mode ("Pause" never, "alle 10 Sek."
// and "alle 30 Sek." not sooner than that after the last drawing). A true answer counts
// as a drawing.
bool liveViewDrawDue(LiveViewThrottle& throttle, int refreshMode, std::uint64_t nowTick);

// After all times were cleared the next drawing is not held back.
void resetLiveViewThrottle(LiveViewThrottle& throttle);

// Where the window goes after its text was replaced.
struct LiveViewScroll {
    int firstLine;       // line to show at the top; -1: scroll the caret into view
    std::size_t caret;   // caret position in the new text
};

// caretLine and selectionStart are taken from the window before the text is replaced.
LiveViewScroll liveViewScroll(int scrollMode, int caretLine, std::size_t selectionStart,
                              std::size_t newTextLength);

// Dialog "Zeitnahme anzeigen".
inline constexpr char kLiveViewDialogTitle[] = "Zeitnahme anzeigen";
inline constexpr char kLiveViewRefreshGroup[] = "Aktualisierung";
inline constexpr const char* kLiveViewRefreshLabels[] = {"Immer", "alle 10 Sek.", "alle 30 Sek.", "Pause"};
inline constexpr char kLiveViewScrollGroup[] = "Anzeigeposition";
inline constexpr const char* kLiveViewScrollLabels[] = {"Immer am Anfang", "Position halten", "Immer am Ende"};
inline constexpr char kLiveViewHideUnknown[] = "Unbekannte Teilnehmer ausblenden";
inline constexpr char kLiveViewAllCompetitions[] = "Alle Wettbewerbe";
inline constexpr char kLiveViewShowButton[] = "Anzeigen";

struct LiveViewCompetitionBox {
    int competition;     // slot 1..30
    std::string label;   // the competition name, Windows-1252
    bool checked;
};

struct LiveViewDialogForm {
    int refreshMode;          // LiveRefreshMode
    int scrollMode;           // LiveScrollMode
    bool hideUnknown;         // mirrors the Extras option of the same name
    bool allCompetitions;     // while checked the single boxes are disabled
    std::vector<LiveViewCompetitionBox> boxes;  // one per configured competition, in slot order
};

// The form filled from the current settings. "Alle Wettbewerbe" starts checked when
// every configured competition is shown.
LiveViewDialogForm openLiveViewDialog(const Event& event, const ProgramOptions& options);

// "Anzeigen": stores the form. Cancel simply does not call this.
void confirmLiveViewDialog(const LiveViewDialogForm& form, const Event& event, ProgramOptions& options);

}  // namespace zielora
