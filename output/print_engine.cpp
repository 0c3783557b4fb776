/*
 * Turns a PrintJob of typed lines into printed pages, and separately prints plain window text page
 * by page. printLines asks for a printer and measures the monospaced body font at 9 pt, going
 * smaller when the widest line does not fit. It then fills pages: lines that only change the
 * header's competition or space out the text are used up before a page opens, and body lines
 * follow until the page is full or a line type must not stand that low. PageWriter draws every
 * page's header and footer. FontSelector avoids re-creating an unchanged font, and DeviceState
 * puts the device's colours and font back once the document is done.
 */
#include "output/print_engine.h"

#include <algorithm>

#include "core/text.h"
#include "core/text_file.h"
#include "output/result_list.h"

namespace zielora {

namespace {

constexpr char kPrinting[] = "Wird gedruckt...";
constexpr char kReady[] = "Bereit...";
constexpr char kFieldLabel[] = "Wettbewerb: ";
constexpr char kRuleCharacter = '\x97';  // em dash

// First body row; rows before it hold the page header.
constexpr int kFirstBodyRow = 5;

// Colours and font of the device, put back before the document ends.
class DeviceState {
public:
    // Records the device's font and colours as they are on entry; restore() returns to exactly
    // these values.
    explicit DeviceState(PrintDevice& device)
        : device_(device), font_(device.font()), color_(device.textColor()), background_(device.backgroundColor()) {}

    // Only a colour that differs from the current one is set, so lines of the same look issue no
    // colour calls.
    void setColors(Rgb color, Rgb background) {
        if (device_.textColor() != color) device_.setTextColor(color);
        if (device_.backgroundColor() != background) device_.setBackgroundColor(background);
    }

    void restore() {
        setColors(color_, background_);
        // The font is put back only when one was recorded (non-empty face) and it has changed
        // since.
        if (!font_.face.empty() && !(device_.font() == font_)) device_.setFont(font_);
    }

private:
    PrintDevice& device_;
    PrintFont font_;
    Rgb color_;
    Rgb background_;
};

// Sizes of the body font on the page.
struct BodyLayout {
    int points = 9;
    int lineHeight = 1;
    int charWidth = 1;
    int perLine = 0;     // characters per line
    int bodyLines = 1;   // L: body rows kFirstBodyRow .. L + 4
};

BodyLayout measureBody(PrintDevice& device, FontSelector& fonts, int points) {
    fonts.select(kFontListMono, points, false);
    const FontMetrics m = device.metrics();
    BodyLayout body;
    body.points = points;
    body.lineHeight = std::max(1, m.height + std::max(0, m.externalLeading));
    body.charWidth = std::max(1, m.averageWidth);
    body.perLine = device.pageWidth() / body.charWidth;
    // At least one body row, so that every page takes a line.
    body.bodyLines = std::max(1, device.pageHeight() / body.lineHeight - 10);
    return body;
}

// Whether a line of this type, due at body row `row`, has to start the next page.
bool movesToNextPage(std::uint16_t type, int row, int bodyLines) {
    // Rows bodyLines..bodyLines+4 are the page's last five. Titles and team lines move at row >=
    // bodyLines (last 5), subtitles at row >= bodyLines+2 (last 3), column headers only at
    // bodyLines+4 (last row). With bodyLines 100, a title due at row 100 starts the next page.
    if (row <= kFirstBodyRow) return false;  // a page's first line always stays
    switch (type) {
        case kLineTitle:
        case kLineTeam: return row >= bodyLines;
        case kLineSubTitle: return row - 2 >= bodyLines;
        case kLineColumnHeader: return row - 4 >= bodyLines;
        default: return false;
    }
}

struct LineLook {
    Rgb color;
    Rgb background;
    bool bold;
};

LineLook lookOf(std::uint16_t type) {
    switch (type) {
        case kLineTitle:
        case kLineSubTitle: return {kBlack, kWhite, true};
        case kLineColumnHeader: return {kWhite, 0x404040, false};
        case kLineRowLight: return {kBlack, 0xF5F5F5, false};
        case kLineRowDark:
        case kLineTeam: return {kBlack, 0xE5E5E5, false};
        default: return {kBlack, kWhite, false};
    }
}

// One run of the engine over the lines of a job.
struct PageWriter {
    PrintDevice& device;
    FontSelector& fonts;
    DeviceState& state;
    const BodyLayout& body;
    std::string_view eventName;
    std::string_view documentName;
    std::string rule;
    std::string place;
    std::string created;

    int x(int widths) const { return widths * body.charWidth; }
    int y(int lines) const { return lines * body.lineHeight; }

    void header(std::string_view field) {
        state.setColors(kBlack, kWhite);
        fonts.select(kFontListMono, 11, true);
        device.text(x(25), y(1), eventName);
        fonts.select(kFontListMono, body.points, false);
        device.text(x(4), y(3), std::string(kFieldLabel) + std::string(field));
        device.text(x(70), y(3), documentName);
        device.text(x(1), y(5), rule);
    }

    void footer() {
        state.setColors(kBlack, kWhite);
        fonts.select(kFontListMono, body.points, false);
        device.text(x(1), y(body.bodyLines + 7), rule);
        device.text(x(2), y(body.bodyLines + 8), place);
        // The creation text 'erstellt: dd.mm.yyyy, hh:mm:ss' is 30 characters, so starting it 31
        // widths from the right edge ends it one width before the line's end.
        device.text(x(body.perLine - 31), y(body.bodyLines + 8), created);
    }

    void bodyLine(std::uint16_t type, int row, std::string_view line) {
        const LineLook look = lookOf(type);
        state.setColors(look.color, look.background);
        // Bold lines switch to the bold body font and back again, so the next line starts from the
        // regular font.
        if (look.bold) fonts.select(kFontListMono, body.points, true);
        // An empty line draws nothing but still uses its row, since the caller advances the row
        // either way.
        if (!line.empty()) device.text(x(2), y(row + 1), line);
        if (look.bold) fonts.select(kFontListMono, body.points, false);
    }
};

}  // namespace

void addPrintLine(PrintJob& job, LineType type, std::string_view line) {
    // A line break inside a field would split the line and shift every later line type.
    for (const char ch : line) job.text.push_back(ch == '\n' || ch == '\r' ? ' ' : ch);
    // Each appended line gets exactly one entry in types; printLines pairs text lines and types by
    // index.
    job.text.push_back('\n');
    job.types.push_back(type);
}

PrintFont printFont(int family, int points, bool bold, int dpiY) {
    PrintFont font;
    // Points to pixels, rounded to the nearest pixel (halves away from zero).
    const long long scaled = static_cast<long long>(points) * dpiY;
    // Example: 9 pt at 300 dpi gives 2700; (2700 + 36) / 72 = 38, so the height is -38, where the
    // division alone would be 37.5. The bias takes the sign of scaled, so negative products also
    // round away from zero.
    font.height = -static_cast<int>((scaled + (scaled < 0 ? -36 : 36)) / 72);
    font.weight = bold ? 700 : 400;
    switch (family) {
        case kFontCourierNew:
            font.face = "Courier New";
            font.pitch = FontPitch::Fixed;
            font.family = FontFamily::Modern;
            break;
        case kFontSansSerif:
            font.face = "Microsoft Sans Serif";
            font.family = FontFamily::Swiss;
            break;
        case kFontTimes:
            font.face = "Times New Roman";
            font.family = FontFamily::Roman;
            break;
        case kFontListMono:
            font.face = "Liberation Mono";
            font.pitch = FontPitch::Fixed;
            font.family = FontFamily::Modern;
            break;
        default:
            font.face = "Arial";
            font.family = FontFamily::Swiss;
            break;
    }
    return font;
}

void FontSelector::select(int family, int points, bool bold) {
    // The cache starts at family 0, which no PrintFontFamily value uses, so the first call always
    // sets a font.
    if (family == family_ && points == points_ && bold == bold_) return;
    family_ = family;
    points_ = points;
    bold_ = bold;
    device_.setFont(printFont(family, points, bold, device_.dpiY()));
}

bool printLines(PrintDevice& device, Ui& ui, const Clock& clock, const EventHeader& header, const PrintJob& job) {
    if (!device.choosePrinter(false)) return false;

    const LocalTime now = clock.localTime();
    DeviceState state(device);
    FontSelector fonts(device);
    BodyLayout body = measureBody(device, fonts, 9);
    // Shrinks to 8 and then 7 pt while a line holds no more characters than the widest job line; 7
    // pt is the floor even if the page is still too narrow.
    for (int points = 8; points >= 7 && body.perLine <= job.widestLine; --points)
        body = measureBody(device, fonts, points);

    // The rule spans the line minus two characters, the place reads 'location, date' from the
    // event header, and the clock is read once, so every page shows the same creation time.
    PageWriter writer{device, fonts, state, body, fieldText(header.name), job.documentName,
                      std::string(static_cast<std::size_t>(std::max(0, body.perLine - 2)), kRuleCharacter),
                      formatText("%s, %s", std::string(fieldText(header.location)).c_str(),
                                 std::string(fieldText(header.dateText)).c_str()),
                      formatText("erstellt: %2.2d.%2.2d.%4.4d, %2.2d:%2.2d:%2.2d", now.day, now.month, now.year,
                                 now.hour, now.minute, now.second)};

    const std::vector<std::string_view> lines = splitLines(job.text);
    // Lines and types are paired by index, and any surplus on either side is ignored.
    const std::size_t count = std::min(lines.size(), job.types.size());
    std::string field = job.firstCompetition;

    ui.setStatus(0, kPrinting);
    bool ok = device.beginDocument(job.documentName);
    bool pageStarted = false;
    std::size_t next = 0;
    // ok turns false only when beginDocument, beginPage or endPage fails; running out of lines
    // leaves it true and leaves the loop by break.
    while (ok) {
        // Lines that open a page unprinted: competition changes and spacers.
        for (; next < count; ++next) {
            const std::uint16_t type = job.types[next];
            if (type != kLineCompetition && type != kLineSpacer && type != kLineHeaderField) break;
            // Competition and header-field lines met here set the competition for the page about
            // to open; spacers are dropped, so no page begins with one.
            if (type != kLineSpacer) field = lines[next];
        }
        // Non-printing lines at the end of the job open no empty page.
        if (next >= count) break;

        pageStarted = true;
        if (!device.beginPage()) {
            ok = false;
            break;
        }
        writer.header(field);
        int row = kFirstBodyRow;
        // Body rows run from 5 to bodyLines + 4, which is bodyLines rows per page.
        while (next < count && row <= body.bodyLines + 4) {
            const std::uint16_t type = job.types[next];
            if (movesToNextPage(type, row, body.bodyLines)) break;
            // A competition line ends the page, so its name heads the next page. A header-field
            // line only changes the text for later pages, because this page's header is already
            // drawn.
            if (type == kLineCompetition || type == kLineHeaderField) {
                field = lines[next++];
                if (type == kLineCompetition) break;
                continue;
            }
            writer.bodyLine(type, row, lines[next]);
            ++next;
            ++row;
        }
        writer.footer();
        ok = device.endPage();
    }
    // pageStarted keeps endDocument from being called when no page was begun, as for an empty job
    // or a failed beginDocument.
    state.restore();
    if (pageStarted) device.endDocument();
    ui.setStatus(0, kReady);
    return ok;
}

bool printResults(PrintDevice& device, Ui& ui, const Clock& clock, const Event& event, const ProgramOptions& options,
                  const Results& results, int competition, bool withTeams, bool lapRaceFilter) {
    const PrintJob job = resultPrintJob(event, options, results, competition, withTeams, lapRaceFilter);
    if (job.types.empty()) return false;
    return printLines(device, ui, clock, event.header, job);
}

bool printWindowContent(PrintDevice& device, Ui& ui, std::string_view content) {
    if (!device.choosePrinter(true)) return false;

    DeviceState state(device);
    FontSelector fonts(device);
    fonts.select(kFontCourierNew, 8, false);
    state.setColors(kBlack, kWhite);
    const FontMetrics m = device.metrics();
    const int lineHeight = std::max(1, m.height + std::max(0, m.externalLeading));
    // Lines per page fill the whole page height, at least one. There is no header or footer, so
    // line k of a page is drawn k line heights from the top, one average character width in from
    // the left.
    const std::size_t perPage = static_cast<std::size_t>(std::max(1, device.pageHeight() / lineHeight));
    const std::vector<std::string_view> lines = splitLines(content);

    ui.setStatus(0, kPrinting);
    bool ok = device.beginDocument("Text");
    bool pageStarted = false;
    for (std::size_t first = 0; ok && first < lines.size(); first += perPage) {
        pageStarted = true;
        if (!device.beginPage()) {
            ok = false;
            break;
        }
        const std::size_t end = std::min(lines.size(), first + perPage);
        for (std::size_t k = first; k < end; ++k)
            if (!lines[k].empty()) device.text(m.averageWidth, static_cast<int>(k - first) * lineHeight, lines[k]);
        ok = device.endPage();
    }
    state.restore();
    if (pageStarted) device.endDocument();
    ui.setStatus(0, kReady);
    return ok;
}

}  // namespace zielora
