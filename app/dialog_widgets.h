#pragma once
// Small building blocks shared by the dialogs.

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstddef>

namespace zielora {

// A line edit that accepts at most `limit` characters.
inline QLineEdit* limitedEdit(std::size_t limit) {
    auto* edit = new QLineEdit;
    edit->setMaxLength(static_cast<int>(limit));
    return edit;
}

// A button of a dialog's button row that Enter does not press.
inline QPushButton* actionButton(QDialogButtonBox* box, const QString& text) {
    QPushButton* button = box->addButton(text, QDialogButtonBox::ActionRole);
    button->setAutoDefault(false);
    return button;
}

// Rows of "label : field (hint)" in a grid.
struct FormGrid {
    QGridLayout* grid;
    int row = 0;

    void add(QLabel* label, QWidget* field, const QString& hint = QString()) {
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
        if (!hint.isEmpty()) grid->addWidget(new QLabel(hint), row, 2);
        ++row;
    }
    void add(const QString& label, QWidget* field, const QString& hint = QString()) {
        add(new QLabel(label), field, hint);
    }
};

}  // namespace zielora
