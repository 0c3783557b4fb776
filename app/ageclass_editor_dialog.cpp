/*
 * Builds the age-class editor and moves data between its widgets and the AgeClassEditorForm in
 * form_. readForm copies every widget into form_, and writeForm copies form_ back out.
 * loadTemplate and store both start with readForm, so the core functions always work on the
 * current edits. A template only rewrites the widgets when loadAgeClassTemplate reports success.
 * The dialog only closes, with stored_ set, when saveEditedAgeClassSet succeeds.
 */
#include "app/ageclass_editor_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/dialog_widgets.h"
#include "app/qt_text.h"

namespace zielora {

AgeClassEditorDialog::AgeClassEditorDialog(Session& session, QWidget* parent) : QDialog(parent), session_(session) {
    setWindowTitle(QStringLiteral("Altersklasse anlegen/ändern"));

    // The names are cached in the same order they are added to the box, so a combo index maps
    // straight back to the name handed to loadAgeClassTemplate.
    templateNames_ = ageClassTemplateNames(session_.ev());
    templates_ = new QComboBox;
    for (const std::string& name : templateNames_) templates_->addItem(toQString(name));
    auto* load = new QPushButton(QStringLiteral("Laden"));
    // With auto-default off, Enter typed in a row edit does not press Laden.
    load->setAutoDefault(false);
    connect(load, &QPushButton::clicked, this, [this] { loadTemplate(); });
    setName_ = limitedEdit(kEditorSetNameLength);

    auto* head = new QGridLayout;
    FormGrid headRows{head};
    auto* templateRow = new QWidget;
    auto* templateLayout = new QHBoxLayout(templateRow);
    templateLayout->setContentsMargins(0, 0, 0, 0);
    templateLayout->addWidget(templates_, 1);
    templateLayout->addWidget(load);
    headRows.add(QStringLiteral("Vorlage :"), templateRow);
    headRows.add(QStringLiteral("Name :"), setName_);

    auto* table = new QWidget;
    auto* grid = new QGridLayout(table);
    const QString headings[] = {QStringLiteral("Nr."), QStringLiteral("aktiv"), QStringLiteral("Bezeichnung"),
                                QStringLiteral("Kurzname"), QStringLiteral("von"), QStringLiteral("bis"),
                                QStringLiteral("Geschlecht")};
    for (int column = 0; column < static_cast<int>(std::size(headings)); ++column)
        grid->addWidget(new QLabel(headings[column]), 0, column);
    for (int k = 0; k < kEditorRows; ++k) {
        RowWidgets& row = rows_[k];
        row.active = new QCheckBox;
        row.longName = limitedEdit(kEditorLongNameLength);
        row.shortName = limitedEdit(kEditorShortNameLength);
        row.ageFrom = limitedEdit(kEditorAgeDigits);
        row.ageTo = limitedEdit(kEditorAgeDigits);
        // Both age edits share one fixed width: the pixel advance of four zeros in the edit's own
        // font plus a 12-pixel margin.
        const int digitsWidth = row.ageFrom->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12;
        row.ageFrom->setFixedWidth(digitsWidth);
        row.ageTo->setFixedWidth(digitsWidth);
        // The short-name edit is sized to fit the sample text "MJU20MM" plus the same 12-pixel
        // margin.
        row.shortName->setFixedWidth(row.shortName->fontMetrics().horizontalAdvance(QStringLiteral("MJU20MM")) + 12);
        row.gender = new QComboBox;
        // Index 0 is an empty entry meaning no gender, so every real choice sits at combo index
        // choice + 1; readForm and writeForm rely on this offset.
        row.gender->addItem(QString());
        for (int choice = 0; choice < kEditorGenderChoices; ++choice)
            row.gender->addItem(toQString(ageClassEditorGenderText(choice)));
        // Grid row 0 holds the headings, so editor row k sits at grid row k + 1, which is also the
        // number shown under "Nr.".
        const int line = k + 1;
        grid->addWidget(new QLabel(QString::number(line)), line, 0);
        grid->addWidget(row.active, line, 1);
        grid->addWidget(row.longName, line, 2);
        grid->addWidget(row.shortName, line, 3);
        grid->addWidget(row.ageFrom, line, 4);
        grid->addWidget(row.ageTo, line, 5);
        grid->addWidget(row.gender, line, 6);
    }
    grid->setColumnStretch(2, 1);
    auto* scroll = new QScrollArea;
    scroll->setWidget(table);
    // A resizable widget lets the table follow the scroll area's width while the 200 rows scroll
    // vertically.
    scroll->setWidgetResizable(true);

    auto* buttons = new QDialogButtonBox;
    QPushButton* save = buttons->addButton(QStringLiteral("Speichern"), QDialogButtonBox::ActionRole);
    QPushButton* cancel = buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    save->setAutoDefault(false);
    cancel->setAutoDefault(false);
    connect(save, &QPushButton::clicked, this, [this] { store(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(scroll, 1);
    layout->addWidget(buttons);
    resize(760, 600);
}

void AgeClassEditorDialog::readForm() {
    form_.setName = fromQString(setName_->text());
    for (int k = 0; k < kEditorRows; ++k) {
        const RowWidgets& widgets = rows_[k];
        AgeClassEditorRow& row = form_.rows[k];
        row.active = widgets.active->isChecked();
        row.longName = fromQString(widgets.longName->text());
        row.shortName = fromQString(widgets.shortName->text());
        row.ageFrom = fromQString(widgets.ageFrom->text());
        row.ageTo = fromQString(widgets.ageTo->text());
        // Subtracting one undoes the empty first entry: index 0 gives -1 (no gender), and index 2
        // gives choice 1.
        row.gender = widgets.gender->currentIndex() - 1;
    }
}

void AgeClassEditorDialog::writeForm() {
    setName_->setText(toQString(form_.setName));
    for (int k = 0; k < kEditorRows; ++k) {
        const AgeClassEditorRow& row = form_.rows[k];
        RowWidgets& widgets = rows_[k];
        widgets.active->setChecked(row.active);
        widgets.longName->setText(toQString(row.longName));
        widgets.shortName->setText(toQString(row.shortName));
        widgets.ageFrom->setText(toQString(row.ageFrom));
        widgets.ageTo->setText(toQString(row.ageTo));
        // A gender outside 0..kEditorGenderChoices-1, such as -1, selects the empty entry instead
        // of an out-of-range index.
        const bool known = row.gender >= 0 && row.gender < kEditorGenderChoices;
        widgets.gender->setCurrentIndex(known ? row.gender + 1 : 0);
    }
}

void AgeClassEditorDialog::loadTemplate() {
    const int chosen = templates_->currentIndex();
    // Does nothing when no template is selected (index -1, e.g. with an empty list).
    if (chosen < 0 || chosen >= static_cast<int>(templateNames_.size())) return;
    // form_ is brought up to date before loadAgeClassTemplate works on it; if the load fails, the
    // widgets are left as they are.
    readForm();
    if (loadAgeClassTemplate(session_.ev(), templateNames_[chosen], form_)) writeForm();
}

void AgeClassEditorDialog::store() {
    readForm();
    // On failure the dialog stays open, stored_ stays false and the edits remain in the widgets.
    if (!saveEditedAgeClassSet(session_.ev(), session_.options, session_.ui, form_)) return;
    stored_ = true;
    accept();
}

}  // namespace zielora
