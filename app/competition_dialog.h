#pragma once
// The dialogs "Neuer Wettbewerb" and "Wettbewerb ändern". The widgets mirror a
// CompetitionForm; every rule lives in the form functions.

#include <QDialog>
#include <string>
#include <vector>

#include "core/competition.h"
#include "session/session.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zielora {

class CompetitionDialog : public QDialog {
public:
    // `change` opens "Wettbewerb ändern" (used numbers, with "Löschen"), otherwise
    // "Neuer Wettbewerb" (free numbers).
    CompetitionDialog(Session& session, bool change, QWidget* parent = nullptr);

    // Whether a competition was saved or deleted while the dialog was open.
    bool changedEvent() const { return changedEvent_; }

    QComboBox* numberBox() const { return number_; }
    QLineEdit* nameEdit() const { return name_; }
    QComboBox* typeBox() const { return type_; }
    QPushButton* saveButton() const { return save_; }

private:
    void fillNumbers();
    void readForm();
    void writeForm();
    void showStates();
    void numberChosen();
    void choiceChanged();
    void store();
    void remove();

    Session& session_;
    bool change_;
    bool changedEvent_ = false;
    bool writing_ = false;
    CompetitionForm form_;
    std::vector<int> numbers_;
    std::vector<std::string> setNames_;

    QComboBox* number_;
    QLineEdit* name_;
    QComboBox* set_;
    QComboBox* type_;
    QLabel* lapsLabel_;
    QLineEdit* laps_;
    QComboBox* lapMode_;
    QLineEdit* lastLap_;
    QLabel* minimumLabel_;
    QLineEdit* minimum_;
    QLineEdit* startPlus_;
    QComboBox* resultLayout_;
    QComboBox* certificateLayout_;
    QCheckBox* net_;
    QCheckBox* tenths_;
    QComboBox* teamMode_;
    QComboBox* teamSize_;
    QPushButton* save_;
};

}  // namespace zielora
