/*
 * Maps menu commands onto program options and handles the small option dialogs. One table pairs
 * each toggle command with a pointer to its ProgramOptions member, so listing, checking and
 * flipping all go through the same lookup. A second table maps the consecutive certificate-count
 * commands onto their counts. Flipping the team-by-place-figures toggle copies the new value into
 * the competitions in use, and flipping automatic saving on reports that a backup is due. The
 * remaining functions convert between option values and the texts of the pause, marker-id and
 * list-text dialogs.
 */
#include "core/option_dialogs.h"

#include <iterator>

#include "core/cp1252.h"
#include "core/mark_changed.h"
#include "core/text.h"

namespace zielora {

namespace {

// Binds a command to the int32 option it flips, so a new toggle needs only a row in kToggles.
struct ToggleEntry {
    int command;
    std::int32_t ProgramOptions::*flag;
};

constexpr ToggleEntry kToggles[] = {
    {kCmdCertificateOption, &ProgramOptions::certificateOption},
    {kCmdPdfLandscape, &ProgramOptions::pdfLandscape},
    {kCmdTeamAlwaysNet, &ProgramOptions::teamAlwaysNet},
    {kCmdOutOfCompetition, &ProgramOptions::outOfCompetitionActive},
    {kCmdTeamByPlaceFigures, &ProgramOptions::teamByPlaceFigures},
    {kCmdHideUnknown, &ProgramOptions::hideUnknownInLiveView},
    {kCmdTeamCertificateForAll, &ProgramOptions::teamCertificateForAll},
    {kCmdAutoSave, &ProgramOptions::autoSave},
};

// Searches linearly and returns null for a command not in the table; every caller treats that as
// "not a toggle".
const ToggleEntry* toggleEntry(int command) {
    for (const ToggleEntry& entry : kToggles)
        if (entry.command == command) return &entry;
    return nullptr;
}

// Each list text holds kListTextLimit characters plus a terminator.
static_assert(sizeof(ProgramOptions::listTexts[0]) == kListTextLimit + 1);

// Indexed by command minus kCmdCertificates1. The assertion requires exactly one count per command
// from kCmdCertificates1 to kCmdCertificatesAllBut3, so those commands must be numbered without
// gaps.
constexpr std::int32_t kCertificateCounts[] = {1, 2, 3, 8, 10, -1, -2};
static_assert(std::size(kCertificateCounts) == kCmdCertificatesAllBut3 - kCmdCertificates1 + 1);

// Copies the team option into every configured competition; true when one changed.
bool copyTeamOption(Event& event, std::int32_t value) {
    // Any non-zero value is stored as 1.
    const auto option = static_cast<std::uint8_t>(value ? 1 : 0);
    bool changed = false;
    // Only slots 1..kMaxCompetition are visited, and slots not in use keep their option.
    for (int n = 1; n <= kMaxCompetition; ++n) {
        Competition& c = event.competitions[n];
        if (c.inUse == 0 || c.teamOption == option) continue;
        c.teamOption = option;
        changed = true;
    }
    return changed;
}

}  // namespace

const std::vector<int>& optionToggleCommands() {
    // Built once, on the first call, in table order.
    static const std::vector<int> commands = [] {
        std::vector<int> list;
        for (const ToggleEntry& entry : kToggles) list.push_back(entry.command);
        return list;
    }();
    return commands;
}

bool optionChecked(const ProgramOptions& options, int command) {
    const ToggleEntry* entry = toggleEntry(command);
    return entry != nullptr && options.*(entry->flag) != 0;
}

OptionToggle toggleOption(ProgramOptions& options, Event& event, Ui& ui, int command) {
    OptionToggle result;
    const ToggleEntry* entry = toggleEntry(command);
    if (entry == nullptr) return result;
    std::int32_t& flag = options.*(entry->flag);
    // Any non-zero value counts as on and flips to 0.
    flag = flag ? 0 : 1;
    result.handled = true;
    result.checked = flag != 0;
    // markChanged runs only when some competition actually changed, so toggling while all
    // competitions already agree saves nothing.
    if (command == kCmdTeamByPlaceFigures && copyTeamOption(event, flag)) markChanged(event, options, ui);
    // backupDue is set only when automatic saving is switched on, not when it is switched off.
    if (command == kCmdAutoSave) result.backupDue = result.checked;
    return result;
}

bool chooseCertificatesPerAgeClass(ProgramOptions& options, int command) {
    if (command < kCmdCertificates1 || command > kCmdCertificatesAllBut3) return false;
    // For example, kCmdCertificates1 + 3 selects the fourth count, 8.
    options.certificatesPerAgeClass = kCertificateCounts[command - kCmdCertificates1];
    return true;
}

// Returns 0 when the stored count matches no menu entry, so no item is shown as checked.
int certificatesPerAgeClassCommand(const ProgramOptions& options) {
    for (std::size_t k = 0; k < std::size(kCertificateCounts); ++k)
        if (kCertificateCounts[k] == options.certificatesPerAgeClass) return kCmdCertificates1 + static_cast<int>(k);
    return 0;
}

std::string openOptionsDialog(ProgramOptions& options) {
    // Each opening flips the championship-list option. The returned text is the pause in whole
    // seconds, so 2500 ms shows as 2.
    options.championshipList = options.championshipList ? 0 : 1;
    return std::to_string(options.doubleDetectionPause / 1000);
}

bool setDoubleDetectionPause(ProgramOptions& options, std::string_view text) {
    const long seconds = decimalValue(text);
    // Text outside 1..kMaxPauseSeconds leaves the pause unchanged; valid text such as "3" stores
    // 3000 ms.
    if (seconds < 1 || seconds > kMaxPauseSeconds) return false;
    options.doubleDetectionPause = static_cast<std::uint32_t>(seconds) * 1000u;
    return true;
}

std::string markerIdText(const ProgramOptions& options) { return std::to_string(options.markerId); }

void saveMarkerId(ProgramOptions& options, std::string_view text) {
    // Six characters hold at most "-99999" or "999999", well inside 32 bits.
    options.markerId = static_cast<std::int32_t>(decimalValue(text.substr(0, kMarkerIdTextLimit)));
}

const std::vector<std::string>& listTextLabels() {
    static const std::vector<std::string> labels = {
        "Übersicht"_cp.str(),
        "Gesamtwertung",
        "Sonderwertung",
        "Mannschaftswertungen",
        "Altersklassenwertungen",
        "Altersklassen Mannschaftswertungen",
        "Gesamtwertung Mannschaften",
    };
    return labels;
}

// An index outside the list clears both the selection and the shown text.
void selectListText(const ProgramOptions& options, ListTextForm& form, int index) {
    if (index < 0 || index >= kListTextCount) {
        form.selection = -1;
        form.currentText.clear();
        return;
    }
    form.selection = index;
    form.currentText = std::string(fieldText(options.listTexts[index]));
}

bool saveListText(ProgramOptions& options, ListTextForm& form) {
    const int index = form.selection;
    const bool stored = index >= 0 && index < kListTextCount;
    // An empty new text restores the default for that index. Reselecting makes the form show the
    // stored text, and the new text is cleared whether or not anything was stored.
    if (stored) {
        setField(options.listTexts[index], form.newText.empty() ? std::string_view(defaultListText(index))
                                                                : std::string_view(form.newText));
        selectListText(options, form, index);
    }
    form.newText.clear();
    return stored;
}

}  // namespace zielora
