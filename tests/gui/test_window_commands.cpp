// The window's commands bound to their dialogs and views.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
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
#include "app/qt_ui.h"
#include "app/results_dialogs.h"
#include "core/ageclass_files.h"
#include "core/teams.h"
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
    QTimer::singleShot(0, [work] {
        QWidget* widget = QApplication::activeModalWidget();
        ASSERT_NE(widget, nullptr);
        auto* dialog = dynamic_cast<T*>(widget);
        if (dialog == nullptr) {
            static_cast<QDialog*>(widget)->reject();
            FAIL() << "unexpected dialog " << widget->windowTitle().toStdString();
        }
        work(dialog);
    });
}

struct CommandTest : ::testing::Test {
    ScriptedUi ui;
    FixedClock clock;
    MessageQueue queue;
    Session session{ui, clock};
    MainWindow window{session, queue};
    test::TempDir dir;

    CommandTest() { clock.year = test::kSmallEventYear; }

    // The small event in memory with its detections replayed.
    void smallEvent() {
        test::fillSmallEvent(session.ev());
        replayDetections(session.ev(), session.tm());
    }
};

}  // namespace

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

    window.setStartFileName(path);
    window.runCommand(kCmdViewCompetitions);
    queue.post({WM_COMMAND, kCmdLoadEvent, 1, nullptr});
    window.drainMessages();

    EXPECT_EQ(window.windowTitle().toStdString(), "Zielora (qx) - " + path);
    EXPECT_EQ(window.view(), kViewParticipants);
    EXPECT_STREQ(session.ev().header.name, "Stadtlauf");
    EXPECT_EQ(session.res().current, kComputedTable);
    EXPECT_EQ(session.res().count, 2);
}

TEST_F(CommandTest, NewEventDialogSavesUnderTheChosenNameAndChangeDialogStoresTheHeader) {
    const std::string path = dir.file("neu.sck");
    ui.files.push_back(path);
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
    EXPECT_STREQ(event.header.name, "Br\xFC" "ckenlauf");
    EXPECT_EQ(event.header.specialRankingMask, 2u);
    EXPECT_EQ(event.header.date.year, 2026);
    EXPECT_TRUE(event.document.open);
    EXPECT_FALSE(event.document.changed);
    EXPECT_EQ(ui.windowTitle, "Zielora (qx) - " + path);
    EXPECT_EQ(test::readBytes(path), buildEventImage(event));

    onDialog<EventDataDialog>([](EventDataDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Ändere Veranstaltungsdaten"));
        EXPECT_EQ(dialog->nameEdit()->text(), QStringLiteral("Brückenlauf"));
        dialog->calendar()->setSelectedDate(QDate(2026, 9, 20));
        dialog->okButton()->click();
    });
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
    onDialog<LiveViewDialog>([](LiveViewDialog* dialog) {
        EXPECT_TRUE(dialog->allCompetitionsBox()->isChecked());
        ASSERT_EQ(dialog->competitionBoxes().size(), 1u);
        EXPECT_FALSE(dialog->competitionBoxes()[0]->isEnabled());
        dialog->refreshButton(kRefresh10s)->setChecked(true);
        dialog->showButton()->click();
    });
    window.runCommand(kCmdViewLiveTiming);

    EXPECT_EQ(window.view(), kViewLiveTiming);
    EXPECT_EQ(session.options.liveView.refreshMode, kRefresh10s);
    const std::string drawn = renderLiveView(session.ev(), session.tm(), session.options, false);
    EXPECT_EQ(window.viewText(), drawn);
    EXPECT_NE(drawn.find("Meier, Anna"), std::string::npos);
    EXPECT_NE(drawn.find("<----Nachmelder---->"), std::string::npos);

    // A batch of passings does not draw; the timer does, once 10 s have passed.
    PassingMessage late{};
    late.bib = 40;
    late.time = 2700000;
    late.generation = session.tm().generation;
    queue.post(detectionsMessage({late}));
    window.drainMessages();
    EXPECT_EQ(session.ev().detections.count, 4);
    EXPECT_EQ(window.viewText(), drawn);

    clock.seconds = 100;
    clock.ticks = 5000;
    QTest::qWait(1100);
    EXPECT_FALSE(session.tm().changed);  // the timer saw the change but held the drawing back
    EXPECT_EQ(window.viewText(), drawn);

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
        dialog->computeButton()->click();  // nothing chosen: the dialog stays
        EXPECT_TRUE(dialog->isVisible());
        dialog->allCompetitionsBox()->setChecked(true);
        EXPECT_TRUE(dialog->competitionBoxes()[0]->isChecked());
        EXPECT_FALSE(dialog->competitionBoxes()[0]->isEnabled());
        dialog->computeButton()->click();
    });
    window.runCommand(kCmdComputeResults);

    EXPECT_EQ(window.view(), kViewResults);
    EXPECT_EQ(session.res().current, kComputedTable);
    EXPECT_EQ(session.res().count, 2);
    EXPECT_FALSE(session.res().lastSelection.filtered);
    const ResultEntry& first = session.res().computed.rows[0];
    EXPECT_STREQ(first.lastName, "Meier");
    EXPECT_EQ(first.overallPlace, 1);
}

TEST_F(CommandTest, LayoutDialogStoresTheChosenColumnsClosingGaps) {
    window.runCommand(kCmdViewResultLayouts);
    onDialog<LayoutDialog>([](LayoutDialog* dialog) {
        EXPECT_FALSE(dialog->overallColumn(0)->isEnabled());
        EXPECT_FALSE(dialog->combinedBox()->isEnabled());
        dialog->numberBox()->setCurrentIndex(4);  // layout 5
        dialog->overallBox()->setChecked(true);
        EXPECT_TRUE(dialog->overallColumn(0)->isEnabled());
        EXPECT_TRUE(dialog->combinedBox()->isEnabled());
        dialog->overallColumn(0)->setCurrentIndex(dialog->overallColumn(0)->findText(QStringLiteral("Gesamtplatz")));
        dialog->overallColumn(2)->setCurrentIndex(dialog->overallColumn(2)->findText(QStringLiteral("Endzeit")));
        dialog->saveButton()->click();
    });
    window.runCommand(kCmdResultLayouts);

    const ResultListLayout& layout = session.ev().resultListLayouts[5];
    EXPECT_EQ(layout.defined, 1);
    EXPECT_EQ(layout.overallColumns[0], columnKind("Gesamtplatz"));
    EXPECT_EQ(layout.overallColumns[1], columnKind("Endzeit"));
    EXPECT_EQ(layout.overallColumns[2], 0);
    EXPECT_NE(window.viewText().find("Ergebnislayout ID: 5\r\n"), std::string::npos);
}
