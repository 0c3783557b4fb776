#pragma once
// The dialogs "Ergebnisse berechnen" (bound to a ComputeResultsForm) and
// "Ergebnislisten-Layout" (bound to a LayoutForm).

#include <QDialog>
#include <array>
#include <optional>
#include <vector>

#include "results/compute_dialog.h"
#include "results/layouts.h"
#include "session/session.h"

class QCheckBox;
class QComboBox;
class QPushButton;

namespace zielora {

class ComputeResultsDialog : public QDialog {
public:
    explicit ComputeResultsDialog(const Event& event, QWidget* parent = nullptr);

    // The selection "Berechnen" confirmed; nothing while the dialog was not accepted.
    const std::optional<ResultSelection>& selection() const { return selection_; }

    QCheckBox* allCompetitionsBox() const { return all_; }
    QCheckBox* specialRankingBox() const { return special_; }
    QComboBox* specialRankingList() const { return specialList_; }
    const std::vector<QCheckBox*>& competitionBoxes() const { return boxes_; }
    QPushButton* computeButton() const { return compute_; }

private:
    void readForm();
    void showForm();
    void confirm();

    ComputeResultsForm form_;
    std::optional<ResultSelection> selection_;
    QCheckBox* all_;
    QCheckBox* special_;
    QComboBox* specialList_;
    std::vector<QCheckBox*> boxes_;
    QPushButton* compute_;
};

class LayoutDialog : public QDialog {
public:
    explicit LayoutDialog(Session& session, QWidget* parent = nullptr);

    // Whether a layout was saved (the dialog then closes).
    bool saved() const { return saved_; }

    QComboBox* numberBox() const { return number_; }
    QCheckBox* overallBox() const { return overall_; }
    QCheckBox* ageClassBox() const { return ageClasses_; }
    QCheckBox* combinedBox() const { return combined_; }
    QComboBox* overallColumn(int k) const { return overallColumns_[static_cast<std::size_t>(k)]; }
    QComboBox* ageClassColumn(int k) const { return ageClassColumns_[static_cast<std::size_t>(k)]; }
    QPushButton* saveButton() const { return save_; }

protected:
    // Enter moves on to the next field instead of closing the dialog.
    void keyPressEvent(QKeyEvent* event) override;

private:
    using ColumnBoxes = std::array<QComboBox*, kLayoutFormColumns>;

    void readForm();
    void showForm();
    void numberChosen();
    void store();

    Session& session_;
    bool saved_ = false;
    bool writing_ = false;
    LayoutForm form_;
    QComboBox* number_;
    QCheckBox* overall_;
    QCheckBox* ageClasses_;
    QCheckBox* combined_;
    ColumnBoxes overallColumns_{};
    ColumnBoxes ageClassColumns_{};
    QPushButton* save_;
};

}  // namespace zielora
