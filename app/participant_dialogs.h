#pragma once
// "Teilnehmer anlegen/bearbeiten" bound to a ParticipantForm, its sub-dialog
// "Altersklasse anpassen", and "Teilnehmer-Status ändern".

#include <QDialog>
#include <array>
#include <functional>

#include "core/participant_edit.h"
#include "session/session.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace zielora {

class ParticipantDialog : public QDialog {
public:
    // Opens empty (bib 0: the lowest free bib proposed) or with the participant of
    // `bib` loaded. `changed` runs after every saved or deleted participant.
    ParticipantDialog(Session& session, int bib, std::function<void()> changed, QWidget* parent = nullptr);

    const ParticipantForm& form() const { return form_; }

    QLineEdit* bibEdit() const { return bib_; }
    QLineEdit* lastNameEdit() const { return lastName_; }
    QLineEdit* firstNameEdit() const { return firstName_; }
    QLineEdit* yearEdit() const { return year_; }
    QComboBox* competitionBox() const { return competition_; }
    QComboBox* genderBox() const { return gender_; }
    QComboBox* clubBox() const { return club_; }
    QCheckBox* specialRankingBox(int index) const { return special_[static_cast<std::size_t>(index)]; }
    QLabel* ageClassLabel() const { return ageClass_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* clearButton() const { return clear_; }
    QPushButton* deleteButton() const { return delete_; }
    QPushButton* searchButton() const { return search_; }
    QPushButton* adjustButton() const { return adjust_; }

protected:
    // Enter moves to the next field; it never closes the dialog.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void readForm();
    void showForm();
    void showAgeClasses();
    void bibLeft();
    void classInputChanged();
    void save();
    void clearForm();
    void remove();
    void searchStarters();
    void adjustAgeClass();

    Session& session_;
    std::function<void()> changed_;
    ParticipantForm form_;
    bool showing_ = false;  // set while the form is copied into the fields

    QLineEdit* bib_;
    QLineEdit* lastName_;
    QLineEdit* firstName_;
    QComboBox* club_;
    QLineEdit* year_;
    QComboBox* gender_;
    QComboBox* competition_;
    QLineEdit* startPlus_;
    QLineEdit* text1_;
    QLineEdit* text2_;
    QLineEdit* athleteNumber_;
    QCheckBox* outOfCompetition_;
    std::array<QCheckBox*, kSpecialRankings> special_{};
    QLabel* ageClass_;
    QLabel* teamAgeClass_;
    QPushButton* save_;
    QPushButton* clear_;
    QPushButton* delete_;
    QPushButton* search_;
    QPushButton* adjust_;
};

// "Altersklasse anpassen": the lists of an AgeClassOverride; on "Übernehmen" the
// chosen entries.
class AgeClassOverrideDialog : public QDialog {
public:
    explicit AgeClassOverrideDialog(const AgeClassOverride& choices, QWidget* parent = nullptr);
    int choice() const;
    int teamChoice() const;

private:
    const AgeClassOverride& choices_;
    QComboBox* classes_;
    QComboBox* teamClasses_ = nullptr;
};

class ParticipantStatusDialog : public QDialog {
public:
    explicit ParticipantStatusDialog(Session& session, QWidget* parent = nullptr);

    QListWidget* participantList() const { return list_; }
    QRadioButton* statusButton(int status) const { return status_[static_cast<std::size_t>(status)]; }
    QPushButton* saveButton() const { return save_; }

private:
    void chosen();
    void store();

    Session& session_;
    std::vector<StatusEntry> entries_;
    QListWidget* list_;
    std::array<QRadioButton*, 5> status_{};
    QPushButton* save_;
};

}  // namespace zielora
