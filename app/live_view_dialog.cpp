/*
 * Builds the live view options dialog from a LiveViewDialogForm and reads the choices back into
 * one. The constructor keeps a copy of the form and creates one radio group per mode and one check
 * box per competition entry, in the form's order. form() starts from that copy and overwrites each
 * field with the state of its widget, so fields that have no widget pass through unchanged. The
 * position of the checked radio button is the mode value, and boxes_[k] belongs to form.boxes[k].
 */
#include "app/live_view_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/qt_text.h"

namespace zielora {

namespace {

// A group of radio buttons, one per label, the `chosen` one checked.
template <std::size_t N>
QGroupBox* radioGroup(const char* title, const char* const (&labels)[N], int chosen,
                      std::vector<QRadioButton*>& buttons) {
    auto* group = new QGroupBox(toQString(title));
    auto* layout = new QVBoxLayout(group);
    for (std::size_t k = 0; k < N; ++k) {
        auto* button = new QRadioButton(toQString(labels[k]));
        // At most the button at `chosen` is checked. A `chosen` outside 0..N-1 leaves the whole
        // group unchecked.
        button->setChecked(static_cast<int>(k) == chosen);
        layout->addWidget(button);
        buttons.push_back(button);
    }
    return group;
}

// Returns the position of the first checked button. For example, if refreshMode is 5 but there are
// only 3 labels, no button is checked and form() keeps 5.
int checkedIndex(const std::vector<QRadioButton*>& buttons, int fallback) {
    for (std::size_t k = 0; k < buttons.size(); ++k)
        if (buttons[k]->isChecked()) return static_cast<int>(k);
    return fallback;
}

}  // namespace

// form_ is kept whole so that form() can return the fields this dialog has no widgets for.
LiveViewDialog::LiveViewDialog(LiveViewDialogForm form, QWidget* parent) : QDialog(parent), form_(std::move(form)) {
    setWindowTitle(toQString(kLiveViewDialogTitle));
    auto* modes = new QHBoxLayout;
    modes->addWidget(radioGroup(kLiveViewRefreshGroup, kLiveViewRefreshLabels, form_.refreshMode, refresh_));
    modes->addWidget(radioGroup(kLiveViewScrollGroup, kLiveViewScrollLabels, form_.scrollMode, scroll_));

    hideUnknown_ = new QCheckBox(toQString(kLiveViewHideUnknown));
    hideUnknown_->setChecked(form_.hideUnknown);
    all_ = new QCheckBox(toQString(kLiveViewAllCompetitions));
    all_->setChecked(form_.allCompetitions);

    // One box per configured competition; the dialog holds no boxes for the others.
    auto* grid = new QGridLayout;
    // The boxes fill the grid row by row. For example, box 4 goes to row 1, column 1.
    constexpr int kColumns = 3;
    for (std::size_t k = 0; k < form_.boxes.size(); ++k) {
        auto* box = new QCheckBox(toQString(form_.boxes[k].label));
        box->setChecked(form_.boxes[k].checked);
        // The single boxes stay greyed while "all competitions" is checked; the toggled handler
        // below keeps them in step when that box changes.
        box->setEnabled(!form_.allCompetitions);
        grid->addWidget(box, static_cast<int>(k) / kColumns, static_cast<int>(k) % kColumns);
        boxes_.push_back(box);
    }
    connect(all_, &QCheckBox::toggled, this, [this](bool on) {
        for (QCheckBox* box : boxes_) box->setEnabled(!on);
    });

    auto* buttons = new QDialogButtonBox;
    show_ = buttons->addButton(toQString(kLiveViewShowButton), QDialogButtonBox::AcceptRole);
    QPushButton* cancel = buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    connect(show_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(modes);
    layout->addWidget(hideUnknown_);
    layout->addWidget(all_);
    layout->addLayout(grid);
    layout->addWidget(buttons);
}

LiveViewDialogForm LiveViewDialog::form() const {
    LiveViewDialogForm form = form_;
    form.refreshMode = checkedIndex(refresh_, form_.refreshMode);
    form.scrollMode = checkedIndex(scroll_, form_.scrollMode);
    form.hideUnknown = hideUnknown_->isChecked();
    form.allCompetitions = all_->isChecked();
    // boxes_ was built one-to-one from form_.boxes, so both have the same size and the same order.
    for (std::size_t k = 0; k < boxes_.size(); ++k) form.boxes[k].checked = boxes_[k]->isChecked();
    return form;
}

}  // namespace zielora
