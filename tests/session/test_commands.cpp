/*
 * Exercises the session's command layer: loading an event file, recomputing results after a
 * competition is saved, clearing all times, passing timing detections through queued messages, and
 * the timer's automatic save. Each test builds a Desk, which joins a scripted UI (it replays
 * queued answers and records every message shown), a fixed clock and a session. Commands are then
 * called directly, and their effects are read back from the session's event, results and timing
 * state. Most tests use the small support event, which has two runners and three detections, one
 * of them for a bib with no participant.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/competition.h"
#include "platform/scripted_ui.h"
#include "session/commands.h"
#include "core/text_file.h"
#include "tests/support/files.h"
#include "tests/support/small_event.h"

using namespace zielora;

namespace {

// The members are declared with ui and clock before session, so both are already built when they
// are passed to Session's constructor; reordering them would hand the session unconstructed
// objects.
struct Desk {
    ScriptedUi ui;
    FixedClock clock;
    Session session{ui, clock};
    test::TempDir dir;

    // Gives the fixed clock the same year as the small event's date.
    Desk() { clock.year = test::kSmallEventYear; }
    Event& ev() { return session.ev(); }
    Results& res() { return session.res(); }
};

// Builds one passing for file number 1; the generation decides whether the timing state accepts
// it, and a passing of another generation is dropped.
PassingMessage passing(int bib, TimeMs time, int generation) {
    PassingMessage m{};
    m.bib = bib;
    m.time = time;
    m.generation = generation;
    m.fileNumber = 1;
    return m;
}

}  // namespace

// Loading recomputes results with the stored selection, and a failed load after the reset leaves
// no stale results.
TEST(Commands, LoadComputesTheResultsWithTheLastSelection) {
    Desk d;
    const std::string path = d.dir.file("lauf.sck");
    ASSERT_TRUE(test::writeSmallEventFile(path, d.ui));
    // Only bit 2 is set, so only competition 2 is selected; both runners belong to competition 1,
    // so the table is computed but has no rows.
    d.res().lastSelection = {true, 1U << 2, 0};  // competition 2 only: nobody runs there

    ASSERT_TRUE(loadEventCommand(d.session, path));
    EXPECT_EQ(d.res().current, kComputedTable);
    EXPECT_EQ(d.res().count, 0);

    d.res().lastSelection = {};
    // With no event marked open, the reload asks no question, so no scripted answer is needed.
    d.ev().document.open = false;  // no reset question
    ASSERT_TRUE(loadEventCommand(d.session, path));
    // Both registered runners are ranked; bib 99's detection has no participant, so it gives no
    // result row.
    EXPECT_EQ(d.res().count, 2);  // the late registration has no participant
    EXPECT_EQ(d.res().rankings[1].overall.count, 2);

    // A refused file after the reset leaves no results of the event before.
    const std::string broken = d.dir.file("kaputt.sck");
    // Writes plain text that is not an event file, so the load fails after its reset.
    ASSERT_TRUE(writeFileReplacing(broken, "kein Veranstaltungsformat"));
    d.ev().document.open = false;
    EXPECT_FALSE(loadEventCommand(d.session, broken));
    EXPECT_EQ(d.res().count, 0);
}

// A changed competition recomputes results only when a computed table is already shown.
TEST(Commands, SavingACompetitionRecomputesOnlyResultsComputedBefore) {
    Desk d;
    test::fillSmallEvent(d.ev());
    CompetitionForm form = initialCompetitionForm(d.ev());
    fillCompetitionForm(d.ev(), 1, form);

    // Before the first computation there is nothing to follow the rules.
    competitionChanged(d.session);
    EXPECT_EQ(d.res().count, 0);
    EXPECT_NE(d.res().current, kComputedTable);

    // An empty selection computes every competition and ranks both runners.
    ASSERT_EQ(computeResultsFor(d.session, {}), 2);
    // A minimum time longer than both runs makes the stored times too early.
    form.minimumTime = "1:00:00";
    ASSERT_EQ(saveCompetition(d.ev(), d.session.options, d.ui, form, test::kSmallEventYear), 1);
    competitionChanged(d.session);
    EXPECT_EQ(d.res().count, 0);
    // The overall ranking of competition 1 empties as well, not only the total count.
    EXPECT_EQ(d.res().rankings[1].overall.count, 0);
}

// Clearing all times is refused while timing is active and otherwise needs an explicit Yes.
TEST(Commands, ClearingAllTimesIsRefusedWhileTimingRunsAndAsksWithNoAsDefault) {
    struct Case {
        int thread;
        Answer answer;
        bool cleared;
        Buttons shown;
        const char* text;
    };
    // Both active timing states show the same error with only an Ok button and clear nothing; the
    // idle state asks a Yes/No question whose answer decides.
    const Case cases[] = {
        {kTimingRunning, Answer::Yes, false, Buttons::Ok,
         "Fehler!!! W\xE4hrend aktivem Timing k\xF6nnen die Zeiten nicht zur\xFC" "ckgesetzt werden!"},
        {kTimingReadOnce, Answer::Yes, false, Buttons::Ok,
         "Fehler!!! W\xE4hrend aktivem Timing k\xF6nnen die Zeiten nicht zur\xFC" "ckgesetzt werden!"},
        {kTimingIdle, Answer::No, false, Buttons::YesNo, "Sollen wirklich alle Zeiten gel\xF6scht werden?"},
        {kTimingIdle, Answer::Yes, true, Buttons::YesNo, "Sollen wirklich alle Zeiten gel\xF6scht werden?"},
    };
    // Each case starts from a fresh Desk, so answers and shown messages from one case cannot leak
    // into the next.
    for (const Case& c : cases) {
        Desk d;
        test::fillSmallEvent(d.ev());
        // Results are computed first so that a successful clear can be seen to drop them from 2 to
        // 0.
        ASSERT_EQ(computeResultsFor(d.session, {}), 2);
        d.session.timingThread = c.thread;
        d.ui.answers.push_back(c.answer);

        EXPECT_EQ(clearAllTimesCommand(d.session), c.cleared) << c.text;
        ASSERT_EQ(d.ui.shown.size(), 1u) << c.text;
        EXPECT_EQ(d.ui.shown[0].text, c.text);
        EXPECT_EQ(d.ui.shown[0].caption, "Zeiten zur\xFC" "cksetzen");
        EXPECT_EQ(d.ui.shown[0].buttons, c.shown);
        // Only the Yes/No question defaults to No; the Ok-only error has no such default.
        EXPECT_EQ(d.ui.shown[0].defaultNo, c.shown == Buttons::YesNo);
        // The three detections include bib 99's, and the arrival order holds all three bibs, so
        // both counts are 3 unless cleared.
        EXPECT_EQ(d.ev().detections.count, c.cleared ? 0 : 3) << c.text;
        EXPECT_EQ(d.session.tm().arrival.count, c.cleared ? 0 : 3) << c.text;
        EXPECT_EQ(d.res().count, c.cleared ? 0 : 2) << c.text;
        // Only a real clear marks the document changed; a refusal or a No leaves it clean.
        EXPECT_EQ(d.ev().document.changed, c.cleared) << c.text;
    }
}

// A detections message carries its passings and their count; the handler keeps only
// current-generation passings and can remove a file's passings later.
TEST(Commands, DetectionMessagesCarryTheirPassingsAndTheirCount) {
    Desk d;
    test::fillSmallEvent(d.ev());
    // Starts with no detections, so every count below comes only from the messages.
    d.ev().detections.count = 0;
    const int generation = d.session.tm().generation;

    QueuedMessage message = detectionsMessage(
        {passing(7, 2400000, generation), passing(12, 2500000, generation), passing(12, 2600000, generation + 1)});
    EXPECT_EQ(message.id, WM_TIMING_DETECTIONS);
    // lParam holds the number of passings in the payload, here 3.
    EXPECT_EQ(message.lParam, 3);
    EXPECT_TRUE(handleDetectionsMessage(d.session, message));
    // Of the three passings, the one tagged with the next generation is dropped, leaving 2.
    EXPECT_EQ(d.ev().detections.count, 2);  // the passing of another generation is dropped
    EXPECT_TRUE(d.session.tm().changed);

    // A count beyond what the message carries is held to the passings it has.
    message.lParam = 1000;
    handleDetectionsMessage(d.session, message);
    EXPECT_EQ(d.ev().detections.count, 4);
    // Without a payload the handler still reports success and adds nothing.
    message.payload.reset();
    EXPECT_TRUE(handleDetectionsMessage(d.session, message));
    EXPECT_EQ(d.ev().detections.count, 4);

    // Relabels the first stored detection (bib 7) as file 3, so removing file 3 deletes exactly
    // that one.
    d.ev().detections.items[0].fileNumber = 3;
    // The handler returns how many detections it removed, here 1, leaving 3.
    EXPECT_EQ(handleFileNumberMessage(d.session, {WM_TIMING_FILE_NUMBER, 3, 0, nullptr}), 1);
    EXPECT_EQ(d.ev().detections.count, 3);
    EXPECT_EQ(d.session.tm().bibs.accepted[7], 1);  // the later passing of bib 7 is replayed
}

// Changed timing is saved only once more than three units have passed since the last save.
TEST(Commands, TimerSavesChangedTimingAtMostEveryThreeSeconds) {
    struct Case {
        bool timingChanged;
        std::int64_t now;
        bool saved;
    };
    // Starting from lastSave = 1000: unchanged timing never saves; a gap of exactly 3 (1003) is
    // too soon; a gap of 4 (1004) saves.
    const Case cases[] = {{false, 2000, false}, {true, 1003, false}, {true, 1004, true}};
    for (const Case& c : cases) {
        Desk d;
        d.session.tm().changed = c.timingChanged;
        std::int64_t lastSave = 1000;
        // A save marks the document changed, clears the timing's changed flag and moves lastSave
        // to now; otherwise all three stay as they were.
        EXPECT_EQ(timerAutoSave(d.session, c.now, lastSave), c.saved) << c.now;
        EXPECT_EQ(d.ev().document.changed, c.saved) << c.now;
        EXPECT_EQ(d.session.tm().changed, c.timingChanged && !c.saved) << c.now;
        EXPECT_EQ(lastSave, c.saved ? c.now : 1000) << c.now;
    }
}
