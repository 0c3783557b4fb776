/*
 * Builds three dialogs over the Session's event: participant editing, age class override and
 * participant status. ParticipantDialog holds all its state in one ParticipantForm: each action
 * first calls readForm to copy the widgets into the form, then lets a core function change the
 * form, and showForm copies the result back and refreshes the age class labels. The showing_ flag
 * stops classInputChanged from reading half-filled widgets while showForm sets them.
 * AgeClassOverrideDialog only returns the chosen numbers, and ParticipantStatusDialog stores the
 * checked radio button's position as the status of the selected bib.
 */
#include "app/participant_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/dialog_widgets.h"
#include "app/list_dialogs.h"
#include "app/qt_text.h"
#include "core/text.h"

namespace zielora {

namespace {

// The folder the master-data files are read from: the working directory.
constexpr char kMasterDataFolder[] = ".";

// Each entry's choice is kept as item data. The last entry whose choice equals `selected` becomes
// current. With no match the first item stays current, and with no entries the index is -1, which
// AgeClassOverrideDialog::choice and teamChoice map back to the preselected value.
QComboBox* entryBox(const std::vector<AgeClassEntry>& entries, int selected) {
    auto* box = new QComboBox;
    for (const AgeClassEntry& entry : entries) {
        box->addItem(toQString(entry.text), entry.choice);
        if (entry.choice == selected) box->setCurrentIndex(box->count() - 1);
    }
    return box;
}

void setEditText(QLineEdit* edit, const std::string& text) { edit->setText(toQString(text)); }

}  // namespace

ParticipantDialog::ParticipantDialog(Session& session, int bib, std::function<void()> changed, QWidget* parent)
    : QDialog(parent), session_(session), changed_(std::move(changed)) {
    setWindowTitle(QStringLiteral("Teilnehmer anlegen/bearbeiten"));
    const Event& event = session.ev();
    // Any bib below 1, not only 0, opens a new form.
    form_ = bib >= 1 ? participantFormFor(event, bib) : newParticipantForm(event);

    bib_ = limitedEdit(kBibTextLimit);
    lastName_ = limitedEdit(kParticipantNameLimit);
    firstName_ = limitedEdit(kParticipantNameLimit);
    club_ = new QComboBox;
    club_->setEditable(true);
    club_->lineEdit()->setMaxLength(static_cast<int>(kClubTextLimit));
    // Only as many teams as teamCount names, and never more than kMaxTeams; typed text outside the
    // list is still accepted because the box is editable.
    for (int k = 0; k < event.teamCount && k < kMaxTeams; ++k)
        club_->addItem(toQString(fieldText(event.teams[k].name)));
    year_ = limitedEdit(kYearTextLimit);
    gender_ = new QComboBox;
    // The index is the gender code: 0 none, 1 "M", 2 "W". readForm and showForm rely on this
    // order.
    gender_->addItems({QString(), QStringLiteral("M"), QStringLiteral("W")});
    competition_ = new QComboBox;
    // Data 0 stands for no competition; showForm falls back to this row when the form's number is
    // not in the list.
    competition_->addItem(QString(), 0);
    for (const CompetitionChoice& choice : participantCompetitionChoices(event))
        competition_->addItem(toQString(choice.text), choice.number);
    startPlus_ = limitedEdit(kParticipantStartPlusLimit);
    text1_ = limitedEdit(kFreeTextLimit);
    text2_ = limitedEdit(kFreeTextLimit);
    athleteNumber_ = limitedEdit(kAthleteNumberLimit);
    outOfCompetition_ = new QCheckBox(QStringLiteral("Außer Konkurrenz :"));
    ageClass_ = new QLabel;
    teamAgeClass_ = new QLabel;

    auto* grid = new QGridLayout;
    FormGrid rows{grid};
    rows.add(QStringLiteral("Startnummer :"), bib_);
    rows.add(QStringLiteral("Nachname :"), lastName_);
    rows.add(QStringLiteral("Vorname :"), firstName_);
    rows.add(QStringLiteral("Verein/Ort :"), club_);
    rows.add(QStringLiteral("Jahrgang :"), year_);
    rows.add(QStringLiteral("Geschlecht :"), gender_);
    rows.add(QStringLiteral("Wettbewerb :"), competition_);
    rows.add(QStringLiteral("Start-Plus-Zeit :"), startPlus_, QStringLiteral("[-][[h:]m:]s[,f]"));
    rows.add(QStringLiteral("Text 1 :"), text1_);
    rows.add(QStringLiteral("Text 2 :"), text2_);
    rows.add(QStringLiteral("Athleten-Nr. :"), athleteNumber_);
    rows.add(QStringLiteral("AK :"), ageClass_);
    rows.add(QStringLiteral("Team-AK :"), teamAgeClass_);

    auto* specialRow = new QHBoxLayout;
    specialRow->addWidget(outOfCompetition_);
    const std::array<std::string, kSpecialRankings> tooltips = specialRankingTooltips(event);
    for (std::size_t k = 0; k < special_.size(); ++k) {
        // Labels count from 1 (SW1, SW2, ...) while the array and the form's specialRankings count
        // from 0.
        special_[k] = new QCheckBox(QStringLiteral("SW%1").arg(k + 1));
        special_[k]->setToolTip(toQString(tooltips[k]));
        specialRow->addWidget(special_[k]);
    }

    auto* buttons = new QDialogButtonBox;
    save_ = actionButton(buttons, QStringLiteral("Speichern"));
    clear_ = actionButton(buttons, QStringLiteral("Maske leeren"));
    delete_ = actionButton(buttons, QStringLiteral("Löschen"));
    search_ = actionButton(buttons, QStringLiteral("Suche in Starter-DB"));
    adjust_ = actionButton(buttons, QStringLiteral("AK anpassen"));
    QPushButton* close = actionButton(buttons, QStringLiteral("Schließen"));
    // Without master data at the start the search has nothing to offer.
    search_->setVisible(!session.masterData.athletes.empty());

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(specialRow);
    layout->addWidget(buttons);

    // editingFinished fires on Enter and on losing focus, so leaving the bib field may replace the
    // whole form with a stored participant.
    connect(bib_, &QLineEdit::editingFinished, this, [this] { bibLeft(); });
    connect(year_, &QLineEdit::editingFinished, this, [this] { classInputChanged(); });
    // These signals also fire when showForm sets the indexes; classInputChanged returns early then
    // because showing_ is set.
    connect(gender_, &QComboBox::currentIndexChanged, this, [this] { classInputChanged(); });
    connect(competition_, &QComboBox::currentIndexChanged, this, [this] { classInputChanged(); });
    connect(save_, &QPushButton::clicked, this, [this] { save(); });
    connect(clear_, &QPushButton::clicked, this, [this] { clearForm(); });
    connect(delete_, &QPushButton::clicked, this, [this] { remove(); });
    connect(search_, &QPushButton::clicked, this, [this] { searchStarters(); });
    connect(adjust_, &QPushButton::clicked, this, [this] { adjustAgeClass(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    showForm();
}

void ParticipantDialog::keyPressEvent(QKeyEvent* event) {
    // Returning without calling the base class keeps QDialog from pressing a default button or
    // closing on Enter.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // From the last special-ranking box back to the bib.
        if (focusWidget() == special_.back())
            bib_->setFocus();
        else
            focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ParticipantDialog::readForm() {
    form_.bib = fromQString(bib_->text());
    form_.lastName = fromQString(lastName_->text());
    form_.firstName = fromQString(firstName_->text());
    form_.club = fromQString(club_->currentText());
    form_.yearOfBirth = fromQString(year_->text());
    // A current index of -1 also maps to 0.
    form_.gender = gender_->currentIndex() > 0 ? gender_->currentIndex() : 0;
    form_.competition = competition_->currentData().toInt();
    form_.startPlus = fromQString(startPlus_->text());
    form_.text1 = fromQString(text1_->text());
    form_.text2 = fromQString(text2_->text());
    form_.athleteNumber = fromQString(athleteNumber_->text());
    form_.outOfCompetition = outOfCompetition_->isChecked();
    for (std::size_t k = 0; k < special_.size(); ++k) form_.specialRankings[k] = special_[k]->isChecked();
}

void ParticipantDialog::showForm() {
    showing_ = true;
    setEditText(bib_, form_.bib);
    setEditText(lastName_, form_.lastName);
    setEditText(firstName_, form_.firstName);
    club_->setEditText(toQString(form_.club));
    setEditText(year_, form_.yearOfBirth);
    // Codes other than 1 and 2 show the empty entry.
    gender_->setCurrentIndex(form_.gender == 1 || form_.gender == 2 ? form_.gender : 0);
    const int competition = competition_->findData(form_.competition);
    competition_->setCurrentIndex(competition < 0 ? 0 : competition);
    setEditText(startPlus_, form_.startPlus);
    setEditText(text1_, form_.text1);
    setEditText(text2_, form_.text2);
    setEditText(athleteNumber_, form_.athleteNumber);
    outOfCompetition_->setChecked(form_.outOfCompetition);
    for (std::size_t k = 0; k < special_.size(); ++k) special_[k]->setChecked(form_.specialRankings[k]);
    showing_ = false;
    // Runs after showing_ is cleared and reads the form, not the widgets, so the labels match what
    // was just shown.
    showAgeClasses();
}

void ParticipantDialog::showAgeClasses() {
    ageClass_->setText(toQString(formAgeClassText(session_.ev(), form_, false)));
    teamAgeClass_->setText(toQString(formAgeClassText(session_.ev(), form_, true)));
    adjust_->setEnabled(form_.canAdjustAgeClass);
}

void ParticipantDialog::bibLeft() {
    readForm();
    // The fields are rewritten only when the load reports success; otherwise the typed values
    // stay.
    if (loadParticipantIntoForm(session_.ev(), form_)) showForm();
}

void ParticipantDialog::classInputChanged() {
    if (showing_) return;
    readForm();
    // The current year is passed so the age class can be computed from the year of birth.
    refreshFormAgeClasses(session_.ev(), form_, session_.currentYear());
    showAgeClasses();
}

void ParticipantDialog::save() {
    readForm();
    // A result of 0 leaves the typed fields untouched and does not notify the caller, so the main
    // window redraws only after real saves.
    if (saveParticipantForm(session_.ev(), session_.options, session_.ui, form_, session_.currentYear()) == 0) return;
    showForm();
    if (changed_) changed_();
}

void ParticipantDialog::clearForm() {
    clearParticipantForm(session_.ev(), form_);
    showForm();
}

void ParticipantDialog::remove() {
    readForm();
    // As with save, a failed delete keeps the fields and skips the callback.
    if (!deleteFormParticipant(session_.ev(), session_.options, session_.ui, form_)) return;
    showForm();
    if (changed_) changed_();
}

void ParticipantDialog::searchStarters() {
    readForm();
    std::vector<int> hits;
    // hits holds indexes into masterData.athletes; a false result ends the search with no list
    // shown.
    if (!searchStarterDbForForm(session_.masterData, kMasterDataFolder, session_.ev(), session_.ui, form_, hits))
        return;
    const std::vector<MasterAthlete>& athletes = session_.masterData.athletes;
    std::vector<std::string> lines;
    // The lines keep the order of hits, so the row the user picks maps back through hits. Example:
    // hits {4, 9} and row 1 chosen give athletes[9].
    for (int hit : hits) lines.push_back(athleteChoiceLine(athletes[static_cast<std::size_t>(hit)]));
    const std::optional<int> chosen = chooseFromList(QStringLiteral("Teilnehmer-Daten auswählen"), lines, this);
    if (!chosen) return;
    const auto& athlete = athletes[static_cast<std::size_t>(hits[static_cast<std::size_t>(*chosen)])];
    takeMasterAthlete(session_.ev(), athlete, form_, session_.currentYear());
    showForm();
}

void ParticipantDialog::adjustAgeClass() {
    readForm();
    const AgeClassOverride choices = ageClassOverrideFor(session_.ev(), form_);
    AgeClassOverrideDialog dialog(choices, this);
    if (dialog.exec() != QDialog::Accepted) return;
    // Only the labels are redrawn; the other fields keep what readForm just stored.
    applyAgeClassOverride(session_.ev(), form_, dialog.choice(), dialog.teamChoice(), session_.currentYear());
    showAgeClasses();
}

AgeClassOverrideDialog::AgeClassOverrideDialog(const AgeClassOverride& choices, QWidget* parent)
    : QDialog(parent), choices_(choices) {
    setWindowTitle(QStringLiteral("Altersklasse anpassen"));
    auto* grid = new QGridLayout;
    FormGrid rows{grid};
    classes_ = entryBox(choices.classes, choices.selected);
    rows.add(QStringLiteral("Altersklasse :"), classes_);
    // Without team classes the row is left out and teamClasses_ stays null, so teamChoice returns
    // the preselected team class.
    if (!choices.teamClasses.empty()) {
        teamClasses_ = entryBox(choices.teamClasses, choices.teamSelected);
        rows.add(QStringLiteral("Mannschafts-AK :"), teamClasses_);
    }
    auto* buttons = new QDialogButtonBox;
    QPushButton* take = buttons->addButton(QStringLiteral("Übernehmen"), QDialogButtonBox::AcceptRole);
    take->setDefault(true);
    buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
}

int AgeClassOverrideDialog::choice() const {
    return classes_->currentIndex() < 0 ? choices_.selected : classes_->currentData().toInt();
}

int AgeClassOverrideDialog::teamChoice() const {
    if (!teamClasses_ || teamClasses_->currentIndex() < 0) return choices_.teamSelected;
    return teamClasses_->currentData().toInt();
}

ParticipantStatusDialog::ParticipantStatusDialog(Session& session, QWidget* parent)
    : QDialog(parent), session_(session), entries_(statusEntries(session.ev())) {
    setWindowTitle(QStringLiteral("Teilnehmer-Status ändern"));
    list_ = new QListWidget;
    for (const StatusEntry& entry : entries_) list_->addItem(toQString(entry.text));
    auto* statusColumn = new QVBoxLayout;
    const std::vector<std::string>& texts = statusTexts();
    // Buttons are made for at most the five slots and at most as many texts as exist. Sharing one
    // parent makes them auto-exclusive, so at most one is checked.
    for (std::size_t k = 0; k < status_.size() && k < texts.size(); ++k) {
        status_[k] = new QRadioButton(toQString(texts[k]));
        statusColumn->addWidget(status_[k]);
    }
    statusColumn->addStretch();

    auto* buttons = new QDialogButtonBox;
    save_ = actionButton(buttons, QStringLiteral("Speichern"));
    QPushButton* cancel = actionButton(buttons, QStringLiteral("Abbrechen"));
    auto* row = new QHBoxLayout;
    row->addWidget(list_, 1);
    row->addLayout(statusColumn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);

    connect(list_, &QListWidget::currentRowChanged, this, [this] { chosen(); });
    connect(save_, &QPushButton::clicked, this, [this] { store(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void ParticipantStatusDialog::chosen() {
    const int row = list_->currentRow();
    if (row < 0 || row >= static_cast<int>(entries_.size())) return;
    const int status = participantStatus(session_.ev(), entries_[static_cast<std::size_t>(row)].bib);
    // The status is the button's position. A status outside the range leaves the previous check in
    // place.
    if (status >= 0 && status < static_cast<int>(status_.size())) status_[static_cast<std::size_t>(status)]->setChecked(true);
}

void ParticipantStatusDialog::store() {
    const int row = list_->currentRow();
    if (row < 0 || row >= static_cast<int>(entries_.size())) return;
    // Stores the index of the first checked button; with none checked, nothing is stored.
    for (std::size_t k = 0; k < status_.size(); ++k) {
        if (!status_[k]->isChecked()) continue;
        storeParticipantStatus(session_.ev(), session_.options, session_.ui, entries_[static_cast<std::size_t>(row)].bib,
                               static_cast<int>(k));
        break;
    }
    // Clearing the row emits currentRowChanged with -1, which chosen ignores. The radio check is
    // left as it was.
    list_->setCurrentRow(-1);
    list_->clearSelection();
}

}  // namespace zielora
