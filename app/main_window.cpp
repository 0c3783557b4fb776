/*
 * Implements the main window: menu, toolbar and status bar built from shared entry tables, a
 * stacked centre that shows either the participant list or a read-only text view, and the routing
 * of commands and queued messages to the session. Every menu and toolbar action calls runCommand
 * with its id. kLiveCommands maps ids to member handlers; an id without an entry has no handler
 * and stays disabled. Messages posted to the MessageQueue are drained in the GUI thread by
 * drainMessages and routed by id in dispatch. After each handler, updateCommandStates re-reads the
 * enabled and checked states from the session options, and view_ decides what refreshView redraws.
 */
#include "app/main_window.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

#include "app/ageclass_editor_dialog.h"
#include "app/competition_dialog.h"
#include "app/event_data_dialog.h"
#include "app/list_dialogs.h"
#include "app/live_view_dialog.h"
#include "app/participant_dialogs.h"
#include "app/participant_list.h"
#include "app/qt_text.h"
#include "app/results_dialogs.h"
#include "app/settings_dialogs.h"
#include "app/shell.h"
#include "app/window_dialogs.h"
#include "core/ageclass_files.h"
#include "core/competition.h"
#include "core/option_dialogs.h"
#include "core/participant_csv.h"
#include "core/participant_edit.h"
#include "core/teams.h"
#include "core/text.h"
#include "output/print_engine.h"
#include "output/result_list.h"
#include "qtprint/qt_print_device.h"
#include "results/participant_list.h"
#include "results/layouts.h"
#include "session/commands.h"
#include "session/document.h"
#include "timing/detections.h"
#include "timing/transponder_map.h"

namespace zielora {

namespace {

// Widths of the status bar parts 0..3; part 4 reaches the window edge.
constexpr int kStatusWidths[] = {120, 230, 170, 330};
// buildStatusBar indexes this by part, so it needs one text for each status part.
constexpr const char* kStatusStartTexts[] = {"Bereit...", "Timing disconnected", "No external Timing-File",
                                             "No last detections", ""};

// Icons come from the current style's standard set. Any id not listed falls back to a down arrow.
QIcon toolbarIcon(int id) {
    QStyle* style = QApplication::style();
    switch (id) {
        case 40020: return style->standardIcon(QStyle::SP_FileDialogNewFolder);
        case 40021: return style->standardIcon(QStyle::SP_FileDialogDetailedView);
        case 40040: return style->standardIcon(QStyle::SP_FileIcon);
        case 40041: return style->standardIcon(QStyle::SP_DialogOpenButton);
        case 40080: return style->standardIcon(QStyle::SP_FileDialogListView);
        case 40081: return style->standardIcon(QStyle::SP_FileDialogContentsView);
        case 40100: return style->standardIcon(QStyle::SP_BrowserReload);
        default: return style->standardIcon(QStyle::SP_ArrowDown);
    }
}

// The labels keep the order of the choices, so the index returned by chooseFromList selects
// sets[index].
std::vector<std::string> choiceLabels(const std::vector<AgeClassSetChoice>& choices) {
    std::vector<std::string> labels;
    for (const AgeClassSetChoice& choice : choices) labels.push_back(choice.label);
    return labels;
}

}  // namespace

// Liberation Mono is preferred when installed; the name is matched without regard to case, and the
// installed spelling is used. Otherwise Courier New is requested, and the TypeWriter hint lets Qt
// substitute a monospaced font if that family is missing.
QFont listFont() {
    QString family = QStringLiteral("Courier New");
    for (const QString& installed : QFontDatabase::families()) {
        if (installed.compare(QStringLiteral("Liberation Mono"), Qt::CaseInsensitive) == 0) {
            family = installed;
            break;
        }
    }
    QFont font = QApplication::font();
    font.setFamily(family);
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(13);
    return font;
}

// Commands whose work is built. Every other command of the menu and the toolbar
// is greyed out; adding a line here enables it.
const MainWindow::LiveCommand MainWindow::kLiveCommands[] = {
    {40001, &MainWindow::loadEvent},
    {40002, &MainWindow::saveEventCommand},
    {40003, &MainWindow::saveEventCommand},
    {40004, &MainWindow::eventDataDialog},
    {40005, &MainWindow::eventDataDialog},
    {40008, &MainWindow::exitProgram},
    {40020, &MainWindow::competitionDialog},
    {40021, &MainWindow::competitionDialog},
    {40030, &MainWindow::ageClassEditor},
    {40031, &MainWindow::importAgeClasses},
    {40032, &MainWindow::exportAgeClass},
    {40033, &MainWindow::deleteAgeClass},
    {40040, &MainWindow::participantDialog},
    {40041, &MainWindow::importParticipantFile},
    {40042, &MainWindow::deleteParticipants},
    {40043, &MainWindow::printParticipants},
    {40044, &MainWindow::exportParticipantFile},
    {40045, &MainWindow::updateAgeClassesOfParticipants},
    {40046, &MainWindow::importTeams},
    {40047, &MainWindow::teamListDialog},
    {40048, &MainWindow::teamsFromParticipants},
    {40050, &MainWindow::participantStatusDialog},
    {40070, &MainWindow::clearAllTimes},
    {40072, &MainWindow::readTransponders},
    {40073, &MainWindow::clearTiming},
    {40080, &MainWindow::showParticipants},
    {40081, &MainWindow::showResults},
    {40082, &MainWindow::showLiveTiming},
    {40083, &MainWindow::showNewDetections},
    {40084, &MainWindow::showReport},
    {40085, &MainWindow::showReport},
    {40086, &MainWindow::showReport},
    {40087, &MainWindow::showReport},
    {40100, &MainWindow::computeResultsDialog},
    {40101, &MainWindow::printResultList},
    {40104, &MainWindow::layoutDialog},
    {40111, &MainWindow::chooseCertificateCount},
    {40112, &MainWindow::chooseCertificateCount},
    {40113, &MainWindow::chooseCertificateCount},
    {40114, &MainWindow::chooseCertificateCount},
    {40115, &MainWindow::chooseCertificateCount},
    {40116, &MainWindow::chooseCertificateCount},
    {40117, &MainWindow::chooseCertificateCount},
    {40140, &MainWindow::optionsDialog},
    {40142, &MainWindow::toggleTimingLog},
    {40143, &MainWindow::toggleTimingLog},
    {40144, &MainWindow::toggleTimingLog},
    {40145, &MainWindow::toggleTimingLog},
    {40146, &MainWindow::toggleTimingLog},
    {40147, &MainWindow::toggleTimingLog},
    {40150, &MainWindow::printWindow},
    {40151, &MainWindow::toggleOptionCommand},
    {40153, &MainWindow::toggleOptionCommand},
    {40157, &MainWindow::toggleOptionCommand},
    {40158, &MainWindow::listTextsDialog},
    {40160, &MainWindow::markerIdDialog},
    {40161, &MainWindow::toggleOptionCommand},
    {40162, &MainWindow::toggleOptionCommand},
    {40163, &MainWindow::toggleOptionCommand},
    {40164, &MainWindow::toggleOptionCommand},
    {40166, &MainWindow::toggleAutoSaveCommand},
    {40170, &MainWindow::showFileHelp},
    {40171, &MainWindow::showFileHelp},
    {40172, &MainWindow::showFileHelp},
    {40174, &MainWindow::showFileHelp},
    {40176, &MainWindow::showVersion},
    {40177, &MainWindow::showInfo},
    {40501, &MainWindow::sortList},
    {40502, &MainWindow::sortList},
    {40503, &MainWindow::sortList},
    {40504, &MainWindow::sortList},
    {40505, &MainWindow::sortList},
    {40506, &MainWindow::sortList},
    {40507, &MainWindow::sortList},
};

// This is a linear search over kLiveCommands, and the first matching entry wins. Unknown ids give
// nullptr.
MainWindow::Handler MainWindow::handlerOf(int id) {
    for (const LiveCommand& command : kLiveCommands)
        if (command.id == id) return command.run;
    return nullptr;
}

bool MainWindow::isLive(int id) { return handlerOf(id) != nullptr; }

MainWindow::MainWindow(Session& session, MessageQueue& queue, QWidget* parent)
    : QMainWindow(parent), session_(session), queue_(queue) {
    setWindowTitle(QString::fromUtf8(kProgramName));
    move(20, 10);
    resize(1000, 720);

    const QFont font = listFont();
    list_ = new ParticipantList;
    list_->setFont(font);
    text_ = new QPlainTextEdit;
    text_->setFont(font);
    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    stack_ = new QStackedWidget;
    stack_->addWidget(list_);
    stack_->addWidget(text_);
    setCentralWidget(stack_);
    // A double-click goes through listDoubleClicked, which posts a message, so the dialog opens
    // after the click has been fully handled.
    connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) { listDoubleClicked(item); });

    buildMenu();
    buildToolBar();
    buildStatusBar();
    // Ids in greyed_ stay disabled even if they have a handler; updateCommandStates checks both
    // conditions.
    greyed_ = {kCmdRemoteViewShow, kCmdRemoteViewEnd};
    // The actions have to exist before their states are set, and setView then hides the sort
    // buttons unless the participant list is shown.
    updateCommandStates();
    setView(view_);

    // Posts from any thread wake the event loop, which then handles the queue.
    queue_.setWakeUp([window = QPointer<MainWindow>(this)] {
        QMetaObject::invokeMethod(
            qApp, [window] { if (window) window->drainMessages(); }, Qt::QueuedConnection);
    });

    connect(&timer_, &QTimer::timeout, this, [this] { onTimer(); });
    // The timer drives the autosave, which also redraws the live view (see onTimer).
    timer_.start(kTimerPeriodMs);
}

// Clearing the wake-up keeps the queue from holding a callback to a destroyed window.
MainWindow::~MainWindow() { queue_.setWakeUp({}); }

// The id is stored in the action's data and in the table. The trigger calls runCommand with the
// default lParam.
void MainWindow::addAction(int id, QAction* action, std::map<int, QAction*>& table) {
    action->setData(id);
    table[id] = action;
    connect(action, &QAction::triggered, this, [this, id] { runCommand(id); });
}

// Top menus are keyed by title and submenus by "menu/submenu", so entries with the same titles
// land in one menu wherever they appear in the list. An id of 0 adds a separator.
void MainWindow::buildMenu() {
    std::map<QString, QMenu*> menus;
    std::map<QString, QActionGroup*> radioGroups;
    for (const MenuEntry& entry : menuEntries()) {
        QMenu*& top = menus[QString::fromUtf8(entry.menu)];
        if (!top) top = menuBar()->addMenu(QString::fromUtf8(entry.menu));
        QMenu* menu = top;
        if (entry.submenu) {
            const QString key = QString::fromUtf8(entry.menu) + '/' + QString::fromUtf8(entry.submenu);
            QMenu*& sub = menus[key];
            if (!sub) sub = top->addMenu(QString::fromUtf8(entry.submenu));
            menu = sub;
        }
        if (entry.id == 0) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(QString::fromUtf8(entry.text));
        // Entries with any mark become checkable. updateCommandStates later sets their checked
        // state from the options.
        action->setCheckable(entry.mark != Mark::None);
        if (entry.mark == Mark::Radio) {
            // Radio groups are keyed by the submenu name, or by the menu title when there is no
            // submenu, so all radio entries under one key exclude each other.
            QActionGroup*& group = radioGroups[QString::fromUtf8(entry.submenu ? entry.submenu : entry.menu)];
            if (!group) group = new QActionGroup(this);
            group->addAction(action);
        }
        // A second entry with the same id replaces the first in menuActions_.
        addAction(entry.id, action, menuActions_);
    }
}

void MainWindow::buildToolBar() {
    QToolBar* bar = addToolBar(QStringLiteral("Werkzeugleiste"));
    bar->setObjectName(QStringLiteral("toolbar"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    for (const ToolbarEntry& entry : toolbarEntries()) {
        if (entry.id == 0) {
            bar->addSeparator();
            continue;
        }
        QAction* action = bar->addAction(toolbarIcon(entry.id), QString::fromUtf8(entry.text));
        // Menu and toolbar share ids, so both run the same handler. The separate tables let
        // updateCommandStates reach both.
        addAction(entry.id, action, toolbarActions_);
    }
}

void MainWindow::buildStatusBar() {
    QStatusBar* bar = statusBar();
    for (int part = 0; part < kStatusPartCount; ++part) {
        auto* label = new QLabel(QString::fromUtf8(kStatusStartTexts[part]));
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // Parts that have a width get that fixed width; the remaining part takes the rest of the
        // bar.
        if (part < static_cast<int>(std::size(kStatusWidths))) {
            label->setFixedWidth(kStatusWidths[part]);
            bar->addWidget(label);
        } else {
            bar->addWidget(label, 1);
        }
        // status_ keeps the labels so the window can hand them out as its status parts.
        status_[part] = label;
    }
}

QAction* MainWindow::menuAction(int id) const {
    const auto found = menuActions_.find(id);
    // Ids without a menu action give nullptr; callers have to check for it.
    return found == menuActions_.end() ? nullptr : found->second;
}

QAction* MainWindow::toolbarAction(int id) const {
    const auto found = toolbarActions_.find(id);
    return found == toolbarActions_.end() ? nullptr : found->second;
}

// Each action is enabled when it has a handler and is not greyed. Its checked state comes from the
// first source that applies: the timing-log flag when timingLogOption gives one, then the
// certificate range, where only the id matching the current setting is checked, and otherwise
// optionChecked.
void MainWindow::updateCommandStates() {
    const ProgramOptions& options = session_.options;
    const int certificateCommand = certificatesPerAgeClassCommand(options);
    for (auto* table : {&menuActions_, &toolbarActions_}) {
        for (const auto& [id, action] : *table) {
            action->setEnabled(isLive(id) && greyed_.count(id) == 0);
            if (!action->isCheckable()) continue;
            const int log = timingLogOption(id);
            if (log >= 0)
                action->setChecked(options.timingLog[log] != 0);
            else if (id >= kCmdCertificates1 && id <= kCmdCertificatesAllBut3)
                action->setChecked(id == certificateCommand);
            else
                action->setChecked(optionChecked(options, id));
        }
    }
}

void MainWindow::setView(int view) {
    view_ = view;
    // Only the participant view uses the list. Every other view shares text_, so switching views
    // never clears the text by itself.
    stack_->setCurrentWidget(view == kViewParticipants ? static_cast<QWidget*>(list_) : text_);
    // The sort buttons are shown only with the participant list, the one thing they act on.
    for (int id = kCmdSortFirst; id <= kCmdSortLast; ++id)
        if (QAction* sort = toolbarAction(id)) sort->setVisible(view == kViewParticipants);
}

// viewText_ keeps the text with its "\r\n" line ends for windowContent. The display drops '\r', so
// "a\r\nb" shows as two clean lines.
void MainWindow::setViewText(std::string text) {
    viewText_ = std::move(text);
    QString shown = toQString(viewText_);
    shown.remove('\r');
    text_->setPlainText(shown);
}

void MainWindow::appendViewText(std::string_view text) {
    viewText_.append(text);
    QString shown = toQString(text);
    shown.remove('\r');
    // Moving the cursor to the end first makes the insert land at the end wherever the user put
    // the caret. Moving it again afterwards scrolls to the new text.
    text_->moveCursor(QTextCursor::End);
    text_->insertPlainText(shown);
    text_->moveCursor(QTextCursor::End);
}

void MainWindow::runCommand(int id, std::intptr_t lParam) {
    const Handler handler = handlerOf(id);
    // Ids without a handler are ignored here as well, not only greyed in the menu, because ids
    // also arrive through posted messages.
    if (!handler) return;
    const bool viewCommand = id >= kCmdViewParticipants && id <= kCmdViewTeams;
    // View switches are refused while manual entry is open; other commands still run.
    if (viewCommand && manualEntryOpen_) return;
    (this->*handler)(id, lParam);
    // Handlers can change options, so the states are refreshed after every command.
    updateCommandStates();
}

// Posting defers the work until the event loop drains the queue, after the current handler has
// returned.
void MainWindow::post(std::uint32_t message, std::intptr_t wParam, std::intptr_t lParam) {
    queue_.post({message, wParam, lParam, nullptr});
}

void MainWindow::drainMessages() {
    while (std::optional<QueuedMessage> message = queue_.tryTake()) dispatch(*message);
}

void MainWindow::dispatch(const QueuedMessage& message) {
    switch (message.id) {
        case WM_COMMAND:
            runCommand(static_cast<int>(message.wParam), message.lParam);
            break;
        case WM_SHOW_START_OPTIONS:
            showStartOptions();
            break;
        case WM_TIMING_DETECTIONS:
            // While the timer runs it redraws the live view; a batch never does.
            if (handleDetectionsMessage(session_, message) && !timer_.isActive()) drawLiveView(false);
            break;
        case WM_TIMING_FILE_NUMBER:
            handleFileNumberMessage(session_, message);
            break;
        case WM_EDIT_PARTICIPANT:
            // editBib_ records the bib, and the same bib also reaches participantDialog through
            // lParam.
            editBib_ = static_cast<int>(message.lParam);
            // 40040 is the participantDialog entry in kLiveCommands, so this goes through the same
            // path as the menu command.
            runCommand(40040, message.lParam);
            break;
        case WM_DECODER_STOPPED:
            session_.ui.message(
                "Die Zeitmessung im RaceResult-Decoder wurde gestoppt! Deshalb wurde die TCP-IP-Verbindung zum "
                "Decoder abgebrochen!",
                "Verbindung zu RaceResult-Decoder", Icon::Error);
            break;
        case WM_APPEND_TIME_STAMP:
            appendTimeStamp();
            break;
        case WM_FREE_BUFFER:
        default:
            // The payload travels with the message and is released with it.
            break;
    }
}

void MainWindow::onTimer() {
    // When timerAutoSave returns true, the live view is redrawn without force, so the throttle
    // still applies.
    if (timerAutoSave(session_, session_.clock.secondsSinceEpoch(), lastAutoSave_)) drawLiveView(false);
}

void MainWindow::listDoubleClicked(QListWidgetItem* item) {
    if (manualEntryOpen_ || item == nullptr) return;
    // Lines without a bib (result below 1) are ignored.
    const int bib = participantListLineBib(fromQString(item->text()));
    if (bib >= 1) post(WM_EDIT_PARTICIPANT, 0, bib);
}

void MainWindow::showStartOptions() {
    // The dialog is told which of the load and new commands have handlers.
    StartOptionsDialog dialog(isLive(kCmdLoadEvent), isLive(kCmdNewEvent), this);
    dialog.exec();
    // The choice is posted even when the dialog is just closed; runCommand drops any id that has
    // no handler.
    post(WM_COMMAND, dialog.chosenCommand(), 0);
}

void MainWindow::appendTimeStamp() {
    // The "\r\n" line end matches the rest of the view text.
    appendViewText(ctimeText(session_.clock.localTime()) + "\r\n");
}

void MainWindow::showParticipantList() {
    list_->clear();
    // The list is rebuilt from scratch in the current sortMode_.
    for (const std::string& line : participantListLines(session_.ev(), sortMode_)) list_->addItem(toQString(line));
}

std::string MainWindow::windowContent() const {
    // The text views give the stored text. The list view is assembled from its rows, each ending
    // in "\r\n".
    if (view_ != kViewParticipants) return viewText_;
    std::string content;
    for (int row = 0; row < list_->count(); ++row) content += fromQString(list_->item(row)->text()) + "\r\n";
    return content;
}

void MainWindow::refreshView() {
    const Event& event = session_.ev();
    switch (view_) {
        case kViewParticipants: showParticipantList(); break;
        case kViewResults: setViewText(resultListText(event, session_.options, session_.res())); break;
        case kViewLiveTiming: drawLiveView(false); break;
        case kViewCompetitions: setViewText(competitionReport(event)); break;
        case kViewAgeClasses: setViewText(ageClassReport(event)); break;
        case kViewResultLayouts: setViewText(layoutReport(event)); break;
        case kViewTeams: setViewText(teamReport(event)); break;
        default: break;
    }
}

void MainWindow::drawLiveView(bool force) {
    // Nothing is drawn unless the live view is shown.
    if (view_ != kViewLiveTiming) return;
    const LiveViewSettings& settings = session_.options.liveView;
    const std::uint64_t now = session_.clock.tickMs();
    // liveViewDrawDue decides from the refresh mode and the time whether a draw is due. A forced
    // draw goes ahead anyway and stamps the throttle with now, so the next due time counts from
    // this draw.
    if (!liveViewDrawDue(liveThrottle_, settings.refreshMode, now)) {
        if (!force) return;
        liveThrottle_.drawn = true;
        liveThrottle_.lastTick = now;
    }
    // The caret line and the selection start are read before the text is replaced, so
    // liveViewScroll can work out where to put them again.
    const QTextCursor before = text_->textCursor();
    const int caretLine = before.blockNumber();
    const auto selectionStart = static_cast<std::size_t>(before.selectionStart());
    setViewText(renderLiveView(session_.ev(), session_.tm(), session_.options, false));

    // characterCount() counts one extra final paragraph separator, hence the -1; an empty document
    // clamps to 0.
    const auto length = static_cast<std::size_t>(std::max(text_->document()->characterCount() - 1, 0));
    const LiveViewScroll scroll = liveViewScroll(settings.scrollMode, caretLine, selectionStart, length);
    QTextCursor caret = text_->textCursor();
    caret.setPosition(static_cast<int>(scroll.caret));
    text_->setTextCursor(caret);
    // A negative firstLine means no fixed scroll position; then only the caret is kept visible.
    if (scroll.firstLine >= 0)
        text_->verticalScrollBar()->setValue(scroll.firstLine);
    else
        text_->ensureCursorVisible();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // When confirmClose returns false, the close is vetoed and the window stays open.
    if (!confirmClose(session_)) {
        event->ignore();
        return;
    }
    // Stopping the timer ends autosaves and redraws once the close is accepted.
    timer_.stop();
    event->accept();
}

// --- command handlers -------------------------------------------------------

void MainWindow::loadEvent(int, std::intptr_t lParam) {
    // Started with an event file: the first load takes it without a dialog.
    std::optional<std::string> path;
    // A load from the menu passes no 1 in lParam, so path stays empty and loadEventCommand picks
    // the file itself.
    if (lParam == 1 && !startFileName_.empty()) path = startFileName_;
    if (loadEventCommand(session_, path)) setView(kViewParticipants);
    // The view is refreshed even after a failed load.
    refreshView();
}

void MainWindow::saveEventCommand(int id, std::intptr_t) {
    if (id == kCmdSaveEventAs)
        saveEventAs(session_, "");
    else
        saveEvent(session_);
}

void MainWindow::eventDataDialog(int id, std::intptr_t) {
    const bool create = id == kCmdNewEvent;
    if (create) {
        // The reset runs before the dialog opens, so a cancelled dialog still leaves the reset
        // event in place.
        if (!newEventResetCommand(session_)) return;
        refreshView();
    }
    const EventDataMode mode = create ? EventDataMode::Create : EventDataMode::Change;
    // The current local time goes into the form for the dialog.
    EventDataDialog dialog(openEventDataForm(session_.ev(), mode, session_.clock.localTime()), mode, this);
    if (dialog.exec() != QDialog::Accepted) return;
    if (create)
        confirmNewEvent(session_, dialog.form());
    else
        confirmEventDataChange(session_, dialog.form());
    refreshView();
}

void MainWindow::exitProgram(int, std::intptr_t) {
    // Queuing the close lets runCommand finish, including updateCommandStates, before the window
    // closes.
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void MainWindow::competitionDialog(int id, std::intptr_t) {
    CompetitionDialog dialog(session_, id == kCmdChangeCompetition, this);
    dialog.exec();
    // If the dialog changed nothing, neither follow-up step runs.
    if (!dialog.changedEvent()) return;
    competitionChanged(session_);
    refreshView();
}

void MainWindow::ageClassEditor(int, std::intptr_t) {
    AgeClassEditorDialog dialog(session_, this);
    dialog.exec();
    refreshView();
}

void MainWindow::importAgeClasses(int, std::intptr_t) {
    importAgeClassFile(session_.ev(), session_.options, session_.ui, session_.currentYear());
    refreshView();
}

void MainWindow::exportAgeClass(int, std::intptr_t) {
    const std::vector<AgeClassSetChoice> sets = exportableAgeClassSets(session_.ev());
    const std::optional<int> chosen = chooseFromList(QStringLiteral("Altersklasse exportieren"), choiceLabels(sets), this);
    // chooseFromList returns only indices below labels.size(), which equals sets.size(), so the
    // lookup stays in range.
    if (chosen) exportAgeClassSet(session_.ev(), session_.ui, sets[static_cast<std::size_t>(*chosen)].slot, "");
}

void MainWindow::deleteAgeClass(int, std::intptr_t) {
    const std::vector<AgeClassSetChoice> sets = deletableAgeClassSets(session_.ev());
    const std::optional<int> chosen = chooseFromList(QStringLiteral("Altersklasse löschen"), choiceLabels(sets), this);
    if (!chosen) return;
    deleteAgeClassSet(session_.ev(), session_.options, session_.ui, sets[static_cast<std::size_t>(*chosen)].slot);
    refreshView();
}

void MainWindow::updateAgeClassesOfParticipants(int, std::intptr_t) {
    refreshAllAgeClasses(session_.ev(), session_.options, session_.ui, session_.currentYear());
    refreshView();
}

void MainWindow::importTeams(int, std::intptr_t) {
    importTeamFile(session_.ev(), session_.options, session_.ui);
    refreshView();
}

void MainWindow::teamListDialog(int, std::intptr_t) {
    // When mayEditTeamList refuses, the dialog never opens.
    if (!mayEditTeamList(session_.ev(), session_.ui)) return;
    TeamListDialog dialog(session_, this);
    dialog.exec();
    refreshView();
}

void MainWindow::teamsFromParticipants(int, std::intptr_t) {
    takeTeamsFromParticipants(session_.ev(), session_.options, session_.ui);
    refreshView();
}

void MainWindow::clearAllTimes(int, std::intptr_t) {
    if (!clearAllTimesCommand(session_)) return;
    // timesCleared runs here only when clearing succeeded; clearTiming below calls it
    // unconditionally.
    timesCleared();
    drawLiveView(false);
}

void MainWindow::clearTiming(int, std::intptr_t) {
    clearTimingCommand(session_);
    timesCleared();
}

void MainWindow::timesCleared() {
    // Resetting the throttle keeps the next live redraw from being held back by the timing of an
    // earlier draw.
    resetLiveViewThrottle(liveThrottle_);
    // The results were computed again: a shown result list follows them.
    if (view_ == kViewResults) refreshView();
}

void MainWindow::readTransponders(int, std::intptr_t) {
    readTransponderMapCommand(session_.transponders, session_.ev(), session_.ui);
}

void MainWindow::showLiveTiming(int, std::intptr_t) {
    LiveViewDialog dialog(openLiveViewDialog(session_.ev(), session_.options), this);
    // The settings are stored only when the dialog is accepted, but the live view is shown either
    // way.
    if (dialog.exec() == QDialog::Accepted) confirmLiveViewDialog(dialog.form(), session_.ev(), session_.options);
    // Coming from another view the text field holds that view's text: draw at once.
    const bool fromOtherView = view_ != kViewLiveTiming;
    setView(kViewLiveTiming);
    drawLiveView(fromOtherView);
}

void MainWindow::showNewDetections(int, std::intptr_t) {
    // If the view is already shown, its text stays.
    if (view_ == kViewNewDetections) return;
    setView(kViewNewDetections);
    setViewText({});
}

void MainWindow::showReport(int id, std::intptr_t) {
    // The report commands and views must run in the same order. For example, kCmdViewCompetitions
    // + 3 shows kViewCompetitions + 3, which refreshView draws as the team report.
    setView(kViewCompetitions + (id - kCmdViewCompetitions));
    refreshView();
}

void MainWindow::computeResultsDialog(int, std::intptr_t) {
    // The result list of the view is built elsewhere; another view's text does not stay.
    if (view_ != kViewResults) setViewText({});
    setView(kViewResults);
    ComputeResultsDialog dialog(session_.ev(), this);
    // An accepted dialog without a selection computes nothing.
    if (dialog.exec() != QDialog::Accepted || !dialog.selection()) return;
    computeResultsFor(session_, *dialog.selection());
    if (view_ == kViewResults) refreshView();
}

void MainWindow::layoutDialog(int, std::intptr_t) {
    LayoutDialog dialog(session_, this);
    dialog.exec();
    if (dialog.saved()) refreshView();
}

void MainWindow::chooseCertificateCount(int id, std::intptr_t) { chooseCertificatesPerAgeClass(session_.options, id); }

void MainWindow::toggleOptionCommand(int id, std::intptr_t) {
    toggleOption(session_.options, session_.ev(), session_.ui, id);
}

void MainWindow::toggleAutoSaveCommand(int, std::intptr_t) { toggleAutoSave(session_); }

void MainWindow::toggleTimingLog(int id, std::intptr_t) {
    const int option = timingLogOption(id);
    // This flips the flag between 0 and 1; any nonzero value counts as set.
    if (option >= 0) session_.options.timingLog[option] = session_.options.timingLog[option] ? 0 : 1;
}

void MainWindow::optionsDialog(int, std::intptr_t) { runOptionsDialog(session_.options, this); }
void MainWindow::markerIdDialog(int, std::intptr_t) { runMarkerIdDialog(session_.options, this); }
void MainWindow::listTextsDialog(int, std::intptr_t) { runListTextsDialog(session_.options, this); }

void MainWindow::showVersion(int, std::intptr_t) {
    session_.ui.message(formatText("%s\n\nVersion %s", kProgramName, kProgramVersion), "Version", Icon::Information);
}

void MainWindow::showInfo(int, std::intptr_t) { showProgramInfo(this); }

void MainWindow::showFileHelp(int id, std::intptr_t) {
    // Ids not listed show nothing.
    switch (id) {
        case kCmdHelpAgeClassFile: showAgeClassFileHelp(session_.ui); break;
        case kCmdHelpParticipantFile: showParticipantFileHelp(session_.ui); break;
        case kCmdHelpTeamFile: showTeamFileHelp(session_.ui); break;
        case kCmdHelpTransponderFile:
            session_.ui.message(transponderMapHelpText(), kTransponderMapHelpCaption, Icon::Information);
            break;
        default: break;
    }
}

}  // namespace zielora

namespace zielora {

void MainWindow::showParticipants(int, std::intptr_t) {
    setView(kViewParticipants);
    showParticipantList();
}

void MainWindow::showResults(int, std::intptr_t) {
    if (view_ == kViewResults) return;
    setView(kViewResults);
    refreshView();
}

void MainWindow::sortList(int id, std::intptr_t) {
    // The sort buttons act only on the shown list, which is redrawn only for a new key.
    const int mode = sortModeOfCommand(id);
    // A mode of 0 means the id has no sort key.
    if (view_ != kViewParticipants || mode == 0 || mode == sortMode_) return;
    sortMode_ = mode;
    showParticipantList();
}

void MainWindow::participantDialog(int, std::intptr_t lParam) {
    // An lParam outside 1..kMaxBib gives 0. For example, WM_EDIT_PARTICIPANT with bib 17 opens the
    // dialog on 17.
    const int bib = lParam >= 1 && lParam <= kMaxBib ? static_cast<int>(lParam) : 0;
    // The callback redraws the list while the dialog is open, but only when the list view is
    // shown.
    ParticipantDialog dialog(session_, bib, [this] {
        if (view_ == kViewParticipants) showParticipantList();
    }, this);
    dialog.exec();
}

void MainWindow::participantStatusDialog(int, std::intptr_t) {
    ParticipantStatusDialog dialog(session_, this);
    dialog.exec();
    refreshView();
}

void MainWindow::importParticipantFile(int, std::intptr_t) {
    // A count of 0 or less means nothing was imported; the detections are then not replayed and
    // the view is not redrawn.
    if (importParticipants(session_.ev(), session_.options, session_.ui, session_.currentYear()) <= 0) return;
    // The stored detections are matched again against the new participants.
    replayDetections(session_.ev(), session_.tm());
    refreshView();
}

void MainWindow::exportParticipantFile(int, std::intptr_t) { exportParticipants(session_.ev(), session_.ui); }

void MainWindow::deleteParticipants(int, std::intptr_t) {
    if (!deleteAllParticipants(session_.ev(), session_.options, session_.ui)) return;
    // Results of the removed participants do not stay.
    recomputeResults(session_);
    refreshView();
}

void MainWindow::printParticipants(int, std::intptr_t) {
    QtPrintDevice device(this);
    const PrintJob job = participantPrintJob(session_.ev(), sortMode_);
    printLines(device, session_.ui, session_.clock, session_.ev().header, job);
}

void MainWindow::printResultList(int, std::intptr_t) {
    // Nothing is printed unless resultsAvailable confirms there are results.
    if (!resultsAvailable(session_, true)) return;
    QtPrintDevice device(this);
    printResults(device, session_.ui, session_.clock, session_.ev(), session_.options, session_.res(), -1, true, true);
}

void MainWindow::printWindow(int, std::intptr_t) {
    QtPrintDevice device(this);
    // windowContent gives whatever the current view shows, whether list rows or text.
    printWindowContent(device, session_.ui, windowContent());
}

}  // namespace zielora
