/*
 * Tests reading, writing, listing, deleting and reporting age-class sets held in the event's
 * age-class set table. Each test builds a World with a fresh event, program options, a scripted UI
 * that records shown messages and plays back answers, and a temporary folder for that test.
 * Imports go through a real file written into that folder. Assertions check the slots of
 * `ageClassSets` (user sets land from slot 16 on here), the document's changed flag and the
 * recorded messages. Refused imports must leave the event untouched and show exactly one message.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/ageclass_files.h"
#include "core/cp1252.h"
#include "core/text.h"
#include "platform/scripted_ui.h"

using namespace zielora;
namespace fs = std::filesystem;

namespace {

// Passed as the year to every import; the replacement test derives its participant's year of birth
// from it.
constexpr int kYear = 2025;

// Per-test fixture; the constructor and destructor manage a private temporary folder, so tests can
// check it for emptiness.
struct World {
    EventPtr event = allocateEvent();
    ProgramOptions options;
    ScriptedUi ui;
    fs::path dir;

    World() {
        initProgramOptions(options);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The folder name holds suite and test name, so tests never share files.
        dir = fs::temp_directory_path() /
              (std::string("zielora_ak_") + info->test_suite_name() + "_" + info->name());
        // Removing first clears anything left by an aborted earlier run; the export tests rely on
        // `fs::is_empty(dir)` at the start.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~World() { fs::remove_all(dir); }

    std::string write(const std::string& name, const std::string& bytes) const {
        const fs::path path = dir / name;
        // Binary mode writes CR/LF and single-byte CP1252 text exactly as given.
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    // Every call overwrites the same `in.csv`, so repeated imports in one test each read only
    // their own bytes.
    bool import(const std::string& bytes) {
        return importAgeClassFileFrom(*event, options, ui, write("in.csv", bytes), kYear);
    }
    // No bounds check; slot must be a valid index into `ageClassSets`.
    const AgeClassSet& set(int slot) const { return event->ageClassSets[slot]; }
};

std::string readFile(const fs::path& path) {
    // Binary read so line endings are compared byte for byte.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Stores a user set with these classes; `slot` must be the first free one.
void putUserSet(Event& event, int slot, const char* name, std::initializer_list<AgeClass> classes) {
    AgeClassFileSet in{name, classes};
    AgeClassSet& set = event.ageClassSets[slot];
    // Clearing the slot makes `storeAgeClassSet` treat it as free, and the assertion then proves
    // the set landed in exactly this slot.
    set.ownedRows.reset();
    set.rows = nullptr;
    ASSERT_EQ(storeAgeClassSet(event, in), slot);
}

// Ages and gender code are narrowed to 16 and 8 bits, so callers pass values that fit.
AgeClass row(const char* longName, const char* shortName, int from, int to, int code) {
    AgeClass r{};
    setField(r.longName, longName);
    setField(r.shortName, shortName);
    r.ageFrom = static_cast<std::int16_t>(from);
    r.ageTo = static_cast<std::int16_t>(to);
    r.genderCode = static_cast<std::uint8_t>(code);
    return r;
}

// Import sample with CR/LF endings, a blank line, a header padded with empty fields, ages with
// spaces around them and gender codes in several spellings; the first test checks the code each
// spelling maps to.
const std::string kLaufCup = toCp1252(
    "Altersklasse:;Lauf Cup 2025;;;\r\n"
    "Männer;Mä;20;29;M\r\n"
    "Senioren M40;M40;40;44;M\r\n"
    "\r\n"
    "Frauen;Fr;20;29;w\r\n"
    "Team M;TM;20;99;x\r\n"
    "Team W;TW;20;99;TW\r\n"
    "Team Y;TY; 20 ;99 ;y\r\n"
    "Ohne;O;1;99;tq\r\n"
    "Unbekannt;U;1;99;?\r\n");

}  // namespace

TEST(AgeClassImport, StoresTheSetInTheFirstFreeSlot) {
    World w;
    ASSERT_TRUE(w.import(kLaufCup));
    EXPECT_TRUE(w.ui.shown.empty());
    EXPECT_TRUE(w.event->document.changed);

    // Slot 16 is the first free slot in a fresh event.
    const AgeClassSet& s = w.set(16);
    EXPECT_STREQ(s.name, "Lauf Cup 2025");
    EXPECT_EQ(s.setId, kUserSetId);
    // Ten rows: a placeholder row 0, the eight classes (the blank line adds none) and an empty
    // closing row.
    ASSERT_EQ(s.rowCount, 10);
    // The stored rows live in storage owned by the slot itself.
    EXPECT_EQ(s.rows, s.ownedRows.get());
    // Row 0 is always the placeholder for an invalid class, with gender code 0; the file's classes
    // start at row 1.
    EXPECT_STREQ(s.rows[0].longName, "ung\xFCltige Altersklasse");
    EXPECT_STREQ(s.rows[0].shortName, "UNKNOWN");
    EXPECT_EQ(s.rows[0].genderCode, 0);

    const AgeClass& m40 = s.rows[2];
    EXPECT_STREQ(m40.longName, "Senioren M40");
    EXPECT_STREQ(m40.shortName, "M40");
    EXPECT_EQ(m40.ageFrom, 40);
    EXPECT_EQ(m40.ageTo, 44);
    EXPECT_EQ(m40.genderCode, 1);
    EXPECT_STREQ(s.rows[1].shortName, "M\xE4");
    // Index 0 is unused; rows 1 to 8 expect M and M as 1, w as 2, x as 3, TW and y as 4, and both
    // tq and ? as 0.
    const int codes[] = {0, 1, 1, 2, 3, 4, 4, 0, 0};
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(s.rows[k].genderCode, codes[k]) << k;
    // The field " 20 " still reads as 20, so surrounding spaces are ignored.
    EXPECT_EQ(s.rows[6].ageFrom, 20);
    EXPECT_EQ(s.rows[9].longName[0], '\0');  // closing row
}

TEST(AgeClassImport, SameNameReplacesAUserSetButNeverABuiltInOne) {
    World w;
    ASSERT_TRUE(w.import(kLaufCup));
    // A new name goes to the next free slot, 17.
    ASSERT_TRUE(w.import("Altersklasse:;Other\nA;A;1;2;M\n"));
    EXPECT_STREQ(w.set(17).name, "Other");

    // A participant of a competition that uses the set holds a row index beyond the
    // shorter replacement; the import brings it back in line.
    Competition& c = w.event->competitions[2];
    // Competition 2 uses set 16, and its participant holds the fixed row 8, which the shorter
    // replacement does not have.
    c.inUse = 1;
    c.ageClassSet = 16;
    Participant& p = w.event->participants[0];
    w.event->participantCount = 1;
    p.bib = 7;
    p.competition = 2;
    p.gender = 2;
    p.yearOfBirth = kYear - 25;
    p.ageClass = 8;
    p.ageClassFixed = 1;

    // Same name as slot 16, so the set is replaced in place with three rows (placeholder, one
    // class, closing row).
    ASSERT_TRUE(w.import("Altersklasse:;Lauf Cup 2025\nFrauen neu;Fn;18;39;W\n"));
    EXPECT_STREQ(w.set(16).rows[1].longName, "Frauen neu");
    EXPECT_EQ(w.set(16).rowCount, 3);
    // Row 8 no longer exists; the participant (gender 2, age 25) is reassigned to row 1, whose
    // range is 18 to 39, and loses the fixed flag.
    EXPECT_EQ(p.ageClass, 1u);
    EXPECT_EQ(p.ageClassFixed, 0);

    // The name matches the built-in set in slot 8, which keeps its set id 9009; the file goes to
    // the next free slot, 18.
    ASSERT_TRUE(w.import("Altersklasse:;Triathlon - 10er\nA;A;1;2;M\n"));
    EXPECT_EQ(w.set(8).setId, 9009u);
    EXPECT_STREQ(w.set(18).name, "Triathlon - 10er");

    // Names are compared as stored, cut to 47 characters.
    const std::string longName(60, 'n');
    ASSERT_TRUE(w.import("Altersklasse:;" + longName + "\nA;A;1;2;M\n"));
    // The second 60-character name is compared with the stored 47-character cut, matches it and
    // replaces slot 19 instead of filling slot 20.
    ASSERT_TRUE(w.import("Altersklasse:;" + longName + "\nB;B;1;2;M\n"));
    EXPECT_EQ(std::string(w.set(19).name), std::string(47, 'n'));
    EXPECT_STREQ(w.set(19).rows[1].longName, "B");
    EXPECT_EQ(w.set(20).rows, nullptr);
}

TEST(AgeClassImport, RefusesBadFilesWithAMessageAndChangesNothing) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    // One class more than the limit of 200 that the message names.
    const std::string classes201 = [] {
        std::string s = "Altersklasse:;Viele\n";
        for (int k = 0; k < 201; ++k) s += "K;K;1;2;M\n";
        return s;
    }();
    const Case cases[] = {
        {"empty file", "", "Zeile 1"},
        {"wrong tag", "Altersklassen:;X\nA;A;1;2;M\n", "Zeile 1"},
        {"no set name", "Altersklasse:\nA;A;1;2;M\n", "Zeile 1"},
        {"empty set name", "Altersklasse:;;;;\nA;A;1;2;M\n", "Zeile 1"},
        {"set name too long", "Altersklasse:;" + std::string(128, 'x') + "\nA;A;1;2;M\n", "Zeile 1"},
        {"four fields", "Altersklasse:;X\nA;A;1;2\n", "Zeile 2"},
        {"six fields", "Altersklasse:;X\nA;A;1;2;M\nB;B;1;2;M;\n", "Zeile 3"},
        {"empty long name", "Altersklasse:;X\n;A;1;2;M\n", "Zeile 2"},
        {"age above 140", "Altersklasse:;X\nA;A;1;141;M\n", "Zeile 2"},
        {"age not a number", "Altersklasse:;X\nA;A;4a;9;M\n", "Zeile 2"},
        {"negative age", "Altersklasse:;X\nA;A;-1;9;M\n", "Zeile 2"},
        {"missing age", "Altersklasse:;X\nA;A;;9;M\n", "Zeile 2"},
        {"to below from", "Altersklasse:;X\nA;A;30;29;M\n", "Zeile 2"},
        {"empty gender", "Altersklasse:;X\nA;A;1;2;\n", "Zeile 2"},
        {"two letters without T", "Altersklasse:;X\nA;A;1;2;MW\n", "Zeile 2"},
        {"three letters", "Altersklasse:;X\nA;A;1;2;TMW\n", "Zeile 2"},
        {"line too long", "Altersklasse:;X\n" + std::string(1100, 'A') + ";A;1;2;M\n", "Zeile 2"},
        {"too many classes", classes201, "200"},
        {"no classes", "Altersklasse:;X;;;\n\n", "keine Altersklassen"},
    };
    // A fresh World per case, so one case's refusal cannot hide another's side effect.
    for (const Case& c : cases) {
        World w;
        EXPECT_FALSE(w.import(c.bytes)) << c.what;
        ASSERT_EQ(w.ui.shown.size(), 1u) << c.what;
        EXPECT_NE(w.ui.last().find("nicht eingelesen"), std::string::npos) << c.what;
        EXPECT_NE(w.ui.last().find(c.reason), std::string::npos) << c.what << ": " << w.ui.last();
        EXPECT_EQ(w.set(16).rows, nullptr) << c.what;
        EXPECT_FALSE(w.event->document.changed) << c.what;
    }
}

TEST(AgeClassImport, FullSetTableAndUnreadableFileAreReported) {
    World w;
    // Fills every user slot from 16 to the last, so no slot is free for the import.
    for (int slot = 16; slot < kAgeClassSetSlots; ++slot)
        putUserSet(*w.event, slot, ("Satz " + std::to_string(slot)).c_str(), {row("A", "A", 1, 2, 1)});
    EXPECT_FALSE(w.import(kLaufCup));
    EXPECT_NE(w.ui.last().find("kein freier Platz"), std::string::npos);
    // Slot 16 still holds its set, so a full table does not overwrite anything.
    EXPECT_STREQ(w.set(16).name, "Satz 16");
    EXPECT_FALSE(w.event->document.changed);

    // The file does not exist, so opening fails and is reported.
    EXPECT_FALSE(importAgeClassFileFrom(*w.event, w.options, w.ui, (w.dir / "fehlt.csv").string(), kYear));
    EXPECT_NE(w.ui.last().find("konnte nicht ge\xF6" "ffnet werden"), std::string::npos);

    // The file dialog: cancelling does nothing.
    EXPECT_FALSE(importAgeClassFile(*w.event, w.options, w.ui, kYear));
    // Exactly one file dialog is recorded, with the title, filter and default extension checked
    // below.
    ASSERT_EQ(w.ui.fileDialogs.size(), 1u);
    EXPECT_EQ(w.ui.fileDialogs[0].title, "Altersklassen-Konfiguration aus Datei einlesen");
    EXPECT_EQ(w.ui.fileDialogs[0].filterName, "AK-Datei (*.csv)");
    EXPECT_EQ(w.ui.fileDialogs[0].defaultExtension, "csv");
}

TEST(AgeClassExport, WritesTheFileThatImportReadsBack) {
    World w;
    putUserSet(*w.event, 16, "Lauf Cup 2025",
               {row("M\xE4nner", "M\xE4", 20, 29, 1), row("Frauen", "Fr", 20, 29, 2), row("Team", "T", 0, 140, 3),
                row("Team W", "TW", 20, 99, 4), row("Offen", "O", 1, 99, 0)});
    // Name is "ak_", slot plus one, "_", the set name with spaces made underscores, ".csv": slot
    // 16 gives 17.
    EXPECT_EQ(ageClassExportFileName(*w.event, 16), "ak_17_Lauf_Cup_2025.csv");

    ASSERT_TRUE(exportAgeClassSet(*w.event, w.ui, 16, w.dir.string()));
    const std::string bytes = readFile(w.dir / "ak_17_Lauf_Cup_2025.csv");
    // Export uses LF endings, pads the header with three empty fields and writes codes 1, 2, 3, 4
    // and 0 as m, w, x, y and ?.
    EXPECT_EQ(bytes,
              "Altersklasse:;Lauf Cup 2025;;;\n"
              "M\xE4nner;M\xE4;20;29;m\n"
              "Frauen;Fr;20;29;w\n"
              "Team;T;0;140;x\n"
              "Team W;TW;20;99;y\n"
              "Offen;O;1;99;?\n");

    // Reading the file back replaces the set with the same classes.
    ASSERT_TRUE(importAgeClassFileFrom(*w.event, w.options, w.ui, (w.dir / "ak_17_Lauf_Cup_2025.csv").string(),
                                       kYear));
    // The reimported set has the same name, so it replaces slot 16 and slot 17 stays empty.
    EXPECT_EQ(w.set(17).rows, nullptr);
    // Writing the reimported set gives the exported bytes again.
    EXPECT_EQ(ageClassFileText(w.set(16)), bytes);

    // A built-in set exports under its list number; an existing file is overwritten.
    std::ofstream(w.dir / "ak_9_Triathlon_-_10er.csv") << "alt und viel l\xE4nger als die neue Datei\n";
    ASSERT_TRUE(exportAgeClassSet(*w.event, w.ui, 8, w.dir.string()));
    const std::string triathlon = readFile(w.dir / "ak_9_Triathlon_-_10er.csv");
    // `rfind` at position 0 is a prefix check.
    EXPECT_EQ(triathlon.rfind("Altersklasse:;Triathlon - 10er;;;\nmSD;mSD;6;7;m\n", 0), 0u);
    // The last 18 bytes are exactly the final class line, so no part of the longer old file
    // remains.
    EXPECT_EQ(triathlon.substr(triathlon.size() - 18), "TW80;TW80;80;99;w\n");
    EXPECT_TRUE(w.ui.shown.empty());
}

TEST(AgeClassExport, FileNameCannotLeaveTheFolderAndFailuresAreReported) {
    World w;
    putUserSet(*w.event, 16, "../a\\b:c d", {row("A", "A", 1, 2, 1)});
    // Slash, backslash, colon and space each become an underscore while dots stay, so the name
    // stays a plain file in the target folder.
    EXPECT_EQ(ageClassExportFileName(*w.event, 16), "ak_17_.._a_b_c_d.csv");

    // The target folder does not exist: the write fails with a message and nothing is created.
    EXPECT_FALSE(exportAgeClassSet(*w.event, w.ui, 16, (w.dir / "fehlt").string()));
    EXPECT_NE(w.ui.last().find("konnte nicht geschrieben werden"), std::string::npos);
    EXPECT_TRUE(fs::is_empty(w.dir));

    // Reserve and empty slots are not offered and cannot be exported.
    EXPECT_FALSE(exportAgeClassSet(*w.event, w.ui, 9, w.dir.string()));
    EXPECT_FALSE(exportAgeClassSet(*w.event, w.ui, 17, w.dir.string()));
    EXPECT_FALSE(exportAgeClassSet(*w.event, w.ui, 50, w.dir.string()));
    EXPECT_TRUE(fs::is_empty(w.dir));
}

TEST(AgeClassDialogs, ListExportableAndDeletableSets) {
    World w;
    putUserSet(*w.event, 16, "Eigene", {row("A", "A", 1, 2, 1)});
    const auto exportable = exportableAgeClassSets(*w.event);
    // Ten entries: nine built-in sets and the user set, each labelled with slot plus one and the
    // set name.
    ASSERT_EQ(exportable.size(), 10u);  // nine catalogues and the user set, no "Reserve"
    EXPECT_EQ(exportable[0].slot, 0);
    EXPECT_EQ(exportable[0].label, "1 - Laufen - 1er Jugend, 5er - Senioren");
    EXPECT_EQ(exportable[9].slot, 16);
    EXPECT_EQ(exportable[9].label, "17 - Eigene");

    const auto deletable = deletableAgeClassSets(*w.event);
    // Only user sets can be deleted, so built-in sets are not listed.
    ASSERT_EQ(deletable.size(), 1u);
    EXPECT_EQ(deletable[0].label, "17 - Eigene");
}

TEST(AgeClassDialogs, DeleteRefusesSetsInUseAndAsksOtherwise) {
    World w;
    putUserSet(*w.event, 16, "Eigene", {row("A", "A", 1, 2, 1)});
    w.event->competitions[4].inUse = 1;
    w.event->competitions[4].ageClassSet = 16;

    // The set is used by an in-use competition, so deletion is refused with an OK-only message and
    // the rows stay.
    EXPECT_FALSE(deleteAgeClassSet(*w.event, w.options, w.ui, 16));
    ASSERT_EQ(w.ui.shown.size(), 1u);
    EXPECT_EQ(w.ui.shown[0].text, toCp1252("Die Altersklasse wird noch von Wettbewerben genutzt und kann deshalb "
                                           "nicht gelöscht werden?"));
    EXPECT_EQ(w.ui.shown[0].buttons, Buttons::Ok);
    EXPECT_NE(w.set(16).rows, nullptr);

    w.event->competitions[4].inUse = 0;  // a deleted competition does not hold the set
    // Answers are used in order: No cancels this call, and Yes confirms the next one.
    w.ui.answers = {Answer::No, Answer::Yes};
    EXPECT_FALSE(deleteAgeClassSet(*w.event, w.options, w.ui, 16));
    EXPECT_NE(w.set(16).rows, nullptr);
    EXPECT_FALSE(w.event->document.changed);
    EXPECT_EQ(w.ui.last(), toCp1252("Soll die Altersklasse wirklich gelöscht werden?"));

    // A deleted slot is cleared completely: no rows, zero count, empty name.
    EXPECT_TRUE(deleteAgeClassSet(*w.event, w.options, w.ui, 16));
    EXPECT_EQ(w.set(16).rows, nullptr);
    EXPECT_EQ(w.set(16).rowCount, 0);
    EXPECT_STREQ(w.set(16).name, "");
    EXPECT_TRUE(w.event->document.changed);

    // Built-in sets and out-of-range slots are never deleted.
    w.ui.yesToAll = true;
    EXPECT_FALSE(deleteAgeClassSet(*w.event, w.options, w.ui, 0));
    EXPECT_FALSE(deleteAgeClassSet(*w.event, w.options, w.ui, -1));
    EXPECT_NE(w.set(0).rows, nullptr);
}

TEST(AgeClassDialogs, DeleteKeepsTheSetsBehindContiguousAndTheirCompetitionsPointing) {
    World w;
    putUserSet(*w.event, 16, "Erste", {row("A", "A", 1, 2, 1)});
    putUserSet(*w.event, 17, "Zweite", {row("B", "B", 1, 2, 1)});
    putUserSet(*w.event, 18, "Dritte", {row("C", "C", 1, 2, 1)});
    w.event->competitions[2].inUse = 1;
    w.event->competitions[2].ageClassSet = 18;
    w.ui.yesToAll = true;

    // Deleting slot 16 moves the later sets down one slot, empties the last one and renumbers
    // competitions that used a moved set, so 18 becomes 17.
    ASSERT_TRUE(deleteAgeClassSet(*w.event, w.options, w.ui, 16));

    EXPECT_STREQ(w.set(16).name, "Zweite");
    EXPECT_STREQ(w.set(17).name, "Dritte");
    EXPECT_STREQ(w.set(17).rows[1].shortName, "C");
    EXPECT_EQ(w.set(18).rows, nullptr);
    EXPECT_STREQ(w.set(18).name, "");
    EXPECT_EQ(w.event->competitions[2].ageClassSet, 17);
}

TEST(AgeClassReport, ListsSetsWithHeadingsAndSeparators) {
    World w;
    putUserSet(*w.event, 16, "Eigene", {row("Frauen", "Fr", 20, 29, 2), row("Team", "TM", 1, 99, 3)});
    // Hides every built-in set, so the report shows only the sets placed below.
    for (int slot = 0; slot < kBuiltInAgeClassSets; ++slot) w.event->ageClassSets[slot].rows = nullptr;

    // `rows` does not own this array, so it is static to outlive its use; it ends with a zero
    // closing row.
    static const AgeClass builtIn[] = {row("ung\xFCltige Altersklasse", "UNKNOWN", 0, 0, 0),
                                       row("Senioren M40", "M40", 40, 44, 1), row("Mannschaft W", "TW", 9, 120, 4),
                                       AgeClass{}};
    AgeClassSet& b = w.event->ageClassSets[3];
    b.rows = builtIn;
    b.rowCount = 4;
    b.setId = 9004;
    // Rows are present, but the reserve set id keeps the set out of the report.
    w.event->ageClassSets[17].rows = builtIn;  // a "Reserve" set is not shown
    w.event->ageClassSets[17].setId = kReserveSetId;

    // Placeholder and closing rows are not listed. Built-in sets are headed "Interne" with their
    // set id, user sets "Externe". Team genders add "(Mannschaft)", which shifts the age columns,
    // and a line of 65 dashes separates the sets.
    const std::string expected = toCp1252(
        "\r\nInterne Altersklasse: Laufen - 2er Jugend, 10er - Senioren (9004)\r\n"
        "  Altersklassenname                Kurzname Geschlecht von - bis\r\n"
        "  Senioren M40                     M40      männlich    40 -  44\r\n"
        "  Mannschaft W                     TW       weiblich (Mannschaft)     9 - 120\r\n"
        "\r\n-----------------------------------------------------------------\r\n"
        "\r\nExterne Altersklasse: Eigene\r\n"
        "  Altersklassenname                Kurzname Geschlecht von - bis\r\n"
        "  Frauen                           Fr       weiblich    20 -  29\r\n"
        "  Team                             TM       männlich (Mannschaft)     1 -  99\r\n");
    EXPECT_EQ(ageClassReport(*w.event), expected);

    b.rows = nullptr;
    w.event->ageClassSets[16].rows = nullptr;
    // With no set to show, the report is a single indented line.
    EXPECT_EQ(ageClassReport(*w.event), "                 Keine Altersklassen konfiguriert\r\n");
}

TEST(AgeClassHelp, DescribesTheFormatWithAWorkingExample) {
    ScriptedUi ui;
    showAgeClassFileHelp(ui);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].caption, "Altersklassendatei-Struktur");
    const std::string& text = ui.shown[0].text;
    // The 11 characters of "Beispiel:\n\n" are skipped below, so the parser gets only the example.
    const std::size_t example = text.find("Beispiel:\n\n");
    ASSERT_NE(example, std::string::npos);
    AgeClassFileSet set;
    std::string error;
    // The example must parse without error into four classes, the last with team code 4.
    ASSERT_TRUE(parseAgeClassFile(text.substr(example + 11), set, error)) << error;
    EXPECT_EQ(set.classes.size(), 4u);
    EXPECT_EQ(set.classes[3].genderCode, 4);
}
