/*
 * Tests the Qt side of the user interface: questions shown in a modal message box, status texts
 * and the window title, and the filter string built for file dialogs. A modal box is answered by a
 * zero-delay timer that is queued before the call that opens the box. That timer then fires inside
 * the box's own event loop.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <thread>

#include "app/qt_ui.h"

using namespace zielora;

namespace {

// Presses `key` in the message box that the next modal loop opens and notes its text.
void pressInNextBox(Qt::Key key, QString* text) {
    // A zero-delay timer only runs once an event loop spins, and here that loop is the one ask
    // starts. That is why pressInNextBox must be called before ask: any code placed after ask
    // would not run until the box had closed.
    QTimer::singleShot(0, [key, text] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        if (text) *text = box->text();
        QTest::keyClick(box, key);
    });
}

}  // namespace

TEST(QtUi, QuestionsMapKeysToAnswers) {
    struct Case {
        Buttons buttons;
        bool defaultNo;
        Qt::Key key;
        Answer answer;
    };
    // Escape gives Cancel when the box has a Cancel button and No otherwise. Return picks the
    // default button, which defaultNo moves from Yes to No.
    const Case cases[] = {
        {Buttons::YesNoCancel, false, Qt::Key_Escape, Answer::Cancel},
        {Buttons::YesNo, false, Qt::Key_Escape, Answer::No},
        {Buttons::YesNo, false, Qt::Key_Return, Answer::Yes},
        {Buttons::YesNo, true, Qt::Key_Return, Answer::No},
    };
    QtUi ui;
    for (const Case& c : cases) {
        QString shown;
        pressInNextBox(c.key, &shown);
        // The question is passed as a narrow byte string, and the check below shows that ask
        // converts it to the QString text the box displays.
        EXPECT_EQ(ui.ask("Sollen wirklich alle Teilnehmer gel\xF6scht werden?", kCaption, c.buttons, Icon::Question,
                         c.defaultNo),
                  c.answer);
        EXPECT_EQ(shown, QStringLiteral("Sollen wirklich alle Teilnehmer gelöscht werden?"));
    }
}

TEST(QtUi, StatusTextsArriveFromWorkerThreadsAndTitlesConvert) {
    QWidget window;
    // One label per status part; parenting them to the window hands their ownership to it.
    std::array<QLabel*, kStatusParts> labels{};
    for (QLabel*& label : labels) label = new QLabel(&window);
    QtUi ui;
    ui.attach(&window, labels);

    // The update comes from another thread, and the test joins that thread before checking.
    // qWaitFor then spins the event loop for up to 2000 ms so that an update delivered to the GUI
    // thread can land.
    std::thread worker([&ui] { ui.setStatus(3, "Startnummern: 12 17 \xC4"); });
    worker.join();
    EXPECT_TRUE(QTest::qWaitFor([&] { return labels[3]->text() == QStringLiteral("Startnummern: 12 17 Ä"); }, 2000));
    // Only that the call returns is checked; no label is read for part 5.
    ui.setStatus(5, "nicht da");

    // The window receives a converted QString, while title() hands back the byte string exactly as
    // it was passed in.
    ui.setTitle("Zielora (qx) - /tmp/M\xFChle.sck *");
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Zielora (qx) - /tmp/Mühle.sck *"));
    EXPECT_EQ(ui.title(), "Zielora (qx) - /tmp/M\xFChle.sck *");
}

TEST(QtUi, FileFiltersTakeTheirPatternsFromTheRequest) {
    struct Case {
        const char* name;
        const char* pattern;
        const char* filter;
    };
    // Semicolons in the pattern become spaces inside parentheses, and these replace any
    // parenthesized part already in the name. An empty name and pattern give the bare wildcard.
    const Case cases[] = {
        {"Event Datei (*.sck)", "*.sck", "Event Datei (*.sck)"},
        {"Zeitdateien", "*.csv;*.dat", "Zeitdateien (*.csv *.dat)"},
        {"Alte Dateien (*.erf)", "*.sck;*.erf", "Alte Dateien (*.sck *.erf)"},
        {"", "", "*"},
    };
    for (const Case& c : cases) {
        FileDialog dialog;
        dialog.filterName = c.name;
        dialog.filterPattern = c.pattern;
        EXPECT_EQ(fileDialogFilter(dialog), QString::fromUtf8(c.filter)) << c.name;
    }
}
