/*
 * Tests the age-class sets an event holds: the built-in catalogue, the lookup of a participant's
 * class, the recomputation of stored classes, and the editor that loads templates and saves user
 * sets. World holds a fresh event whose year is 2024, with competitions 1 to 3 in use, plus
 * initialised options and a scripted UI. add appends a participant with the next bib, and lookup
 * turns the row index from lookupAgeClass into that row's short name. makeClass builds rows for
 * user sets stored directly with storeUserAgeClassSet. Ages are the reference year minus the year
 * of birth.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/ageclass.h"
#include "core/ageclass_editor.h"
#include "core/cp1252.h"
#include "core/event.h"
#include "core/options.h"
#include "core/text.h"
#include "platform/scripted_ui.h"

using namespace zielora;

namespace {

// Passed as the current year; it only counts when the event has no year, as the fallback test
// shows.
constexpr int kYear = 2026;  // the clock's year in these tests

struct World {
    EventPtr event = allocateEvent();
    ProgramOptions options;
    ScriptedUi ui;
    World() {
        initProgramOptions(options);
        // The event year is the reference for ages: born 1984 makes 40 in 2024.
        event->header.date.year = 2024;
        for (int c = 1; c <= 3; ++c) event->competitions[c].inUse = 1;
    }
    Event& ev() { return *event; }

    Participant& add(std::uint32_t competition, std::uint16_t gender, std::int16_t yearOfBirth) {
        // add assumes participantCount is below the array size; the bib is the new count, so the
        // first participant added has bib 1.
        Participant& p = ev().participants[ev().participantCount];
        p.bib = static_cast<std::uint16_t>(++ev().participantCount);
        p.competition = competition;
        p.gender = gender;
        p.yearOfBirth = yearOfBirth;
        return p;
    }
    // Short name of the class a lookup gives, "" for none.
    std::string lookup(const Participant& p, bool team) {
        // Row 0 means no class; other values index the rows of the competition's set.
        const std::uint16_t row = lookupAgeClass(ev(), p, team, kYear);
        if (row == 0) return "";
        return std::string(fieldText(ageClassRows(ev(), p.competition)[row].shortName));
    }
};

AgeClass makeClass(const char* shortName, std::int16_t from, std::int16_t to, std::uint8_t code,
                   std::uint8_t hidden = 0) {
    // Value-initialised so every field a caller does not set is zero.
    AgeClass c{};
    setField(c.longName, std::string("Klasse ") + shortName);
    setField(c.shortName, shortName);
    c.ageFrom = from;
    c.ageTo = to;
    c.genderCode = code;
    c.hidden = hidden;
    return c;
}

// The closing row of each set is all zero bytes; memcmp against a value-initialised row checks
// every field at once.
bool isZeroRow(const AgeClass& row) {
    const AgeClass zero{};
    return std::memcmp(&row, &zero, sizeof row) == 0;
}

}  // namespace

TEST(AgeClassCatalogue, BuiltInSetsHaveTheirRowsFramedByRowZeroAndClosingRow) {
    World w;
    struct Expected { const char* name; std::uint32_t id; int classes; };
    const Expected sets[] = {
        {"Laufen - 1er Jugend, 5er - Senioren", 9001, 56},
        {"Laufen - 2er Jugend, 5er - Senioren", 9002, 64},
        {"Laufen - 1er Jugend, 10er - Senioren", 9003, 44},
        {"Laufen - 2er Jugend, 10er - Senioren", 9004, 52},
        {"Radfahren - Elite, Senioren I - IV", 9005, 20},
        {"Radfahren - Elite, Senioren I - V", 9006, 22},
        {"Radfahren - Elite/Sen I, Senioren II - IV", 9007, 14},
        {"Triathlon - 5er", 9008, 42},
        {"Triathlon - 10er", 9009, 28},
    };
    // Slots 0 to 8 hold the nine catalogues; every further built-in slot is a "Reserve" with no
    // classes, so it has just row 0 and the closing row.
    for (int slot = 0; slot < kBuiltInAgeClassSets; ++slot) {
        const AgeClassSet& set = w.ev().ageClassSets[slot];
        const bool reserve = slot >= 9;
        EXPECT_STREQ(set.name, reserve ? "Reserve" : sets[slot].name);
        EXPECT_EQ(set.setId, reserve ? kReserveSetId : sets[slot].id);
        ASSERT_EQ(set.rowCount, (reserve ? 0 : sets[slot].classes) + 2) << slot;
        ASSERT_NE(set.rows, nullptr);
        // Built-in rows are not owned by the set; only user sets own their rows (see the save test
        // below).
        EXPECT_EQ(set.ownedRows, nullptr);

        const AgeClass& first = set.rows[0];
        EXPECT_EQ(std::string(first.longName), "ungültige Altersklasse"_cp.str());
        EXPECT_STREQ(first.shortName, "UNKNOWN");
        EXPECT_EQ(first.ageFrom, 0);
        EXPECT_EQ(first.ageTo, 0);
        EXPECT_EQ(first.genderCode, 0);
        EXPECT_TRUE(isZeroRow(set.rows[set.rowCount - 1])) << slot;

        // Classes: named, visible, ordered by gender code, each range non-empty, no UTF-8 bytes.
        int lastCode = 1;
        for (int k = 1; k < set.rowCount - 1; ++k) {
            const AgeClass& row = set.rows[k];
            EXPECT_NE(row.longName[0], '\0');
            EXPECT_NE(row.shortName[0], '\0');
            EXPECT_EQ(row.hidden, 0);
            EXPECT_GE(row.genderCode, lastCode) << slot << "/" << k;
            EXPECT_LE(row.genderCode, 4);
            EXPECT_LE(row.ageFrom, row.ageTo) << slot << "/" << k;
            // Long names are kept as Windows-1252 bytes, as the _cp literals in these tests show.
            EXPECT_EQ(std::strchr(row.longName, '\xC3'), nullptr) << row.longName;
            lastCode = row.genderCode;
        }
    }
    // Spot checks of texts and bands.
    struct Row { int slot, index; const char* shortName; std::string longName; int from, to, code; };
    // slot counts from 0; index is the row number, with row 0 the invalid row. Short names with
    // non-ASCII letters are written as raw bytes because they are compared byte by byte.
    const Row rows[] = {
        {0, 1, "M03", "männliche Kinder M03"_cp.str(), 2, 3, 1},
        {0, 16, "M\xE4", "Männer"_cp.str(), 20, 29, 1},
        {0, 56, "W85", "Seniorinnen W85", 85, 99, 2},
        {1, 46, "TM\xE4", "Mannschaft Männer"_cp.str(), 23, 29, 3},
        {1, 64, "TW80", "Mannschaft W80", 80, 99, 4},
        {3, 1, "MKU08", "männliche Kinder U08"_cp.str(), 3, 7, 1},
        {4, 1, "MU13", "Schüler U13"_cp.str(), 8, 12, 1},
        {5, 22, "WSen5", "Seniorinnen V", 70, 99, 2},
        {6, 14, "WS2-4", "Seniorinnen II-IV", 40, 99, 2},
        {8, 28, "TW80", "TW80", 80, 99, 2},
    };
    for (const Row& r : rows) {
        const AgeClass& row = w.ev().ageClassSets[r.slot].rows[r.index];
        EXPECT_STREQ(row.shortName, r.shortName) << r.slot << "/" << r.index;
        EXPECT_EQ(std::string(row.longName), r.longName);
        EXPECT_EQ(row.ageFrom, r.from);
        EXPECT_EQ(row.ageTo, r.to);
        EXPECT_EQ(row.genderCode, r.code);
    }
}

TEST(AgeClassLookup, FindsTheFirstFittingRowOfTheCompetitionsSet) {
    World w;
    Event& ev = w.ev();
    struct Case { int set; std::uint16_t gender; std::int16_t born; bool team; const char* shortName; };
    // Ages count from 2024. Gender codes 1 and 2 are persons and 3 and 4 team rows, so gender 3 as
    // a person and gender 0 even as a team find nothing.
    const Case cases[] = {
        {0, 1, 1984, false, "M40"},   // 40 in the five-year bands
        {2, 1, 1984, false, "M40"},   // and in the ten-year bands
        {0, 2, 2021, false, "W03"},   // age 3, band 2..3
        {0, 1, 2023, false, ""},      // age 1: younger than every class
        {0, 1, 1925, false, "M85"},   // 99 is the last age of the oldest class
        {0, 1, 1924, false, ""},      // 100
        {1, 1, 1999, false, "M\xE4"}, // 25
        {1, 1, 1999, true, "TM\xE4"},
        {1, 1, 2003, true, "TMU23"},  // 21
        {1, 2, 1990, true, "TW30"},
        {0, 1, 1999, true, ""},       // a set without team rows
        {5, 2, 1959, false, "WSen4"}, // 65: 60..69 here
        {4, 2, 1949, false, "WSen4"}, // 75: 60..99 here
        {5, 2, 1949, false, "WSen5"},
        {6, 1, 1994, false, "MES1"},
        {7, 2, 2018, false, "wSD"},
        {7, 1, 1937, false, "TM85"},
        {8, 1, 1999, false, "TM20"},
        {0, 1, 2025, false, ""},      // born after the event year
        {0, 1, 0, false, ""},         // no year of birth
        {0, 0, 1984, true, ""},       // no gender: no class, also not a female one as team
        {0, 3, 1984, false, ""},
    };
    for (const Case& c : cases) {
        // Each case points competition 1 at its set and resets the count, so add reuses
        // participant slot 0.
        ev.competitions[1].ageClassSet = static_cast<std::uint16_t>(c.set);
        ev.participantCount = 0;
        Participant& p = w.add(1, c.gender, c.born);
        EXPECT_EQ(w.lookup(p, c.team), c.shortName) << "set " << c.set << " born " << c.born;
    }
}

TEST(AgeClassLookup, ReferenceYearSetAndCompetitionFallbacks) {
    World w;
    Event& ev = w.ev();
    // Set 0 has five-year bands: 38 in 2024 gives M35.
    ev.competitions[1].ageClassSet = 0;
    Participant& p = w.add(1, 1, 1986);
    EXPECT_EQ(w.lookup(p, false), "M35");  // 38 in 2024
    ev.header.date.year = 0;               // no event date: the current year counts
    EXPECT_EQ(w.lookup(p, false), "M40");
    ev.header.date.year = 2024;

    // No competition, or a number beyond the table: the template's set.
    ev.competitions[0].ageClassSet = 2;
    for (std::uint32_t number : {0u, 31u, 0xFFFFFFFFu}) {
        p.competition = number;
        EXPECT_EQ(w.lookup(p, false), "M30") << number;
    }
    // A set slot out of range, a free slot, and a set without classes give no class.
    p.competition = 1;
    // Each gives row 0: 50 and 0xFFFF lie outside the slots, 20 is unused in this event and 12
    // holds no classes.
    for (std::uint16_t set : {50, 0xFFFF, 20, 12}) {
        ev.competitions[1].ageClassSet = set;
        EXPECT_EQ(lookupAgeClass(ev, p, false, kYear), 0) << set;
    }
}

TEST(AgeClassLookup, SkipsHiddenRowsAndLetsEarlierRowsWin) {
    World w;
    Event& ev = w.ev();
    const AgeClass classes[] = {
        makeClass("HID", 30, 39, 1, 1), makeClass("A", 30, 49, 1), makeClass("B", 35, 39, 1),
    };
    // The first user slot is 16.
    const int slot = storeUserAgeClassSet(ev, "Nur Männer", classes, 3);
    ASSERT_EQ(slot, 16);
    ev.competitions[1].ageClassSet = static_cast<std::uint16_t>(slot);
    // Age 37 fits all three rows; HID is hidden and skipped, and A wins over B because it comes
    // first.
    EXPECT_EQ(w.lookup(w.add(1, 1, 1987), false), "A");  // 37: hidden first row skipped, A before B
    EXPECT_EQ(w.lookup(w.add(1, 2, 1987), false), "");   // no female rows at all
}

TEST(AgeClassUpdate, RecomputesUnlessAFixedClassIsStillInsideTheSet) {
    World w;
    Event& ev = w.ev();
    // Rows 1 to 56 are classes and row 57 is the closing row.
    ev.competitions[1].ageClassSet = 0;   // 56 classes, row count 58
    ev.competitions[2].ageClassSet = 1;
    ev.competitions[2].teamMode = 1;
    ev.competitions[3].ageClassSet = 1;
    ev.competitions[3].teamMode = 2;

    Participant& loose = w.add(1, 1, 1984);
    loose.ageClass = 5;
    Participant& fixed = w.add(1, 1, 1984);
    // A fixed class that is a real class row of the set survives recomputation.
    fixed.ageClass = 56;
    fixed.ageClassFixed = 1;
    Participant& beyond = w.add(1, 1, 1984);  // the set was replaced by a shorter one
    // Row 57 is the closing row, not a class, so the fixed flag is dropped and the class
    // recomputed: M40 is row 19.
    beyond.ageClass = 57;
    beyond.ageClassFixed = 1;
    Participant& teamed = w.add(2, 1, 1999);
    teamed.teamAgeClass = 3;
    Participant& mixed = w.add(3, 1, 1999);
    mixed.teamAgeClass = 3;
    // The slot at participantCount lies outside the list, so a recomputation must leave its class
    // 7 alone.
    Participant& outside = ev.participants[ev.participantCount];  // above the count: never touched
    outside.competition = 1;
    outside.gender = 1;
    outside.yearOfBirth = 1984;
    outside.ageClass = 7;

    // Only competition 2, with team classes on: loose keeps 5, and teamed (25 in 2024) gets Mä and
    // TMä in set 1.
    updateAgeClasses(ev, 2, 1, kYear);  // one competition only
    EXPECT_EQ(loose.ageClass, 5u);
    EXPECT_EQ(teamed.ageClass, 8u);      // "Mä" in set 1
    EXPECT_EQ(teamed.teamAgeClass, 46);  // "TMä"

    // -1 covers every competition.
    updateAgeClasses(ev, -1, 1, kYear);
    EXPECT_EQ(loose.ageClass, 19u);  // "M40"
    EXPECT_EQ(fixed.ageClass, 56u);
    EXPECT_EQ(fixed.ageClassFixed, 1);
    EXPECT_EQ(beyond.ageClass, 19u);
    EXPECT_EQ(beyond.ageClassFixed, 0);
    EXPECT_EQ(mixed.ageClass, 8u);
    // Team mode 2 recomputes the person's class but keeps the team class.
    EXPECT_EQ(mixed.teamAgeClass, 3);  // other team modes leave the team class alone
    EXPECT_EQ(outside.ageClass, 7u);

    teamed.teamAgeClass = 3;
    // With the team argument 0, no team class is computed, even in team mode 1.
    updateAgeClasses(ev, -1, 0, kYear);  // without team mode 1 no team class is computed
    EXPECT_EQ(teamed.teamAgeClass, 3);
}

TEST(AgeClassEditor, TemplatesAndLoading) {
    World w;
    Event& ev = w.ev();
    const AgeClass classes[] = {makeClass("X", 10, 19, 4, 1)};
    // One hidden row with gender code 4.
    ASSERT_EQ(storeUserAgeClassSet(ev, "Eigene", classes, 1), 16);

    const std::vector<std::string> names = ageClassTemplateNames(ev);
    // The list holds the nine catalogues and the user sets, never "Reserve".
    ASSERT_EQ(names.size(), 10u);  // nine catalogues and the user set; no "Reserve"
    EXPECT_EQ(names[0], "Laufen - 1er Jugend, 5er - Senioren");
    EXPECT_EQ(names[8], "Triathlon - 10er");
    EXPECT_EQ(names[9], "Eigene");

    AgeClassEditorForm form;
    ASSERT_TRUE(loadAgeClassTemplate(ev, "Laufen - 2er Jugend, 5er - Senioren", form));
    // A built-in template loads under its name plus "-Kopie". Form gender counts from 0 (code 1
    // gives 0, code 4 gives 3), and active means not hidden.
    EXPECT_EQ(form.setName, "Laufen - 2er Jugend, 5er - Senioren-Kopie");
    EXPECT_TRUE(form.rows[0].active);
    EXPECT_EQ(form.rows[0].longName, "männliche Kinder U08"_cp.str());
    EXPECT_EQ(form.rows[0].shortName, "MKU08");
    EXPECT_EQ(form.rows[0].ageFrom, "3");
    EXPECT_EQ(form.rows[0].ageTo, "7");
    EXPECT_EQ(form.rows[0].gender, 0);
    EXPECT_EQ(form.rows[63].shortName, "TW80");
    EXPECT_EQ(form.rows[63].gender, 3);
    // Form row 64 lies past this template's 64 classes, so it stays empty.
    EXPECT_EQ(form.rows[64].longName, "");

    // A user set keeps its name; rows left from the larger template are emptied.
    ASSERT_TRUE(loadAgeClassTemplate(ev, "Eigene", form));
    EXPECT_EQ(form.setName, "Eigene");
    // The hidden row of "Eigene" loads inactive, and its code 4 shows as gender 3.
    EXPECT_FALSE(form.rows[0].active);
    EXPECT_EQ(form.rows[0].gender, 3);
    EXPECT_EQ(form.rows[1].shortName, "");
    EXPECT_EQ(form.rows[63].shortName, "");

    // Names are compared exactly; the form stays as it was.
    EXPECT_FALSE(loadAgeClassTemplate(ev, "eigene", form));
    EXPECT_FALSE(loadAgeClassTemplate(ev, "Reserve", form));
    EXPECT_EQ(form.setName, "Eigene");
}

TEST(AgeClassEditor, SavingKeepsOnlyValidRowsAndFramesThem) {
    World w;
    Event& ev = w.ev();
    AgeClassEditorForm form;
    // 60 characters, stored cut to 47.
    form.setName = std::string(60, 'N');
    struct Row { const char* longName; const char* shortName; const char* from; const char* to; int gender; bool active; };
    const Row rows[] = {
        {"Kinder", "K", "1", "9", 0, true},            // kept
        {"Null", "N", "0", "9", 0, true},               // age from 0
        {"Alt", "A", "141", "141", 0, true},            // above 140
        {"Verkehrt", "V", "30", "20", 1, true},         // to before from
        {"Zu alt", "Z", "30", "141", 1, true},
        {"", "L", "10", "20", 1, true},                 // no long name
        {"Ohne Kurz", "", "10", "20", 1, true},
        {"Leer", "E", "", "", 1, true},
        {"Senioren und Seniorinnen ab 140", "S140ABCDEF", "140", "140", 3, false},  // kept, names cut
        {"Offen", "O", "20", "29", kEditorNoGender, true},  // kept, matches nobody
    };
    // The rows go to every third form row, so the empty rows between them must be skipped. A row
    // is kept with both names and an age range inside 1..140 whose start is not after its end.
    for (std::size_t k = 0; k < std::size(rows); ++k) {
        const Row& r = rows[k];
        form.rows[k * 3] = AgeClassEditorRow{r.active, r.longName, r.shortName, r.from, r.to, r.gender};
    }
    ASSERT_TRUE(saveEditedAgeClassSet(ev, w.options, w.ui, form));
    EXPECT_TRUE(ev.document.changed);
    EXPECT_TRUE(w.ui.shown.empty());

    const AgeClassSet& set = ev.ageClassSets[16];
    EXPECT_EQ(std::string(set.name), std::string(47, 'N'));
    EXPECT_EQ(set.setId, kUserSetId);
    ASSERT_EQ(set.rowCount, 5);
    // A saved user set owns its rows, and rows points into them.
    ASSERT_EQ(set.rows, set.ownedRows.get());
    EXPECT_STREQ(set.rows[0].shortName, "UNKNOWN");
    EXPECT_STREQ(set.rows[1].shortName, "K");
    EXPECT_EQ(set.rows[1].genderCode, 1);
    EXPECT_EQ(set.rows[1].hidden, 0);
    // Long names are cut to 23 characters and short names to 7; inactive becomes hidden, form
    // gender 3 becomes code 4 and kEditorNoGender becomes 0.
    EXPECT_STREQ(set.rows[2].longName, "Senioren und Seniorinne");
    EXPECT_STREQ(set.rows[2].shortName, "S140ABC");
    EXPECT_EQ(set.rows[2].ageFrom, 140);
    EXPECT_EQ(set.rows[2].genderCode, 4);
    EXPECT_EQ(set.rows[2].hidden, 1);
    EXPECT_STREQ(set.rows[3].shortName, "O");
    EXPECT_EQ(set.rows[3].genderCode, 0);
    EXPECT_TRUE(isZeroRow(set.rows[4]));

    // No name, or no valid row: nothing is stored and the editor stays open.
    ev.document.changed = false;
    // A form with a name but no valid row.
    AgeClassEditorForm empty;
    empty.setName = "Leer";
    EXPECT_FALSE(saveEditedAgeClassSet(ev, w.options, w.ui, empty));
    form.setName.clear();
    EXPECT_FALSE(saveEditedAgeClassSet(ev, w.options, w.ui, form));
    // The first save went to slot 16; slot 17 stays empty after both refusals.
    EXPECT_EQ(ev.ageClassSets[17].rows, nullptr);
    EXPECT_FALSE(ev.document.changed);
}

TEST(AgeClassEditor, SameNamedSetIsReplacedOnlyWhenNoFreeSlotComesFirst) {
    World w;
    Event& ev = w.ev();
    AgeClassEditorForm form;
    form.rows[0] = AgeClassEditorRow{true, "Neu", "N", "10", "19", 0};
    const AgeClass old[] = {makeClass("ALT", 1, 99, 1), makeClass("ALT2", 1, 99, 2)};

    ASSERT_EQ(storeUserAgeClassSet(ev, "B", old, 2), 16);
    ASSERT_EQ(storeUserAgeClassSet(ev, "A", old, 2), 17);
    form.setName = "A";
    // Walking from slot 16, the first slot that is free or holds a user set of the same name is
    // used: "A" in 17 comes before the free 18 and is replaced.
    ASSERT_TRUE(saveEditedAgeClassSet(ev, w.options, w.ui, form));  // slot 17 is met before any free one
    EXPECT_EQ(ev.ageClassSets[17].rowCount, 3);
    EXPECT_STREQ(ev.ageClassSets[17].rows[1].shortName, "N");
    EXPECT_EQ(ev.ageClassSets[18].rows, nullptr);

    // Slot 16 is emptied by hand so that a free slot now comes before "A".
    ev.ageClassSets[16].ownedRows.reset();  // free slot 16 ahead of "A"
    ev.ageClassSets[16].rows = nullptr;
    ev.ageClassSets[16].rowCount = 0;
    ev.ageClassSets[16].name[0] = '\0';
    // The free slot 16 now wins, so a second set named "A" appears there.
    ASSERT_TRUE(saveEditedAgeClassSet(ev, w.options, w.ui, form));
    EXPECT_STREQ(ev.ageClassSets[16].name, "A");
    EXPECT_EQ(ev.ageClassSets[17].rowCount, 3);  // the older "A" stays

    // Every slot taken and no user set of that name: a message, nothing changes.
    for (int slot = 18; slot < kAgeClassSetSlots; ++slot)
        ASSERT_EQ(storeUserAgeClassSet(ev, "Voll " + std::to_string(slot), old, 2), slot);
    ev.document.changed = false;
    form.setName = "C";
    // With no free slot and no user set named "C", the save shows one message in the program's
    // caption and changes nothing.
    EXPECT_FALSE(saveEditedAgeClassSet(ev, w.options, w.ui, form));
    ASSERT_EQ(w.ui.shown.size(), 1u);
    EXPECT_EQ(w.ui.shown[0].caption, kCaption);
    EXPECT_FALSE(ev.document.changed);
    for (int slot = 16; slot < kAgeClassSetSlots; ++slot) EXPECT_STRNE(ev.ageClassSets[slot].name, "C");
    // A built-in set's name never takes the slot of the built-in set.
    form.setName = "Triathlon - 5er";
    // Built-in slots are never searched, so slot 7 keeps its catalogue id; with the user slots
    // full, the save fails.
    EXPECT_FALSE(saveEditedAgeClassSet(ev, w.options, w.ui, form));
    EXPECT_EQ(ev.ageClassSets[7].setId, 9008u);
}
