/*
 * Tests the print engine against a recording device that logs every text with its page, position,
 * font and colours. Printer bundles that device with a scripted UI, a fixed clock and an event
 * header, and sorts the printed texts into header, body and footer by their y position. job()
 * builds a print job from typed lines. The tests cover page layout, where lines may break a page,
 * font fallback for wide lists, rounding of font heights, cancel and page failures, and printing
 * results and window text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "output/print_engine.h"
#include "output_world.h"
#include "platform/clock.h"
#include "platform/recording_print_device.h"
#include "platform/scripted_ui.h"

using namespace zielora;
using namespace zielora::fixture;

namespace {

// The recording device at 600 dpi: 9 pt is 75 pixels high with a leading of 9 and an
// average width of 45, so a line is 84 pixels and a page 110 characters wide.
constexpr int kLine = 84;
// Average character width in pixels at 9 pt; x positions are multiples of it.
constexpr int kWidth = 45;

// A page height that leaves `bodyLines` body rows at 9 pt.
int pageHeightFor(int bodyLines) { return (bodyLines + 10) * kLine; }

// One print run. The clock reads 2 May 2026, 14:05:09, which the footer prints.
struct Printer {
    RecordingPrintDevice device;
    ScriptedUi ui;
    FixedClock clock;
    EventHeader header{};

    Printer() {
        clock.local = LocalTime{2026, 5, 2, 14, 5, 9, 0, 6};
        setField(header.name, "Stadtlauf");
        setField(header.location, "Musterstadt");
        setField(header.dateText, "01.05.2026");
    }

    // Returns printLines' result, which is false on cancel or on a failing page.
    bool print(const PrintJob& job) { return printLines(device, ui, clock, header, job); }

    // The body texts of a page: everything between the header (y <= 5 lines) and the footer.
    std::vector<RecordingPrintDevice::PrintedText> body(int page, int bodyLines) const {
        std::vector<RecordingPrintDevice::PrintedText> out;
        for (const auto& t : device.textsOnPage(page))
            if (t.y > 5 * kLine && t.y < (bodyLines + 7) * kLine) out.push_back(t);
        return out;
    }

    std::string headerField(int page) const {
        for (const auto& t : device.textsOnPage(page))
            if (t.y == 3 * kLine && t.x == 4 * kWidth) return t.text;
        return {};
    }
};

PrintJob job(const std::vector<std::pair<LineType, std::string>>& lines, std::string first = "10 km") {
    PrintJob j;
    j.documentName = "Ergebnisse";
    j.firstCompetition = std::move(first);
    // 100 characters stay under the 110 that fit a line, so the 9 pt font is kept.
    j.widestLine = 100;
    for (const auto& [type, text] : lines) addPrintLine(j, type, text);
    return j;
}

void addFillers(std::vector<std::pair<LineType, std::string>>& lines, int count) {
    // Fillers are numbered from 0, so their text tells which one landed where.
    for (int k = 0; k < count; ++k) lines.emplace_back(kLineNormal, "Zeile " + std::to_string(k));
}

}  // namespace

TEST(PrintLines, HeaderBodyAndFooterOfAPage) {
    Printer p;
    // (20 + 10) × 84 = 2520 pixels.
    p.device.height = pageHeightFor(20);
    ASSERT_TRUE(p.print(job({{kLineTitle, "Gesamtwertung Frauen - 10 km"},
                             {kLineSpacer, ""},
                             {kLineColumnHeader, "S-Nr Name"},
                             {kLineRowLight, "   1 Berg"},
                             {kLineRowDark, "   2 Dorn"},
                             {kLineTeam, "   1. LG Nord"},
                             {kLineNormal, "Ende"}})));

    using T = RecordingPrintDevice::PrintedText;
    const PrintFont body = printFont(kFontListMono, 9, false, 600);
    const PrintFont bold = printFont(kFontListMono, 9, true, 600);
    // 108 characters starting one character in leave a one-character margin on each side of the
    // 110-character line.
    const std::string rule(108, '\x97');
    const std::vector<T> expected = {
        {1, 25 * kWidth, kLine, "Stadtlauf", printFont(kFontListMono, 11, true, 600), kBlack, kWhite},
        {1, 4 * kWidth, 3 * kLine, "Wettbewerb: 10 km", body, kBlack, kWhite},
        {1, 70 * kWidth, 3 * kLine, "Ergebnisse", body, kBlack, kWhite},
        {1, kWidth, 5 * kLine, rule, body, kBlack, kWhite},
        {1, 2 * kWidth, 6 * kLine, "Gesamtwertung Frauen - 10 km", bold, kBlack, kWhite},
        {1, 2 * kWidth, 8 * kLine, "S-Nr Name", body, kWhite, 0x404040},
        {1, 2 * kWidth, 9 * kLine, "   1 Berg", body, kBlack, 0xF5F5F5},
        {1, 2 * kWidth, 10 * kLine, "   2 Dorn", body, kBlack, 0xE5E5E5},
        {1, 2 * kWidth, 11 * kLine, "   1. LG Nord", body, kBlack, 0xE5E5E5},
        {1, 2 * kWidth, 12 * kLine, "Ende", body, kBlack, kWhite},
        {1, kWidth, 27 * kLine, rule, body, kBlack, kWhite},
        {1, 2 * kWidth, 28 * kLine, "Musterstadt, 01.05.2026", body, kBlack, kWhite},
        {1, (110 - 31) * kWidth, 28 * kLine, "erstellt: 02.05.2026, 14:05:09", body, kBlack, kWhite},
    };
    ASSERT_EQ(p.device.texts.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        SCOPED_TRACE(k);
        const T& got = p.device.texts[k];
        EXPECT_EQ(got.page, expected[k].page);
        EXPECT_EQ(got.x, expected[k].x);
        EXPECT_EQ(got.y, expected[k].y);
        EXPECT_EQ(got.text, expected[k].text);
        EXPECT_EQ(got.font, expected[k].font);
        EXPECT_EQ(got.color, expected[k].color);
        EXPECT_EQ(got.background, expected[k].background);
    }
    // A single run chooses the printer first and ends the document last.
    EXPECT_EQ(p.device.calls.front(), "choosePrinter single");
    EXPECT_EQ(p.device.calls[p.device.calls.size() - 1], "endDocument");
    EXPECT_EQ(p.device.pages, 1);
    EXPECT_EQ(p.ui.status[0], "Bereit...");
}

TEST(PrintLines, LinesThatMayNotEndAPageMoveToTheNext) {
    // 20 body rows, numbered 5..24: a title may not stand in rows 20..24, a sub-title
    // not in 22..24, a column header not in 24.
    struct Case {
        LineType type;
        int row;
        int page;
    };
    // With body rows numbered 5 to 24, a title or team line needs at least five rows after it, a
    // sub-title three and a column header one. A normal row may take the last row, 24.
    const Case cases[] = {
        {kLineTitle, 19, 1},        {kLineTitle, 20, 2},          {kLineTeam, 19, 1},
        {kLineTeam, 20, 2},         {kLineSubTitle, 21, 1},       {kLineSubTitle, 22, 2},
        {kLineColumnHeader, 23, 1}, {kLineColumnHeader, 24, 2},   {kLineRowLight, 24, 1},
        {kLineRowLight, 25, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " row " << c.row);
        Printer p;
        p.device.height = pageHeightFor(20);
        std::vector<std::pair<LineType, std::string>> lines;
        // row - 5 fillers put the probe on body row row, since the first body row is 5.
        addFillers(lines, c.row - 5);
        lines.emplace_back(c.type, "Probe");
        ASSERT_TRUE(p.print(job(lines)));
        ASSERT_EQ(p.device.pages, c.page);
        const auto body = p.body(c.page, 20);
        ASSERT_FALSE(body.empty());
        EXPECT_EQ(body.back().text, "Probe");
        // A moved line lands on body row 5 of the new page, at y = 6 lines.
        EXPECT_EQ(body.back().y, ((c.page == 1 ? c.row : 5) + 1) * kLine);
    }
}

TEST(PrintLines, CompetitionLinesStartPagesAndSpacersNeverOpenOne) {
    Printer p;
    p.device.height = pageHeightFor(20);
    // The competition line ends page 1 and names page 2. The spacers right after it print nothing,
    // so Titel B is the first text on page 2.
    std::vector<std::pair<LineType, std::string>> lines = {
        {kLineTitle, "Titel A"}, {kLineRowLight, "a1"},  {kLineSpacer, ""},       {kLineCompetition, "5 km"},
        {kLineSpacer, ""},       {kLineSpacer, ""},      {kLineTitle, "Titel B"}, {kLineHeaderField, "Halbmarathon"},
    };
    // Titel B plus 19 fillers make exactly 20 rows.
    addFillers(lines, 19);  // fills page 2
    lines.emplace_back(kLineSpacer, "");
    lines.emplace_back(kLineNormal, "letzte");
    ASSERT_TRUE(p.print(job(lines)));

    ASSERT_EQ(p.device.pages, 3);
    EXPECT_EQ(p.headerField(1), "Wettbewerb: 10 km");
    EXPECT_EQ(p.headerField(2), "Wettbewerb: 5 km");
    EXPECT_EQ(p.headerField(3), "Wettbewerb: Halbmarathon");  // changed without a page break

    const auto page1 = p.body(1, 20);
    ASSERT_EQ(page1.size(), 2u);
    EXPECT_EQ(page1[1].text, "a1");
    const auto page2 = p.body(2, 20);
    ASSERT_EQ(page2.size(), 20u);
    EXPECT_EQ(page2.front().text, "Titel B");
    EXPECT_EQ(page2.front().y, 6 * kLine);
    EXPECT_EQ(page2[1].text, "Zeile 0");  // the header-field line takes no row
    EXPECT_EQ(page2[1].y, 7 * kLine);
    EXPECT_EQ(page2.back().text, "Zeile 18");
    const auto page3 = p.body(3, 20);
    ASSERT_EQ(page3.size(), 1u);
    EXPECT_EQ(page3[0].text, "letzte");  // the spacer that would open page 3 is dropped
    EXPECT_EQ(page3[0].y, 6 * kLine);
}

TEST(PrintLines, WideListsFallBackToSmallerFonts) {
    // Fonts of 75, 67 and 58 pixels: 110 characters per line at 9 pt, 124 at 8 pt, 145 at
    // 7 pt; a list needs more than the line holds.
    const struct {
        int widest;
        int points;
        int height;
    } cases[] = {{100, 9, 75}, {109, 9, 75}, {110, 8, 67}, {123, 8, 67}, {124, 7, 58}, {400, 7, 58}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.widest);
        Printer p;
        PrintJob j = job({{kLineNormal, "Zeile"}});
        j.widestLine = c.widest;
        ASSERT_TRUE(p.print(j));
        const auto body = p.device.textsOnPage(1);
        const auto line = std::find_if(body.begin(), body.end(), [](const auto& t) { return t.text == "Zeile"; });
        ASSERT_NE(line, body.end());
        EXPECT_EQ(line->font, printFont(kFontListMono, c.points, false, 600));
        // The font keeps its height as a negative pixel count.
        EXPECT_EQ(line->font.height, -c.height);
    }
}

TEST(PrintLines, LineBreaksInsideALineKeepTheLineTypesInStep) {
    Printer p;
    p.device.height = pageHeightFor(20);
    // The embedded LF and CR each become a space, so one typed line stays one printed row and the
    // next keeps the dark shade.
    ASSERT_TRUE(p.print(job({{kLineRowLight, "   1 Berg\nAnna\r"}, {kLineRowDark, "   2 Dorn"}})));
    const auto body = p.body(1, 20);
    ASSERT_EQ(body.size(), 2u);
    EXPECT_EQ(body[0].text, "   1 Berg Anna ");
    EXPECT_EQ(body[0].background, 0xF5F5F5u);
    EXPECT_EQ(body[1].text, "   2 Dorn");
    EXPECT_EQ(body[1].background, 0xE5E5E5u);
}

TEST(PrintLines, FontHeightsRoundToTheNearestPixel) {
    const struct {
        int points, dpi, height;
    } cases[] = {{9, 600, -75}, {8, 600, -67}, {11, 600, -92}, {7, 600, -58}, {9, 300, -38}, {10, 96, -13}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.points << " pt at " << c.dpi << " dpi");
        EXPECT_EQ(printFont(kFontListMono, c.points, false, c.dpi).height, c.height);
    }
    const PrintFont courier = printFont(kFontCourierNew, 8, true, 600);
    EXPECT_EQ(courier.face, "Courier New");
    // Bold maps to weight 700.
    EXPECT_EQ(courier.weight, 700);
    EXPECT_EQ(courier.pitch, FontPitch::Fixed);
}

TEST(PrintLines, CancelAndFailingPages) {
    Printer cancelled;
    // Cancelling at the printer choice ends the run before anything is printed or shown, and the
    // status stays empty.
    cancelled.device.cancel = true;
    EXPECT_FALSE(cancelled.print(job({{kLineNormal, "x"}})));
    EXPECT_EQ(cancelled.device.calls, std::vector<std::string>{"choosePrinter single -> cancel"});
    EXPECT_TRUE(cancelled.ui.shown.empty());
    EXPECT_EQ(cancelled.ui.status[0], "");

    for (const bool atStart : {true, false}) {
        SCOPED_TRACE(atStart);
        Printer p;
        p.device.height = pageHeightFor(20);
        (atStart ? p.device.failBeginPage : p.device.failEndPage) = 2;
        std::vector<std::pair<LineType, std::string>> lines;
        addFillers(lines, 60);
        EXPECT_FALSE(p.print(job(lines)));
        EXPECT_EQ(p.device.pages, 2);             // no page after the failing one
        EXPECT_EQ(p.device.calls.back(), "endDocument");
        EXPECT_FALSE(p.device.documentOpen);
    }
}

TEST(PrintLines, ResultListsHeadEveryPageWithTheirCompetition) {
    OutputWorld w;
    w.competition(1, "10 km");
    w.competition(2, "5 km");
    // 25 finishers in the 10 km and 5 in the 5 km, one second apart, so places follow the bib.
    for (int bib = 1; bib <= 30; ++bib) {
        w.participant(bib, bib <= 25 ? 1 : 2, 2, kW40, "Name", "Vor", "", 1980);
        w.pass(bib, {100.0 + bib});
    }
    ASSERT_EQ(w.compute(), 30);

    Printer p;
    p.device.height = pageHeightFor(20);
    ASSERT_TRUE(printResults(p.device, p.ui, p.clock, w.ev(), w.options, *w.results, -1, true, true));
    // 10 km: title, spacer, header, 25 rows and two spacers need two pages; 5 km starts the third.
    ASSERT_EQ(p.device.pages, 3);
    EXPECT_EQ(p.headerField(1), "Wettbewerb: 10 km");
    EXPECT_EQ(p.headerField(2), "Wettbewerb: 10 km");
    EXPECT_EQ(p.headerField(3), "Wettbewerb: 5 km");
    EXPECT_EQ(p.device.textsOnPage(1).front().text, "Stadtlauf");
    EXPECT_EQ(p.body(3, 20).front().text, "Gesamtwertung Frauen - 5 km");
    EXPECT_NE(std::find(p.device.calls.begin(), p.device.calls.end(), "beginDocument Ergebnisse"),
              p.device.calls.end());
}

TEST(PrintWindowContent, EveryLineInCourierWithoutHeaderAndFooter) {
    RecordingPrintDevice device;
    ScriptedUi ui;
    // Courier New 8 pt: 67 pixels high, leading 8, average width 40; three lines a page.
    device.height = 3 * 75 + 10;
    // A blank line still takes a row, so the fourth line opens page 2 at y 0.
    ASSERT_TRUE(printWindowContent(device, ui, "erste\r\nzweite\r\n\r\nvierte\r\nf\xFCnfte\r\n"));

    EXPECT_TRUE(device.copiesOffered);
    EXPECT_EQ(device.pages, 2);
    EXPECT_EQ(ui.status[0], "Bereit...");
    ASSERT_NE(std::find(device.calls.begin(), device.calls.end(), "beginDocument Text"), device.calls.end());
    const std::vector<std::tuple<int, int, std::string>> expected = {
        {1, 0, "erste"}, {1, 75, "zweite"}, {2, 0, "vierte"}, {2, 75, "f\xFCnfte"}};
    ASSERT_EQ(device.texts.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(device.texts[k].page, std::get<0>(expected[k]));
        // Text sits one average character width in from the left edge.
        EXPECT_EQ(device.texts[k].x, 40);
        EXPECT_EQ(device.texts[k].y, std::get<1>(expected[k]));
        EXPECT_EQ(device.texts[k].text, std::get<2>(expected[k]));
        EXPECT_EQ(device.texts[k].font, printFont(kFontCourierNew, 8, false, 600));
    }
}
