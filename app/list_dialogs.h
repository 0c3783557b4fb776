#pragma once
// "Altersklasse exportieren" / "Altersklasse löschen" (choose one set from a list) and
// "Mannschaftsliste ändern" (the team list, bound to a TeamForm).

#include <QDialog>
#include <optional>
#include <string>
#include <vector>

#include "core/teams.h"
#include "session/session.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace zielora {

// A list of Windows-1252 labels with "OK" and "Abbrechen". Returns the chosen line,
// nothing when cancelled or when no line was chosen.
std::optional<int> chooseFromList(const QString& title, const std::vector<std::string>& labels, QWidget* parent);

class TeamListDialog : public QDialog {
public:
    explicit TeamListDialog(Session& session, QWidget* parent = nullptr);

    // Whether the list was changed while the dialog was open.
    bool changedList() const { return changed_; }

    QListWidget* teamList() const { return list_; }
    QLineEdit* nameEdit() const { return name_; }
    QLineEdit* numberEdit() const { return number_; }
    QPushButton* newButton() const { return new_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* removeButton() const { return remove_; }

private:
    void fillList();
    void showForm();
    void store();
    void removeChosen();

    Session& session_;
    bool changed_ = false;
    TeamForm form_;
    QListWidget* list_;
    QLineEdit* name_;
    QLineEdit* number_;
    QPushButton* new_;
    QPushButton* save_;
    QPushButton* remove_;
};

}  // namespace zielora
