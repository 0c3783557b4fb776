#pragma once
// The main window: menu, toolbar, status bar, the participant list and the text
// view, the one-second timer and the messages queued by worker threads.

#include <QMainWindow>
#include <QTimer>
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/commands.h"
#include "platform/message_queue.h"
#include "session/session.h"
#include "timing/live_view.h"

class QAction;
class QLabel;
class QListWidgetItem;
class QPlainTextEdit;
class QStackedWidget;

namespace zielora {

class ParticipantList;

inline constexpr int kTimerPeriodMs = 1000;
inline constexpr int kStatusPartCount = 5;

class MainWindow : public QMainWindow {
public:
    MainWindow(Session& session, MessageQueue& queue, QWidget* parent = nullptr);
    ~MainWindow() override;

    std::array<QLabel*, kStatusPartCount> statusParts() const { return status_; }

    // The event file named on the command line; command 40001 with lParam 1 loads it.
    void setStartFileName(std::string name) { startFileName_ = std::move(name); }
    const std::string& startFileName() const { return startFileName_; }

    int view() const { return view_; }
    // Shows the list (view 1) or the text view (every other view) and the sort
    // buttons only with the list.
    void setView(int view);

    // Runs a command as the menu, the toolbar or a posted WM_COMMAND does. Commands
    // without work (see isLive) do nothing.
    void runCommand(int id, std::intptr_t lParam = 0);
    static bool isLive(int id);

    // Handles the queued messages; runs on the event loop after every post.
    void drainMessages();

    // The menu item of a command (nullptr for commands without one).
    QAction* menuAction(int id) const;
    // The toolbar button of a command (nullptr for commands without one).
    QAction* toolbarAction(int id) const;
    ParticipantList* participantList() const { return list_; }
    QPlainTextEdit* textView() const { return text_; }

    // The text of the text view, Windows-1252 with "\r\n" line ends.
    const std::string& viewText() const { return viewText_; }
    void setViewText(std::string text);
    void appendViewText(std::string_view text);

    // Set while the manual time entry dialog is open: view commands and the list's
    // double-click do nothing then.
    void setManualEntryOpen(bool open) { manualEntryOpen_ = open; }

    // The bib of the last WM_EDIT_PARTICIPANT, for participant editing.
    int editBib() const { return editBib_; }

    // The sort key of the participant list (1..7).
    int sortMode() const { return sortMode_; }
    // What "Fensterinhalt drucken" prints: the list lines in view 1, else the text
    // view's text ("\r\n" line ends).
    std::string windowContent() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    using Handler = void (MainWindow::*)(int id, std::intptr_t lParam);
    struct LiveCommand {
        int id;
        Handler run;
    };
    static const LiveCommand kLiveCommands[];
    static Handler handlerOf(int id);

    void buildMenu();
    void buildToolBar();
    void buildStatusBar();
    void addAction(int id, QAction* action, std::map<int, QAction*>& table);
    // Enabled states and check marks from the live table and the options.
    void updateCommandStates();
    void post(std::uint32_t message, std::intptr_t wParam = 0, std::intptr_t lParam = 0);
    void dispatch(const QueuedMessage& message);
    void onTimer();
    void listDoubleClicked(QListWidgetItem* item);
    // Renders the current text view again after its data changed.
    void refreshView();
    // Draws the live timing view while it is shown: under the refresh mode's throttle,
    // or at once with `force`.
    void drawLiveView(bool force);
    // After all times were cleared and the results computed again.
    void timesCleared();
    void showStartOptions();
    void appendTimeStamp();
    // Fills the list of view 1 from the participants in the current sort order.
    void showParticipantList();

    // Command handlers.
    void loadEvent(int id, std::intptr_t lParam);
    void saveEventCommand(int id, std::intptr_t lParam);
    void eventDataDialog(int id, std::intptr_t lParam);
    void exitProgram(int id, std::intptr_t lParam);
    void competitionDialog(int id, std::intptr_t lParam);
    void ageClassEditor(int id, std::intptr_t lParam);
    void importAgeClasses(int id, std::intptr_t lParam);
    void exportAgeClass(int id, std::intptr_t lParam);
    void deleteAgeClass(int id, std::intptr_t lParam);
    void updateAgeClassesOfParticipants(int id, std::intptr_t lParam);
    void importTeams(int id, std::intptr_t lParam);
    void teamListDialog(int id, std::intptr_t lParam);
    void teamsFromParticipants(int id, std::intptr_t lParam);
    void clearAllTimes(int id, std::intptr_t lParam);
    void clearTiming(int id, std::intptr_t lParam);
    void readTransponders(int id, std::intptr_t lParam);
    void showLiveTiming(int id, std::intptr_t lParam);
    void showNewDetections(int id, std::intptr_t lParam);
    void showReport(int id, std::intptr_t lParam);
    void computeResultsDialog(int id, std::intptr_t lParam);
    void layoutDialog(int id, std::intptr_t lParam);
    void showFileHelp(int id, std::intptr_t lParam);
    void chooseCertificateCount(int id, std::intptr_t lParam);
    void toggleOptionCommand(int id, std::intptr_t lParam);
    void toggleTimingLog(int id, std::intptr_t lParam);
    void toggleAutoSaveCommand(int id, std::intptr_t lParam);
    void optionsDialog(int id, std::intptr_t lParam);
    void markerIdDialog(int id, std::intptr_t lParam);
    void listTextsDialog(int id, std::intptr_t lParam);
    void showVersion(int id, std::intptr_t lParam);
    void showInfo(int id, std::intptr_t lParam);
    void showParticipants(int id, std::intptr_t lParam);
    void showResults(int id, std::intptr_t lParam);
    void sortList(int id, std::intptr_t lParam);
    void participantDialog(int id, std::intptr_t lParam);
    void participantStatusDialog(int id, std::intptr_t lParam);
    void importParticipantFile(int id, std::intptr_t lParam);
    void exportParticipantFile(int id, std::intptr_t lParam);
    void deleteParticipants(int id, std::intptr_t lParam);
    void printParticipants(int id, std::intptr_t lParam);
    void printResultList(int id, std::intptr_t lParam);
    void printWindow(int id, std::intptr_t lParam);

    Session& session_;
    MessageQueue& queue_;
    std::string startFileName_;
    int view_ = kViewParticipants;
    bool manualEntryOpen_ = false;
    int editBib_ = 0;
    int sortMode_ = 1;
    std::int64_t lastAutoSave_ = 0;
    LiveViewThrottle liveThrottle_;
    std::set<int> greyed_;  // live commands greyed by the window's state
    std::string viewText_;

    std::map<int, QAction*> menuActions_;
    std::map<int, QAction*> toolbarActions_;
    QStackedWidget* stack_ = nullptr;
    ParticipantList* list_ = nullptr;
    QPlainTextEdit* text_ = nullptr;
    std::array<QLabel*, kStatusPartCount> status_{};
    QTimer timer_;
};

// The font of the list and the text view: "Liberation Mono" when installed, else
// "Courier New", 13 pixels high.
QFont listFont();

}  // namespace zielora
