/*
 * Tests the start-up helpers: taking an event file path from the command line and splitting it
 * into directory and file name, and formatting a local time in the layout of the C ctime text.
 */
#include <gtest/gtest.h>

#include "app/shell.h"

using namespace zielora;

TEST(StartCommandLine, TakesOnlyLinesEndingInSck) {
    struct Case {
        const char* line;
        bool taken;
        const char* directory;
        const char* fileName;
    };
    // A line is taken only if it ends in lower-case .sck with something before the extension.
    // Surrounding quotes are stripped, and so is a lone leading quote. A name without a separator
    // leaves the directory empty, while a root path keeps its slash.
    const Case cases[] = {
        {"\"C:\\Läufe\\Stadtlauf 2024.sck\"", true, "C:\\Läufe", "Stadtlauf 2024.sck"},
        {"/home/anna/lauf.sck", true, "/home/anna", "lauf.sck"},
        {"/lauf.sck", true, "/", "lauf.sck"},
        {"a.sck", true, "", "a.sck"},
        {"\"a.sck", true, "", "a.sck"},
        {".sck", false, "", ""},
        {"lauf.SCK", false, "", ""},
        {"lauf.erf", false, "", ""},
        {"\"lauf.sck\" --x", false, "", ""},
        {"", false, "", ""},
    };
    for (const Case& c : cases) {
        const std::optional<StartFile> file = eventFileFromCommandLine(c.line);
        ASSERT_EQ(file.has_value(), c.taken) << c.line;
        if (!file) continue;
        EXPECT_EQ(file->directory, c.directory) << c.line;
        EXPECT_EQ(file->fileName, c.fileName) << c.line;
    }
}

TEST(StartCommandLine, CutsTheFileNameTo510Characters) {
    // The path holds 604 name characters. The line is still taken, and the kept name is cut to
    // kStartFileNameLimit characters, so it no longer ends in .sck.
    const std::string name = std::string(600, 'x') + ".sck";
    const std::optional<StartFile> file = eventFileFromCommandLine("/tmp/" + name);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->fileName, name.substr(0, kStartFileNameLimit));
}

TEST(TimeStamp, HasTheFormOfCtime) {
    // The last field is the weekday counted from Sunday as 0. Days below 10 are padded with a
    // space, as in "Jan  4".
    EXPECT_EQ(ctimeText({1993, 6, 30, 21, 49, 8, 0, 3}), "Wed Jun 30 21:49:08 1993");
    EXPECT_EQ(ctimeText({2026, 1, 4, 7, 5, 0, 0, 0}), "Sun Jan  4 07:05:00 2026");
}
