/*
 * Checks the live view: the text listing rendered from an event's passings, the redraw throttle
 * for each refresh mode, the scroll position chosen after the text is replaced, and the settings
 * dialog's open and confirm round trip. LiveField builds one event with two competitions, an age
 * class set and a mix of known and unknown bibs. Each test takes a fresh LiveField, changes
 * options and compares the rendered CP1252 text byte for byte.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/cp1252.h"
#include "tests/timing/timing_world.h"
#include "timing/live_view.h"

using namespace zielora;
using namespace zielora::test;

namespace {

// Bib 7 runs four laps of a two-lap race with unlimited laps, bib 99 has no participant,
// bib 12 finishes a road race.
struct LiveField : TimingWorld {
    // Backing store for age class set 20, which points at this array, so it must live as long as
    // the fixture; index 1 is the M40 class given to bib 12.
    AgeClass rows[3] = {};

    LiveField() {
        // Links competition 1 to age class set 20, which supplies the M40 column in the long
        // layout.
        competition(1, "10 km", kTypeStartFinish, 1, 60).ageClassSet = 20;
        competition(2, "Runden", kTypeLapRace, 2, 30, 2);
        setField(rows[0].shortName, "UNKNOWN");
        setField(rows[1].shortName, "M40");
        AgeClassSet& set = ev().ageClassSets[20];
        setField(set.name, "Test");
        set.rows = rows;
        set.rowCount = 3;
        participant(7, 2, "Meier", "Jo");
        Participant& p = participant(12, 1, toCp1252("Müller-Lüdenscheidt").c_str(), "Anna-Lena");
        setField(p.club, toCp1252("LG Süd Lüdenscheidt"));
        p.ageClass = 1;
        // Bib 7 passes at 60, 130 and 200 s: the last time is shown in front and the earlier ones
        // follow as the lap list.
        pass({{7, sec(60)}, {99, sec(60)}, {12, sec(100)}, {7, sec(130)}, {7, sec(200)}});
    }
};

// Each bib gets one row, numbered in order of its first passing, even when two bibs share 60 s. In
// the short layout the name column is 26 characters plus two blanks, so "Müller-Lüdenscheidt,
// Anna-Lena" is cut after "Anna-". The expected text goes through toCp1252 because the output uses
// that code page.
TEST(LiveView, ShortLayoutListsEveryBibInArrivalOrder) {
    LiveField w;
    EXPECT_EQ(renderLiveView(w.ev(), w.tm(), w.options, false),
              "  1.     7    Meier, Jo                   Runden                 3 von  2 x  0:03:20,000"
              " - 0:01:00,000 - 0:02:10,000\r\n"
              "  2.    99    <----Nachmelder---->        - Unknown -            1 von 30    0:01:00,000\r\n" +
                  toCp1252("  3.    12    Müller-Lüdenscheidt, Anna-  10 km                  1 von  1    "
                           "0:01:40,000\r\n"));
}

TEST(LiveView, HiddenLinesAreNotCounted) {
    {
        LiveField w;
        // Drops the row of bib 99, and the numbering closes up, so bib 12 becomes 2.
        w.options.hideUnknownInLiveView = 1;
        EXPECT_EQ(renderLiveView(w.ev(), w.tm(), w.options, false),
                  "  1.     7    Meier, Jo                   Runden                 3 von  2 x  0:03:20,000"
                  " - 0:01:00,000 - 0:02:10,000\r\n" +
                      toCp1252("  2.    12    Müller-Lüdenscheidt, Anna-  10 km                  1 von  1    "
                               "0:01:40,000\r\n"));
    }
    {
        LiveField w;
        // Hides competition 2, so bib 7 vanishes while bib 99, which has no participant, stays.
        // Passing true picks the long layout, which adds a club column cut to 16 characters and an
        // age class column.
        w.options.liveView.showFlags[2] = 0;
        EXPECT_EQ(renderLiveView(w.ev(), w.tm(), w.options, true),
                  "  1.    99    <----Nachmelder---->                                  - Unknown -            "
                  "1 von 30    0:01:00,000\r\n" +
                      toCp1252("  2.    12    Müller-Lüdenscheidt, Anna-  LG Süd Lüdensche  M40     10 km       "
                               "           1 von  1    0:01:40,000\r\n"));
    }
}

// 120 passings one minute apart in a race of 99 laps give a single row longer than 1024 bytes.
TEST(LiveView, LongLapListsAreNotCut) {
    TimingWorld w;
    w.competition(1, "Stundenlauf", kTypeLapRace, 99, 10, 2);
    w.participant(4, 1, "Lang", "Lena");
    std::vector<Passing> passings;
    for (int k = 1; k <= 120; ++k) passings.push_back({4, sec(60 * k)});
    w.pass(passings);
    const std::string text = renderLiveView(w.ev(), w.tm(), w.options, false);
    // 100 lap times are kept; the last of them is the final time shown in front.
    EXPECT_EQ(text.find("120 von 99 x  2:00:00,000 - 0:01:00,000 - 0:02:00,000"), 64u);
    std::size_t laps = 0;
    // Counts the " - " separators, one per listed lap time, from 0:01:00 up to 1:39:00.
    for (std::size_t at = text.find(" - "); at != std::string::npos; at = text.find(" - ", at + 1)) ++laps;
    EXPECT_EQ(laps, 99u);
    EXPECT_NE(text.find(" - 1:39:00,000\r\n"), std::string::npos);
    EXPECT_GT(text.size(), 1024u);
}

// Ticks are milliseconds here. With the first drawing at 5000, the 10 s mode refuses 14999 and
// draws at 15000. Pause mode never draws, not even the first time.
TEST(LiveView, RefreshModesThrottleDrawing) {
    struct Case {
        int mode;
        std::uint64_t secondTick;  // first drawing at tick 5000
        bool firstDrawn, secondDrawn;
    };
    const Case cases[] = {
        {kRefreshAlways, 5001, true, true},   {kRefresh10s, 14999, true, false}, {kRefresh10s, 15000, true, true},
        {kRefresh30s, 34999, true, false},    {kRefresh30s, 35000, true, true},  {kRefreshPause, 900000, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " tick " << c.secondTick);
        LiveViewThrottle throttle;
        EXPECT_EQ(liveViewDrawDue(throttle, c.mode, 5000), c.firstDrawn);
        EXPECT_EQ(liveViewDrawDue(throttle, c.mode, c.secondTick), c.secondDrawn);
    }
    LiveViewThrottle throttle;
    EXPECT_TRUE(liveViewDrawDue(throttle, kRefresh30s, 5000));
    // After a reset the next call draws at once, as a first drawing would. The 30 s wait then
    // restarts from tick 6000, so 7000 is refused.
    resetLiveViewThrottle(throttle);  // after all times were cleared
    EXPECT_TRUE(liveViewDrawDue(throttle, kRefresh30s, 6000));
    EXPECT_FALSE(liveViewDrawDue(throttle, kRefresh30s, 7000));
}

// The arguments are mode, old first line, old caret and new text length; keep mode clamps the
// caret to the new length, so 800 becomes 500.
TEST(LiveView, ScrollPositionAfterReplacingTheText) {
    const LiveViewScroll top = liveViewScroll(kScrollTop, 12, 800, 500);
    EXPECT_EQ(top.firstLine, 0);
    EXPECT_EQ(top.caret, 0u);
    const LiveViewScroll keep = liveViewScroll(kScrollKeep, 12, 800, 5000);
    EXPECT_EQ(keep.firstLine, 12);
    EXPECT_EQ(keep.caret, 800u);
    EXPECT_EQ(liveViewScroll(kScrollKeep, 12, 800, 500).caret, 500u);  // the text got shorter
    // End mode yields first line -1 and puts the caret at the text length.
    const LiveViewScroll end = liveViewScroll(kScrollEnd, 12, 800, 500);
    EXPECT_EQ(end.firstLine, -1);
    EXPECT_EQ(end.caret, 500u);
}

// Dialog boxes cover only configured competitions, so showFlags[7] changes neither the box count
// nor allCompetitions. The label keeps its CP1252 byte.
TEST(LiveView, DialogShowsAndStoresTheSettings) {
    TimingWorld w;
    w.competition(1, "10 km", kTypeStartFinish, 1, 60);
    w.competition(4, toCp1252("Männer").c_str(), kTypeStartFinish, 1, 60);
    w.options.liveView.showFlags[7] = 0;  // not configured: not part of the dialog

    LiveViewDialogForm form = openLiveViewDialog(w.ev(), w.options);
    EXPECT_EQ(form.refreshMode, kRefreshAlways);
    EXPECT_EQ(form.scrollMode, kScrollTop);
    EXPECT_FALSE(form.hideUnknown);
    EXPECT_TRUE(form.allCompetitions);
    ASSERT_EQ(form.boxes.size(), 2u);
    EXPECT_EQ(form.boxes[1].competition, 4);
    EXPECT_EQ(form.boxes[1].label, "M\xE4nner");

    form.allCompetitions = false;
    form.boxes[0].checked = false;
    form.refreshMode = kRefresh30s;
    form.scrollMode = kScrollEnd;
    form.hideUnknown = true;
    // Confirming writes one show flag per box: 0 for the unchecked competition 1 and 1 for
    // competition 4.
    confirmLiveViewDialog(form, w.ev(), w.options);
    EXPECT_EQ(w.options.liveView.showFlags[1], 0);
    EXPECT_EQ(w.options.liveView.showFlags[4], 1);
    EXPECT_EQ(w.options.liveView.refreshMode, kRefresh30s);
    EXPECT_EQ(w.options.liveView.scrollMode, kScrollEnd);
    EXPECT_EQ(w.options.hideUnknownInLiveView, 1);  // the Extras option follows the box

    form = openLiveViewDialog(w.ev(), w.options);
    // Reopening derives allCompetitions and the box states from the stored flags.
    EXPECT_FALSE(form.allCompetitions);
    EXPECT_FALSE(form.boxes[0].checked);
    EXPECT_TRUE(form.hideUnknown);
    form.allCompetitions = true;  // overrides the single boxes
    form.refreshMode = 9;         // not a mode: the old one stays
    // With allCompetitions set, every configured competition's flag becomes 1 while flag 7 stays
    // 0. Refresh mode 9 is rejected, so the 30 s mode stays.
    confirmLiveViewDialog(form, w.ev(), w.options);
    EXPECT_EQ(w.options.liveView.showFlags[1], 1);
    EXPECT_EQ(w.options.liveView.showFlags[7], 0);
    EXPECT_EQ(w.options.liveView.refreshMode, kRefresh30s);
}

}  // namespace
