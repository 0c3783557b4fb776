/*
 * Checks that printing result lists through Qt produces a correct PDF, or a reported error. Each
 * test builds a small event with OutputWorld, calls printResultsToPdf into the fixture's scratch
 * directory with a ScriptedUi and a FixedClock, and then inspects the result. On success the PDF
 * is read back with the external pdftotext tool and split by pdfPages into pages of non-blank
 * lines, so headers and footers can be checked page by page. On failure the test checks the
 * messages recorded by ScriptedUi and what is left on disk.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/clock.h"
#include "platform/scripted_ui.h"
#include "qtprint/qt_print_device.h"
#include "tests/output/output_world.h"

using namespace zielora;
using namespace zielora::fixture;

namespace {

// Fixture that gives every test its own scratch directory. SetUp creates it and TearDown removes
// it with all its contents, so a PDF from one test is never read by another.
class QtPrint : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Set before ensurePrintApplication is called, because Qt reads QT_QPA_PLATFORM when a
        // QGuiApplication is constructed; offscreen lets the suite run without a display.
        // SetUpTestSuite runs once for the whole suite.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        ensurePrintApplication();
    }

    void SetUp() override {
        // The process id and the test name keep the path apart between concurrent runs and between
        // tests, e.g. zielora-qtprint-4242-AnUnwritablePdfIsReportedAndLeavesNoFile.
        dir_ = std::filesystem::temp_directory_path() /
               ("zielora-qtprint-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path dir_;
};

// Runs a shell command and collects everything it writes to stdout. If popen fails the result is
// empty, so pdfPages then returns no pages and the page-count assertion fails instead of the test
// crashing.
std::string run(const std::string& command) {
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
        ::pclose(pipe);
    }
    return out;
}

// The non-empty lines of each page of a PDF, as pdftotext reads them.
std::vector<std::vector<std::string>> pdfPages(const std::filesystem::path& pdf) {
    const std::string text = run("pdftotext -layout '" + pdf.string() + "' -");
    std::vector<std::vector<std::string>> pages(1);
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::size_t feed;
        // pdftotext ends each page with a form feed, which can sit in the middle of a line. For
        // example, "end", a feed and then "start" puts end on the current page and start on a new
        // one.
        while ((feed = line.find('\f')) != std::string::npos) {
            const std::string before = line.substr(0, feed);
            if (before.find_first_not_of(' ') != std::string::npos) pages.back().push_back(before);
            pages.emplace_back();
            line.erase(0, feed + 1);
        }
        if (line.find_first_not_of(' ') != std::string::npos) pages.back().push_back(line);
    }
    while (!pages.empty() && pages.back().empty()) pages.pop_back();
    // Empty pages left after the last form feed have been dropped, so size() equals the number of
    // printed pages.
    return pages;
}

}  // namespace

TEST_F(QtPrint, EveryPageOfAPdfResultListStartsWithItsCompetitionHeader) {
    OutputWorld w;
    const char* const names[] = {"Bambinilauf", "10 km", "Halbmarathon"};
    for (int c = 1; c <= 3; ++c) w.competition(c, names[c - 1]);
    // The 10 km list needs more than one page.
    int bib = 1;
    for (int c = 1; c <= 3; ++c) {
        // 150 rows in competition 2 overflow one page; 5 + 150 + 5 = 160 is the row count
        // compute() must return.
        const int count = c == 2 ? 150 : 5;
        for (int k = 0; k < count; ++k, ++bib) {
            // Even and odd k alternate between kW40 and kM40 entries, so each competition gets
            // women's and men's lists. Every row carries the same name, which the umlaut check at
            // the end looks for on the first page.
            w.participant(bib, c, k % 2 == 0 ? 2 : 1, k % 2 == 0 ? kW40 : kM40, "M\xFCller", "Max", "LG Nord", 1980);
            // Each bib gets the distinct value 1000 + bib.
            w.pass(bib, {1000.0 + bib});
        }
    }
    ASSERT_EQ(w.compute(), 160);

    ScriptedUi ui;
    FixedClock clock;
    // A fixed clock makes the page footer predictable: every page's last line must carry
    // "erstellt: 02.05.2026, 14:05:09".
    clock.local = LocalTime{2026, 5, 2, 14, 5, 9, 0, 6};
    const std::filesystem::path pdf = dir() / "ergebnisse.pdf";
    ASSERT_TRUE(printResultsToPdf(pdf.string(), ui, clock, w.ev(), w.options, *w.results));
    // A successful print shows no message at all.
    EXPECT_TRUE(ui.shown.empty());

    const auto pages = pdfPages(pdf);
    // At least four pages are expected: one for Bambinilauf, two or more for 10 km and one for
    // Halbmarathon.
    ASSERT_GE(pages.size(), 4u);
    std::vector<std::string> competitions;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(p);
        // Every page needs at least a first line, the header line and a footer line.
        ASSERT_GE(pages[p].size(), 3u);
        EXPECT_NE(pages[p][0].find("Stadtlauf"), std::string::npos) << pages[p][0];
        const std::string& header = pages[p][1];
        EXPECT_NE(header.find("Ergebnisse"), std::string::npos) << header;
        const std::size_t field = header.find("Wettbewerb: ");
        ASSERT_NE(field, std::string::npos) << header;
        // Takes the text between "Wettbewerb: " (12 characters) and "Ergebnisse" and trims
        // trailing blanks, so "Wettbewerb: 10 km    Ergebnisse" gives "10 km".
        std::string name = header.substr(field + 12, header.find("Ergebnisse") - field - 12);
        name.erase(name.find_last_not_of(' ') + 1);
        competitions.push_back(name);
        EXPECT_NE(pages[p].back().find("erstellt: 02.05.2026, 14:05:09"), std::string::npos) << pages[p].back();
    }
    // Each competition starts a page, and the 10 km list goes on under its own name.
    EXPECT_EQ(competitions.front(), "Bambinilauf");
    EXPECT_EQ(competitions.back(), "Halbmarathon");
    for (std::size_t p = 1; p + 1 < competitions.size(); ++p) EXPECT_EQ(competitions[p], "10 km");
    // The fourth non-blank line of the first 10 km page must open the women's overall list.
    EXPECT_NE(pages[1][3].find("Gesamtwertung Frauen - 10 km"), std::string::npos) << pages[1][3];
    EXPECT_NE(pages.back()[3].find("Gesamtwertung Frauen - Halbmarathon"), std::string::npos);
    bool umlaut = false;
    for (const std::string& line : pages[0]) umlaut = umlaut || line.find("Müller, Max") != std::string::npos;
    EXPECT_TRUE(umlaut);
}

// The parent folder fehlt is never created, so the write must fail, show exactly one error message
// and leave no file behind.
TEST_F(QtPrint, AnUnwritablePdfIsReportedAndLeavesNoFile) {
    OutputWorld w;
    w.competition(1, "10 km");
    w.participant(1, 1, 2, kW40, "Berg", "Anna", "", 1980);
    w.pass(1, {100});
    ASSERT_EQ(w.compute(), 1);

    ScriptedUi ui;
    FixedClock clock;
    const std::filesystem::path pdf = dir() / "fehlt" / "ergebnisse.pdf";
    EXPECT_FALSE(printResultsToPdf(pdf.string(), ui, clock, w.ev(), w.options, *w.results));
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].icon, Icon::Error);
    EXPECT_NE(ui.last().find("konnte nicht geschrieben werden"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(pdf));

    // A path that names something the PDF cannot replace: reported, and left as it was.
    const std::filesystem::path folder = dir() / "ordner.pdf";
    // A directory with the PDF's name blocks the write. The failure adds a second message to the
    // one recorded above.
    std::filesystem::create_directory(folder);
    EXPECT_FALSE(printResultsToPdf(folder.string(), ui, clock, w.ev(), w.options, *w.results));
    EXPECT_EQ(ui.shown.size(), 2u);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}
