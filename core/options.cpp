/*
 * Resets the program options to their member defaults, then copies the default list texts into the
 * seven text fields and switches on the live-view flag of every competition slot.
 */
#include "core/options.h"

#include "core/cp1252.h"
#include "core/text.h"

namespace zielora {

const char* defaultListText(int which) {
    static constexpr auto overview = "Übersicht"_cp;
    static const char* const texts[kListTextCount] = {
        overview.c_str(), "Gesamtwertung", "Sonderwertung", "Mannschaftswertungen", "Altersklassenwertungen",
        "Altersklassen Mannschaftswertungen", "Mannschaft $geschlechter$",
    };
    // An index outside 0..6 yields an empty text instead of reading past the table.
    return which >= 0 && which < kListTextCount ? texts[which] : "";
}

void initProgramOptions(ProgramOptions& options) {
    options = ProgramOptions{};
    for (int k = 0; k < kListTextCount; ++k) setField(options.listTexts[k], defaultListText(k));
    for (std::uint8_t& flag : options.liveView.showFlags) flag = 1;
}

}  // namespace zielora
