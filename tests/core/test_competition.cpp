/*
 * Tests the competition editor logic: saving a `CompetitionForm` into the event's competition slot
 * with that number, filling a form back from a slot, deleting, field enable states, choice lists
 * and the text report. `CompetitionWorld` adds a scripted UI and a hand-built user age-class set
 * "Test-AK" in slot 16 to `fixture::EventWorld`. Its only class covers male runners aged 0 to 200,
 * so participants in a saved competition get row 1. Forms start from `initialCompetitionForm`, and
 * `save` runs them through `saveCompetition` with the fixed year. Tests check the slot, how the
 * form is reset after saving and the document's changed flag.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/competition.h"
#include "core/cp1252.h"
#include "core/event.h"
#include "core/reset.h"
#include "core/text.h"
#include "platform/scripted_ui.h"
#include "tests/support/world.h"

using namespace zielora;

namespace {

// Year passed to every save and delete; with a year of birth of 1980 every participant falls
// inside the single class.
constexpr int kYear = 2024;
// The slot that a competition using "Test-AK" must record as its age-class set.
constexpr int kUserSetSlot = 16;

// A new event with one user age-class set "Test-AK" (one class for every male
// runner) and helpers to save competitions through the dialog rules.
struct CompetitionWorld : fixture::EventWorld {
    ScriptedUi ui;

    CompetitionWorld() {
        // Three rows: the invalid-class placeholder, the class with gender code 1, and a zeroed
        // closing row from `make_unique`'s value initialisation.
        AgeClassSet& set = event->ageClassSets[kUserSetSlot];
        setField(set.name, "Test-AK");
        set.setId = kUserSetId;
        set.rowCount = 3;
        set.ownedRows = std::make_unique<AgeClass[]>(3);
        setField(set.ownedRows[0].longName, "ungültige Altersklasse"_cp.view());
        setField(set.ownedRows[1].longName, "Alle");
        setField(set.ownedRows[1].shortName, "M");
        // `ageFrom` stays 0, so the class spans ages 0 to 200.
        set.ownedRows[1].ageTo = 200;
        set.ownedRows[1].genderCode = 1;
        // `rows` points into `ownedRows`, the layout an imported set has.
        set.rows = set.ownedRows.get();
    }


    // Fields not set here keep the defaults of `initialCompetitionForm`.
    CompetitionForm form(int number, int type, const char* laps = "") {
        CompetitionForm f = initialCompetitionForm(ev());
        f.number = number;
        f.name = "WB " + std::to_string(number);
        f.ageClassSetName = "Test-AK";
        f.type = type;
        f.laps = laps;
        return f;
    }

    // Returns the number of the saved competition, or 0 when nothing was saved.
    int save(CompetitionForm f) { return saveCompetition(ev(), options, ui, f, kYear); }

    Participant& addParticipant(int bib, std::uint32_t competition) {
        // Appends without a bounds check; each participant is male and born in 1980.
        Participant& p = ev().participants[ev().participantCount++];
        p.bib = static_cast<std::uint16_t>(bib);
        p.competition = competition;
        p.gender = 1;
        p.yearOfBirth = 1980;
        // Rebuilt after each add so the new bib can be found.
        rebuildBibIndex(ev());
        return p;
    }
};

// The report is produced in CP1252, so expected UTF-8 literals are converted first.
std::string entry(const char* text) { return toCp1252(text); }

}  // namespace

TEST(Competition, ReportListsCompetitionsInUseByteForByte) {
    CompetitionWorld w;
    CompetitionForm road = w.form(1, kTypeStartFinish, "7");
    road.name = "10 km Lauf";
    road.minimumTime = "30:00";
    road.lastLapPassage = "1:00:00";  // not stored for this type
    road.netTiming = true;
    road.resultListLayout = 2;
    road.certificateLayout = 3;
    road.teamMode = 1;
    road.teamSize = 3;
    // The returned number equals the form's number on success.
    ASSERT_EQ(w.save(road), 1);
    // The form has no short-name field, so it is set on the slot directly to show in the report
    // heading.
    setField(w.ev().competitions[1].shortName, "10K");

    CompetitionForm splits = w.form(2, kTypeSplitTimes, "3");
    splits.minimumTime = "45";
    splits.startPlus = "-0:00:01,5";
    ASSERT_EQ(w.save(splits), 2);

    CompetitionForm laps = w.form(5, kTypeLapRace, "12");
    laps.name = "Stundenlauf Köln"_cp.str();
    laps.lapMode = 3;
    laps.lastLapPassage = "1:00:00";
    laps.startPlus = "1:30:00,25";
    laps.tenths = true;
    laps.teamMode = 4;
    laps.teamSize = 5;
    ASSERT_EQ(w.save(laps), 5);

    // Competition 1 gets two participants and 2 gets one; participants in the unconfigured
    // competition 3, in 31 and in 0 are counted nowhere.
    w.addParticipant(11, 1);
    w.addParticipant(12, 1);
    w.addParticipant(21, 2);
    w.addParticipant(31, 3);   // competition 3 is not configured
    w.addParticipant(99, 31);  // no competition has this number
    w.addParticipant(0, 0);

    // Separator between entries only, none after the last.
    const std::string separator = "\r\n" + std::string(65, '-') + "\r\n";
    // Traced values: "30:00" becomes 1800 seconds, the start-finish type shows one lap despite
    // "7", "-0:00:01,5" is shown with milliseconds, and the lap race in mode 3 shows "1:00:00" as
    // a maximum time of 3600.
    const std::string expected =
        entry("\r\nWettbewerb 1: 10 km Lauf (10K)\r\n"
              "  Wettbewerbs-Typ          : Start/Ziel\r\n"
              "  Wettbewerbs-Modus        : Kein Rundenmodus\r\n"
              "  Runden-Anzahl            : 1\r\n"
              "  Minimale Rundenzeit      : 1800\r\n"
              "  maximale Wettbewerbszeit : 0\r\n"
              "  Startzeitabweichung      : 0:00:00,000\r\n"
              "  Netto-Zeitnahme          : 1\r\n"
              "  Altersklassen-Name       : Test-AK\r\n"
              "  Ergebnis-Layout          : 2\r\n"
              "  Urkunden-Layout          : 3\r\n"
              "  Mannschaftswertung       : Mannschaftswertung m/w getrennt\r\n"
              "  Teilnehmer pro Mannschaft: 3\r\n"
              "  Anzahl Teilnehmer        : 2\r\n") +
        separator +
        entry("\r\nWettbewerb 2: WB 2 ()\r\n"
              "  Wettbewerbs-Typ          : Start/Ziel mit Zwischenzeiten\r\n"
              "  Wettbewerbs-Modus        : Kein Rundenmodus\r\n"
              "  Runden-Anzahl            : 3\r\n"
              "  Minimale Zwischenzeit    : 45\r\n"
              "  maximale Wettbewerbszeit : 0\r\n"
              "  Startzeitabweichung      : -0:00:01,500\r\n"
              "  Netto-Zeitnahme          : 0\r\n"
              "  Altersklassen-Name       : Test-AK\r\n"
              "  Ergebnis-Layout          : 0\r\n"
              "  Urkunden-Layout          : 1\r\n"
              "  Mannschaftswertung       : keine Mannschaftswertung\r\n"
              "  Teilnehmer pro Mannschaft: 0\r\n"
              "  Anzahl Teilnehmer        : 1\r\n") +
        separator +
        entry("\r\nWettbewerb 5: Stundenlauf Köln ()\r\n"
              "  Wettbewerbs-Typ          : Rundenrennen\r\n"
              "  Wettbewerbs-Modus        : Zeitlimit für Beginn letzte Runde\r\n"
              "  Runden-Anzahl            : 12\r\n"
              "  Minimale Rundenzeit      : 0\r\n"
              "  maximale Wettbewerbszeit : 3600\r\n"
              "  Startzeitabweichung      : 1:30:00,250\r\n"
              "  Netto-Zeitnahme          : 0\r\n"
              "  Altersklassen-Name       : Test-AK\r\n"
              "  Ergebnis-Layout          : 0\r\n"
              "  Urkunden-Layout          : 1\r\n"
              "  Mannschaftswertung       : Mannschaftswertung m/w  (mindestens 2 Frauen)\r\n"
              "  Teilnehmer pro Mannschaft: 5\r\n"
              "  Anzahl Teilnehmer        : 0\r\n");
    EXPECT_EQ(competitionReport(w.ev()), expected);
}

TEST(Competition, ReportOfAnEventWithoutCompetitions) {
    CompetitionWorld w;
    w.addParticipant(1, 1);
    // A participant alone does not count as a configured competition.
    EXPECT_EQ(competitionReport(w.ev()), "                    Keine Wettbewerbe konfiguriert\r\n");
}

TEST(Competition, FieldStatesFollowTypeLapModeAndTeamMode) {
    struct Case {
        int type, lapMode, teamMode;
        const char* lapsLabel;
        const char* minimumLabel;
        // `lapMode_` has an underscore only to avoid clashing with the `lapMode` input field.
        bool laps, lapMode_, lastLap, teamSize;
    };
    // Laps are enabled except for type 0 and lap mode 2, lap mode only for type 2, last lap for
    // type 2 in lap modes 2 and 3, and team size whenever a team mode is chosen.
    const Case cases[] = {
        {0, 0, 0, "Anzahl Runden :", "Minimale Zeit :", false, false, false, false},
        {1, 2, 1, "Anzahl Zwischenzeiten :", "Minimale Zwischenzeit :", true, false, false, true},
        {2, 0, 4, "Anzahl Runden :", "Minimale Rundenzeit :", true, true, false, true},
        {2, 1, 0, "Anzahl Runden :", "Minimale Rundenzeit :", true, true, false, false},
        {2, 2, 0, "Anzahl Runden :", "Minimale Rundenzeit :", false, true, true, false},
        {2, 3, 2, "Anzahl Runden :", "Minimale Rundenzeit :", true, true, true, true},
    };
    for (const Case& c : cases) {
        CompetitionForm form;
        form.type = c.type;
        form.lapMode = c.lapMode;
        form.teamMode = c.teamMode;
        const CompetitionFieldStates s = competitionFieldStates(form);
        SCOPED_TRACE(testing::Message() << "type " << c.type << " lap mode " << c.lapMode);
        EXPECT_STREQ(s.lapsLabel, c.lapsLabel);
        EXPECT_STREQ(s.minimumTimeLabel, c.minimumLabel);
        EXPECT_EQ(s.lapsEnabled, c.laps);
        EXPECT_EQ(s.lapModeEnabled, c.lapMode_);
        EXPECT_EQ(s.lastLapPassageEnabled, c.lastLap);
        EXPECT_EQ(s.teamSizeEnabled, c.teamSize);
    }
}

TEST(Competition, ChoicesAndInitialForm) {
    CompetitionWorld w;
    ASSERT_EQ(w.save(w.form(4, kTypeStartFinish)), 4);
    // With true only used numbers are listed; with false the free numbers from 1 to 30.
    EXPECT_EQ(competitionNumberChoices(w.ev(), true), std::vector<int>{4});
    const std::vector<int> free = competitionNumberChoices(w.ev(), false);
    EXPECT_EQ(free.size(), 29u);
    EXPECT_EQ(free.front(), 1);
    EXPECT_EQ(free.back(), 30);
    EXPECT_EQ(std::count(free.begin(), free.end(), 4), 0);

    // Sets with rows, no "Reserve" slots, in slot order; the user set comes last.
    const std::vector<std::string> sets = ageClassSetChoices(w.ev());
    ASSERT_FALSE(sets.empty());
    EXPECT_EQ(sets.front(), std::string(fieldText(w.ev().ageClassSets[0].name)));
    EXPECT_EQ(sets.back(), "Test-AK");
    for (int slot = 0; slot < kAgeClassSetSlots; ++slot) {
        const AgeClassSet& set = w.ev().ageClassSets[slot];
        // A set with the reserve id must never appear among the choices.
        if (set.setId == kReserveSetId) {
            EXPECT_EQ(std::count(sets.begin(), sets.end(), set.name), 0);
        }
    }

    const CompetitionForm form = initialCompetitionForm(w.ev());
    EXPECT_EQ(form.number, 0);
    EXPECT_EQ(form.type, kTypeStartFinish);
    EXPECT_EQ(form.lapMode, 0);
    EXPECT_EQ(form.resultListLayout, 0);
    EXPECT_EQ(form.certificateLayout, 1);
    EXPECT_EQ(form.teamMode, 0);
    EXPECT_EQ(form.teamSize, 1);
    // The initial set name is the first choice offered.
    EXPECT_EQ(form.ageClassSetName, sets.front());
    EXPECT_FALSE(competitionFieldStates(form).teamSizeEnabled);
}

TEST(Competition, SaveStoresLapsLapModeAndLastLapByType) {
    struct Case {
        int type;
        const char* laps;
        int lapMode;
        const char* lastLap;
        int storedLaps, storedLapMode, storedLastLap;
    };
    // Type 0 always stores 1 lap and lap mode 255; type 1 stores the count plus one (3 gives 4,
    // empty gives 1). Lap mode 2 stores 99 laps whatever was typed. A last lap is stored only for
    // type 2, in seconds: "45:00" gives 2700.
    const Case cases[] = {
        {0, "5", 2, "1:00:00", 1, 255, 0},
        {1, "3", 0, "1:00:00", 4, 255, 0},
        {1, "", 0, "", 1, 255, 0},
        {2, "10", 0, "0:30:00", 10, 0, 1800},
        {2, "10", 1, "", 10, 1, 0},
        {2, "7", 2, "2:00:00", 99, 2, 7200},
        {2, "25", 3, "45:00", 25, 3, 2700},
        {2, "1234", 0, "", 123, 0, 0},          // only three digits are read
        {2, "-5", 0, "", 0, 0, 0},              // a negative count stores none
        {2, "x", 3, "12:34:56789", 0, 3, 45296},  // eight characters of the last lap are read
    };
    for (const Case& c : cases) {
        CompetitionWorld w;
        CompetitionForm form = w.form(7, c.type, c.laps);
        form.lapMode = c.lapMode;
        form.lastLapPassage = c.lastLap;
        ASSERT_EQ(w.save(form), 7);
        const Competition& stored = w.ev().competitions[7];
        SCOPED_TRACE(testing::Message() << "type " << c.type << " laps '" << c.laps << "' lap mode " << c.lapMode);
        EXPECT_EQ(stored.laps, c.storedLaps);
        EXPECT_EQ(stored.lapMode, c.storedLapMode);
        EXPECT_EQ(stored.lastLapPassage, c.storedLastLap);
    }
}

TEST(Competition, SaveRewritesTheSlotAndResetsTheForm) {
    CompetitionWorld w;
    // The overall list text becomes the prefix of both titles, and this option is stored as the
    // team option once a team mode is set.
    setField(w.options.listTexts[kTextOverall], "Hauptlauf");
    w.options.teamByPlaceFigures = 1;
    Participant& runner = w.addParticipant(8, 3);

    // Values already in the slot; the save must reset leader data, closing time and short name.
    Competition& c = w.ev().competitions[3];
    c.inUse = 1;
    c.leaderLaps = 5;
    c.leaderTime = 123456;
    c.closingTime = 999;
    setField(c.shortName, "ALT");

    CompetitionForm form = w.form(3, kTypeLapRace, "4");
    // Cut to `kCompetitionNameLimit` characters.
    form.name = std::string(80, 'n');
    form.minimumTime = "2:30";
    form.startPlus = "0:10:00,5";
    form.netTiming = true;
    form.tenths = true;
    form.teamMode = 2;
    form.teamSize = 4;
    form.resultListLayout = 30;
    form.certificateLayout = 10;
    EXPECT_EQ(saveCompetition(w.ev(), w.options, w.ui, form, kYear), 3);

    EXPECT_EQ(std::string(c.name), std::string(kCompetitionNameLimit, 'n'));
    EXPECT_STREQ(c.shortName, "");
    EXPECT_EQ(c.number, 3);
    EXPECT_EQ(c.ageClassSet, kUserSetSlot);
    EXPECT_EQ(c.minimumTime, 150);
    // "0:10:00,5" gives 600 seconds and 500 milliseconds, stored as 600500.
    EXPECT_EQ(c.startTime, 600500);
    EXPECT_EQ(c.closingTime, 0u);
    EXPECT_EQ(c.netTiming, 1);
    EXPECT_EQ(c.tenths, 1);
    EXPECT_EQ(c.teamMode, 2);
    EXPECT_EQ(c.teamSize, 4);
    EXPECT_EQ(c.teamOption, 1);
    EXPECT_EQ(c.resultListLayout, 30);
    EXPECT_EQ(c.certificateLayout, 10);
    EXPECT_EQ(c.inUse, 1u);
    EXPECT_EQ(c.leaderLaps, 0);
    EXPECT_EQ(c.leaderTime, 0u);
    EXPECT_STREQ(c.titleWomen, "Hauptlauf Frauen");
    EXPECT_EQ(std::string(c.titleMen), "Hauptlauf Männer"_cp.str());
    EXPECT_EQ(runner.ageClass, 1u);  // recomputed from the chosen set
    EXPECT_TRUE(w.ev().document.changed);

    // Text fields and check boxes are emptied, the choices stay.
    EXPECT_EQ(form.number, 0);
    EXPECT_TRUE(form.name.empty() && form.laps.empty() && form.minimumTime.empty() && form.startPlus.empty() &&
                form.lastLapPassage.empty());
    EXPECT_FALSE(form.netTiming || form.tenths);
    EXPECT_EQ(form.type, kTypeLapRace);
    EXPECT_EQ(form.teamMode, 2);

    // Without a team mode neither team size nor team option is stored; an unknown
    // set name falls back to slot 0.
    CompetitionForm single = w.form(3, kTypeStartFinish);
    single.teamSize = 6;
    single.ageClassSetName = "Gibt es nicht";
    ASSERT_EQ(w.save(single), 3);
    EXPECT_EQ(c.teamSize, 0);
    EXPECT_EQ(c.teamOption, 0);
    EXPECT_EQ(c.ageClassSet, 0);
    // The new form's empty start and minimum time fields store 0.
    EXPECT_EQ(c.startTime, 0);
    EXPECT_EQ(c.minimumTime, 0);
}

TEST(Competition, SaveWithoutNumberChangesNothing) {
    CompetitionWorld w;
    CompetitionForm form = w.form(0, kTypeStartFinish);
    // Number 0 saves nothing, returns 0 and leaves even the form's name in place.
    EXPECT_EQ(saveCompetition(w.ev(), w.options, w.ui, form, kYear), 0);
    EXPECT_EQ(form.name, "WB 0");
    EXPECT_FALSE(w.ev().document.changed);
    EXPECT_TRUE(competitionNumberChoices(w.ev(), true).empty());
}

TEST(Competition, FillShowsStoredValuesAndSavesBackUnchanged) {
    CompetitionWorld w;
    CompetitionForm form = w.form(6, kTypeSplitTimes, "3");
    form.name = "Halbmarathon";
    form.minimumTime = "5:00";
    form.startPlus = "-0:00:01,5";
    form.netTiming = true;
    form.tenths = true;
    form.teamMode = 3;
    form.teamSize = 3;
    form.resultListLayout = 4;
    form.certificateLayout = 2;
    ASSERT_EQ(w.save(form), 6);
    // Copy taken so the slot can be compared after the round trip.
    const Competition stored = w.ev().competitions[6];

    CompetitionForm shown = initialCompetitionForm(w.ev());
    ASSERT_TRUE(fillCompetitionForm(w.ev(), 6, shown));
    EXPECT_EQ(shown.number, 6);
    EXPECT_EQ(shown.name, "Halbmarathon");
    EXPECT_EQ(shown.ageClassSetName, "Test-AK");
    EXPECT_EQ(shown.type, kTypeSplitTimes);
    EXPECT_EQ(shown.laps, "3");
    EXPECT_EQ(shown.minimumTime, "0:05:00");
    // Split times store no last lap, so the field shows "0"; the minimum time comes back as
    // "0:05:00".
    EXPECT_EQ(shown.lastLapPassage, "0");
    EXPECT_EQ(shown.startPlus, "-0:00:01,5");
    EXPECT_TRUE(shown.netTiming && shown.tenths);
    EXPECT_EQ(shown.teamMode, 3);
    EXPECT_EQ(shown.teamSize, 3);
    EXPECT_EQ(shown.resultListLayout, 4);
    EXPECT_EQ(shown.certificateLayout, 2);

    ASSERT_EQ(w.save(shown), 6);
    // Saving the filled form again must reproduce the stored slot byte for byte.
    EXPECT_EQ(std::memcmp(&stored, &w.ev().competitions[6], sizeof stored), 0);

    // Zero values, a certificate layout of 0 and a tenths value other than 1.
    Competition& raw = w.ev().competitions[6];
    raw.type = kTypeLapRace;
    raw.lapMode = 2;
    raw.laps = 99;
    raw.lastLapPassage = 3599;
    raw.minimumTime = 0;
    raw.startTime = 0;
    // Only a value of exactly 1 checks the tenths box.
    raw.tenths = 2;
    raw.certificateLayout = 0;
    raw.teamSize = 0;
    CompetitionForm lap = initialCompetitionForm(w.ev());
    lap.certificateLayout = 7;
    lap.teamSize = 9;
    // A certificate layout and team size of 0 leave the form's own 7 and 9, and 3599 seconds is
    // shown as "0:59:59".
    ASSERT_TRUE(fillCompetitionForm(w.ev(), 6, lap));
    EXPECT_EQ(lap.laps, "99");
    EXPECT_EQ(lap.lapMode, 2);
    EXPECT_EQ(lap.lastLapPassage, "0:59:59");
    EXPECT_EQ(lap.minimumTime, "0");
    EXPECT_EQ(lap.startPlus, "0:00:00,0");
    EXPECT_FALSE(lap.tenths);
    EXPECT_EQ(lap.certificateLayout, 7);
    EXPECT_EQ(lap.teamSize, 9);
    EXPECT_FALSE(competitionFieldStates(lap).lapsEnabled);
    EXPECT_TRUE(competitionFieldStates(lap).lastLapPassageEnabled);

    CompetitionForm untouched = initialCompetitionForm(w.ev());
    // Slot 7 is not in use and 31 is no competition number, so both fills fail and leave the form
    // untouched.
    EXPECT_FALSE(fillCompetitionForm(w.ev(), 7, untouched));
    EXPECT_FALSE(fillCompetitionForm(w.ev(), 31, untouched));
    EXPECT_EQ(untouched.number, 0);
}

TEST(Competition, DeleteFreesTheSlotAndKeepsParticipants) {
    CompetitionWorld w;
    ASSERT_EQ(w.save(w.form(3, kTypeStartFinish)), 3);
    ASSERT_EQ(w.save(w.form(4, kTypeStartFinish)), 4);
    Participant& runner = w.addParticipant(17, 3);
    // Cleared so the test sees that deleting sets the flag again.
    w.ev().document.changed = false;

    CompetitionForm form = initialCompetitionForm(w.ev());
    ASSERT_TRUE(fillCompetitionForm(w.ev(), 3, form));
    // Returns the deleted number; the participant keeps competition 3, and the form is emptied.
    EXPECT_EQ(deleteCompetition(w.ev(), w.options, w.ui, form, kYear), 3);

    EXPECT_EQ(w.ev().competitions[3].inUse, 0u);
    EXPECT_STREQ(w.ev().competitions[3].name, "");
    EXPECT_EQ(runner.competition, 3u);
    EXPECT_EQ(w.ev().participantCount, 1);
    EXPECT_EQ(form.number, 0);
    EXPECT_TRUE(form.name.empty());
    EXPECT_TRUE(w.ev().document.changed);
    EXPECT_EQ(competitionNumberChoices(w.ev(), true), std::vector<int>{4});
    EXPECT_EQ(competitionReport(w.ev()).find("Wettbewerb 3"), std::string::npos);

    // Nothing chosen, or a slot already free: nothing happens.
    w.ev().document.changed = false;
    form.number = 3;
    // Slot 3 is already free, so nothing happens and 0 is returned.
    EXPECT_EQ(deleteCompetition(w.ev(), w.options, w.ui, form, kYear), 0);
    form.number = 0;
    EXPECT_EQ(deleteCompetition(w.ev(), w.options, w.ui, form, kYear), 0);
    EXPECT_FALSE(w.ev().document.changed);
}
