/*
 * Drives the main window on the offscreen Qt platform. It checks the initial title and status bar,
 * the menu and toolbar built from the command table, check marks bound to program options, and the
 * modal dialogs the window opens. It also covers closing with unsaved changes, mouse handling and
 * painting of the participant list, the message queue and the save timer. The WindowTest fixture
 * ties a scripted UI, a fixed clock and a message queue to one Session and one MainWindow, so
 * tests can set answers and time and then inspect the session. Modal dialogs block inside the call
 * that opens them, so their work is scheduled before that call.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <set>
#include <thread>

#include "app/ageclass_editor_dialog.h"
#include "app/competition_dialog.h"
#include "app/main_window.h"
#include "app/participant_dialogs.h"
#include "app/participant_list.h"
#include "app/window_dialogs.h"
#include "core/cp1252.h"
#include "platform/scripted_ui.h"

using namespace zielora;

namespace {

struct WindowTest : ::testing::Test {
    ScriptedUi ui;
    FixedClock clock;
    MessageQueue queue;
    // Members are initialised in declaration order, so ui and clock must come before the session
    // built from them, and session and queue before the window.
    Session session{ui, clock};
    MainWindow window{session, queue};

    // Runs `work` on the dialog that the next modal loop opens.
    static void onModalDialog(std::function<void(QWidget*)> work) {
        // A zero-interval single shot fires at the next event-loop pass, which is the dialog's own
        // modal loop, so the dialog is active by then.
        QTimer::singleShot(0, [work] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            work(dialog);
        });
    }

    // Runs `work` on the first modal dialog that opens from now on.
    static void whenModalDialogOpens(std::function<void(QWidget*)> work) {
        // Polls every 5 ms because the dialog may open only after other events, such as the mouse
        // clicks below. The timer stops and schedules its own deletion on the first hit, so work
        // runs once.
        auto* timer = new QTimer;
        timer->setInterval(5);
        QObject::connect(timer, &QTimer::timeout, [timer, work] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog) return;
            timer->stop();
            timer->deleteLater();
            work(dialog);
        });
        timer->start();
    }

    std::vector<QueuedMessage> takeQueued() {
        std::vector<QueuedMessage> messages;
        while (auto m = queue.tryTake()) messages.push_back(*m);
        return messages;
    }
};

// Recurses into submenus and records the command id kept in each non-separator action's data.
void collectMenuIds(const QMenu* menu, std::set<int>& ids) {
    for (QAction* action : menu->actions()) {
        if (action->menu()) collectMenuIds(action->menu(), ids);
        else if (!action->isSeparator()) ids.insert(action->data().toInt());
    }
}

// Expands inclusive [first, last] pairs into one set of ids.
std::set<int> idRange(std::initializer_list<std::pair<int, int>> ranges) {
    std::set<int> ids;
    for (auto [first, last] : ranges)
        for (int id = first; id <= last; ++id) ids.insert(id);
    return ids;
}

}  // namespace

TEST_F(WindowTest, StartsWithTitleStatusTextsAndTheListView) {
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Zielora (qx)"));
    const char* const texts[] = {"Bereit...", "Timing disconnected", "No external Timing-File", "No last detections"};
    for (int part = 0; part < 4; ++part) EXPECT_EQ(window.statusParts()[part]->text(), QString(texts[part]));
    EXPECT_EQ(window.statusParts()[1]->width(), 230);
    EXPECT_EQ(window.view(), kViewParticipants);
    EXPECT_EQ(window.participantList()->font().pixelSize(), 13);
    EXPECT_EQ(window.participantList()->font().family(), QStringLiteral("Liberation Mono"));
}

TEST_F(WindowTest, MenuCarriesEveryCommandOfTheTable) {
    std::set<int> inMenu;
    for (QAction* top : window.menuBar()->actions())
        if (top->menu()) collectMenuIds(top->menu(), inMenu);

    // Any menu entry missing from these ranges, or any extra one, makes the two sets differ.
    const std::set<int> expected = idRange({{40001, 40005}, {40007, 40008}, {40020, 40021}, {40030, 40033},
                                            {40040, 40048}, {40050, 40050}, {40063, 40072}, {40080, 40090},
                                            {40100, 40105}, {40110, 40117}, {40119, 40122}, {40124, 40125},
                                            {40127, 40127}, {40140, 40140}, {40142, 40150}, {40152, 40154},
                                            {40156, 40158}, {40160, 40166}, {40170, 40177}});
    EXPECT_EQ(inMenu, expected);

    // Live commands are enabled, the rest greyed; remote view items start greyed.
    EXPECT_TRUE(window.menuAction(40084)->isEnabled());
    EXPECT_TRUE(window.menuAction(40020)->isEnabled());
    EXPECT_FALSE(window.menuAction(40089)->isEnabled());
    EXPECT_FALSE(window.menuAction(40090)->isEnabled());
    for (const auto& [id, live] : std::map<int, bool>{{40084, true}, {40101, true}, {40102, false}})
        EXPECT_EQ(MainWindow::isLive(id), live) << id;
}

TEST_F(WindowTest, SortButtonsShowOnlyWithTheParticipantList) {
    // Every sort command has a toolbar action. Leaving the participant list hides the sort
    // buttons, while other toolbar actions stay visible.
    for (int id = kCmdSortFirst; id <= kCmdSortLast; ++id) ASSERT_NE(window.toolbarAction(id), nullptr);
    EXPECT_TRUE(window.toolbarAction(40507)->isVisible());
    window.runCommand(40084);
    EXPECT_EQ(window.view(), kViewCompetitions);
    EXPECT_FALSE(window.toolbarAction(40501)->isVisible());
    EXPECT_TRUE(window.toolbarAction(40020)->isVisible());
    window.setView(kViewParticipants);
    EXPECT_TRUE(window.toolbarAction(40501)->isVisible());
}

TEST_F(WindowTest, CheckMarksFollowTheOptions) {
    EXPECT_TRUE(window.menuAction(40113)->isChecked());
    EXPECT_TRUE(window.menuAction(40142)->isChecked());
    EXPECT_FALSE(window.menuAction(40143)->isChecked());
    EXPECT_TRUE(window.menuAction(40161)->isChecked());
    EXPECT_FALSE(window.menuAction(40153)->isChecked());

    // Triggering 40115 sets certificatesPerAgeClass to 10 and takes the check mark from 40113, so
    // the two behave as one exclusive choice.
    window.menuAction(40115)->trigger();
    EXPECT_EQ(session.options.certificatesPerAgeClass, 10);
    EXPECT_TRUE(window.menuAction(40115)->isChecked());
    EXPECT_FALSE(window.menuAction(40113)->isChecked());

    // 40161 is a toggle: triggering it turns outOfCompetitionActive off and clears its mark.
    window.menuAction(40161)->trigger();
    EXPECT_EQ(session.options.outOfCompetitionActive, 0);
    EXPECT_FALSE(window.menuAction(40161)->isChecked());

    window.menuAction(40144)->trigger();  // option 4 of the timing logs
    EXPECT_EQ(session.options.timingLog[4], 1);
    EXPECT_TRUE(window.menuAction(40144)->isChecked());

    // A value changed elsewhere shows after the next command.
    session.options.teamAlwaysNet = 1;
    window.runCommand(40084);
    EXPECT_TRUE(window.menuAction(40157)->isChecked());
}

TEST_F(WindowTest, StartOptionDialogOffersItsTwoButtons) {
    QStringList buttons;
    QString title;
    QString next;
    // Records the title and the enabled buttons of the start dialog, then presses Escape. The
    // inner single shot is armed before the key press, so it finds the dialog that Escape leads to
    // and rejects it, which ends the nested loop.
    onModalDialog([&](QWidget* dialog) {
        title = dialog->windowTitle();
        for (QPushButton* b : dialog->findChildren<QPushButton*>())
            if (b->isEnabled()) buttons << b->text();
        // Escape chooses a new event: its dialog follows.
        QTimer::singleShot(50, [&] {
            QWidget* created = QApplication::activeModalWidget();
            ASSERT_NE(created, nullptr);
            next = created->windowTitle();
            static_cast<QDialog*>(created)->reject();
        });
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    queue.post({WM_SHOW_START_OPTIONS, 0, 1, nullptr});
    // Posting only queues the message; drainMessages runs it, and with it the modal dialogs.
    window.drainMessages();

    EXPECT_EQ(title, QStringLiteral("Zielora-Startoption"));
    buttons.sort();
    EXPECT_EQ(buttons, QStringList({"Neue Veranstaltung anlegen", "Veranstaltungsdaten laden"}));
    EXPECT_EQ(next, QStringLiteral("Erstelle neue Veranstaltung"));
}

TEST(StartOptionsDialog, ChoosesLoadingOrANewEventAlsoOnEscape) {
    // Each call makes a fresh dialog, clicks the button with the matching text or presses Escape,
    // and returns the command chosen. Every path closes the dialog.
    const auto choose = [](const char* button) {
        StartOptionsDialog dialog(true, true);
        dialog.show();
        if (button) {
            for (QPushButton* b : dialog.findChildren<QPushButton*>())
                if (b->text() == QString::fromUtf8(button)) b->click();
        } else {
            QTest::keyClick(&dialog, Qt::Key_Escape);
        }
        EXPECT_FALSE(dialog.isVisible());
        return dialog.chosenCommand();
    };
    EXPECT_EQ(choose("Veranstaltungsdaten laden"), kCmdLoadEvent);
    EXPECT_EQ(choose("Neue Veranstaltung anlegen"), kCmdNewEvent);
    EXPECT_EQ(choose(nullptr), kCmdNewEvent);
}

TEST_F(WindowTest, CompetitionCreatedInTheDialogAppearsInTheCompetitionsView) {
    QString secondOffer;
    onModalDialog([&](QWidget* widget) {
        auto* dialog = dynamic_cast<CompetitionDialog*>(widget);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Neuer Wettbewerb"));
        dialog->numberBox()->setCurrentIndex(1);  // number 2
        dialog->nameEdit()->setText(QStringLiteral("Lauf für Jüngste"));
        dialog->typeBox()->setCurrentIndex(kTypeLapRace);
        dialog->saveButton()->click();
        // The dialog stays open with the saved number gone from the free ones.
        secondOffer = dialog->numberBox()->itemText(1);
        EXPECT_TRUE(dialog->nameEdit()->text().isEmpty());
        dialog->reject();
    });
    window.runCommand(kCmdNewCompetition);

    // Competitions are stored at the index of their number, and the name is kept as CP1252 bytes.
    const Competition& stored = session.ev().competitions[2];
    EXPECT_EQ(stored.inUse, 1u);
    EXPECT_STREQ(stored.name, "Lauf f\xFCr J\xFCngste");
    EXPECT_EQ(stored.type, kTypeLapRace);
    EXPECT_TRUE(session.ev().document.changed);
    EXPECT_EQ(secondOffer, QStringLiteral("3"));

    window.runCommand(kCmdViewCompetitions);
    EXPECT_EQ(window.view(), kViewCompetitions);
    // The view text keeps CP1252 bytes and CRLF line ends, while the text widget shows the decoded
    // characters.
    EXPECT_NE(window.viewText().find("\r\nWettbewerb 2: Lauf f\xFCr J\xFCngste ()\r\n"), std::string::npos);
    EXPECT_TRUE(window.textView()->toPlainText().contains(QStringLiteral("Wettbewerb 2: Lauf für Jüngste")));
}

TEST_F(WindowTest, ChangeDialogFillsTheChosenCompetitionAndDeletesIt) {
    // Creates competition 3 directly, with three split times, so the change dialog offers exactly
    // that one.
    CompetitionForm form = initialCompetitionForm(session.ev());
    form.number = 3;
    form.name = "Staffel";
    form.type = kTypeSplitTimes;
    form.laps = "3";
    saveCompetition(session.ev(), session.options, ui, form, 2026);

    onModalDialog([&](QWidget* widget) {
        auto* dialog = dynamic_cast<CompetitionDialog*>(widget);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Wettbewerb ändern"));
        ASSERT_EQ(dialog->numberBox()->count(), 1);
        dialog->numberBox()->setCurrentIndex(0);
        EXPECT_EQ(dialog->nameEdit()->text(), QStringLiteral("Staffel"));
        EXPECT_EQ(dialog->typeBox()->currentIndex(), kTypeSplitTimes);
        const QStringList labels = [&] {
            QStringList texts;
            for (QLabel* label : dialog->findChildren<QLabel*>()) texts << label->text();
            return texts;
        }();
        EXPECT_TRUE(labels.contains(QStringLiteral("Anzahl Zwischenzeiten :")));
        for (QLineEdit* edit : dialog->findChildren<QLineEdit*>())
            if (edit->text() == QStringLiteral("3")) {
                EXPECT_TRUE(edit->isEnabled());
            }
        // Pressing the delete button empties the choice box at once and clears the entry's inUse
        // flag.
        for (QPushButton* b : dialog->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("Löschen")) b->click();
        EXPECT_EQ(dialog->numberBox()->count(), 0);
        dialog->reject();
    });
    window.runCommand(kCmdChangeCompetition);
    EXPECT_EQ(session.ev().competitions[3].inUse, 0u);
}

TEST_F(WindowTest, AgeClassEditorStoresALoadedTemplateAsUserSet) {
    onModalDialog([&](QWidget* widget) {
        auto* editor = dynamic_cast<AgeClassEditorDialog*>(widget);
        ASSERT_NE(editor, nullptr);
        // Loads template 1 into the editor and stores it. The copy is kept under the user set id,
        // with '-Kopie' added to the template's name.
        editor->templateBox()->setCurrentIndex(1);
        editor->loadTemplate();
        editor->store();
        EXPECT_TRUE(editor->stored());
    });
    window.runCommand(kCmdAgeClassEditor);

    const AgeClassSet* stored = nullptr;
    for (const AgeClassSet& set : session.ev().ageClassSets)
        if (set.setId == kUserSetId && set.rows) stored = &set;
    ASSERT_NE(stored, nullptr);
    const AgeClassSet& original = session.ev().ageClassSets[1];
    EXPECT_EQ(std::string(stored->name), std::string(original.name) + "-Kopie");
    ASSERT_EQ(stored->rowCount, original.rowCount);
    // Only the rows between the first and the last are compared with the template.
    for (int row = 1; row < original.rowCount - 1; ++row) {
        EXPECT_STREQ(stored->rows[row].longName, original.rows[row].longName) << row;
        EXPECT_EQ(stored->rows[row].ageFrom, original.rows[row].ageFrom) << row;
        EXPECT_EQ(stored->rows[row].genderCode, original.rows[row].genderCode) << row;
    }
}

TEST_F(WindowTest, ClosingWithUnsavedChangesAsksFirst) {
    struct Case {
        bool changed;
        std::vector<Answer> answers;
        bool closes;
    };
    // An unchanged event closes without asking. With changes, the Yes/No/Cancel answer decides:
    // Cancel keeps the window open, and No closes without saving. Yes leaves the window open here
    // because the save does not complete.
    const Case cases[] = {
        {false, {}, true},
        {true, {Answer::Cancel}, false},
        {true, {Answer::Yes}, false},  // the save dialog is cancelled
        {true, {Answer::No}, true},
    };
    for (const Case& c : cases) {
        // Each case uses a separate window on the same session, so the changed flag and the
        // scripted answers are reset before closing.
        MainWindow closing(session, queue);
        closing.show();
        ui.shown.clear();
        ui.answers.assign(c.answers.begin(), c.answers.end());
        session.ev().document.changed = c.changed;
        EXPECT_EQ(closing.close(), c.closes);
        EXPECT_EQ(closing.isVisible(), !c.closes);
        ASSERT_EQ(ui.shown.size(), c.changed ? 1u : 0u);
        if (c.changed) {
            EXPECT_EQ(ui.shown[0].buttons, Buttons::YesNoCancel);
            EXPECT_NE(ui.shown[0].text.find("Sollen die \xC4nderungen jetzt gespeichert werden?"), std::string::npos);
        }
    }
}

TEST_F(WindowTest, DoubleClickOnAListLineEditsItsBib) {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QListWidget* list = window.participantList();
    // The first two lines are headings; rows 2 and 3 hold the bibs 17 and 23.
    list->addItems({"- Teilnehmerliste - (sortiert nach NAME)", "StNr Name", "  17 Meier, Anna", "  23 Graf, Jan"});
    list->doItemsLayout();
    const auto doubleClick = [&](int row) {
        const QRect rect = list->visualItemRect(list->item(row));
        // An item view takes a double-click only on the item the first press hit.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
        QCoreApplication::processEvents();
    };
    // The participant dialog opens for that bib.
    QString shownBib;
    whenModalDialogOpens([&](QWidget* dialog) {
        auto* edit = dynamic_cast<ParticipantDialog*>(dialog);
        ASSERT_NE(edit, nullptr);
        shownBib = edit->bibEdit()->text();
        edit->reject();
    });
    doubleClick(2);
    EXPECT_EQ(window.editBib(), 17);
    EXPECT_EQ(shownBib, QStringLiteral("17"));
    // A double-click on a heading line leaves the edit bib unchanged.
    doubleClick(0);
    EXPECT_EQ(window.editBib(), 17);

    // While manual entry is open, double-clicks do not pick a new bib, so it stays 17.
    window.setManualEntryOpen(true);
    doubleClick(3);
    EXPECT_EQ(window.editBib(), 17);
}

TEST_F(WindowTest, ListLinesHaveTheirColours) {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QListWidget* list = window.participantList();
    list->addItems({"a", "b", "c", "d"});
    list->doItemsLayout();
    // Samples a pixel near the right edge of each painted row, away from the text. The four rows
    // cycle through the base colour, the text colour, base again and a light grey.
    const QImage image = list->viewport()->grab().toImage();
    const QPalette palette = list->palette();
    const auto colourOf = [&](int row) {
        const QRect rect = list->visualItemRect(list->item(row));
        return QColor(image.pixel(rect.right() - 2, rect.center().y()));
    };
    EXPECT_EQ(colourOf(0), palette.color(QPalette::Base));
    EXPECT_EQ(colourOf(1), palette.color(QPalette::Text));
    EXPECT_EQ(colourOf(2), palette.color(QPalette::Base));
    EXPECT_EQ(colourOf(3), QColor(242, 242, 242));
}

TEST_F(WindowTest, QueuedMessagesRunOnTheEventLoop) {
    // A post from another thread wakes the event loop, which runs the command.
    std::thread worker([this] { queue.post({WM_COMMAND, kCmdViewCompetitions, 0, nullptr}); });
    worker.join();
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.view() == kViewCompetitions; }, 2000));
    EXPECT_EQ(window.viewText(), "                    Keine Wettbewerbe konfiguriert\r\n");

    // The fixed clock supplies the local time that the time-stamp message appends, in the C
    // asctime layout.
    clock.local = {2026, 5, 3, 9, 30, 5, 0, 0};
    queue.post({WM_APPEND_TIME_STAMP, 0, 0, nullptr});
    EXPECT_TRUE(QTest::qWaitFor([&] { return queue.size() == 0; }, 2000));
    EXPECT_EQ(window.viewText(), "                    Keine Wettbewerbe konfiguriert\r\nSun May  3 09:30:05 2026\r\n");

    // A stopped decoder produces an error message box.
    queue.post({WM_DECODER_STOPPED, 0, 0, nullptr});
    window.drainMessages();
    ASSERT_FALSE(ui.shown.empty());
    EXPECT_EQ(ui.shown.back().caption, "Verbindung zu RaceResult-Decoder");
    EXPECT_EQ(ui.shown.back().icon, Icon::Error);
}

TEST_F(WindowTest, TimerSavesAutomaticallyAtMostEveryThreeSeconds) {
    Event& event = session.ev();
    // A timer tick about once a second sees the changed timing state, clears its flag and marks
    // the event document changed.
    clock.seconds = 1000;
    session.tm().changed = true;
    QTest::qWait(1100);
    EXPECT_FALSE(session.tm().changed);
    EXPECT_TRUE(event.document.changed);

    // Within three seconds of that save the flag waits for a later tick.
    event.document.changed = false;
    session.tm().changed = true;
    // The save happened at 1000 s, so at 1003 s the tick still does not save; at 1004 s it does.
    clock.seconds = 1003;
    QTest::qWait(1100);
    EXPECT_TRUE(session.tm().changed);
    clock.seconds = 1004;
    EXPECT_TRUE(QTest::qWaitFor([&] { return !session.tm().changed; }, 2000));
    EXPECT_TRUE(event.document.changed);
}
