/*
 * Tests the result-list layout code: the table of column kinds and their names, the text report of
 * the defined layouts, and the dialog logic that moves a stored layout into a LayoutForm and back.
 * World gives each test a fresh event whose slot 0 holds the default layout, plus program options
 * and a ScriptedUi for saving. chooseLayout copies a slot into the form. saveLayoutForm writes the
 * form back into the slot named by form.number, and the tests show that it packs the column lists,
 * fixes the output flags and marks the document as changed.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/cp1252.h"
#include "core/layouts.h"
#include "platform/scripted_ui.h"
#include "results/layouts.h"

using namespace zielora;

namespace {

// Only slot 0 is filled with the default layout, so a fresh report lists just that layout.
struct World {
    EventPtr event = allocateEvent();
    ProgramOptions options;
    ScriptedUi ui;
    World() {
        initProgramOptions(options);
        setDefaultResultListLayout(event->resultListLayouts[0]);
    }
};

// Expected report for the default layout. Lines end in CRLF, column numbers are padded to two
// places ("Spalte  1"), and the whole text is converted with toCp1252 because the report is
// compared byte for byte.
const std::string kDefaultLayoutReport = toCp1252(
    "\r\nErgebnislayout ID: 0 (default Layout)\r\n\r\n"
    "    Gesamtwertung wird ausgegeben\r\n\r\n"
    "    Altersklassenwertung wird nicht ausgegeben\r\n\r\n"
    "    Layout für Gesamtwertung (aktiviert)\r\n"
    "        Spalte  1 : Gesamtplatz\r\n"
    "        Spalte  2 : Startnummer\r\n"
    "        Spalte  3 : Nachname, Vorname\r\n"
    "        Spalte  4 : Verein\r\n"
    "        Spalte  5 : Jahrgang\r\n"
    "        Spalte  6 : AK-Platz + Alterskl.\r\n"
    "        Spalte  7 : Endzeit\r\n"
    "        Spalte  8 : Urkunde\r\n"
    "\r\n    Layout für Altersklassenwertung (deaktiviert)\r\n"
    "        Spalte  1 : Altersklassenplatz\r\n"
    "        Spalte  2 : Gesamtplatz\r\n"
    "        Spalte  3 : Startnummer\r\n"
    "        Spalte  4 : Nachname, Vorname\r\n"
    "        Spalte  5 : Verein\r\n"
    "        Spalte  6 : Jahrgang\r\n"
    "        Spalte  7 : Endzeit\r\n"
    "        Spalte  8 : Urkunde\r\n");

}  // namespace

TEST(ColumnCatalogue, NamesAndKindsMatchBothWays) {
    // Kinds 1 to 27 must each have a non-empty name that maps back to the same kind. Kinds outside
    // that range give an empty name, and an unknown or empty name gives kind 0.
    for (int kind = 1; kind <= 27; ++kind) {
        const std::string name = columnName(kind);
        ASSERT_FALSE(name.empty()) << kind;
        EXPECT_EQ(columnKind(name), kind) << name;
    }
    EXPECT_STREQ(columnName(13), "schnellste Runde");
    EXPECT_STREQ(columnName(19), "AK-Platz + Alterskl.");
    EXPECT_STREQ(columnName(0), "");
    EXPECT_STREQ(columnName(28), "");
    EXPECT_STREQ(columnName(-1), "");
    EXPECT_EQ(columnKind("Rundenzeit"), 0);
    EXPECT_EQ(columnKind(""), 0);

    // The dialog offers every kind once, except the three lap statistics.
    const std::set<int> offered(std::begin(kOfferedColumns), std::end(kOfferedColumns));
    // Equal sizes mean kOfferedColumns holds no duplicates, because the set would drop them.
    EXPECT_EQ(offered.size(), static_cast<std::size_t>(kOfferedColumnCount));
    for (int kind : {13, 14, 15}) EXPECT_EQ(offered.count(kind), 0u) << kind;
    EXPECT_STREQ(columnName(kOfferedColumns[0]), "Gesamtplatz");
    EXPECT_STREQ(columnName(kOfferedColumns[kOfferedColumnCount - 1]), "Athletennummer");
}

TEST(LayoutReport, FreshEventShowsOnlyTheDefaultLayout) {
    World w;
    EXPECT_EQ(layoutReport(*w.event), kDefaultLayoutReport);

    // With slot 0 marked undefined, nothing is left to report, and the report is a single padded
    // line.
    w.event->resultListLayouts[0].defined = 0;
    EXPECT_EQ(layoutReport(*w.event), "                 Keine Ergebnislayouts konfiguriert\r\n");
}

TEST(LayoutReport, SeparatesLayoutsAndShowsSwitchedOffBlocks) {
    World w;
    ResultListLayout& l = w.event->resultListLayouts[4];
    l.defined = 1;
    l.number = 4;
    // Overall lists off and age-class lists on: the report must print "nicht ausgegeben" /
    // "ausgegeben" and mark the blocks "(deaktiviert)" / "(aktiviert)".
    l.outputFlags = kLayoutOverallListsOff | kLayoutAgeClassListsOn;
    l.overallColumns[0] = 2;
    // A 0 ends a column list, so only kind 2 is reported for the overall block.
    l.overallColumns[1] = 0;
    l.overallColumns[2] = 9;  // behind the end of the list: not shown
    l.ageClassColumns[0] = 27;

    // Each further layout follows the earlier ones after a CRLF, a rule of 65 dashes and another
    // CRLF.
    const std::string expected = kDefaultLayoutReport + "\r\n" + std::string(65, '-') + "\r\n" +
                                 toCp1252("\r\nErgebnislayout ID: 4\r\n\r\n"
                                          "    Gesamtwertung wird nicht ausgegeben\r\n\r\n"
                                          "    Altersklassenwertung wird ausgegeben\r\n\r\n"
                                          "    Layout für Gesamtwertung (deaktiviert)\r\n"
                                          "        Spalte  1 : Vorname Nachname\r\n"
                                          "\r\n    Layout für Altersklassenwertung (aktiviert)\r\n"
                                          "        Spalte  1 : Athletennummer\r\n");
    EXPECT_EQ(layoutReport(*w.event), expected);
}

TEST(LayoutDialog, ChoosingALayoutLoadsItsSettings) {
    World w;
    LayoutForm form;
    // An untouched form enables none of the three option groups.
    EXPECT_FALSE(overallListsEnabled(form));
    EXPECT_FALSE(ageClassListsEnabled(form));
    EXPECT_FALSE(combinedEnabled(form));

    // A layout that was never configured: overall lists on, no columns, separate genders.
    ASSERT_TRUE(chooseLayout(*w.event, 5, form));
    EXPECT_EQ(form.number, 5);
    EXPECT_TRUE(form.overall);
    EXPECT_FALSE(form.ageClasses);
    EXPECT_FALSE(form.combined);
    EXPECT_EQ(form.overallColumns[0], 0);
    EXPECT_TRUE(overallListsEnabled(form));
    // In these cases combinedEnabled follows form.overall: true here with overall on, false below
    // with overall off.
    EXPECT_TRUE(combinedEnabled(form));
    EXPECT_FALSE(ageClassListsEnabled(form));

    ResultListLayout& l = w.event->resultListLayouts[7];
    l.outputFlags = kLayoutOverallListsOff | kLayoutAgeClassListsOn;
    l.combined = 1;
    // All 20 age-class columns are filled, so that list has no end marker; the loaded form must
    // still hold them, as checked at index 15.
    for (int k = 0; k < 20; ++k) l.ageClassColumns[k] = 5;
    l.overallColumns[0] = 8;
    l.overallColumns[2] = 6;  // behind the end marker
    ASSERT_TRUE(chooseLayout(*w.event, 7, form));
    EXPECT_FALSE(form.overall);
    EXPECT_TRUE(form.ageClasses);
    EXPECT_TRUE(form.combined);
    EXPECT_FALSE(combinedEnabled(form));
    EXPECT_EQ(form.overallColumns[0], 8);
    // chooseLayout stops at the first 0: kind 6, stored after the marker at index 1, is not
    // loaded.
    EXPECT_EQ(form.overallColumns[2], 0);
    EXPECT_EQ(form.ageClassColumns[15], 5);

    // Numbers 0, 31 and -1 are rejected, and a rejected choice leaves the form as it was, still on
    // layout 7.
    for (int bad : {0, 31, -1}) EXPECT_FALSE(chooseLayout(*w.event, bad, form)) << bad;
    EXPECT_EQ(form.number, 7);
}

TEST(LayoutDialog, SavingClosesGapsAndReplacesTheWholeLayout) {
    World w;
    ResultListLayout& l = w.event->resultListLayouts[3];
    for (int k = 0; k < 32; ++k) l.overallColumns[k] = 9;  // older, longer content
    l.outputFlags = kLayoutOverallListsOff;

    LayoutForm form;
    form.number = 3;
    form.overall = true;
    form.overallColumns[0] = 8;
    form.overallColumns[2] = 1;  // list 2 left empty
    form.overallColumns[3] = 9;
    form.overallColumns[4] = 99;  // not a column kind: treated as empty
    form.ageClasses = true;
    form.ageClassColumns[15] = 18;
    form.combined = true;
    // Saving packs each list and ends it with zeros: overall 8, 0, 1, 9, 99 becomes 8, 1, 9, 0,
    // and the age-class kind at index 15 moves to index 0. The 32 old entries of 9 are all
    // overwritten.
    ASSERT_TRUE(saveLayoutForm(*w.event, w.options, w.ui, form));

    EXPECT_EQ(l.overallColumns[0], 8);
    EXPECT_EQ(l.overallColumns[1], 1);
    EXPECT_EQ(l.overallColumns[2], 9);
    for (int k = 3; k < 32; ++k) EXPECT_EQ(l.overallColumns[k], 0) << k;
    EXPECT_EQ(l.ageClassColumns[0], 18);
    EXPECT_EQ(l.ageClassColumns[1], 0);
    // Both blocks on sets only the age-class flag; kLayoutOverallListsOff is cleared.
    EXPECT_EQ(l.outputFlags, kLayoutAgeClassListsOn);
    EXPECT_EQ(l.combined, 1);
    EXPECT_EQ(l.defined, 1);
    EXPECT_EQ(l.number, 3);
    EXPECT_TRUE(w.event->document.changed);

    form.overall = false;
    form.ageClasses = false;
    form.combined = false;
    ASSERT_TRUE(saveLayoutForm(*w.event, w.options, w.ui, form));
    // With both blocks off, only the overall-off flag remains.
    EXPECT_EQ(l.outputFlags, kLayoutOverallListsOff);
    EXPECT_EQ(l.combined, 0);
    EXPECT_EQ(l.overallColumns[0], 8);  // a switched-off block keeps its columns
}

TEST(LayoutDialog, SavingWithoutALayoutNumberKeepsTheDialogOpen) {
    World w;
    LayoutForm form;
    form.overall = true;
    form.overallColumns[0] = 8;
    // The form's number was never set, so saving fails, leaves the document unchanged and defines
    // no layout slot.
    EXPECT_FALSE(saveLayoutForm(*w.event, w.options, w.ui, form));
    EXPECT_FALSE(w.event->document.changed);
    for (int slot = 1; slot < kLayoutSlots; ++slot) EXPECT_EQ(w.event->resultListLayouts[slot].defined, 0);
}
