#pragma once
// The start option dialog and the program information dialog.

#include <QDialog>

namespace zielora {

// "Zielora-Startoption": offers loading an event or creating a new one. A button
// whose command is not available is disabled.
class StartOptionsDialog : public QDialog {
public:
    StartOptionsDialog(bool loadAvailable, bool newAvailable, QWidget* parent = nullptr);

    // The command chosen: loading (40001) or a new event (40004, also on Escape).
    int chosenCommand() const { return chosen_; }

private:
    int chosen_;
};

// "Programm-Informationen".
void showProgramInfo(QWidget* parent);

}  // namespace zielora
