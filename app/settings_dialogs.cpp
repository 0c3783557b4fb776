/*
 * Three small modal dialogs over ProgramOptions, each built on SmallDialog: a grid of labelled
 * fields above a row of buttons. Each dialog takes its starting text from an options function and
 * converts between Windows-1252 and QString at the edges. When a button is pressed, the edited
 * text goes back to an options function. exec blocks until the dialog closes, so the lambdas that
 * capture locals by reference stay valid.
 */
#include "app/settings_dialogs.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/dialog_widgets.h"
#include "app/qt_text.h"
#include "core/option_dialogs.h"

namespace zielora {

namespace {

// A dialog with a grid of fields above a row of buttons.
struct SmallDialog {
    // The dialog is held by value, so the whole struct can live on the stack. grid and buttons are
    // handed to the dialog's layout in the constructor, and the dialog owns them from then on.
    QDialog dialog;
    QGridLayout* grid = new QGridLayout;
    // rows is built from grid, which relies on grid being declared, and so initialised, before it.
    FormGrid rows{grid};
    QDialogButtonBox* buttons = new QDialogButtonBox;

    SmallDialog(const QString& title, QWidget* parent) : dialog(parent) {
        dialog.setWindowTitle(title);
        auto* layout = new QVBoxLayout(&dialog);
        layout->addLayout(grid);
        layout->addWidget(buttons);
    }
    QPushButton* button(const QString& text) { return actionButton(buttons, text); }
    // A button that closes the dialog after running `work`.
    template <typename Work>
    void closingButton(const QString& text, Work work) {
        // The lambda captures this, which is valid because the dialog is a member and runs only
        // while the struct lives.
        QObject::connect(button(text), &QPushButton::clicked, &dialog, [this, work] {
            work();
            dialog.accept();
        });
    }
    void cancelButton(const QString& text) {
        QObject::connect(button(text), &QPushButton::clicked, &dialog, &QDialog::reject);
    }
};

}  // namespace

void runOptionsDialog(ProgramOptions& options, QWidget* parent) {
    SmallDialog d(QStringLiteral("Optionen"), parent);
    QLineEdit* pause = limitedEdit(kPauseTextLimit);
    pause->setText(toQString(openOptionsDialog(options)));
    // The heading spans three columns and takes its row from rows.row, so the next add lands below
    // it.
    d.grid->addWidget(new QLabel(QStringLiteral("Doppelerfassung verhindern!")), d.rows.row++, 0, 1, 3);
    d.rows.add(QStringLiteral("Pause von"), pause, QStringLiteral("Sekunden"));
    // The text is handed to setDoubleDetectionPause as typed.
    d.closingButton(QStringLiteral("Setzen"), [&] { setDoubleDetectionPause(options, fromQString(pause->text())); });
    d.cancelButton(QStringLiteral("Abbrechen"));
    d.dialog.exec();
}

void runMarkerIdDialog(ProgramOptions& options, QWidget* parent) {
    SmallDialog d(QStringLiteral("Marker-ID ändern"), parent);
    QLineEdit* marker = limitedEdit(kMarkerIdTextLimit);
    marker->setText(toQString(markerIdText(options)));
    d.rows.add(QStringLiteral("Marker-ID :"), marker);
    d.closingButton(QStringLiteral("Speichern"), [&] { saveMarkerId(options, fromQString(marker->text())); });
    d.cancelButton(QStringLiteral("Abbrechen"));
    d.dialog.exec();
}

void runListTextsDialog(ProgramOptions& options, QWidget* parent) {
    SmallDialog d(QStringLiteral("Texte ändern"), parent);
    ListTextForm form;
    auto* choice = new QComboBox;
    for (const std::string& label : listTextLabels()) choice->addItem(toQString(label));
    // No field is chosen at first, so the first pick fires currentIndexChanged.
    choice->setCurrentIndex(-1);
    auto* current = new QLineEdit;
    current->setReadOnly(true);
    QLineEdit* fresh = limitedEdit(kListTextLimit);
    d.rows.add(QStringLiteral("Textfeld"), choice);
    d.rows.add(QStringLiteral("Aktuelle Text"), current);
    d.rows.add(QStringLiteral("Neuer Text"), fresh);
    d.dialog.setMinimumWidth(520);

    const auto show = [&] {
        current->setText(toQString(form.currentText));
        fresh->setText(toQString(form.newText));
    };
    // The typed text is stored before switching, so selectListText receives it together with the
    // previous choice. show then refreshes both edits from the form.
    QObject::connect(choice, &QComboBox::currentIndexChanged, &d.dialog, [&](int index) {
        form.newText = fromQString(fresh->text());
        selectListText(options, form, index);
        show();
    });
    // Saving keeps the dialog open, and show displays the form as saveListText left it.
    QObject::connect(d.button(QStringLiteral("Speicheren")), &QPushButton::clicked, &d.dialog, [&] {
        form.newText = fromQString(fresh->text());
        saveListText(options, form);
        show();
    });
    // "Fertig" only closes; text typed since the last save is not passed to the options here.
    d.closingButton(QStringLiteral("Fertig"), [] {});
    d.dialog.exec();
}

}  // namespace zielora
