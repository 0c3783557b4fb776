/*
 * Tests program options: check-mark menu commands that each flip one ProgramOptions flag, the
 * radio group for certificates per age class, the options dialog's pause and marker-id inputs, and
 * the list texts with their defaults. OptionsWorld adds a ScriptedUi to the shared EventWorld
 * fixture, so toggleOption can act on both the options and the event. Side effects are checked as
 * well: switching automatic saving on requests a backup, and the team-by-place option is copied
 * into every competition in use.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/cp1252.h"
#include "core/event.h"
#include "core/option_dialogs.h"
#include "core/options.h"
#include "core/reset.h"
#include "core/text.h"
#include "platform/scripted_ui.h"
#include "tests/support/world.h"

using namespace zielora;

namespace {

struct OptionsWorld : fixture::EventWorld {
    ScriptedUi ui;
    // Passes the fixture's options, event and UI, so each call acts on the same state as the
    // previous ones.
    OptionToggle toggle(int command) { return toggleOption(options, *event, ui, command); }
};

}  // namespace

TEST(Options, CheckMarkCommandsFlipTheirOption) {
    struct Case {
        int command;
        // A pointer to member lets one loop read and check a different flag for each command.
        std::int32_t ProgramOptions::*flag;
        bool initially;
    };
    const Case cases[] = {
        {40151, &ProgramOptions::certificateOption, false},
        {40153, &ProgramOptions::pdfLandscape, false},
        {40157, &ProgramOptions::teamAlwaysNet, false},
        {40161, &ProgramOptions::outOfCompetitionActive, true},
        {40162, &ProgramOptions::teamByPlaceFigures, false},
        {40163, &ProgramOptions::hideUnknownInLiveView, false},
        {40164, &ProgramOptions::teamCertificateForAll, false},
        {40166, &ProgramOptions::autoSave, false},
    };
    OptionsWorld w;
    // Equal counts mean the table covers every command optionToggleCommands lists.
    EXPECT_EQ(optionToggleCommands().size(), std::size(cases));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(optionChecked(w.options, c.command), c.initially);
        OptionToggle t = w.toggle(c.command);
        EXPECT_TRUE(t.handled);
        EXPECT_EQ(t.checked, !c.initially);
        // Flags are stored as 0 or 1 in 32-bit integers, not as bool.
        EXPECT_EQ(w.options.*c.flag, c.initially ? 0 : 1);
        EXPECT_EQ(optionChecked(w.options, c.command), !c.initially);
        t = w.toggle(c.command);
        EXPECT_EQ(t.checked, c.initially);
        EXPECT_EQ(w.options.*c.flag, c.initially ? 1 : 0);
    }

    const ProgramOptions before = w.options;
    // 40152 is not a toggle command. It is reported as not handled and leaves the options as they
    // were.
    const OptionToggle other = w.toggle(40152);
    EXPECT_FALSE(other.handled);
    EXPECT_FALSE(optionChecked(w.options, 40152));
    EXPECT_EQ(w.options.markerId, before.markerId);
    EXPECT_EQ(w.options.outOfCompetitionActive, before.outOfCompetitionActive);
}

TEST(Options, AutomaticSavingAsksForABackupOnlyWhenSwitchedOn) {
    OptionsWorld w;
    // backupDue is set only when automatic saving is switched on, not when it is switched off or
    // another option is toggled.
    EXPECT_TRUE(w.toggle(kCmdAutoSave).backupDue);
    EXPECT_FALSE(w.toggle(kCmdAutoSave).backupDue);
    EXPECT_FALSE(w.toggle(kCmdPdfLandscape).backupDue);
}

TEST(Options, TeamByPlaceFiguresIsCopiedIntoConfiguredCompetitions) {
    OptionsWorld w;
    Event& ev = *w.event;
    // With no competition in use, nothing is copied and the document is not marked changed.
    EXPECT_TRUE(w.toggle(kCmdTeamByPlaceFigures).checked);
    EXPECT_FALSE(ev.document.changed);  // no competition to change

    // Slot 30 starts with teamOption 1. Switching the option off writes 0 into both slots in use,
    // which marks the document changed.
    ev.competitions[2].inUse = 1;
    ev.competitions[30].inUse = 1;
    ev.competitions[30].teamOption = 1;
    EXPECT_FALSE(w.toggle(kCmdTeamByPlaceFigures).checked);
    EXPECT_EQ(ev.competitions[2].teamOption, 0);
    EXPECT_EQ(ev.competitions[30].teamOption, 0);
    EXPECT_TRUE(ev.document.changed);

    EXPECT_TRUE(w.toggle(kCmdTeamByPlaceFigures).checked);
    EXPECT_EQ(ev.competitions[2].teamOption, 1);
    EXPECT_EQ(ev.competitions[30].teamOption, 1);
    // Slots not in use keep their value when the option is switched back on.
    EXPECT_EQ(ev.competitions[5].teamOption, 0);  // free slot
    EXPECT_EQ(ev.competitions[0].teamOption, 0);  // the template
}

TEST(Options, CertificatesPerAgeClassRadioItems) {
    OptionsWorld w;
    // The default count, 3, maps to the radio command 40113.
    EXPECT_EQ(certificatesPerAgeClassCommand(w.options), 40113);
    // Each command stores its count; the last two store negative counts.
    const std::pair<int, int> cases[] = {{40111, 1}, {40112, 2}, {40113, 3}, {40114, 8},
                                         {40115, 10}, {40116, -1}, {40117, -2}};
    for (const auto& [command, count] : cases) {
        EXPECT_TRUE(chooseCertificatesPerAgeClass(w.options, command));
        EXPECT_EQ(w.options.certificatesPerAgeClass, count);
        EXPECT_EQ(certificatesPerAgeClassCommand(w.options), command);
    }
    // Commands just outside the group are rejected, and the count stays at -2 from the last case.
    EXPECT_FALSE(chooseCertificatesPerAgeClass(w.options, 40110));
    EXPECT_FALSE(chooseCertificatesPerAgeClass(w.options, 40118));
    EXPECT_EQ(w.options.certificatesPerAgeClass, -2);
    w.options.certificatesPerAgeClass = 5;
    // A count with no radio item maps to command 0, so no item is checked.
    EXPECT_EQ(certificatesPerAgeClassCommand(w.options), 0);
}

TEST(Options, OptionsDialogSetsThePauseWithinItsRange) {
    OptionsWorld w;
    EXPECT_EQ(w.options.championshipList, 0);
    // The dialog returns the pause in whole seconds ("50" by default). Each call also flips
    // championshipList, 0 to 1 and back.
    EXPECT_EQ(openOptionsDialog(w.options), "50");
    EXPECT_EQ(w.options.championshipList, 1);
    EXPECT_EQ(openOptionsDialog(w.options), "50");  // opened and cancelled twice
    EXPECT_EQ(w.options.championshipList, 0);

    struct Case { const char* text; bool stored; std::uint32_t pause; };
    // The text is in seconds and stored in milliseconds; 1 to 36000 is accepted. A rejected text
    // keeps the earlier value. In " 7x" the leading blank is skipped and the trailing letter
    // ignored, giving 7000.
    const Case cases[] = {
        {"120", true, 120000},  {"0", false, 120000},   {"40000", false, 120000}, {"-5", false, 120000},
        {"", false, 120000},    {"abc", false, 120000}, {"1", true, 1000},        {"36000", true, 36000000},
        {"36001", false, 36000000}, {" 7x", true, 7000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(setDoubleDetectionPause(w.options, c.text), c.stored) << c.text;
        EXPECT_EQ(w.options.doubleDetectionPause, c.pause) << c.text;
    }
    // The stored 7000 ms is shown again as "7".
    EXPECT_EQ(openOptionsDialog(w.options), "7");
}

TEST(Options, MarkerIdIsASignedNumberOfSixCharacters) {
    OptionsWorld w;
    EXPECT_EQ(markerIdText(w.options), "0");
    // The text is cut to six characters before it is parsed: "1234567" becomes 123456 and
    // "-9999999" becomes -99999. Empty text gives 0.
    const std::pair<const char*, int> cases[] = {
        {"-12345", -12345}, {"1234567", 123456}, {"42", 42}, {"", 0}, {"-9999999", -99999}};
    for (const auto& [text, id] : cases) {
        saveMarkerId(w.options, text);
        EXPECT_EQ(w.options.markerId, id) << text;
    }
    EXPECT_EQ(markerIdText(w.options), "-99999");
}

TEST(Options, ListTextsAreChangedAndRestored) {
    OptionsWorld w;
    const std::vector<std::string>& labels = listTextLabels();
    ASSERT_EQ(labels.size(), static_cast<std::size_t>(kListTextCount));
    EXPECT_EQ(labels[0], "Übersicht"_cp.str());
    EXPECT_EQ(labels[6], "Gesamtwertung Mannschaften");

    ListTextForm form;
    form.newText = "ohne Auswahl";
    // Saving with no selection fails, but still clears the new text.
    EXPECT_FALSE(saveListText(w.options, form));
    EXPECT_TRUE(form.newText.empty());

    // The default text keeps its $geschlechter$ placeholder verbatim.
    selectListText(w.options, form, kTextTeamsOverall);
    EXPECT_EQ(form.currentText, "Mannschaft $geschlechter$");

    selectListText(w.options, form, kTextOverall);
    EXPECT_EQ(form.currentText, "Gesamtwertung");
    form.newText = "Hauptlauf";
    EXPECT_TRUE(saveListText(w.options, form));
    EXPECT_STREQ(w.options.listTexts[kTextOverall], "Hauptlauf");
    EXPECT_EQ(form.currentText, "Hauptlauf");
    EXPECT_TRUE(form.newText.empty());

    // Saving an empty new text restores the default, and the form shows it again.
    EXPECT_TRUE(saveListText(w.options, form));  // empty new text: the default again
    EXPECT_STREQ(w.options.listTexts[kTextOverall], "Gesamtwertung");
    EXPECT_EQ(form.currentText, "Gesamtwertung");

    selectListText(w.options, form, kTextOverview);
    // 300 characters are cut to kListTextLimit.
    form.newText = std::string(300, 'x');
    EXPECT_TRUE(saveListText(w.options, form));
    EXPECT_EQ(form.currentText, std::string(kListTextLimit, 'x'));
    form.newText.clear();
    EXPECT_TRUE(saveListText(w.options, form));
    EXPECT_EQ(form.currentText, "Übersicht"_cp.str());

    // An index one past the last text clears the selection to -1 and empties the shown text.
    selectListText(w.options, form, kListTextCount);
    EXPECT_EQ(form.selection, -1);
    EXPECT_TRUE(form.currentText.empty());
}
