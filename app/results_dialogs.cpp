/*
 * Two dialogs that mirror form structs whose rules live in the results functions. In
 * ComputeResultsDialog a change is first read into form_ (readForm), then passed to a rule
 * function, and the result is written back to the widgets (showForm). Signals are blocked during
 * showForm so that rewriting the boxes does not run the handlers again. LayoutDialog keeps a
 * LayoutForm the same way, guarding with writing_. Picking a layout number loads that layout
 * through chooseLayout, and "Speichern" reads the widgets, stores them through saveLayoutForm and
 * closes only when that succeeds. The column lists carry kind numbers as item data, with 0 for the
 * empty entry.
 */
#include "app/results_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/dialog_widgets.h"
#include "app/qt_text.h"

namespace zielora {

namespace {

// A column list: the empty entry, then the offered kinds; the kind is the item's data.
QComboBox* columnBox() {
    auto* box = new QComboBox;
    // The empty entry carries kind 0, so an unused column reads back as 0.
    box->addItem(QString(), 0);
    for (int kind : kOfferedColumns) box->addItem(toQString(columnName(kind)), kind);
    return box;
}

void showColumn(QComboBox* box, int kind) {
    int index = box->findData(kind);
    // Kinds the lists do not offer stay selectable where a layout holds them.
    if (index < 0 && columnName(kind)[0] != '\0') {
        box->addItem(toQString(columnName(kind)), kind);
        index = box->count() - 1;
    }
    box->setCurrentIndex(std::max(index, 0));
}

// A block of 16 column lists in two rows of eight.
QGridLayout* columnGrid(std::array<QComboBox*, kLayoutFormColumns>& boxes) {
    auto* grid = new QGridLayout;
    // With 16 columns kPerRow is 8, so box 10 goes to row 1, column 2.
    constexpr int kPerRow = kLayoutFormColumns / 2;
    for (int k = 0; k < kLayoutFormColumns; ++k) {
        boxes[static_cast<std::size_t>(k)] = columnBox();
        grid->addWidget(boxes[static_cast<std::size_t>(k)], k / kPerRow, k % kPerRow);
    }
    return grid;
}

}  // namespace

// --- "Ergebnisse berechnen" -------------------------------------------------

ComputeResultsDialog::ComputeResultsDialog(const Event& event, QWidget* parent)
    : QDialog(parent), form_(openComputeResultsForm(event)) {
    setWindowTitle(QStringLiteral("Ergebnisse berechnen"));
    all_ = new QCheckBox(QStringLiteral("Alle Wettbewerbe"));
    special_ = new QCheckBox(QStringLiteral("Sonderwertung berechnen"));
    specialList_ = new QComboBox;
    // The list index equals the position in form_.specialLines, since readForm stores currentIndex
    // as specialChoice.
    for (const SpecialRankingLine& line : form_.specialLines) specialList_->addItem(toQString(line.text));

    // One box per competition in use; the dialog holds none for empty slots.
    auto* group = new QGroupBox(QStringLiteral("einzelne Wettbewerbe"));
    auto* grid = new QGridLayout(group);
    constexpr int kColumns = 3;
    // boxes_[k] pairs with form_.competitions[k], and readForm and showForm rely on that pairing.
    // With three per row, k = 4 goes to row 1, column 1.
    for (std::size_t k = 0; k < form_.competitions.size(); ++k) {
        auto* box = new QCheckBox(toQString(form_.competitions[k].label));
        grid->addWidget(box, static_cast<int>(k) / kColumns, static_cast<int>(k) % kColumns);
        // A single tick is only read into the form; no rule runs and nothing else on screen
        // changes.
        connect(box, &QCheckBox::toggled, this, [this] { readForm(); });
        boxes_.push_back(box);
    }
    connect(all_, &QCheckBox::toggled, this, [this](bool on) {
        // The form is read first so the rule sees the current ticks; showForm then displays what
        // the rule changed.
        readForm();
        setAllCompetitions(form_, on);
        showForm();
    });
    connect(special_, &QCheckBox::toggled, this, [this](bool on) {
        readForm();
        setSpecialRanking(form_, on);
        showForm();
    });

    auto* buttons = new QDialogButtonBox;
    compute_ = actionButton(buttons, QStringLiteral("Berechnen"));
    QPushButton* cancel = actionButton(buttons, QStringLiteral("Abbrechen"));
    connect(compute_, &QPushButton::clicked, this, [this] { confirm(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* specialRow = new QHBoxLayout;
    specialRow->addWidget(special_);
    specialRow->addWidget(specialList_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(all_);
    layout->addLayout(specialRow);
    layout->addWidget(group);
    layout->addWidget(buttons);
    showForm();
}

void ComputeResultsDialog::readForm() {
    for (std::size_t k = 0; k < boxes_.size(); ++k) form_.competitions[k].checked = boxes_[k]->isChecked();
    // Reads -1 when the special list is empty.
    form_.specialChoice = specialList_->currentIndex();
}

void ComputeResultsDialog::showForm() {
    // Without these blockers, setChecked would fire the toggled handlers, which would run the
    // rules again and rewrite form_ mid-update.
    const QSignalBlocker blockAll(all_);
    const QSignalBlocker blockSpecial(special_);
    all_->setChecked(form_.allCompetitions);
    special_->setChecked(form_.specialRanking);
    specialList_->setEnabled(form_.specialListEnabled);
    // A negative choice leaves the list's selection as it is.
    if (form_.specialChoice >= 0) specialList_->setCurrentIndex(form_.specialChoice);
    for (std::size_t k = 0; k < boxes_.size(); ++k) {
        // Each competition box is blocked too. Otherwise its handler would call readForm mid-loop
        // and overwrite later entries with the boxes' old states.
        const QSignalBlocker block(boxes_[k]);
        boxes_[k]->setChecked(form_.competitions[k].checked);
        boxes_[k]->setEnabled(form_.competitions[k].enabled);
    }
}

void ComputeResultsDialog::confirm() {
    readForm();
    selection_ = confirmComputeResults(form_);
    // With no competition ticked the dialog stays open.
    if (selection_) accept();
}

// --- "Ergebnislisten-Layout" ------------------------------------------------

LayoutDialog::LayoutDialog(Session& session, QWidget* parent) : QDialog(parent), session_(session) {
    setWindowTitle(QStringLiteral("Ergebnislisten-Layout"));
    number_ = new QComboBox;
    // Item data holds numbers 1 to kLayoutSlots − 1. Starting with no selection means that even
    // the first choice of "1" fires currentIndexChanged.
    for (int n = 1; n < kLayoutSlots; ++n) number_->addItem(QString::number(n), n);
    number_->setCurrentIndex(-1);
    overall_ = new QCheckBox(QStringLiteral("Gesamtwertung"));
    ageClasses_ = new QCheckBox(QStringLiteral("Altersklassenwertung"));
    combined_ = new QCheckBox(QStringLiteral("Gesamtwertung ohne Geschlechtertrennung"));

    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("Layout-Index")));
    head->addWidget(number_);
    head->addStretch(1);

    auto* buttons = new QDialogButtonBox;
    save_ = actionButton(buttons, QStringLiteral("Speichern"));
    QPushButton* close = actionButton(buttons, QStringLiteral("Beenden"));
    connect(save_, &QPushButton::clicked, this, [this] { store(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(overall_);
    layout->addLayout(columnGrid(overallColumns_));
    layout->addWidget(combined_);
    layout->addWidget(ageClasses_);
    layout->addLayout(columnGrid(ageClassColumns_));
    layout->addWidget(buttons);

    connect(number_, &QComboBox::currentIndexChanged, this, [this] { numberChosen(); });
    // combined_ has no handler of its own; its state is read by the next readForm. Toggling
    // overall or age classes re-runs showForm, so the enabled state of combined and of the column
    // lists follows.
    for (QCheckBox* box : {overall_, ageClasses_})
        connect(box, &QCheckBox::toggled, this, [this] {
            // showForm's setChecked fires this handler. Without the flag, the handler would read
            // half-written widgets back into form_.
            if (writing_) return;
            readForm();
            showForm();
        });
    showForm();
}

void LayoutDialog::readForm() {
    form_.overall = overall_->isChecked();
    form_.ageClasses = ageClasses_->isChecked();
    form_.combined = combined_->isChecked();
    for (int k = 0; k < kLayoutFormColumns; ++k) {
        // The empty entry reads as kind 0.
        form_.overallColumns[k] = overallColumns_[static_cast<std::size_t>(k)]->currentData().toInt();
        form_.ageClassColumns[k] = ageClassColumns_[static_cast<std::size_t>(k)]->currentData().toInt();
    }
}

void LayoutDialog::showForm() {
    writing_ = true;
    overall_->setChecked(form_.overall);
    ageClasses_->setChecked(form_.ageClasses);
    combined_->setChecked(form_.combined);
    combined_->setEnabled(combinedEnabled(form_));
    for (int k = 0; k < kLayoutFormColumns; ++k) {
        QComboBox* overallBox = overallColumns_[static_cast<std::size_t>(k)];
        QComboBox* ageClassBox = ageClassColumns_[static_cast<std::size_t>(k)];
        showColumn(overallBox, form_.overallColumns[k]);
        showColumn(ageClassBox, form_.ageClassColumns[k]);
        overallBox->setEnabled(overallListsEnabled(form_));
        ageClassBox->setEnabled(ageClassListsEnabled(form_));
    }
    writing_ = false;
}

void LayoutDialog::numberChosen() {
    // The widgets are refreshed only when chooseLayout reports that it filled the form.
    if (chooseLayout(session_.ev(), number_->currentData().toInt(), form_)) showForm();
}

void LayoutDialog::store() {
    readForm();
    // With no number chosen, 0 is passed on as the layout number.
    form_.number = number_->currentIndex() >= 0 ? number_->currentData().toInt() : 0;
    // If saving fails, the dialog stays open and saved_ stays false.
    if (!saveLayoutForm(session_.ev(), session_.options, session_.ui, form_)) return;
    saved_ = true;
    accept();
}

void LayoutDialog::keyPressEvent(QKeyEvent* event) {
    // Both Return and keypad Enter move focus; otherwise QDialog would press the default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace zielora
