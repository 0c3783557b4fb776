/*
 * Runs the "Neuer Wettbewerb" and "Wettbewerb ändern" dialogs as a mirror of a CompetitionForm.
 * readForm copies the widgets into form_; writeForm pushes form_ back and then calls showStates,
 * which sets labels and enabled flags from competitionFieldStates. The writing_ flag makes the
 * index-change handlers ignore changes that writeForm and fillNumbers cause themselves. In change
 * mode, choosing a number reloads that competition via fillCompetitionForm. Save and delete call
 * the core functions, record a nonzero result in changedEvent_ and rebuild the number list,
 * leaving the dialog open.
 */
#include "app/competition_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/dialog_widgets.h"
#include "app/qt_text.h"

namespace zielora {

namespace {

// Entries are the numbers from..to inclusive, so entry index = value - from; for example,
// numberedBox(1, 5) puts 3 at index 2. from > to gives an empty box.
QComboBox* numberedBox(int from, int to) {
    auto* box = new QComboBox;
    for (int value = from; value <= to; ++value) box->addItem(QString::number(value));
    return box;
}

// Index k of the box stands for texts[k]; readForm and writeForm treat the box indices of type,
// lap mode and team mode as the form values themselves.
QComboBox* textBox(const std::vector<std::string>& texts) {
    auto* box = new QComboBox;
    for (const std::string& text : texts) box->addItem(toQString(text));
    return box;
}

}  // namespace

CompetitionDialog::CompetitionDialog(Session& session, bool change, QWidget* parent)
    : QDialog(parent), session_(session), change_(change) {
    setWindowTitle(change ? QStringLiteral("Wettbewerb ändern") : QStringLiteral("Neuer Wettbewerb"));
    // The set names are cached so set_ indices map back to names in readForm and writeForm.
    setNames_ = ageClassSetChoices(session.ev());

    number_ = new QComboBox;
    name_ = limitedEdit(kCompetitionNameLimit);
    set_ = textBox(setNames_);
    type_ = textBox(competitionTypeTexts());
    lapsLabel_ = new QLabel;
    laps_ = limitedEdit(kLapsTextLimit);
    lapMode_ = textBox(lapModeTexts());
    lastLap_ = limitedEdit(kLastLapTextLimit);
    minimumLabel_ = new QLabel;
    minimum_ = limitedEdit(kMinimumTimeTextLimit);
    startPlus_ = limitedEdit(kStartPlusTextLimit);
    // Layouts start at 0, so the box index is the layout number itself.
    resultLayout_ = numberedBox(0, kLayoutSlots - 1);
    // Certificate layouts start at 1, so index = layout - 1; readForm adds the 1 back and
    // writeForm subtracts it.
    certificateLayout_ = numberedBox(1, kMaxCertificateLayoutChoice);
    net_ = new QCheckBox;
    tenths_ = new QCheckBox;
    teamMode_ = textBox(teamModeTexts());
    teamSize_ = numberedBox(1, kMaxTeamSize);

    auto* grid = new QGridLayout;
    FormGrid rows{grid};
    rows.add(QStringLiteral("Nummer :"), number_);
    rows.add(QStringLiteral("Name :"), name_);
    rows.add(QStringLiteral("Altersklasse :"), set_);
    rows.add(QStringLiteral("Wettbewerbsart :"), type_);
    rows.add(lapsLabel_, laps_);
    rows.add(QStringLiteral("Rundenmodus :"), lapMode_);
    rows.add(QStringLiteral("Letzte Rundendurchfahrt :"), lastLap_, QStringLiteral("(hh:mm:ss)"));
    rows.add(minimumLabel_, minimum_, QStringLiteral("(hh:mm:ss oder mmm:ss oder ssss)"));
    rows.add(QStringLiteral("Start-Plus-Zeit :"), startPlus_, QStringLiteral("(hh:mm:ss,x oder mmm:ss,x oder ssss,x)"));
    rows.add(QStringLiteral("Ergebnis-Layout :"), resultLayout_);
    rows.add(QStringLiteral("Urkunden-Layout :"), certificateLayout_);
    rows.add(QStringLiteral("Netto-Zeitnahme :"), net_);
    rows.add(QStringLiteral("Zehntel-Sekunden :"), tenths_);
    rows.add(QStringLiteral("Mannschaftswertung :"), teamMode_);
    rows.add(QStringLiteral("Teilnehmer pro Mannschaft :"), teamSize_);

    auto* buttons = new QDialogButtonBox;
    save_ = buttons->addButton(QStringLiteral("Speichern"), QDialogButtonBox::ActionRole);
    connect(save_, &QPushButton::clicked, this, [this] { store(); });
    // Only the change dialog gets a Löschen button.
    if (change_) {
        QPushButton* del = buttons->addButton(QStringLiteral("Löschen"), QDialogButtonBox::ActionRole);
        connect(del, &QPushButton::clicked, this, [this] { remove(); });
    }
    QPushButton* close = buttons->addButton(QStringLiteral("Schließen"), QDialogButtonBox::RejectRole);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    save_->setAutoDefault(false);
    close->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);

    // form_ must hold its initial values before fillNumbers builds the list, so that writeForm can
    // select form_.number in it.
    form_ = initialCompetitionForm(session_.ev());
    fillNumbers();
    writeForm();

    // A number choice rereads and rewrites the whole form. Changes of type, lap mode or team mode
    // only refresh the dependent labels and enabled flags.
    connect(number_, &QComboBox::currentIndexChanged, this, [this] { numberChosen(); });
    for (QComboBox* choice : {type_, lapMode_, teamMode_})
        connect(choice, &QComboBox::currentIndexChanged, this, [this] { choiceChanged(); });
}

void CompetitionDialog::fillNumbers() {
    numbers_ = competitionNumberChoices(session_.ev(), change_);
    // The previous flag is restored rather than cleared, so a caller already holding the guard
    // keeps it. Meanwhile clear() and setCurrentIndex(-1) emit index changes that numberChosen
    // must ignore.
    const bool wasWriting = writing_;
    writing_ = true;
    number_->clear();
    for (int n : numbers_) number_->addItem(QString::number(n));
    // No number is preselected; the following writeForm selects form_.number if it is in the list.
    number_->setCurrentIndex(-1);
    writing_ = wasWriting;
}

void CompetitionDialog::readForm() {
    const int chosen = number_->currentIndex();
    // Without a valid selection the number becomes 0, which numberChosen treats as nothing to
    // load.
    form_.number = chosen >= 0 && chosen < static_cast<int>(numbers_.size()) ? numbers_[chosen] : 0;
    form_.name = fromQString(name_->text());
    const int set = set_->currentIndex();
    form_.ageClassSetName = set >= 0 && set < static_cast<int>(setNames_.size()) ? setNames_[set] : std::string();
    // std::max turns an empty selection (-1) into 0.
    form_.type = std::max(type_->currentIndex(), 0);
    form_.laps = fromQString(laps_->text());
    form_.lapMode = std::max(lapMode_->currentIndex(), 0);
    form_.lastLapPassage = fromQString(lastLap_->text());
    form_.minimumTime = fromQString(minimum_->text());
    form_.startPlus = fromQString(startPlus_->text());
    form_.resultListLayout = std::max(resultLayout_->currentIndex(), 0);
    // Index 0 is layout 1, and an empty box also yields 1.
    form_.certificateLayout = std::max(certificateLayout_->currentIndex(), 0) + 1;
    form_.netTiming = net_->isChecked();
    form_.tenths = tenths_->isChecked();
    form_.teamMode = std::max(teamMode_->currentIndex(), 0);
    // Team size follows the same offset: index 0 means one member, and an empty box also gives 1.
    form_.teamSize = std::max(teamSize_->currentIndex(), 0) + 1;
}

void CompetitionDialog::writeForm() {
    writing_ = true;
    // There is no break, so the last match wins. If form_.number is absent, index -1 leaves the
    // number box empty.
    int chosen = -1;
    for (int k = 0; k < static_cast<int>(numbers_.size()); ++k)
        if (numbers_[k] == form_.number) chosen = k;
    number_->setCurrentIndex(chosen);
    name_->setText(toQString(form_.name));
    // Falls back to the first set when form_'s set name is not found; -1 only occurs when there
    // are no sets.
    int set = setNames_.empty() ? -1 : 0;
    for (int k = 0; k < static_cast<int>(setNames_.size()); ++k)
        if (setNames_[k] == form_.ageClassSetName) { set = k; break; }
    set_->setCurrentIndex(set);
    type_->setCurrentIndex(form_.type);
    laps_->setText(toQString(form_.laps));
    lapMode_->setCurrentIndex(form_.lapMode);
    lastLap_->setText(toQString(form_.lastLapPassage));
    minimum_->setText(toQString(form_.minimumTime));
    startPlus_->setText(toQString(form_.startPlus));
    resultLayout_->setCurrentIndex(form_.resultListLayout);
    certificateLayout_->setCurrentIndex(form_.certificateLayout - 1);
    net_->setChecked(form_.netTiming);
    tenths_->setChecked(form_.tenths);
    teamMode_->setCurrentIndex(form_.teamMode);
    teamSize_->setCurrentIndex(form_.teamSize - 1);
    writing_ = false;
    showStates();
}

void CompetitionDialog::showStates() {
    // The states come from form_, not the widgets, so readForm must run first to reflect current
    // choices.
    const CompetitionFieldStates states = competitionFieldStates(form_);
    lapsLabel_->setText(toQString(states.lapsLabel));
    minimumLabel_->setText(toQString(states.minimumTimeLabel));
    laps_->setEnabled(states.lapsEnabled);
    lapMode_->setEnabled(states.lapModeEnabled);
    lastLap_->setEnabled(states.lastLapPassageEnabled);
    teamSize_->setEnabled(states.teamSizeEnabled);
}

void CompetitionDialog::numberChosen() {
    if (writing_) return;
    readForm();
    // In change mode, a nonzero number loads that competition's stored values into form_ and
    // replaces the edits. In new mode the edits are only written back.
    if (change_ && form_.number != 0) fillCompetitionForm(session_.ev(), form_.number, form_);
    writeForm();
}

void CompetitionDialog::choiceChanged() {
    if (writing_) return;
    readForm();
    showStates();
}

void CompetitionDialog::store() {
    readForm();
    // A nonzero return counts as a change. The number list is rebuilt afterwards, and writeForm
    // reselects form_.number only if it is still among the choices.
    if (saveCompetition(session_.ev(), session_.options, session_.ui, form_, session_.currentYear()) != 0)
        changedEvent_ = true;
    fillNumbers();
    writeForm();
}

void CompetitionDialog::remove() {
    readForm();
    // Same flow as store; after a deletion the list is rebuilt, so the removed number drops out
    // when it is no longer offered.
    if (deleteCompetition(session_.ev(), session_.options, session_.ui, form_, session_.currentYear()) != 0)
        changedEvent_ = true;
    fillNumbers();
    writeForm();
}

}  // namespace zielora
