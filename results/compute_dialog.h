#pragma once
// The dialog "Ergebnisse berechnen": which competitions to compute and whether to
// compute a special ranking. Plain functions over the form; the window binds widgets
// to it. Texts are Windows-1252.

#include <optional>
#include <string>
#include <vector>

#include "core/event.h"
#include "results/results.h"

namespace zielora {

struct CompetitionBox {
    int competition;       // 1..30
    std::string label;     // the competition name
    bool checked;
    bool enabled;
};

struct SpecialRankingLine {
    int number;            // 1..8
    std::string text;      // "SW %d - %s"
};

struct ComputeResultsForm {
    bool allCompetitions = false;          // "Alle Wettbewerbe"
    bool specialRanking = false;           // "Sonderwertung berechnen"
    bool specialListEnabled = false;       // the drop-down list follows the box
    std::vector<SpecialRankingLine> specialLines;
    int specialChoice = -1;                // chosen line, -1 = none
    std::vector<CompetitionBox> competitions;  // "einzelne Wettbewerbe", one per competition in use
};

// The form as the dialog opens: one box per competition in use, one line per named
// special ranking (the first one chosen), nothing ticked.
ComputeResultsForm openComputeResultsForm(const Event& event);

// Ticking "Alle Wettbewerbe" ticks and disables every competition box; unticking
// enables them again.
void setAllCompetitions(ComputeResultsForm& form, bool on);

// "Sonderwertung berechnen": the drop-down list is enabled only while it is ticked.
void setSpecialRanking(ComputeResultsForm& form, bool on);

// "Berechnen": the selection to compute, or nothing when no competition is ticked
// (the dialog then stays open).
std::optional<ResultSelection> confirmComputeResults(const ComputeResultsForm& form);

}  // namespace zielora
