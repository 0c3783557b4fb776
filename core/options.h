#pragma once
// Program-wide settings held for one run; nothing is written to disk.

#include <cstdint>

#include "core/event.h"

namespace zielora {

enum ListText : int {
    kTextOverview = 0,          // "Übersicht"
    kTextOverall = 1,           // "Gesamtwertung"
    kTextSpecial = 2,           // "Sonderwertung"
    kTextTeams = 3,             // "Mannschaftswertungen"
    kTextAgeClasses = 4,        // "Altersklassenwertungen"
    kTextAgeClassTeams = 5,     // "Altersklassen Mannschaftswertungen"
    kTextTeamsOverall = 6,      // "Mannschaft $geschlechter$"
    kListTextCount = 7,
};

enum LiveRefreshMode : int { kRefreshAlways = 0, kRefresh10s = 1, kRefresh30s = 2, kRefreshPause = 3 };
enum LiveScrollMode : int { kScrollTop = 0, kScrollKeep = 1, kScrollEnd = 2 };

struct LiveViewSettings {
    int refreshMode = kRefreshAlways;
    int scrollMode = kScrollTop;
    std::uint8_t showFlags[kCompetitionSlots] = {};  // per competition slot 0..30
};

// The six timing-log toggles (commands 40142..40147); only the first is on at start.
inline constexpr int kTimingLogOptions = 6;

struct ProgramOptions {
    std::int32_t outOfCompetitionActive = 1;    // 40161
    std::int32_t teamAlwaysNet = 0;             // 40157
    std::int32_t teamByPlaceFigures = 0;        // 40162
    std::int32_t hideUnknownInLiveView = 0;     // 40163
    std::int32_t teamCertificateForAll = 0;     // 40164
    std::int32_t autoSave = 0;                  // 40166
    std::int32_t pdfLandscape = 0;              // 40153
    std::int32_t certificateOption = 0;         // 40151
    std::int32_t certificatesPerAgeClass = 3;   // 1, 2, 3, 8, 10, -1 alle, -2 alle ohne 1-3
    std::uint32_t doubleDetectionPause = 50000; // ms
    std::int32_t championshipList = 0;
    std::int32_t markerId = 0;
    char listTexts[kListTextCount][256] = {};
    std::int32_t timingLog[kTimingLogOptions] = {1, 0, 0, 0, 0, 0};
    LiveViewSettings liveView;
};

// Options with their defaults, the list texts included.
void initProgramOptions(ProgramOptions& options);

// Default text of a list text (Windows-1252).
const char* defaultListText(int which);

}  // namespace zielora
