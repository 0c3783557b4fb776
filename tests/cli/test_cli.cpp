#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "cli/stderr_ui.h"

using namespace zielora;

namespace {

struct CliRun {
    int status;
    std::string out;
    std::string err;
};

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string quoted(const std::string& arg) {
    std::string q = "'";
    for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Runs the built zielora-cli with the arguments and collects its output.
CliRun runProgram(const std::vector<std::string>& args) {
    const std::string base = ::testing::TempDir() + "cli_" + std::to_string(::getpid());
    std::string command = std::string(ZIELORA_BINARY_DIR) + "/cli/zielora-cli";
    for (const std::string& arg : args) command += " " + quoted(arg);
    command += " >" + base + ".out 2>" + base + ".err";
    const int raw = std::system(command.c_str());
    CliRun run{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFile(base + ".out"), readFile(base + ".err")};
    std::remove((base + ".out").c_str());
    std::remove((base + ".err").c_str());
    return run;
}

constexpr char kNoCompetitions[] = "                    Keine Wettbewerbe konfiguriert";

}  // namespace

TEST(Cli, HelpIsGermanAndSucceeds) {
    const CliRun run = runProgram({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("Aufruf: zielora-cli"), std::string::npos);
    EXPECT_NE(run.out.find("--view ANSICHT"), std::string::npos);
    EXPECT_NE(run.out.find("competitions"), std::string::npos);
    EXPECT_TRUE(run.err.empty());
}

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
    const Case cases[] = {
        {{"--view", "ergebnisse"}, "Unbekannte Ansicht \"ergebnisse\". Mögliche Ansichten: competitions"},
        {{"--view"}, "Die Option --view braucht eine Angabe: ANSICHT"},
        {{"--frei"}, "Unbekannte Option \"--frei\""},
        {{"a.sck", "b.sck"}, "Es kann nur eine Veranstaltungsdatei angegeben werden."},
        {{"stadtlauf.sck", "--view", "competitions"}, "\"stadtlauf.sck\" kann in dieser Version noch nicht eingelesen"},
        {{}, "Aufruf: zielora-cli"},
    };
    for (const Case& c : cases) {
        const CliRun run = runProgram(c.args);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty()) << c.message;
    }
}

TEST(Cli, MessagesAreWindows1252OnRequest) {
    const CliRun run = runProgram({"--cp1252", "--view", "x"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("M\xF6gliche Ansichten"), std::string::npos);
}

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
        EXPECT_EQ(ui.ask("Sollen wirklich alle Zeiten gel\xF6scht werden?", kCaption, c.buttons, Icon::Question),
                  c.answer);
        std::rewind(stream);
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
    ui.addFile("a.sck");
    FileDialog dialog{"Veranstaltungsdaten in Datei speichern", "Event Datei (*.sck)", "*.sck", "sck", "", ""};
    EXPECT_EQ(ui.saveFile(dialog), std::optional<std::string>("a.sck"));
    EXPECT_EQ(ui.openFile(dialog), std::nullopt);
    std::fclose(stream);
}
