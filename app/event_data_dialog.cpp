/*
 * Shows the event data as length-limited line edits plus a calendar, and returns the edits as a
 * new EventDataForm. The constructor fills every field from the given form, and the title depends
 * on the mode. form() builds its result from the widgets alone, so any EventDataForm member the
 * dialog does not set comes back default-constructed.
 */
#include "app/event_data_dialog.h"

#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/dialog_widgets.h"
#include "app/qt_text.h"

namespace zielora {

namespace {

// The length cap is set before the text, so a longer stored text is cut to the limit when it is
// shown.
QLineEdit* textField(std::size_t limit, const std::string& text) {
    QLineEdit* edit = limitedEdit(limit);
    edit->setText(toQString(text));
    return edit;
}

}  // namespace

EventDataDialog::EventDataDialog(const EventDataForm& form, EventDataMode mode, QWidget* parent) : QDialog(parent) {
    setWindowTitle(toQString(eventDataTitle(mode)));
    name_ = textField(kEventNameLimit, form.name);
    kind_ = textField(kEventKindLimit, form.kind);
    organiser_ = textField(kOrganiserLimit, form.organiser);
    location_ = textField(kLocationLimit, form.location);
    eventNumber_ = textField(kEventNumberLimit, form.eventNumber);

    auto* grid = new QGridLayout;
    FormGrid rows{grid};
    rows.add(QStringLiteral("Veranstaltungsname :"), name_);
    rows.add(QStringLiteral("Veranstaltungsart :"), kind_);
    rows.add(QStringLiteral("Veranstalter :"), organiser_);
    rows.add(QStringLiteral("Veranstaltungsort :"), location_);
    rows.add(QStringLiteral("Veranstaltungsnummer :"), eventNumber_);
    for (int k = 0; k < kSpecialRankings; ++k) {
        // One edit per special ranking, labelled from 1: index 0 becomes "Sonderwertung 1:".
        special_[static_cast<std::size_t>(k)] = textField(kSpecialRankingNameLimit, form.specialRankingNames[k]);
        rows.add(QStringLiteral("Sonderwertung %1:").arg(k + 1), special_[static_cast<std::size_t>(k)]);
    }

    calendar_ = new QCalendarWidget;
    // An invalid date, for example 0/0/0, leaves the calendar on its default selection, so form()
    // then returns that date.
    const QDate date(form.year, form.month, form.day);
    if (date.isValid()) calendar_->setSelectedDate(date);

    auto* fields = new QHBoxLayout;
    fields->addLayout(grid, 1);
    fields->addWidget(calendar_, 0, Qt::AlignTop);

    auto* buttons = new QDialogButtonBox;
    ok_ = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    QPushButton* cancel = buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    // OK only closes with acceptance; the caller reads form() afterwards, and the button itself
    // stores nothing.
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(buttons);
    setMinimumWidth(820);
}

EventDataForm EventDataDialog::form() const {
    EventDataForm form;
    form.name = fromQString(name_->text());
    form.kind = fromQString(kind_->text());
    form.organiser = fromQString(organiser_->text());
    form.location = fromQString(location_->text());
    form.eventNumber = fromQString(eventNumber_->text());
    for (int k = 0; k < kSpecialRankings; ++k)
        form.specialRankingNames[k] = fromQString(special_[static_cast<std::size_t>(k)]->text());
    const QDate date = calendar_->selectedDate();
    // QDate yields day 1..31 and month 1..12, which fit the narrowing casts.
    form.day = static_cast<std::uint16_t>(date.day());
    form.month = static_cast<std::uint16_t>(date.month());
    form.year = static_cast<std::uint16_t>(date.year());
    return form;
}

}  // namespace zielora
