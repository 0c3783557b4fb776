/*
 * Implements the program's Ui interface on Qt widgets: message boxes, questions, open and save
 * dialogs, status-bar texts and the window title. Every dialog runs on the GUI thread through
 * onGuiThreadAndWait, so a worker thread that calls message, ask or chooseFile blocks until the
 * user answers, and the result comes back through a local captured by reference. Status texts are
 * queued to the GUI thread without waiting. attach should come first; window_ and the labels are
 * QPointers, so they read as null once their widgets are gone.
 */
#include "app/qt_ui.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QThread>

#include "app/qt_text.h"

namespace zielora {

namespace {

// Compares the calling thread with the thread that owns the application object.
bool onGuiThread() { return QThread::currentThread() == qApp->thread(); }

// Runs `work` on the user-interface thread and waits for it.
template <typename Work>
void onGuiThreadAndWait(Work&& work) {
    // The direct call is needed on the GUI thread, because a blocking queued call into the
    // caller's own thread would deadlock.
    if (onGuiThread())
        work();
    else
        QMetaObject::invokeMethod(qApp, std::forward<Work>(work), Qt::BlockingQueuedConnection);
}

// Icon::None, and any value the switch does not list, map to NoIcon.
QMessageBox::Icon boxIcon(Icon icon) {
    switch (icon) {
        case Icon::Information: return QMessageBox::Information;
        case Icon::Warning: return QMessageBox::Warning;
        case Icon::Error: return QMessageBox::Critical;
        case Icon::Question: return QMessageBox::Question;
        case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

QString fileDialogFilter(const FileDialog& dialog) {
    // A trailing "(...)" on the name is dropped because the pattern part is rebuilt below; for
    // example "Event (*.sck)" becomes "Event". open > 0 keeps a name that starts with '('.
    QString name = toQString(dialog.filterName).trimmed();
    const qsizetype open = name.lastIndexOf('(');
    if (open > 0 && name.endsWith(')')) name = name.left(open).trimmed();
    // Semicolon-separated patterns become Qt's space-separated form; "*.sck;*.txt" gives "*.sck
    // *.txt". An empty pattern falls back to "*", and with no name the patterns are returned
    // alone.
    QString patterns = toQString(dialog.filterPattern).replace(';', ' ').simplified();
    if (patterns.isEmpty()) patterns = QStringLiteral("*");
    if (name.isEmpty()) return patterns;
    return name + QStringLiteral(" (") + patterns + QStringLiteral(")");
}

void QtUi::attach(QWidget* window, const std::array<QLabel*, kStatusParts>& statusParts) {
    window_ = window;
    for (int part = 0; part < kStatusParts; ++part) status_[part] = statusParts[part];
}

void QtUi::message(const std::string& text, const std::string& caption, Icon icon) {
    onGuiThreadAndWait([&] {
        QMessageBox box(boxIcon(icon), toQString(caption), toQString(text), QMessageBox::Ok, window_);
        box.exec();
    });
}

Answer QtUi::ask(const std::string& text, const std::string& caption, Buttons buttons, Icon icon, bool defaultNo) {
    // Cancel is only the starting value; the lambda always overwrites it.
    Answer answer = Answer::Cancel;
    onGuiThreadAndWait([&] {
        QMessageBox::StandardButtons choice = QMessageBox::Yes | QMessageBox::No;
        if (buttons == Buttons::YesNoCancel) choice |= QMessageBox::Cancel;
        // With Buttons::Ok, Ok replaces Yes and No entirely, and no default or escape button is
        // set.
        if (buttons == Buttons::Ok) choice = QMessageBox::Ok;
        QMessageBox box(boxIcon(icon), toQString(caption), toQString(text), choice, window_);
        if (buttons != Buttons::Ok) {
            // defaultNo makes Enter pick No; Escape gives Cancel when it is offered, otherwise No.
            box.setDefaultButton(defaultNo ? QMessageBox::No : QMessageBox::Yes);
            box.setEscapeButton(buttons == Buttons::YesNoCancel ? QMessageBox::Cancel : QMessageBox::No);
        }
        switch (box.exec()) {
            case QMessageBox::Ok: answer = Answer::Ok; break;
            case QMessageBox::Yes: answer = Answer::Yes; break;
            case QMessageBox::No: answer = Answer::No; break;
            // Any other result maps to Cancel when Cancel was offered, and to No otherwise,
            // including in a box that shows only Ok.
            default: answer = buttons == Buttons::YesNoCancel ? Answer::Cancel : Answer::No; break;
        }
    });
    return answer;
}

std::optional<std::string> QtUi::chooseFile(const FileDialog& request, bool save) {
    std::optional<std::string> chosen;
    onGuiThreadAndWait([&] {
        QFileDialog dialog(window_, toQString(request.title));
        dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        dialog.setNameFilter(fileDialogFilter(request));
        // The suffix is appended when the user types a name without an extension.
        if (!request.defaultExtension.empty()) dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
        if (!request.initialDirectory.empty()) dialog.setDirectory(QFile::decodeName(request.initialDirectory.c_str()));
        if (!request.proposedName.empty()) dialog.selectFile(QFile::decodeName(request.proposedName.c_str()));
        // Cancelling, or accepting with nothing selected, leaves chosen empty.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
        // Only the first selected file is taken. It is turned back into the local 8-bit file-name
        // encoding, the inverse of decodeName above.
        chosen = QFile::encodeName(dialog.selectedFiles().front()).toStdString();
    });
    return chosen;
}

std::optional<std::string> QtUi::openFile(const FileDialog& dialog) { return chooseFile(dialog, false); }
std::optional<std::string> QtUi::saveFile(const FileDialog& dialog) { return chooseFile(dialog, true); }

void QtUi::setStatus(int part, const std::string& text) {
    if (part < 0 || part >= kStatusParts) return;
    // The QPointer is captured by value, so a label deleted before the queued call runs is seen as
    // null and skipped. Before attach the slot is null and the text is dropped.
    QPointer<QLabel> label = status_[part];
    const QString shown = toQString(text);
    // Worker threads write status texts too: the label is changed on its own thread.
    QMetaObject::invokeMethod(
        qApp, [label, shown] { if (label) label->setText(shown); },
        onGuiThread() ? Qt::DirectConnection : Qt::QueuedConnection);
}

// Without an attached window the title reads as kCaption.
std::string QtUi::title() const { return window_ ? fromQString(window_->windowTitle()) : std::string(kCaption); }

void QtUi::setTitle(const std::string& title) {
    if (window_) window_->setWindowTitle(toQString(title));
}

}  // namespace zielora
