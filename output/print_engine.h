#pragma once
// The print engine: line-typed text laid out on printer pages with a header (event
// name, current competition, document name) and a footer (place and date, time of
// printing). Each line's type gives its look and where a page may break.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/event.h"
#include "core/options.h"
#include "platform/clock.h"
#include "platform/print_device.h"
#include "platform/ui.h"
#include "results/results.h"

namespace zielora {

enum LineType : std::uint16_t {
    kLineNormal = 0,        // black on white
    kLineCompetition = 1,   // not printed: sets the header's competition and ends the page
    kLineSpacer = 2,        // never the first line of a page
    kLineTitle = 3,         // bold; not in the last 5 lines of a page
    kLineSubTitle = 4,      // bold; not in the last 3 lines
    kLineColumnHeader = 5,  // white on dark grey; not the last line
    kLineRowLight = 6,      // black on light grey
    kLineRowDark = 7,       // black on a darker grey
    kLineTeam = 8,          // black on the darker grey; not in the last 5 lines
    kLineHeaderField = 9,   // not printed: sets the header's competition
};

// What the engine prints: the lines of `text`, each ended by '\n', with one type each.
struct PrintJob {
    std::string documentName;      // in every page header and for the spooler
    std::string firstCompetition;  // the header's competition until a line changes it
    std::string text;
    std::vector<std::uint16_t> types;
    int widestLine = 0;            // characters of the longest line the page must hold
};

// Appends one line (without its '\n') and its type; line breaks inside it become blanks.
void addPrintLine(PrintJob& job, LineType type, std::string_view line);

// Font families of the font selector.
enum PrintFontFamily : int {
    kFontArial = 1,
    kFontCourierNew = 2,
    kFontSansSerif = 3,
    kFontTimes = 4,
    kFontListMono = 9,
};

// The device font of a family at a point size: height -size * dpiY / 72 rounded to the
// nearest pixel, weight 700 or 400.
PrintFont printFont(int family, int points, bool bold, int dpiY);

// Selects fonts on a device, creating a new one only when family, size or weight change.
class FontSelector {
public:
    explicit FontSelector(PrintDevice& device) : device_(device) {}
    void select(int family, int points, bool bold);

private:
    PrintDevice& device_;
    int family_ = 0;
    int points_ = 0;
    bool bold_ = false;
};

// Asks for a printer (one copy) and prints the job. Texts in the header and footer
// come from the event header and the clock. Returns true when every page was printed;
// false when the dialog was cancelled (silently) or a page failed.
bool printLines(PrintDevice& device, Ui& ui, const Clock& clock, const EventHeader& header, const PrintJob& job);

// "Ergebnisse drucken": the printed result list of one competition (or of all, with
// competition -1) through printLines. The caller checks that results exist.
bool printResults(PrintDevice& device, Ui& ui, const Clock& clock, const Event& event, const ProgramOptions& options,
                  const Results& results, int competition, bool withTeams, bool lapRaceFilter);

// "Fensterinhalt drucken": every line of `content` (the window's text, "\r\n" or "\n"
// line ends) in Courier New 8 pt, without header or footer; copies may be chosen.
bool printWindowContent(PrintDevice& device, Ui& ui, std::string_view content);

}  // namespace zielora
