#pragma once
// The dialog "Zeitnahme anzeigen": refresh mode, scroll position, hiding unknown
// participants and which competitions the live view shows, bound to a
// LiveViewDialogForm.

#include <QDialog>
#include <vector>

#include "timing/live_view.h"

class QCheckBox;
class QPushButton;
class QRadioButton;

namespace zielora {

class LiveViewDialog : public QDialog {
public:
    explicit LiveViewDialog(LiveViewDialogForm form, QWidget* parent = nullptr);

    // The form as the widgets show it now.
    LiveViewDialogForm form() const;

    QRadioButton* refreshButton(int mode) const { return refresh_[static_cast<std::size_t>(mode)]; }
    QCheckBox* allCompetitionsBox() const { return all_; }
    const std::vector<QCheckBox*>& competitionBoxes() const { return boxes_; }
    QPushButton* showButton() const { return show_; }

private:
    LiveViewDialogForm form_;
    std::vector<QRadioButton*> refresh_;
    std::vector<QRadioButton*> scroll_;
    QCheckBox* hideUnknown_;
    QCheckBox* all_;
    std::vector<QCheckBox*> boxes_;
    QPushButton* show_;
};

}  // namespace zielora
