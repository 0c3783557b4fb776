#pragma once
// The user interface of the desktop program: message boxes, questions and file
// dialogs over the main window, its status bar and its title. Texts arrive as
// Windows-1252 and are converted here.

#include <QLabel>
#include <QPointer>
#include <QWidget>
#include <array>

#include "platform/ui.h"

namespace zielora {

inline constexpr int kStatusParts = 5;

class QtUi final : public Ui {
public:
    // Dialogs open over `window`; status texts go to the five status-bar labels.
    // Before attaching, dialogs have no parent and status texts are dropped.
    void attach(QWidget* window, const std::array<QLabel*, kStatusParts>& statusParts);

    void message(const std::string& text, const std::string& caption, Icon icon) override;
    Answer ask(const std::string& text, const std::string& caption, Buttons buttons, Icon icon,
               bool defaultNo = false) override;
    std::optional<std::string> openFile(const FileDialog& dialog) override;
    std::optional<std::string> saveFile(const FileDialog& dialog) override;
    // May be called from any thread.
    void setStatus(int part, const std::string& text) override;
    std::string title() const override;
    void setTitle(const std::string& title) override;

private:
    std::optional<std::string> chooseFile(const FileDialog& dialog, bool save);

    QPointer<QWidget> window_;
    std::array<QPointer<QLabel>, kStatusParts> status_;
};

// The name filter of a file dialog in Qt's form "Name (*.a *.b)".
QString fileDialogFilter(const FileDialog& dialog);

}  // namespace zielora
