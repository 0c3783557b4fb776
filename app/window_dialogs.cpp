/*
 * Two dialogs of the main window. The start dialog offers loading an event or creating a new one
 * and records the matching command in chosen_. The info dialog shows the program name, version and
 * a short description.
 */
#include "app/window_dialogs.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/commands.h"

namespace zielora {

StartOptionsDialog::StartOptionsDialog(bool loadAvailable, bool newAvailable, QWidget* parent)
    : QDialog(parent), chosen_(kCmdNewEvent) {
    setWindowTitle(QStringLiteral("Zielora-Startoption"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Herzlichen Willkommen bei der Zielora.")));
    layout->addWidget(new QLabel(QStringLiteral("Wie wollen Sie starten?")));
    auto* buttons = new QDialogButtonBox;
    QPushButton* load = buttons->addButton(QStringLiteral("Veranstaltungsdaten laden"), QDialogButtonBox::AcceptRole);
    QPushButton* fresh = buttons->addButton(QStringLiteral("Neue Veranstaltung anlegen"), QDialogButtonBox::RejectRole);
    load->setEnabled(loadAvailable);
    fresh->setEnabled(newAvailable);
    connect(load, &QPushButton::clicked, this, [this] {
        chosen_ = kCmdLoadEvent;
        accept();
    });
    connect(fresh, &QPushButton::clicked, this, [this] {
        chosen_ = kCmdNewEvent;
        // "new" closes through reject, so the exec result also tells load (Accepted) from new
        // (Rejected).
        reject();
    });
    layout->addWidget(buttons);
}

void showProgramInfo(QWidget* parent) {
    // The dialog lives on the stack while exec blocks; the labels and buttons added through the
    // layout are owned by it.
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Programm-Informationen"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QString::fromUtf8(kProgramName)));
    layout->addWidget(new QLabel(QStringLiteral("Version ") + QString::fromUtf8(kProgramVersion)));
    layout->addWidget(new QLabel(QStringLiteral(
        "Zeitmessung und Auswertung von Laufveranstaltungen:\n"
        "Wettbewerbe, Altersklassen und Teilnehmer anlegen, Zeiten vom Decoder, aus Dateien\n"
        "oder von Hand erfassen, Ergebnisse berechnen, drucken und exportieren.")));
    layout->addWidget(new QLabel(QStringLiteral("Kontakt: support@zielora.example")));
    auto* buttons = new QDialogButtonBox;
    QPushButton* ok = buttons->addButton(QStringLiteral("Ok"), QDialogButtonBox::AcceptRole);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    layout->addWidget(buttons);
    dialog.exec();
}

}  // namespace zielora
