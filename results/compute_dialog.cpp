/*
 * Builds and evaluates the form of the "Ergebnisse berechnen" dialog. Opening the form lists the
 * special rankings the header defines and every competition in use. The two setters keep the ticks
 * and the enabled flags consistent, and confirming turns the form into a ResultSelection.
 */
#include "results/compute_dialog.h"

#include "core/text.h"

namespace zielora {

ComputeResultsForm openComputeResultsForm(const Event& event) {
    ComputeResultsForm form;
    for (int n = 1; n <= kSpecialRankings; ++n) {
        if (!specialRankingDefined(event.header, n)) continue;
        const std::string name(fieldText(event.header.specialRankingNames[n - 1]));
        form.specialLines.push_back({n, formatText("SW %d - %s", n, name.c_str())});
    }
    // A line is preselected only when at least one special ranking exists; otherwise the choice
    // stays -1.
    if (!form.specialLines.empty()) form.specialChoice = 0;
    for (int c = 1; c <= kMaxCompetition; ++c) {
        const Competition* competition = competitionOf(event, static_cast<std::uint32_t>(c));
        if (competition == nullptr) continue;
        // Each box starts unticked and enabled.
        form.competitions.push_back({c, std::string(fieldText(competition->name)), false, true});
    }
    return form;
}

void setAllCompetitions(ComputeResultsForm& form, bool on) {
    form.allCompetitions = on;
    for (CompetitionBox& box : form.competitions) {
        // Unticking only enables the boxes again and leaves their ticks as they are.
        if (on) box.checked = true;
        box.enabled = !on;
    }
}

void setSpecialRanking(ComputeResultsForm& form, bool on) {
    form.specialRanking = on;
    form.specialListEnabled = on;
}

std::optional<ResultSelection> confirmComputeResults(const ComputeResultsForm& form) {
    ResultSelection selection{};
    if (!form.allCompetitions) {
        selection.filtered = true;
        // Competition n sets bit n, so bit 0 is never used: competition 3 gives 0x8.
        for (const CompetitionBox& box : form.competitions)
            if (box.checked && box.competition >= 1 && box.competition <= kMaxCompetition)
                selection.competitionMask |= 1U << box.competition;
        // No ticked box means no selection, so the dialog stays open.
        if (selection.competitionMask == 0) return std::nullopt;
    }
    if (form.specialRanking) {
        const bool chosen = form.specialChoice >= 0 && form.specialChoice < static_cast<int>(form.specialLines.size());
        // If no valid line is chosen, special ranking 1 is used.
        selection.specialRanking = chosen ? form.specialLines[static_cast<std::size_t>(form.specialChoice)].number : 1;
    }
    return selection;
}

}  // namespace zielora
