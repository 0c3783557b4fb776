/*
 * Builds two list dialogs: a picker that returns the position of the chosen label, and the team
 * list editor that keeps a TeamForm in step with the session's event. In the team editor, choosing
 * a row loads that team into form_ and the edits. Speichern and Löschen write through saveTeamForm
 * and removeTeam, then rebuild the list from the event and reload the form, so the list and the
 * edits mirror the stored teams. form_.index ties the two together: a negative index means a new
 * team, otherwise it is the row being changed. changed_ records each successful write for the
 * caller.
 */
#include "app/list_dialogs.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/dialog_widgets.h"
#include "app/qt_text.h"
#include "core/text.h"

namespace zielora {

namespace {

// The name edit accepts one character less than the byte size of Team::name.
constexpr std::size_t kTeamNameLimit = sizeof Team::name - 1;
constexpr std::size_t kTeamNumberLimit = 10;  // up to 4294967295

}  // namespace

std::optional<int> chooseFromList(const QString& title, const std::vector<std::string>& labels, QWidget* parent) {
    QDialog dialog(parent);
    dialog.setWindowTitle(title);
    // The widgets are created without a parent; the layout set on the dialog below adopts them, so
    // they are destroyed with the dialog when the function returns.
    auto* list = new QListWidget;
    for (const std::string& label : labels) list->addItem(toQString(label));
    auto* buttons = new QDialogButtonBox;
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    QPushButton* cancel = buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    // A double-click accepts with the clicked row current, so it counts as choosing that row and
    // pressing OK.
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(list);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const int row = list->currentRow();
    // A row outside the labels also gives nothing. For example, currentRow() is -1 when OK is
    // pressed while no row is current.
    if (row < 0 || row >= static_cast<int>(labels.size())) return std::nullopt;
    // Items were added in the order of labels, so the row is also the index into the caller's
    // vector.
    return row;
}

TeamListDialog::TeamListDialog(Session& session, QWidget* parent) : QDialog(parent), session_(session) {
    setWindowTitle(QStringLiteral("Mannschaftsliste ändern"));
    list_ = new QListWidget;
    name_ = limitedEdit(kTeamNameLimit);
    number_ = limitedEdit(kTeamNumberLimit);

    auto* grid = new QGridLayout;
    FormGrid rows{grid};
    rows.add(QStringLiteral("Mannschaftsname"), name_);
    rows.add(QStringLiteral("Mannschaftsnummer (optional)"), number_);

    auto* buttons = new QDialogButtonBox;
    new_ = actionButton(buttons, QStringLiteral("Neue Mannschaft"));
    save_ = actionButton(buttons, QStringLiteral("Speichern"));
    remove_ = actionButton(buttons, QStringLiteral("Löschen"));
    QPushButton* close = actionButton(buttons, QStringLiteral("Schließen"));
    // Clearing the selection makes currentRowChanged fire with -1. The row handler below ignores
    // that, so it does not overwrite the empty form just set.
    connect(new_, &QPushButton::clicked, this, [this] {
        form_ = TeamForm{};
        list_->setCurrentRow(-1);
        showForm();
    });
    connect(save_, &QPushButton::clicked, this, [this] { store(); });
    connect(remove_, &QPushButton::clicked, this, [this] { removeChosen(); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // fillList adds one row per team, in order, so the row number is the team index that
    // teamFormFor expects.
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row < 0) return;
        form_ = teamFormFor(session_.ev(), row);
        showForm();
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    resize(520, 560);
    // fillList blocks signals while it selects form_.index, so the row handler never runs here and
    // showForm has to fill the edits itself.
    fillList();
    showForm();
}

void TeamListDialog::fillList() {
    // With signals blocked, clearing and refilling the list do not run the currentRowChanged
    // handler, which would otherwise reload form_ halfway through the rebuild.
    const QSignalBlocker block(list_);
    list_->clear();
    const Event& event = session_.ev();
    for (int k = 0; k < event.teamCount; ++k) list_->addItem(toQString(fieldText(event.teams[k].name)));
    // This selects the team being edited. A negative index leaves no row current.
    list_->setCurrentRow(form_.index);
}

void TeamListDialog::showForm() {
    name_->setText(toQString(form_.name));
    number_->setText(toQString(form_.number));
    // Only a stored team (index 0 or higher) can be deleted; a new, unsaved form keeps Löschen
    // disabled.
    remove_->setEnabled(form_.index >= 0);
}

void TeamListDialog::store() {
    form_.name = fromQString(name_->text());
    form_.number = fromQString(number_->text());
    // When saveTeamForm fails, the edits stay as typed and nothing is marked as changed.
    if (!saveTeamForm(session_.ev(), session_.options, session_.ui, form_)) return;
    changed_ = true;
    // A new team is appended: it is then the entry being changed.
    if (form_.index < 0) form_.index = session_.ev().teamCount - 1;
    // The form is rebuilt from the stored team, so the edits show the values as they were saved
    // rather than as they were typed.
    form_ = teamFormFor(session_.ev(), form_.index);
    fillList();
    showForm();
}

void TeamListDialog::removeChosen() {
    // When removeTeam fails, the form, the list and changed_ stay as they were.
    if (!removeTeam(session_.ev(), session_.options, session_.ui, form_.index)) return;
    changed_ = true;
    // The remaining teams shift up after a removal, so the form falls back to an empty one instead
    // of keeping an index that now names a different team.
    form_ = TeamForm{};
    fillList();
    showForm();
}

}  // namespace zielora
