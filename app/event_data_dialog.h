#pragma once
// The dialog "Erstelle neue Veranstaltung" / "Ändere Veranstaltungsdaten": the header
// texts, the eight special-ranking names and the event date, bound to an
// EventDataForm.

#include <QDialog>
#include <array>

#include "core/event_data_form.h"

class QCalendarWidget;
class QLineEdit;
class QPushButton;

namespace zielora {

class EventDataDialog : public QDialog {
public:
    EventDataDialog(const EventDataForm& form, EventDataMode mode, QWidget* parent = nullptr);

    // What the dialog shows now (the caller stores it once the dialog was accepted).
    EventDataForm form() const;

    QLineEdit* nameEdit() const { return name_; }
    QLineEdit* specialRankingEdit(int k) const { return special_[static_cast<std::size_t>(k)]; }
    QCalendarWidget* calendar() const { return calendar_; }
    QPushButton* okButton() const { return ok_; }

private:
    QLineEdit* name_;
    QLineEdit* kind_;
    QLineEdit* organiser_;
    QLineEdit* location_;
    QLineEdit* eventNumber_;
    std::array<QLineEdit*, kSpecialRankings> special_{};
    QCalendarWidget* calendar_;
    QPushButton* ok_;
};

}  // namespace zielora
