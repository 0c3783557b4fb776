/*
 * Tests the command-line program end to end by running the built zielora-cli through the shell,
 * with its standard output and standard error sent to temporary files, and then checking the exit
 * status and both texts. The cases expect status 0 for success, 2 for a refused call and 1 for a
 * step that failed. EventFolder writes the small test event into a temporary folder for a run to
 * load. Later tests read the demo event from the source tree and, when PDF printing is built in,
 * turn the PDFs back into text with pdftotext. Two tests drive StderrUi directly on a temporary
 * stream.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "cli/stderr_ui.h"
#include "core/cp1252.h"
#include "core/text_file.h"
#include "platform/scripted_ui.h"
#include "tests/support/files.h"
#include "tests/support/small_event.h"

using namespace zielora;

namespace {

// status is the program's exit code, or -1 when the shell's wait status shows the process did not
// exit normally.
struct CliRun {
    int status;
    std::string out;
    std::string err;
};

// Reads in binary so that a CR LF ending reaches the comparison unchanged; a file that cannot be
// opened gives an empty string.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Wraps an argument in single quotes for the POSIX shell, turning each embedded quote into '\''
// (close, escaped quote, reopen): it's becomes 'it'\''s'.
std::string quoted(const std::string& arg) {
    std::string q = "'";
    for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Runs the built zielora-cli with the arguments (in `folder` when given) and collects
// its output.
CliRun runProgram(const std::vector<std::string>& args, const std::string& folder = "") {
    // The process id in the name keeps test processes that run at the same time from sharing
    // output files.
    const std::string base = ::testing::TempDir() + "cli_" + std::to_string(::getpid());
    // The cd runs in the same shell command, so files the program writes under relative names land
    // in `folder`.
    std::string command = folder.empty() ? std::string() : "cd " + quoted(folder) + " && ";
    command += std::string(ZIELORA_BINARY_DIR) + "/cli/zielora-cli";
    for (const std::string& arg : args) command += " " + quoted(arg);
    command += " >" + base + ".out 2>" + base + ".err";
    // std::system returns a wait status rather than the exit code, hence the WIFEXITED/WEXITSTATUS
    // decoding below.
    const int raw = std::system(command.c_str());
    CliRun run{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFile(base + ".out"), readFile(base + ".err")};
    // Removing both files lets the next run in this process reuse the same names without reading
    // stale output.
    std::remove((base + ".out").c_str());
    std::remove((base + ".err").c_str());
    return run;
}

// The exact line, leading spaces included, that the competitions view prints for an event without
// competitions.
constexpr char kNoCompetitions[] = "                    Keine Wettbewerbe konfiguriert";

// A folder with the small event written as "stadtlauf.sck".
struct EventFolder {
    // dir is declared before event because members are initialised in declaration order, and
    // event's initialiser calls dir.file.
    test::TempDir dir;
    std::string event = dir.file("stadtlauf.sck");

    EventFolder() {
        ScriptedUi ui;
        // A constructor cannot ASSERT, so a failed write is only recorded; the test still fails on
        // it.
        EXPECT_TRUE(test::writeSmallEventFile(event, ui));
    }
    // Writes `text` into the folder, replacing any file of that name, and returns the full path.
    std::string write(const std::string& name, std::string_view text) const {
        const std::string path = dir.file(name);
        EXPECT_TRUE(writeFileReplacing(path, text));
        return path;
    }
};

// The position of `part` in `text`, or std::string::npos; used to compare the order of the views
// in the output.
std::size_t at(const std::string& text, const std::string& part) { return text.find(part); }

}  // namespace

TEST(Cli, HelpIsGermanAndSucceeds) {
    // Runs without an event file; the usage text goes to standard output with status 0.
    const CliRun run = runProgram({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("Aufruf: zielora-cli"), std::string::npos);
    EXPECT_NE(run.out.find("--view ANSICHT"), std::string::npos);
    EXPECT_NE(run.out.find("--compute [all|N,N,...]"), std::string::npos);
    EXPECT_NE(run.out.find("  timing "), std::string::npos);
    EXPECT_TRUE(run.err.empty());
}

// Without an event file the view shows no competitions; --cp1252 changes the line ending from "\n"
// to "\r\n".
TEST(Cli, PrintsTheCompetitionsViewInTheChosenEncoding) {
    CliRun run = runProgram({"--view", "competitions"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, std::string(kNoCompetitions) + "\n");

    run = runProgram({"--cp1252", "--view", "competitions"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, std::string(kNoCompetitions) + "\r\n");
}

TEST(Cli, RefusesWrongCallsWithAGermanMessage) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // Every case is refused with status 2, its message on standard error and nothing on standard
    // output; an empty argument list is refused with the usage text.
    const Case cases[] = {
        {{"--view", "ergebnisse"},
         "Unbekannte Ansicht \"ergebnisse\". Mögliche Ansichten: participants, results, competitions, timing, "
         "ageclasses, layouts, teams"},
        {{"--view"}, "Die Option --view braucht eine Angabe: ANSICHT"},
        {{"--frei"}, "Unbekannte Option \"--frei\""},
        {{"a.sck", "b.sck"}, "Es kann nur eine Veranstaltungsdatei angegeben werden."},
        {{"--compute", "3,31"}, "Ungültige Auswahl \"3,31\" für --compute"},
        {{"--compute", "--compute"}, "Die Option --compute kann nur einmal angegeben werden."},
        {{"--special", "2"}, "Die Option --special gilt nur zusammen mit --compute."},
        {{"--compute", "--special", "9"}, "Die Sonderwertung muss eine Zahl von 1 bis 8 sein"},
        {{"--export-ageclass", "0"}, "Die Altersklasse muss eine Zahl von 1 bis 50 sein"},
        {{"--sort", "8"}, "Die Sortierung muss eine Zahl von 1 bis 7 sein"},
        {{"--print-results"}, "Die Option --print-results braucht eine Angabe: DATEI.pdf"},
        {{}, "Aufruf: zielora-cli"},
    };
    for (const Case& c : cases) {
        const CliRun run = runProgram(c.args);
        // Streaming the message names the failing case in the test output.
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty()) << c.message;
    }
}

TEST(Cli, LoadsShowsAndSavesAnEventUnchanged) {
    EventFolder f;
    const std::string saved = f.dir.file("kopie.sck");
    // Three views and a save in one run; the views must appear in the order they were given.
    CliRun run = runProgram({f.event, "--view", "competitions", "--view", "timing", "--view", "teams", "--save", saved});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.err.empty()) << run.err;
    const std::size_t competitions = at(run.out, "\nWettbewerb 1: 10 km ()\n");
    const std::size_t timing = at(run.out,
                                  "  1.     7    Meier, Anna                 10 km                  1 von  1    "
                                  "0:40:00,000\n"
                                  "  2.    12    Graf, Jan                   10 km                  1 von  1    "
                                  "0:42:10,500\n"
                                  "  3.    99    <----Nachmelder---->");
    const std::size_t teams = at(run.out, "Mannschaften für die Mannschaftswertung\n  Mannschaft  1: IGAS Wendland\n");
    ASSERT_NE(competitions, std::string::npos) << run.out;
    ASSERT_NE(timing, std::string::npos) << run.out;
    ASSERT_NE(teams, std::string::npos) << run.out;
    EXPECT_LT(competitions, timing);
    EXPECT_LT(timing, teams);
    // Saving an event that was loaded and not changed writes exactly the bytes that were read.
    EXPECT_EQ(test::readBytes(saved), test::readBytes(f.event));

    // Loading the saved file and saving it again gives the same bytes.
    const std::string again = f.dir.file("nochmal.sck");
    run = runProgram({saved, "--save", again});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(test::readBytes(again), test::readBytes(saved));
}

TEST(Cli, ImportsComeBeforeViewsAndSavingComesLast) {
    EventFolder f;
    const std::string teams = f.write("teams.csv", "LG Nord;4711\nTSV Ost\n");
    const std::string saved = f.dir.file("mit_teams.sck");
    // The options are given in a shuffled order; the checks below show the import ran before the
    // view and the save came last, since the saved file holds the imported teams.
    CliRun run = runProgram({"--save", saved, "--view", "teams", "--import-teams", teams, "--yes", f.event});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string list = "Mannschaften für die Mannschaftswertung\n  Mannschaft  1: LG Nord\n  Mannschaft  2: TSV Ost\n";
    EXPECT_EQ(run.out, list);
    // --yes answers the question with Yes, and StderrUi echoes both the question and the answer on
    // standard error.
    EXPECT_NE(run.err.find("Soll die Liste der Standard-Mannschaftsnamen gelöscht werden?\n-> Ja"), std::string::npos);

    run = runProgram({saved, "--view", "teams"});
    EXPECT_EQ(run.out, list);

    // Without --yes the standard names stay behind the file's teams.
    run = runProgram({f.event, "--import-teams", teams, "--view", "teams"});
    EXPECT_NE(run.out.find("  Mannschaft  2: TSV Ost\n  Mannschaft  3: IGAS Wendland\n"), std::string::npos) << run.out;
}

TEST(Cli, ComputesTheChosenCompetitionsAndSpecialRanking) {
    EventFolder f;
    struct Case {
        std::vector<std::string> args;
        const char* report;
    };
    // A bare --compute and "all" both place the two runners; "2" selects only competition 2, where
    // nobody is placed; with --special 1 nobody is placed either.
    const Case cases[] = {
        {{"--compute"}, "Ergebnisse berechnet: 2 Teilnehmer platziert\n"},
        {{"--compute", "all"}, "Ergebnisse berechnet: 2 Teilnehmer platziert\n"},
        {{"--compute", "1,2"}, "Ergebnisse berechnet: 2 Teilnehmer platziert\n"},
        {{"--compute", "2"}, "Ergebnisse berechnet: 0 Teilnehmer platziert\n"},
        {{"--special", "1", "--compute"}, "Ergebnisse berechnet: 0 Teilnehmer platziert\n"},  // nobody takes part
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        // The event file goes last, so the positional argument may follow the options.
        args.push_back(f.event);
        const CliRun run = runProgram(args);
        EXPECT_EQ(run.status, 0) << run.err;
        // The whole report is compared, so standard error must hold nothing but this one line.
        EXPECT_EQ(run.err, c.report);
    }
}

TEST(Cli, ImportsAndExportsAnAgeClassSetIntoTheWorkingDirectory) {
    EventFolder f;
    const std::string file = f.write("cup.csv", "Altersklasse:;Lauf Cup 2025\nSenioren M40;M40;40;44;M\n");
    // Runs inside the folder so the export lands there. The export of set 17 is named before the
    // import, yet it writes the imported set, so imports run before exports.
    CliRun run = runProgram({f.event, "--export-ageclass", "17", "--import-ageclasses", file, "--view", "ageclasses"},
                            f.dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Externe Altersklasse: Lauf Cup 2025\n"), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("Datei geschrieben: ak_17_Lauf_Cup_2025.csv"), std::string::npos) << run.err;
    const std::vector<std::uint8_t> written = test::readBytes(f.dir.file("ak_17_Lauf_Cup_2025.csv"));
    // The exported file pads the header line to five fields and writes the gender in lower case.
    EXPECT_EQ(std::string(written.begin(), written.end()), "Altersklasse:;Lauf Cup 2025;;;\nSenioren M40;M40;40;44;m\n");

    // Without the import, set 17 cannot be exported: status 1 and a list of the sets that can be.
    run = runProgram({f.event, "--export-ageclass", "17"}, f.dir.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("Diese Altersklasse kann nicht exportiert werden!\nMögliche Altersklassen:\n  1 - "),
              std::string::npos)
        << run.err;
}

TEST(Cli, BadPathsEndTheRunWithAGermanMessage) {
    EventFolder f;
    const std::string missing = f.dir.file("fehlt");
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // Each case ends with status 1 and the message behind the caption prefix. The 80 bytes of 'x'
    // make a file that opens but is refused as an event file.
    const Case cases[] = {
        {{missing + ".sck", "--view", "competitions"}, "Die Datei \"" + missing + ".sck\" konnte nicht geöffnet werden!"},
        {{f.write("kaputt.sck", std::string(80, 'x')), "--save", f.dir.file("x.sck")},
         "Dateiinhalt hat nicht das Format einer Veranstaltungsdatei für das Zieloraprogramm!"},
        {{f.event, "--import-ageclasses", missing + ".csv"}, "Die Datei \"" + missing + ".csv\" konnte nicht geöffnet werden!"},
        {{f.event, "--import-teams", missing + ".csv"}, "Die Datei \"" + missing + ".csv\" konnte nicht geöffnet werden!"},
        {{f.event, "--transponders", missing + ".txt"}, "Die Datei '" + missing + ".txt' kann nicht gefunden bzw. geöffnet werden!"},
        {{f.event, "--save", f.dir.file("kein/ordner.sck")}, "Achtung: Fehler beim Speichern der Veranstaltungsdatei!"},
    };
    for (const Case& c : cases) {
        const CliRun run = runProgram(c.args);
        EXPECT_EQ(run.status, 1) << c.message;
        EXPECT_NE(run.err.find("Zielora (qx): " + c.message), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty()) << c.message;
    }
    // The refused load ends the run before its --save, so x.sck must never appear.
    EXPECT_FALSE(std::filesystem::exists(f.dir.file("x.sck")));
}

TEST(Cli, MessagesAreWindows1252OnRequest) {
    // An unknown view is refused with status 2; with --cp1252 the message is written as
    // Windows-1252 bytes rather than UTF-8.
    const CliRun run = runProgram({"--cp1252", "--view", "x"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("M\xF6gliche Ansichten"), std::string::npos);
}

// The third constructor argument turns on yes-to-all. Without it a Yes/No question gets No and
// Yes/No/Cancel gets Cancel; with it both get Yes.
TEST(StderrUi, AnswersWithTheSafeDefaultUnlessYesToAll) {
    struct Case {
        bool yes;
        Buttons buttons;
        Answer answer;
        const char* shown;
    };
    const Case cases[] = {
        {false, Buttons::YesNo, Answer::No, "-> Nein"},
        {false, Buttons::YesNoCancel, Answer::Cancel, "-> Abbrechen"},
        {true, Buttons::YesNo, Answer::Yes, "-> Ja"},
        {true, Buttons::YesNoCancel, Answer::Yes, "-> Ja"},
    };
    for (const Case& c : cases) {
        std::FILE* stream = std::tmpfile();
        ASSERT_NE(stream, nullptr);
        StderrUi ui(stream, false, c.yes);
        // The question goes in as Windows-1252 bytes, and the check below looks for it as UTF-8
        // text in the stream.
        EXPECT_EQ(ui.ask("Sollen wirklich alle Zeiten gel\xF6scht werden?", kCaption, c.buttons, Icon::Question),
                  c.answer);
        std::rewind(stream);
        // Zeroed and read up to one byte short of its size, so the buffer stays terminated.
        char buffer[256] = {};
        const std::size_t n = std::fread(buffer, 1, sizeof buffer - 1, stream);
        std::fclose(stream);
        const std::string text(buffer, n);
        EXPECT_NE(text.find("Zielora (qx): Sollen wirklich alle Zeiten gelöscht werden?"), std::string::npos) << text;
        EXPECT_NE(text.find(c.shown), std::string::npos) << text;
    }
}

TEST(StderrUi, FileDialogsTakeTheGivenPathsInOrder) {
    std::FILE* stream = std::tmpfile();
    ASSERT_NE(stream, nullptr);
    StderrUi ui(stream, false, false);
    // addFile queues a path: saveFile takes it, and the following openFile finds the queue empty
    // and gets no path.
    ui.addFile("a.sck");
    FileDialog dialog{"Veranstaltungsdaten in Datei speichern", "Event Datei (*.sck)", "*.sck", "sck", "", ""};
    EXPECT_EQ(ui.saveFile(dialog), std::optional<std::string>("a.sck"));
    EXPECT_EQ(ui.openFile(dialog), std::nullopt);
    std::fclose(stream);
}

namespace {

// The demo event is read in place from the source tree; the tests only load it and write their
// output elsewhere.
const std::string kDemoEvent = std::string(ZIELORA_SOURCE_DIR) + "/examples/demo/demo.sck";

// The lines of a text (without their '\n').
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Replaces the first occurrence of `from`; if it is missing, the expectation fails and the line
// comes back unchanged.
std::string replaced(std::string line, const std::string& from, const std::string& to) {
    const std::size_t found = line.find(from);
    EXPECT_NE(found, std::string::npos) << line;
    if (found != std::string::npos) line.replace(found, from.size(), to);
    return line;
}

// Converts the PDF to text with pdftotext -layout next to it, as pdf + ".txt"; if the tool fails,
// the result is an empty string and the text checks fail.
std::string pdfText(const std::string& pdf) {
    const std::string text = pdf + ".txt";
    if (std::system(("pdftotext -layout '" + pdf + "' '" + text + "'").c_str()) != 0) return {};
    return readFile(text);
}

}  // namespace

TEST(Cli, ImportedParticipantsExportByteForByteAndSortInTheList) {
    EventFolder f;
    const std::string base = f.dir.file("basis.csv");
    // Exports the small event first to get the participant lines in the program's own format.
    CliRun run = runProgram({f.event, "--export-participants", base});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = linesOf(readFile(base));
    ASSERT_EQ(lines.size(), 3u);  // header, bib 7, bib 12
    ASSERT_EQ(lines[1].rfind("7;Meier;Anna;", 0), 0u) << lines[1];
    ASSERT_EQ(lines[2].rfind("12;Graf;Jan;", 0), 0u) << lines[2];

    // Two more runners shaped like the two there, in bib order; the two there come back unchanged.
    const std::string zander = replaced(replaced(lines[2], "12;Graf;Jan;", "3;Zander;Uwe;"), "TSV Ost", "SV Süd"_cp.str());
    const std::string adler = replaced(lines[1], "7;Meier;Anna;", "20;Adler;Eva;");
    const std::string file = lines[0] + "\n" + zander + "\n" + lines[1] + "\n" + lines[2] + "\n" + adler + "\n";
    const std::string import = f.write("teilnehmer.csv", file);
    const std::string exported = f.dir.file("export.csv");
    run = runProgram({f.event, "--import-participants", import, "--export-participants", exported, "--view",
                      "participants", "--sort", "2"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The export equals the import file byte for byte, so the importer and exporter agree on every
    // field and the list comes out in bib order.
    EXPECT_EQ(readFile(exported), file);
    EXPECT_NE(run.err.find("4 Teilnehmer in der Veranstaltung"), std::string::npos) << run.err;

    const std::vector<std::string> shown = linesOf(run.out);
    // A title, a column header and the four runners, sorted by bib through --sort 2.
    ASSERT_EQ(shown.size(), 6u) << run.out;
    EXPECT_EQ(shown[0], "- Teilnehmerliste - (sortiert nach STARTNUMMER)");
    EXPECT_EQ(shown[1].rfind("StNr Name", 0), 0u);
    const char* const byBib[] = {"   3 Zander, Uwe", "   7 Meier, Anna", "  12 Graf, Jan", "  20 Adler, Eva"};
    for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(shown[k + 2].rfind(byBib[k], 0), 0u) << shown[k + 2];
    // The club, stored as Windows-1252, is printed as UTF-8 on standard output.
    EXPECT_NE(shown[2].find("SV Süd"), std::string::npos) << shown[2];  // UTF-8 on the terminal

    // By name without --sort; an unreadable file changes nothing and fails.
    run = runProgram({f.event, "--import-participants", import, "--view", "participants"});
    const std::vector<std::string> byName = linesOf(run.out);
    ASSERT_EQ(byName.size(), 6u) << run.out;
    EXPECT_EQ(byName[0], "- Teilnehmerliste - (sortiert nach NAME)");
    EXPECT_EQ(byName[2].rfind("  20 Adler", 0), 0u);
    EXPECT_EQ(byName[5].rfind("   3 Zander", 0), 0u);
    // A missing import file ends the run with status 1 before any view is printed.
    run = runProgram({f.event, "--import-participants", f.dir.file("fehlt.csv"), "--view", "participants"});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.out.empty());
}

TEST(Cli, DemoEventShowsItsResults) {
    const CliRun run = runProgram({kDemoEvent, "--view", "results"});
    ASSERT_EQ(run.status, 0) << run.err;
    for (const char* header : {"Gesamtwertung Frauen - 10 km Straßenlauf", "Gesamtwertung Männer - 10 km Straßenlauf",
                               "Stundenlauf", "Halbmarathon"})
        EXPECT_NE(run.out.find(header), std::string::npos) << header;
}

TEST(Cli, DemoEventPrintsResultsWindowAndParticipantsAsPdf) {
#ifndef ZIELORA_CLI_PDF
    GTEST_SKIP() << "zielora-cli is built without Qt";
#endif
    test::TempDir dir;
    const std::string results = dir.file("ergebnisse.pdf");
    const std::string window = dir.file("fenster.pdf");
    const std::string participants = dir.file("teilnehmer.pdf");
    const CliRun run = runProgram({kDemoEvent, "--print-results", results, "--print-window", window,
                                   "--print-participants", participants, "--sort", "3"});
    ASSERT_EQ(run.status, 0) << run.err;

    const std::string printed = pdfText(results);
    for (const char* header : {"Wettbewerb: 10 km Straßenlauf", "Wettbewerb: Stundenlauf", "Wettbewerb: Halbmarathon"})
        EXPECT_NE(printed.find(header), std::string::npos) << header << "\n" << printed.substr(0, 400);
    EXPECT_NE(printed.find("Gesamtwertung Frauen - 10 km Straßenlauf"), std::string::npos);

    // The window print-out is the results view's text; the list is grouped by competition.
    EXPECT_NE(pdfText(window).find("Gesamtwertung Frauen - 10 km Straßenlauf"), std::string::npos);
    const std::string list = pdfText(participants);
    EXPECT_NE(list.find("Teilnehmerliste"), std::string::npos);
    EXPECT_LT(list.find("Wettbewerb: 10 km Straßenlauf"), list.find("Wettbewerb: Halbmarathon"));
}

TEST(Cli, PrintingResultsNeedsComputedResults) {
    test::TempDir dir;
    const std::string pdf = dir.file("leer.pdf");
    // With no event loaded no results have been computed, so printing fails with status 1 and
    // leaves no PDF behind.
    const CliRun run = runProgram({"--print-results", pdf});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("Fehler: Es sind noch keine Ergebnisse für die Ausgabe ermittelt!!!"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(pdf));
}
