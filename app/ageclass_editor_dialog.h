#pragma once
// The age-class editor "Altersklasse anlegen/ändern": a template list with its load
// button, the set name and 200 editable rows in a scroll area, bound to an
// AgeClassEditorForm.

#include <QDialog>
#include <array>
#include <string>
#include <vector>

#include "core/ageclass_editor.h"
#include "session/session.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace zielora {

class AgeClassEditorDialog : public QDialog {
public:
    explicit AgeClassEditorDialog(Session& session, QWidget* parent = nullptr);

    // True once a set was stored (the dialog then closes).
    bool stored() const { return stored_; }

    QComboBox* templateBox() const { return templates_; }

    // Load the chosen template into the rows; store the rows as a set.
    void loadTemplate();
    void store();

private:
    struct RowWidgets {
        QCheckBox* active;
        QLineEdit* longName;
        QLineEdit* shortName;
        QLineEdit* ageFrom;
        QLineEdit* ageTo;
        QComboBox* gender;
    };

    void readForm();
    void writeForm();

    Session& session_;
    bool stored_ = false;
    AgeClassEditorForm form_;
    std::vector<std::string> templateNames_;
    QComboBox* templates_;
    QLineEdit* setName_;
    std::array<RowWidgets, kEditorRows> rows_{};
};

}  // namespace zielora
