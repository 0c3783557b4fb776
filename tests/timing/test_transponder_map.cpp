/*
 * Checks reading a text file of id=bib lines into a TransponderMap and turning transponder ids
 * into bibs with lookupBib, which falls back to reading the id as a number. Files are written to
 * the test temp directory. The menu command is driven through ScriptedUi, which answers file
 * dialogs from its queue and records the dialogs and messages shown.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "core/cp1252.h"
#include "core/event.h"
#include "platform/scripted_ui.h"
#include "timing/transponder_map.h"

using namespace zielora;

namespace {

// Written in binary so CR LF and bytes above 127 reach the loader unchanged; a second call with
// the same name replaces the file.
std::string writeFile(const std::string& name, const std::string& bytes) {
    const std::filesystem::path path = std::filesystem::path(testing::TempDir()) / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
}

// entries is both the loader's expected return and the map's expected count. Each lookup pairs an
// id with its expected bib, 0 for none.
struct FileCase {
    const char* name;
    std::string bytes;
    int entries;
    std::vector<std::pair<std::string, int>> lookups;
};

// A bad line stops the reading but keeps the lines before it. A repeated id counts twice, and the
// later bib wins. "555" is not in the map and comes back as 555, read as a number.
TEST(TransponderMap, ReadingRules) {
    const FileCase cases[] = {
        {"pairs", "ABC123D=6\nX1=7\n", 2, {{"ABC123D", 6}, {"X1", 7}, {"555", 555}, {"ZZ", 0}}},
        {"later line wins", "A=1\nA=2\n", 2, {{"A", 2}}},
        {"CR LF and blanks before the bib", "A1= 5\r\nB2=6\r\n", 2, {{"A1", 5}, {"B2", 6}, {"A1\r", 0}}},
        {"15 characters fit, 16 end the reading", "0123456789ABCDE=9\n0123456789ABCDEF=2\nB=3\n", 1,
         {{"0123456789ABCDE", 9}, {"B", 0}}},
        {"empty line ends the reading", "A=1\n\nB=2\n", 1, {{"B", 0}}},
        {"line without '=' ends the reading", "A=1\nB 2\nC=3\n", 1, {{"C", 0}}},
        {"bib below 1 ends the reading", "A=1\nB=0\nC=3\n", 1, {{"C", 0}}},
        {"empty id ends the reading", "=5\nA=1\n", 0, {}},
        {"last line without line end", "A=1\nB=2", 2, {{"B", 2}}},
        {"bytes above 127", "\xC4\xD6\xDC\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF=8\n\xE4=4\n", 2,
         {{"\xC4\xD6\xDC\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 8}, {"\xE4", 4}}},
    };
    for (const FileCase& fc : cases) {
        SCOPED_TRACE(fc.name);
        TransponderMap map;
        // An ASSERT inside the loop ends the whole test at the first wrong count, so the later
        // cases are skipped.
        ASSERT_EQ(loadTransponderMap(map, writeFile("transponder.txt", fc.bytes)), fc.entries);
        EXPECT_EQ(map.count, fc.entries);
        for (const auto& [id, bib] : fc.lookups) EXPECT_EQ(lookupBib(map, id), bib) << id;
    }
}

// A reload replaces the old entries. A failed reload returns -1 and leaves the map as it was.
TEST(TransponderMap, ReloadReplacesAndAMissingFileChangesNothing) {
    TransponderMap map;
    ASSERT_EQ(loadTransponderMap(map, writeFile("first.txt", "A=1\nB=2\n")), 2);
    ASSERT_EQ(loadTransponderMap(map, writeFile("second.txt", "C=3\n")), 1);
    EXPECT_EQ(lookupBib(map, "A"), 0);
    EXPECT_EQ(lookupBib(map, "C"), 3);
    EXPECT_EQ(loadTransponderMap(map, writeFile("second.txt", "") + ".missing"), -1);
    EXPECT_EQ(map.count, 1);
    EXPECT_EQ(lookupBib(map, "C"), 3);
}

// With an empty map, numeric ids are read directly and values above 9999 are reduced: 10000 gives
// 0 and 12345 gives 2345.
TEST(TransponderMap, IdsReadAsNumbers) {
    const TransponderMap empty;
    const std::pair<const char*, int> withoutMap[] = {
        {"42", 42}, {" 42", 42}, {"9999", 9999}, {"10000", 0}, {"12345", 2345}, {"ABC", 0}, {"-5", -5},
    };
    for (const auto& [id, bib] : withoutMap) EXPECT_EQ(lookupBib(empty, id), bib) << id;

    TransponderMap map;
    ASSERT_EQ(loadTransponderMap(map, writeFile("map.txt", "A=1\n")), 1);
    EXPECT_EQ(lookupBib(map, "12345"), 12345);  // a miss is not reduced
    // The id ends at its first zero byte, so the bytes after it take no part in the match.
    EXPECT_EQ(lookupBib(map, std::string_view("A\0xyz", 5)), 1);  // as held in a zero-terminated field
}

TEST(TransponderMap, MenuCommandAndHelp) {
    auto event = allocateEvent();
    std::strcpy(event->document.lastDirectory, "/daten");
    TransponderMap map;
    ScriptedUi ui;

    // A cancelled dialog returns false and shows no message.
    ui.files.push_back(std::nullopt);
    EXPECT_FALSE(readTransponderMapCommand(map, *event, ui));
    ASSERT_EQ(ui.fileDialogs.size(), 1u);
    EXPECT_EQ(ui.fileDialogs[0].title, "Startnummer-Transponder-Zuordnung aus Datei einlesen");
    EXPECT_EQ(ui.fileDialogs[0].filterName, "TXT Datei (*.txt)");
    EXPECT_EQ(ui.fileDialogs[0].defaultExtension, "txt");
    EXPECT_EQ(ui.fileDialogs[0].initialDirectory, "/daten");
    EXPECT_TRUE(ui.shown.empty());

    ui.files.push_back(writeFile("command.txt", "T1=11\n"));
    EXPECT_TRUE(readTransponderMapCommand(map, *event, ui));
    EXPECT_EQ(lookupBib(map, "T1"), 11);

    // A file that cannot be opened shows an error message naming it and keeps the map loaded
    // before.
    ui.files.push_back("/nonexistent/transponder.txt");
    EXPECT_FALSE(readTransponderMapCommand(map, *event, ui));
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text,
              toCp1252("Die Datei '/nonexistent/transponder.txt' kann nicht gefunden bzw. geöffnet werden!"));
    EXPECT_EQ(ui.shown[0].icon, Icon::Error);
    EXPECT_EQ(lookupBib(map, "T1"), 11);

    EXPECT_NE(std::string(transponderMapHelpText()).find("\n\nABC123D=6\n"), std::string::npos);
}

}  // namespace
