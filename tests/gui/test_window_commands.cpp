// The window's commands bound to their dialogs and views.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "app/event_data_dialog.h"
#include "app/live_view_dialog.h"
#include "app/main_window.h"
#include "app/participant_dialogs.h"
#include "app/participant_list.h"
#include "app/qt_ui.h"
#include "app/results_dialogs.h"
#include "core/ageclass_files.h"
#include "core/reset.h"
#include "core/teams.h"
#include "output/result_list.h"
#include "platform/scripted_ui.h"
#include "results/layouts.h"
#include "session/commands.h"
#include "tests/support/files.h"
#include "tests/support/small_event.h"
#include "timing/live_view.h"

using namespace zielora;

namespace {

// Runs `work` on the dialog of type T that the next modal loop opens; a dialog of
// another type is rejected so that a wrong dialog ends the test instead of hanging it.
template <typename T>
void onDialog(std::function<void(T*)> work) {
    // The lambda runs once the command's modal loop is spinning. Capturing work by value keeps it
    // alive after onDialog has returned.
    QTimer::singleShot(0, [work] {
        QWidget* widget = QApplication::activeModalWidget();
        ASSERT_NE(widget, nullptr);
        auto* dialog = dynamic_cast<T*>(widget);
        if (dialog == nullptr) {
            // FAIL returns from the lambda, so work is never called with the null result of the
            // cast.
            static_cast<QDialog*>(widget)->reject();
            FAIL() << "unexpected dialog " << widget->windowTitle().toStdString();
        }
        work(dialog);
    });
}

// Members are built in declaration order, so the session gets a ready UI and clock, and the window
// a ready session. Questions take their answers from ui.answers and messages land in ui.shown, so
// no modal box opens unless a command shows a dialog.
struct CommandTest : ::testing::Test {
    ScriptedUi ui;
    FixedClock clock;
    MessageQueue queue;
    Session session{ui, clock};
    MainWindow window{session, queue};
    test::TempDir dir;

    // The fixed clock is set to the small event's year.
    CommandTest() { clock.year = test::kSmallEventYear; }

    // The small event in memory with its detections replayed.
    void smallEvent() {
        test::fillSmallEvent(session.ev());
        // The timing state is brought in line with the stored detections before any result or live
        // view reads it.
        replayDetections(session.ev(), session.tm());
    }
};

}  // namespace

// The real QtUi is attached to the window's status parts, so the title check reads the title the
// window actually shows.
TEST(WindowStart, LoadsTheEventFileGivenOnTheCommandLineAndShowsItsTitle) {
    QtUi ui;
    FixedClock clock;
    MessageQueue queue;
    Session session(ui, clock);
    MainWindow window(session, queue);
    ui.attach(&window, window.statusParts());
    test::TempDir dir;
    const std::string path = dir.file("stadtlauf.sck");
    ASSERT_TRUE(test::writeSmallEventFile(path, ui));

    // The window switches to another view first, which shows that loading returns it to the
    // participant view.
    window.setStartFileName(path);
    window.runCommand(kCmdViewCompetitions);
    // The load command is posted, not run directly; it only executes when drainMessages empties
    // the queue.
    queue.post({WM_COMMAND, kCmdLoadEvent, 1, nullptr});
    window.drainMessages();

    EXPECT_EQ(window.windowTitle().toStdString(), "Zielora (qx) - " + path);
    EXPECT_EQ(window.view(), kViewParticipants);
    EXPECT_STREQ(session.ev().header.name, "Stadtlauf");
    // Loading also fills the computed table, with both participants of the small event.
    EXPECT_EQ(session.res().current, kComputedTable);
    EXPECT_EQ(session.res().count, 2);
}

TEST_F(CommandTest, NewEventDialogSavesUnderTheChosenNameAndChangeDialogStoresTheHeader) {
    const std::string path = dir.file("neu.sck");
    // The scripted UI hands out this path as the answer to the file dialog that the new-event
    // command opens.
    ui.files.push_back(path);
    // The dialog's calendar starts on this local date, which the handler checks as 14 June 2026.
    clock.local = {2026, 6, 14, 10, 0, 0, 0, 0};
    onDialog<EventDataDialog>([](EventDataDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Erstelle neue Veranstaltung"));
        EXPECT_TRUE(dialog->nameEdit()->text().isEmpty());
        EXPECT_EQ(dialog->calendar()->selectedDate(), QDate(2026, 6, 14));
        dialog->nameEdit()->setText(QStringLiteral("Brückenlauf"));
        dialog->specialRankingEdit(1)->setText(QStringLiteral("Schulen"));
        dialog->okButton()->click();
    });
    window.runCommand(kCmdNewEvent);

    const Event& event = session.ev();
    // The name typed as a QString is stored in the header as a narrow byte string.
    EXPECT_STREQ(event.header.name, "Br\xFC" "ckenlauf");
    // Giving special ranking 1 a text sets bit 1 of the mask: 1 << 1 = 2.
    EXPECT_EQ(event.header.specialRankingMask, 2u);
    EXPECT_EQ(event.header.date.year, 2026);
    EXPECT_TRUE(event.document.open);
    EXPECT_FALSE(event.document.changed);
    EXPECT_EQ(ui.windowTitle, "Zielora (qx) - " + path);
    // The file on disk matches the event image byte for byte, so the new event is saved at once;
    // this is also why changed is false.
    EXPECT_EQ(test::readBytes(path), buildEventImage(event));

    onDialog<EventDataDialog>([](EventDataDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Ändere Veranstaltungsdaten"));
        EXPECT_EQ(dialog->nameEdit()->text(), QStringLiteral("Brückenlauf"));
        dialog->calendar()->setSelectedDate(QDate(2026, 9, 20));
        dialog->okButton()->click();
    });
    // The change dialog opens with the stored header. Confirming it marks the document changed,
    // which adds the trailing asterisk to the title.
    window.runCommand(kCmdChangeEventData);
    EXPECT_EQ(event.header.date.month, 9);
    EXPECT_TRUE(event.document.changed);
    EXPECT_EQ(ui.windowTitle, "Zielora (qx) - " + path + " *");
}

TEST_F(CommandTest, ReportViewsShowTheirReports) {
    smallEvent();
    struct Case {
        int command;
        int view;
        std::string text;
    };
    // Each expected text is built by the report function before the command runs, so the view must
    // show exactly that text.
    const Case cases[] = {
        {kCmdViewAgeClasses, kViewAgeClasses, ageClassReport(session.ev())},
        {kCmdViewResultLayouts, kViewResultLayouts, layoutReport(session.ev())},
        {kCmdViewTeams, kViewTeams, teamReport(session.ev())},
    };
    for (const Case& c : cases) {
        window.runCommand(c.command);
        EXPECT_EQ(window.view(), c.view);
        EXPECT_EQ(window.viewText(), c.text) << c.command;
        EXPECT_FALSE(window.textView()->toPlainText().isEmpty());
    }
    // Report lines end in CR LF.
    EXPECT_NE(window.viewText().find("  Mannschaft  1: IGAS Wendland\r\n"), std::string::npos);

    // A full team list refuses the dialog.
    session.ev().teamCount = kMaxTeams;
    window.runCommand(kCmdEditTeamList);
    ASSERT_FALSE(ui.shown.empty());
    EXPECT_EQ(ui.shown.back().text, "Die maximale Anzahl von Mannschaften ist bereits erreicht");
    EXPECT_EQ(ui.shown.back().caption, "Neue Mannschaften eingeben");
}

TEST_F(CommandTest, LiveTimingViewIsDrawnByTheDialogAndThenOnlyByTheTimer) {
    smallEvent();
    // With all competitions ticked, each single competition box is disabled.
    onDialog<LiveViewDialog>([](LiveViewDialog* dialog) {
        EXPECT_TRUE(dialog->allCompetitionsBox()->isChecked());
        ASSERT_EQ(dialog->competitionBoxes().size(), 1u);
        EXPECT_FALSE(dialog->competitionBoxes()[0]->isEnabled());
        // A 10 s refresh lets the fixed clock decide below when a redraw is due.
        dialog->refreshButton(kRefresh10s)->setChecked(true);
        dialog->showButton()->click();
    });
    window.runCommand(kCmdViewLiveTiming);

    EXPECT_EQ(window.view(), kViewLiveTiming);
    EXPECT_EQ(session.options.liveView.refreshMode, kRefresh10s);
    // The text the dialog drew equals a fresh render with the last argument false.
    const std::string drawn = renderLiveView(session.ev(), session.tm(), session.options, false);
    EXPECT_EQ(window.viewText(), drawn);
    EXPECT_NE(drawn.find("Meier, Anna"), std::string::npos);
    EXPECT_NE(drawn.find("<----Nachmelder---->"), std::string::npos);

    // A batch of passings does not draw; the timer does, once 10 s have passed.
    PassingMessage late{};
    late.bib = 40;
    late.time = 2700000;
    // The passing carries the current timing generation; it is stored, raising the detection count
    // to 4, yet the view is not redrawn.
    late.generation = session.tm().generation;
    queue.post(detectionsMessage({late}));
    window.drainMessages();
    EXPECT_EQ(session.ev().detections.count, 4);
    EXPECT_EQ(window.viewText(), drawn);

    // At these readings the 10 s refresh is not yet due. The tick seen within 1100 ms clears
    // changed but keeps the old drawing.
    clock.seconds = 100;
    clock.ticks = 5000;
    QTest::qWait(1100);
    EXPECT_FALSE(session.tm().changed);  // the timer saw the change but held the drawing back
    EXPECT_EQ(window.viewText(), drawn);

    // With changed set again and ticks moved from 5000 to 20000, the next tick redraws within 2500
    // ms.
    session.tm().changed = true;
    clock.seconds = 200;
    clock.ticks = 20000;
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.viewText() != drawn; }, 2500));
    EXPECT_EQ(window.viewText(), renderLiveView(session.ev(), session.tm(), session.options, false));
}

TEST_F(CommandTest, ComputeDialogFillsTheResultsOnlyWithACompetitionChosen) {
    smallEvent();
    onDialog<ComputeResultsDialog>([](ComputeResultsDialog* dialog) {
        ASSERT_EQ(dialog->competitionBoxes().size(), 1u);
        EXPECT_FALSE(dialog->specialRankingList()->isEnabled());
        // Compute with no competition chosen is refused, and the dialog stays open.
        dialog->computeButton()->click();  // nothing chosen: the dialog stays
        EXPECT_TRUE(dialog->isVisible());
        // Ticking all competitions checks and disables each single box.
        dialog->allCompetitionsBox()->setChecked(true);
        EXPECT_TRUE(dialog->competitionBoxes()[0]->isChecked());
        EXPECT_FALSE(dialog->competitionBoxes()[0]->isEnabled());
        dialog->computeButton()->click();
    });
    window.runCommand(kCmdComputeResults);

    EXPECT_EQ(window.view(), kViewResults);
    EXPECT_EQ(session.res().current, kComputedTable);
    EXPECT_EQ(session.res().count, 2);
    // The stored selection is not filtered when all competitions were chosen.
    EXPECT_FALSE(session.res().lastSelection.filtered);
    // Row 0 holds overall place 1.
    const ResultEntry& first = session.res().computed.rows[0];
    EXPECT_STREQ(first.lastName, "Meier");
    EXPECT_EQ(first.overallPlace, 1);

    // The results view shows the text of the new results.
    const std::string shown = window.viewText();
    EXPECT_NE(shown.find("Gesamtwertung Frauen - 10 km"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Meier, Anna"), std::string::npos) << shown;
    EXPECT_TRUE(window.textView()->toPlainText().contains(QStringLiteral("Meier, Anna")));
}

TEST_F(CommandTest, LayoutDialogStoresTheChosenColumnsClosingGaps) {
    // The layout report is shown first so that the last check can see it refreshed after the save.
    window.runCommand(kCmdViewResultLayouts);
    onDialog<LayoutDialog>([](LayoutDialog* dialog) {
        EXPECT_FALSE(dialog->overallColumn(0)->isEnabled());
        EXPECT_FALSE(dialog->combinedBox()->isEnabled());
        dialog->numberBox()->setCurrentIndex(4);  // layout 5
        dialog->overallBox()->setChecked(true);
        EXPECT_TRUE(dialog->overallColumn(0)->isEnabled());
        EXPECT_TRUE(dialog->combinedBox()->isEnabled());
        // Columns 0 and 2 are set and column 1 is left empty. Saving closes the gap, so the second
        // choice moves to slot 1 and slot 2 becomes 0.
        dialog->overallColumn(0)->setCurrentIndex(dialog->overallColumn(0)->findText(QStringLiteral("Gesamtplatz")));
        dialog->overallColumn(2)->setCurrentIndex(dialog->overallColumn(2)->findText(QStringLiteral("Endzeit")));
        dialog->saveButton()->click();
    });
    window.runCommand(kCmdResultLayouts);

    // Layouts are indexed by number, so layout 5 sits at index 5.
    const ResultListLayout& layout = session.ev().resultListLayouts[5];
    EXPECT_EQ(layout.defined, 1);
    EXPECT_EQ(layout.overallColumns[0], columnKind("Gesamtplatz"));
    EXPECT_EQ(layout.overallColumns[1], columnKind("Endzeit"));
    EXPECT_EQ(layout.overallColumns[2], 0);
    EXPECT_NE(window.viewText().find("Ergebnislayout ID: 5\r\n"), std::string::npos);
}

TEST_F(CommandTest, ParticipantSavedInTheDialogShowsInTheListWhichTheSortButtonsReorder) {
    smallEvent();
    window.runCommand(kCmdViewParticipants);
    // Collects the visible list rows, including the title and heading rows.
    const auto listLines = [this] {
        std::vector<std::string> lines;
        for (int row = 0; row < window.participantList()->count(); ++row)
            lines.push_back(window.participantList()->item(row)->text().toStdString());
        return lines;
    };
    ASSERT_EQ(listLines().size(), 4u);  // title, heading, Graf, Meier

    onDialog<ParticipantDialog>([this](ParticipantDialog* dialog) {
        EXPECT_EQ(dialog->bibEdit()->text(), QStringLiteral("1"));  // the lowest free bib
        // Tool tips carry the special-ranking names: ranking 0 has one in the small event, ranking
        // 1 has none.
        EXPECT_EQ(dialog->specialRankingBox(0)->toolTip(), QStringLiteral("Schulen"));
        EXPECT_TRUE(dialog->specialRankingBox(1)->toolTip().isEmpty());
        dialog->bibEdit()->setText(QStringLiteral("30"));
        dialog->lastNameEdit()->setText(QStringLiteral("Zöllner"));
        dialog->firstNameEdit()->setText(QStringLiteral("Eva"));
        dialog->yearEdit()->setText(QStringLiteral("1988"));
        dialog->genderBox()->setCurrentIndex(2);  // "W"
        // The competition is picked by item data 1, not by row.
        dialog->competitionBox()->setCurrentIndex(dialog->competitionBox()->findData(1));
        EXPECT_FALSE(dialog->ageClassLabel()->text().isEmpty());
        dialog->saveButton()->click();
        // Saved: the form is empty again, proposes the next free bib and the dialog stays.
        EXPECT_EQ(dialog->bibEdit()->text(), QStringLiteral("31"));
        EXPECT_TRUE(dialog->lastNameEdit()->text().isEmpty());
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(window.participantList()->count(), 5);  // the list follows while the dialog is open
        dialog->reject();
    });
    window.runCommand(kCmdEditParticipant);
    // Nothing was shown through the UI, so the save raised no message; ui.last() is printed if one
    // was.
    EXPECT_TRUE(ui.shown.empty()) << ui.last();

    std::vector<std::string> lines = listLines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "- Teilnehmerliste - (sortiert nach NAME)");
    EXPECT_EQ(lines[2].substr(0, 14), "  12 Graf, Jan");
    // rfind with position 0 tests for a prefix. toStdString yields UTF-8, matching the literal's
    // encoding.
    EXPECT_EQ(lines[4].rfind("  30 Zöllner, Eva", 0), 0u) << lines[4];

    // "S-Nr." sorts by bib, "m/w" puts the women first.
    window.toolbarAction(40502)->trigger();
    EXPECT_EQ(window.sortMode(), 2);
    lines = listLines();
    EXPECT_EQ(lines[0], "- Teilnehmerliste - (sortiert nach STARTNUMMER)");
    // Bibs are right-aligned in four characters.
    EXPECT_EQ(lines[2].substr(0, 4), "   7");
    EXPECT_EQ(lines[3].substr(0, 4), "  12");
    EXPECT_EQ(lines[4].substr(0, 4), "  30");
    // The gender sort keeps bib order within each group: 7 and 30 first, then 12.
    window.runCommand(40506);
    lines = listLines();
    EXPECT_EQ(lines[2].substr(0, 4), "   7");
    EXPECT_EQ(lines[3].substr(0, 4), "  30");
    EXPECT_EQ(lines[4].substr(0, 4), "  12");

    // Outside the list view the buttons change nothing.
    window.runCommand(kCmdViewCompetitions);
    // Outside the list view, sortMode keeps the 6 left by the gender sort.
    window.runCommand(40501);
    EXPECT_EQ(window.sortMode(), 6);
}

TEST_F(CommandTest, ParticipantDialogRefusesIncompleteFormsAndDeletes) {
    smallEvent();
    window.runCommand(kCmdViewParticipants);
    onDialog<ParticipantDialog>([this](ParticipantDialog* dialog) {
        // Opened for bib 12: its data are in the form.
        EXPECT_EQ(dialog->lastNameEdit()->text(), QStringLiteral("Graf"));
        EXPECT_EQ(dialog->genderBox()->currentText(), QStringLiteral("M"));
        EXPECT_TRUE(dialog->adjustButton()->isEnabled());
        EXPECT_FALSE(dialog->searchButton()->isVisible());  // no master data

        dialog->lastNameEdit()->clear();
        dialog->firstNameEdit()->clear();
        // With no last or first name, the form is refused with a message, and the count stays at
        // 2.
        dialog->saveButton()->click();
        EXPECT_EQ(ui.last(), "Zu dem Teilnehmer wurde noch keine Namensdaten angegeben!");
        EXPECT_EQ(session.ev().participantCount, 2);

        // Leaving the bib field loads that participant; "Löschen" removes it.
        dialog->bibEdit()->setText(QStringLiteral("7"));
        // Emitting editingFinished triggers the load the field performs when it is left.
        Q_EMIT dialog->bibEdit()->editingFinished();
        EXPECT_EQ(dialog->lastNameEdit()->text(), QStringLiteral("Meier"));
        dialog->deleteButton()->click();
        // The list shrinks from four rows (title, heading, two participants) to three.
        EXPECT_EQ(window.participantList()->count(), 3);
        dialog->reject();
    });
    window.runCommand(kCmdEditParticipant, 12);
    // After the delete, bib 7 no longer maps to a participant.
    EXPECT_EQ(session.ev().bibIndex[7], kNoParticipant);
}

TEST_F(CommandTest, DeletingAllParticipantsDropsTheirResultsAndPrintingThenRefuses) {
    smallEvent();
    recomputeResults(session);
    ASSERT_EQ(session.res().count, 2);
    window.runCommand(kCmdViewParticipants);

    // The delete-all question takes this queued Yes.
    ui.answers.push_back(Answer::Yes);
    window.runCommand(40042);
    EXPECT_EQ(session.ev().participantCount, 0);
    EXPECT_EQ(session.res().count, 0);
    ASSERT_EQ(window.participantList()->count(), 1);
    // An empty list shows a single placeholder row.
    EXPECT_EQ(window.participantList()->item(0)->text(), QStringLiteral("- Die Teilnehmerliste ist leer -"));

    // Without results the print command shows its error and opens no printer dialog.
    window.runCommand(40101);
    // The error is shown with the error icon, and no printer dialog is opened.
    EXPECT_EQ(ui.last(), "Fehler: Es sind noch keine Ergebnisse f\xFCr die Ausgabe ermittelt!!!");
    EXPECT_EQ(ui.shown.back().icon, Icon::Error);
}

TEST_F(CommandTest, ClearingAllTimesRebuildsAShownResultList) {
    // From the menu (after its question) and as posted by the timing-file worker.
    struct Case {
        int command;
        std::vector<Answer> answers;
    };
    // The menu command asks first and gets Yes. The command posted by the worker asks nothing, so
    // it gets no answers.
    const Case cases[] = {{kCmdClearAllTimes, {Answer::Yes}}, {kCmdClearTiming, {}}};
    for (const Case& c : cases) {
        // Each round starts from a reset event, so the second case does not inherit the first's
        // detections.
        resetEvent(session.ev(), session.tm(), session.options);
        smallEvent();
        recomputeResults(session);
        window.runCommand(kCmdViewResults);
        const std::string before = window.viewText();
        ASSERT_NE(before.find("Meier"), std::string::npos);

        ui.answers.assign(c.answers.begin(), c.answers.end());
        window.runCommand(c.command);
        EXPECT_EQ(session.res().count, 0) << c.command;
        // The shown text is rebuilt from the now empty results, so it differs from the earlier
        // text.
        EXPECT_EQ(window.viewText(), resultListText(session.ev(), session.options, session.res())) << c.command;
        EXPECT_NE(window.viewText(), before) << c.command;
        window.runCommand(kCmdViewParticipants);
    }
}

TEST_F(CommandTest, StatusDialogStoresTheTickedStatusOfTheChosenParticipant) {
    smallEvent();
    onDialog<ParticipantStatusDialog>([this](ParticipantStatusDialog* dialog) {
        // One row per participant, in the form bib - last name, first name.
        ASSERT_EQ(dialog->participantList()->count(), 2);
        EXPECT_EQ(dialog->participantList()->item(1)->text(), QStringLiteral("12 - Graf, Jan"));
        dialog->participantList()->setCurrentRow(1);
        // Status button 0 is ticked for a participant with no status.
        EXPECT_TRUE(dialog->statusButton(0)->isChecked());
        dialog->statusButton(3)->setChecked(true);  // DNF
        dialog->saveButton()->click();
        // Saving clears the selection and keeps the dialog open.
        EXPECT_EQ(dialog->participantList()->currentRow(), -1);
        EXPECT_TRUE(dialog->isVisible());
        dialog->reject();
    });
    window.runCommand(40050);
    // Only bib 12 gets status 3; bib 7 keeps 0.
    EXPECT_EQ(participantStatus(session.ev(), 12), 3);
    EXPECT_EQ(participantStatus(session.ev(), 7), 0);
}
