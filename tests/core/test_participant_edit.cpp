/*
 * Tests the participant editing logic: validating and saving a form, birth year parsing, proposing
 * free bibs, loading, deleting, overriding age classes, taking master athletes, the status dialog,
 * deleting all, and refreshing all age classes. Each test builds its own EditWorld, so no state
 * carries over between tests. The scripted UI records every message it shows and answers questions
 * from a queue. Most checks read the stored Participant back through participantByBib, and check
 * whether the document's changed flag was set.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/cp1252.h"
#include "core/event.h"
#include "core/participant_edit.h"
#include "core/reset.h"
#include "core/text.h"
#include "platform/scripted_ui.h"
#include "tests/support/world.h"

using namespace zielora;

namespace {

// Every save passes this year as the reference year, and it matches the event date, so "after the
// event" means any year above 2025.
constexpr int kYear = 2025;
constexpr int kTeamSetSlot = 1;  // "Laufen - 2er Jugend, 5er - Senioren": has team classes

// A new event of 2025 with competition 1 (team ranking by gender, set slot 1) and
// competition 2 (no team ranking, set slot 0).
struct EditWorld : fixture::EventWorld {
    // Records each dialog in `shown` and plays the queued `answers`. With an empty queue, the
    // tests treat a question as answered No: nothing is saved and save returns 0.
    ScriptedUi ui;

    EditWorld() {
        event->header.date.year = kYear;
        addCompetition(1, "Hauptlauf", kTeamSetSlot, 1);
        addCompetition(2, "Jedermann", 0, 0);
    }


    // Writes straight into the competitions array at the competition's own number. inUse must be
    // set, or the competition fails the save check and is left out of the choice list, as
    // competition 7 shows.
    void addCompetition(int number, const char* name, int set, int teamMode) {
        Competition& c = ev().competitions[number];
        setField(c.name, name);
        c.number = static_cast<std::uint16_t>(number);
        c.ageClassSet = static_cast<std::uint16_t>(set);
        c.teamMode = static_cast<std::uint8_t>(teamMode);
        c.inUse = 1;
    }

    // A form that passes every check: a man of 40 in competition 1.
    ParticipantForm form(int bib, const char* last = "Meier") {
        ParticipantForm f;
        f.bib = std::to_string(bib);
        f.lastName = last;
        f.firstName = "Hans";
        f.competition = 1;
        f.gender = 1;
        f.yearOfBirth = "1985";
        return f;
    }

    // Returns the bib that was saved, or 0 when a check or an answer stops the save. A successful
    // save also clears the form that is passed in.
    int save(ParticipantForm& f) { return saveParticipantForm(ev(), options, ui, f, kYear); }
    // Lets a temporary from form() be saved. The cleared form is then thrown away.
    int save(ParticipantForm&& f) { return save(f); }

    // participantByBib gives a negative slot (-1 in these tests) for an unknown bib, which becomes
    // nullptr here.
    const Participant* byBib(int bib) {
        const int slot = participantByBib(ev(), bib);
        return slot < 0 ? nullptr : &ev().participants[slot];
    }

    // The row index is a participant's ageClass or teamAgeClass, looked up in that competition's
    // age class rows.
    std::string shortName(std::uint32_t competition, std::uint32_t row) {
        return std::string(fieldText(ageClassRows(ev(), competition)[row].shortName));
    }
};

// Compares raw bytes, padding included, so a deleted slot passes only if the whole record was
// zeroed and not just its bib.
bool allZero(const Participant& p) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&p);
    for (std::size_t k = 0; k < sizeof p; ++k)
        if (bytes[k] != 0) return false;
    return true;
}

}  // namespace

// Each change also breaks later checks, so the single message proves the order: bib, names,
// competition, gender, year, then age class. For example, "blank names" also clears the gender,
// but only the names message appears.
TEST(ParticipantEdit, SaveChecksStopAtTheFirstFailureInOrder) {
    // Expected texts with umlauts go through toCp1252, because the UI receives CP1252 bytes.
    const std::string noCompetition = toCp1252(
        "Zu dem Teilnehmer wurde noch kein Wettbewerb ausgewählt! Sollen die Teilnehmerdaten trotzdem gespeichert "
        "werden?");
    const std::string badBib = "Zu dem Teilnehmer wurde noch keine korrekte Startnummer angegeben!";
    const std::string badYear = toCp1252("Bitte prüfen sie den Jahrgang!");
    struct Case {
        const char* name;
        void (*change)(ParticipantForm&);
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"no bib", [](ParticipantForm& f) { f.bib = ""; }, badBib},
        {"bib above 9999", [](ParticipantForm& f) { f.bib = "10000"; }, badBib},
        {"bib 0", [](ParticipantForm& f) { f.bib = "0"; }, badBib},
        {"every field wrong", [](ParticipantForm& f) { f = ParticipantForm{}; f.bib = "-3"; }, badBib},
        {"blank names", [](ParticipantForm& f) { f.lastName = " "; f.firstName = ""; f.gender = 0; },
         "Zu dem Teilnehmer wurde noch keine Namensdaten angegeben!"},
        {"no competition, answered No", [](ParticipantForm& f) { f.competition = 0; f.gender = 0; }, noCompetition},
        {"competition not in use", [](ParticipantForm& f) { f.competition = 7; }, noCompetition},
        {"no gender", [](ParticipantForm& f) { f.gender = 0; f.yearOfBirth = ""; },
         "Zu dem Teilnehmer wurde noch kein Geschlecht angegeben!"},
        {"no year", [](ParticipantForm& f) { f.yearOfBirth = ""; },
         "Zu dem Teilnehmer wurde noch keine Jahrgang angegeben!"},
        {"year 1890", [](ParticipantForm& f) { f.yearOfBirth = "1890"; }, badYear},
        {"year after the event", [](ParticipantForm& f) { f.yearOfBirth = "2026"; }, badYear},
        {"year not a number", [](ParticipantForm& f) { f.yearOfBirth = "19a5"; }, badYear},
        {"no age class fits, answered No", [](ParticipantForm& f) { f.yearOfBirth = "2024"; },
         toCp1252("Zu dem Teilnehmer-Jahrgang könnte für den angegebenen Wettbewerb keine passende Altersklasse "
                  "gefunden werden! Sollen die Teilnehmerdaten trotzdem gespeichert werden?")},
    };
    // A fresh world per case keeps earlier saves from affecting later cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditWorld w;
        ParticipantForm f = w.form(5);
        c.change(f);
        // A failed save must leave the form as typed, so the user can correct it.
        const ParticipantForm before = f;
        EXPECT_EQ(w.save(f), 0);
        ASSERT_EQ(w.ui.shown.size(), 1u);
        EXPECT_EQ(w.ui.shown[0].text, c.expected);
        EXPECT_EQ(w.ui.shown[0].caption, kCaption);
        EXPECT_EQ(f.bib, before.bib);
        EXPECT_EQ(f.lastName, before.lastName);
        // No participant stored and the document not marked changed.
        EXPECT_EQ(w.ev().participantCount, 0);
        EXPECT_FALSE(w.ev().document.changed);
    }
}

// The cases fix where two-digit years go. At reference 2025, "22" gives 2022 but "23" gives 1923,
// and at reference 2007, "05" gives 1905. Blank input is Missing. Years below 1905, after the
// reference or negative are Implausible. Surrounding spaces are ignored.
TEST(ParticipantEdit, BirthYearsAreExpandedAndChecked) {
    struct Case {
        const char* text;
        int reference;
        BirthYear result;
        int year;
    };
    const Case cases[] = {
        {"05", 2025, BirthYear::Valid, 2005},      {"85", 2025, BirthYear::Valid, 1985},
        {"5", 2025, BirthYear::Valid, 2005},       {"22", 2025, BirthYear::Valid, 2022},
        {"23", 2025, BirthYear::Valid, 1923},      {"00", 2025, BirthYear::Valid, 2000},
        {"05", 2007, BirthYear::Valid, 1905},      {" 1905 ", 2025, BirthYear::Valid, 1905},
        {"2025", 2025, BirthYear::Valid, 2025},    {"1904", 2025, BirthYear::Implausible, 0},
        {"1890", 2025, BirthYear::Implausible, 0}, {"2026", 2025, BirthYear::Implausible, 0},
        {"-85", 2025, BirthYear::Implausible, 0},  {"", 2025, BirthYear::Missing, 0},
        {"   ", 2025, BirthYear::Missing, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        int year = 0;
        EXPECT_EQ(birthYearFromText(c.text, c.reference, year), c.result);
        // The output year is checked only for Valid results.
        if (c.result == BirthYear::Valid) {
            EXPECT_EQ(year, c.year);
        }
    }
}

// Bibs 7 and 8 are taken first, so the proposal after saving 6 must skip them and land on 9.
TEST(ParticipantEdit, SavingANewParticipantWritesEveryFieldAndProposesTheNextBib) {
    EditWorld w;
    w.save(w.form(7, "Sieben"));
    w.save(w.form(8, "Acht"));
    w.ui.shown.clear();

    ParticipantForm f = w.form(6);
    f.club = "LG Nord";
    f.text1 = "T1";
    f.text2 = "T2";
    // Stored in milliseconds, with a comma as the decimal mark: 1 min 30.5 s = 90500.
    f.startPlus = "0:01:30,5";
    f.athleteNumber = "123456789";  // the field takes 8 digits
    // Expanded against 2025 to 1985, so the age is 40.
    f.yearOfBirth = "85";
    f.outOfCompetition = true;
    // Box k sets bit k: bits 0 and 7 give 0x81.
    f.specialRankings[0] = f.specialRankings[7] = true;
    EXPECT_EQ(w.save(f), 6);
    EXPECT_TRUE(w.ui.shown.empty());

    const Participant* p = w.byBib(6);
    ASSERT_NE(p, nullptr);
    // The third saved participant takes the third slot.
    EXPECT_EQ(participantByBib(w.ev(), 6), 2);
    EXPECT_EQ(w.ev().participantCount, 3);
    EXPECT_STREQ(p->lastName, "Meier");
    EXPECT_STREQ(p->firstName, "Hans");
    EXPECT_STREQ(p->club, "LG Nord");
    EXPECT_STREQ(p->text1, "T1");
    EXPECT_STREQ(p->text2, "T2");
    EXPECT_EQ(p->status, kStatusOutOfCompetition);
    EXPECT_EQ(p->competition, 1u);
    EXPECT_EQ(p->gender, 1);
    EXPECT_EQ(p->yearOfBirth, 1985);
    EXPECT_EQ(p->startPlusTime, 90500);
    EXPECT_EQ(p->athleteNumber, 12345678u);
    EXPECT_EQ(p->specialRankings, 0x81u);
    // A man aged 40 in set slot 1 gets M40, and because competition 1 ranks teams, also TM40.
    EXPECT_EQ(w.shortName(1, p->ageClass), "M40");
    EXPECT_EQ(w.shortName(1, p->teamAgeClass), "TM40");
    EXPECT_EQ(p->ageClassFixed, 0);
    EXPECT_TRUE(w.ev().document.changed);

    // The form is emptied and proposes the next bib above the saved one without participant.
    EXPECT_EQ(f.bib, "9");
    EXPECT_EQ(f.proposedBib, 9);
    EXPECT_TRUE(f.lastName.empty());
    EXPECT_EQ(f.competition, 0);
    EXPECT_EQ(f.loadedBib, 0);

    // Without team ranking no team class is looked up; long names are cut to the field.
    ParticipantForm g = w.form(10, "");
    g.firstName = std::string(40, 'x');
    g.competition = 2;
    g.gender = 2;
    EXPECT_EQ(w.save(g), 10);
    // The 40 characters are cut to 31.
    EXPECT_EQ(std::strlen(w.byBib(10)->firstName), 31u);
    // A woman aged 40 in set slot 0 gets W40, and competition 2 gets no team class.
    EXPECT_EQ(w.shortName(2, w.byBib(10)->ageClass), "W40");
    EXPECT_EQ(w.byBib(10)->teamAgeClass, 0);
}

// Only three answers are used. Save one answers the competition question Yes, then stops at the
// year, which is a plain message and not a question. Save two answers the competition and age
// class questions.
TEST(ParticipantEdit, QuestionsAnsweredYesLetTheSaveGoOn) {
    EditWorld w;
    w.ui.answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    ParticipantForm f = w.form(3);
    f.competition = 0;
    f.yearOfBirth = "2030";  // after the event
    EXPECT_EQ(w.save(f), 0);
    f.yearOfBirth = "2024";  // a baby: set slot 0 has no class for age 1
    EXPECT_EQ(w.save(f), 3);
    ASSERT_EQ(w.ui.shown.size(), 4u);
    // shown[0] is the competition question, shown[1] the year message, shown[2] the repeated
    // competition question, and shown[3] the age class question.
    EXPECT_EQ(w.ui.shown[1].text, toCp1252("Bitte prüfen sie den Jahrgang!"));
    EXPECT_EQ(w.ui.shown[3].buttons, Buttons::YesNo);
    EXPECT_NE(w.ui.shown[3].text.find("keine passende Altersklasse"), std::string::npos);
    // Both questions answered Yes store the participant without a competition and with age class
    // 0.
    EXPECT_EQ(w.byBib(3)->competition, 0u);
    EXPECT_EQ(w.byBib(3)->ageClass, 0u);
    EXPECT_EQ(w.byBib(3)->yearOfBirth, 2024);
}

TEST(ParticipantEdit, ABibOfAnotherParticipantIsOverwrittenOnlyAfterTheWarning) {
    EditWorld w;
    w.save(w.form(4, "Alt"));
    w.save(w.form(5, "Anders"));
    // loadedBib remembers whose record the form holds, so a changed bib is seen as taking over
    // another participant's bib.
    ParticipantForm f = participantFormFor(w.ev(), 5);
    ASSERT_EQ(f.loadedBib, 5);
    f.bib = "4";  // typed without leaving the field
    f.lastName = "Neu";
    w.ui.shown.clear();

    // The unanswered warning counts as No: bib 4 stays, and the form is not cleared.
    EXPECT_EQ(w.save(f), 0);
    ASSERT_EQ(w.ui.shown.size(), 1u);
    EXPECT_EQ(w.ui.shown[0].text,
              toCp1252("Für die Startnr. 4 (Alt, Hans) existiert bereits eine Meldung! Soll diese Meldung wirklich "
                       "gelöscht und alle Daten überschrieben werden?"));
    EXPECT_EQ(w.ui.shown[0].icon, Icon::Warning);
    EXPECT_STREQ(w.byBib(4)->lastName, "Alt");
    EXPECT_EQ(f.lastName, "Neu");

    w.ui.answers = {Answer::Yes};
    EXPECT_EQ(w.save(f), 4);
    // Bib 4 keeps its slot and takes the new data. Bib 5, the loaded participant, is not removed,
    // so the count stays 2.
    EXPECT_EQ(participantByBib(w.ev(), 4), 0);
    EXPECT_STREQ(w.byBib(4)->lastName, "Neu");
    EXPECT_STREQ(w.byBib(5)->lastName, "Anders");
    EXPECT_EQ(w.ev().participantCount, 2);

    // Saving the loaded participant again asks nothing.
    w.ui.shown.clear();
    ParticipantForm g = participantFormFor(w.ev(), 5);
    g.firstName = "Eva";
    // The bib equals loadedBib, so there is no one else to overwrite.
    EXPECT_EQ(w.save(g), 5);
    EXPECT_TRUE(w.ui.shown.empty());
    EXPECT_STREQ(w.byBib(5)->firstName, "Eva");
}

TEST(ParticipantEdit, LoadingFillsTheFormAndATickedBoxKeepsAStrongerStatus) {
    EditWorld w;
    ParticipantForm f = w.form(12);
    f.startPlus = "-0:00:05,5";
    f.specialRankings[2] = true;
    f.athleteNumber = "77";
    w.save(f);
    Participant& p = w.ev().participants[participantByBib(w.ev(), 12)];
    // Sets a status other than out-of-competition behind the form's back.
    p.status = kStatusDnf;

    ParticipantForm loaded = newParticipantForm(w.ev());
    loaded.bib = "12";
    ASSERT_TRUE(loadParticipantIntoForm(w.ev(), loaded));
    EXPECT_EQ(loaded.lastName, "Meier");
    // A negative start offset turns back into the same text.
    EXPECT_EQ(loaded.startPlus, "-0:00:05,5");
    EXPECT_EQ(loaded.yearOfBirth, "1985");
    EXPECT_EQ(loaded.athleteNumber, "77");
    EXPECT_EQ(loaded.competition, 1);
    EXPECT_EQ(loaded.gender, 1);
    // The DNF status shows as a ticked out-of-competition box.
    EXPECT_TRUE(loaded.outOfCompetition);
    EXPECT_TRUE(loaded.specialRankings[2]);
    EXPECT_FALSE(loaded.specialRankings[0]);
    EXPECT_TRUE(loaded.canAdjustAgeClass);
    EXPECT_EQ(formAgeClassText(w.ev(), loaded, false), "M40");
    EXPECT_EQ(formAgeClassText(w.ev(), loaded, true), "TM40");

    // Editing a DNF runner with the box still ticked keeps DNF; untick clears it.
    EXPECT_EQ(w.save(loaded), 12);
    EXPECT_EQ(p.status, kStatusDnf);
    ParticipantForm again = participantFormFor(w.ev(), 12);
    again.outOfCompetition = false;
    w.save(again);
    EXPECT_EQ(p.status, kStatusNone);

    // A bib without participant leaves the form as it is.
    ParticipantForm other = w.form(99, "Typed");
    // Returns false for an unknown bib and leaves what was typed.
    EXPECT_FALSE(loadParticipantIntoForm(w.ev(), other));
    EXPECT_EQ(other.lastName, "Typed");

    // A participant of a competition that is no longer in use shows no competition.
    w.ev().competitions[1].inUse = 0;
    EXPECT_EQ(participantFormFor(w.ev(), 12).competition, 0);
}

TEST(ParticipantEdit, FreeBibsAreProposedFromTheLastProposal) {
    EditWorld w;
    for (int bib : {1, 2, 4}) w.save(w.form(bib));
    ParticipantForm f = newParticipantForm(w.ev());
    // A new form takes the lowest free bib, which is 3 with 1, 2 and 4 taken.
    EXPECT_EQ(f.bib, "3");
    clearParticipantForm(w.ev(), f);
    // Clearing searches above the last proposal 3: bib 4 is taken, so 5.
    EXPECT_EQ(f.bib, "5");
    f.lastName = "x";
    f.proposedBib = kMaxBib;  // counting wraps round to the lowest free bib
    clearParticipantForm(w.ev(), f);
    // Counting past kMaxBib starts again from the bottom and finds 3.
    EXPECT_EQ(f.bib, "3");
    EXPECT_TRUE(f.lastName.empty());
    // The search is strictly above the start: from 1 it skips 2 and finds 3, and from 3 it skips 4
    // and finds 5.
    EXPECT_EQ(nextFreeBib(w.ev(), 1), 3);
    EXPECT_EQ(nextFreeBib(w.ev(), 3), 5);
}

TEST(ParticipantEdit, DeletingKeepsSlotsAboveTheCountZero) {
    EditWorld w;
    for (int bib : {10, 20, 30, 40}) w.save(w.form(bib));
    ParticipantForm f = participantFormFor(w.ev(), 20);
    // Bib 20 sat in slot 1. Its record is zeroed and the form forgets the loaded bib.
    EXPECT_TRUE(deleteFormParticipant(w.ev(), w.options, w.ui, f));
    EXPECT_EQ(f.loadedBib, 0);
    EXPECT_EQ(participantByBib(w.ev(), 20), -1);
    EXPECT_TRUE(allZero(w.ev().participants[1]));
    EXPECT_EQ(w.ev().participantCount, 4);  // the hole stays until it is reused
    // With loadedBib now 0, there is nothing to delete.
    EXPECT_FALSE(deleteFormParticipant(w.ev(), w.options, w.ui, f));

    // The last participant goes, and with it the empty slot before it.
    EXPECT_TRUE(removeParticipant(w.ev(), 40));
    // Slot 3 goes first, then slot 2. That leaves slot 1 as a trailing hole, which is dropped too,
    // so the count falls to 1.
    EXPECT_TRUE(removeParticipant(w.ev(), 30));
    EXPECT_EQ(w.ev().participantCount, 1);
    for (int slot = 1; slot < 4; ++slot) EXPECT_TRUE(allZero(w.ev().participants[slot])) << slot;

    // A new bib takes the first slot without bib.
    w.save(w.form(50));
    // Slot 1 is the first slot without a bib, so it is reused before growing the table.
    EXPECT_EQ(participantByBib(w.ev(), 50), 1);
    EXPECT_EQ(participantByBib(w.ev(), 10), 0);
}

TEST(ParticipantEdit, AgeClassOverrideOffersTheGendersClassesAndFixesTheChoice) {
    EditWorld w;
    ParticipantForm f = w.form(1);
    // Computes the form's standard classes first, so the override list starts with the standard
    // entry selected.
    refreshFormAgeClasses(w.ev(), f, kYear);
    AgeClassOverride o = ageClassOverrideFor(w.ev(), f);
    ASSERT_EQ(o.classes.size(), 21u);  // 20 male classes and the standard entry
    EXPECT_EQ(o.classes[0].text, "<Standard-Altersklasse>");
    EXPECT_EQ(o.classes[1].text, toCp1252("männliche Kinder U08"));
    ASSERT_EQ(o.teamClasses.size(), 14u);  // 12 male team classes, standard and none
    EXPECT_EQ(o.teamClasses[0].text, "<Standard-Mannschaftsaltersklasse>");
    EXPECT_EQ(o.teamClasses[1].text, "<keine Mannschaftsaltersklasse>");
    EXPECT_EQ(o.teamClasses[2].text, "Mannschaft MU14");
    EXPECT_EQ(o.selected, kStandardAgeClass);

    // Fix "Männer" and no team class; later changes of the year keep them.
    const int men = o.classes[8].choice;
    applyAgeClassOverride(w.ev(), f, men, kNoTeamAgeClass, kYear);
    f.yearOfBirth = "1950";
    // Fixed choices are kept when the year changes to 1950.
    refreshFormAgeClasses(w.ev(), f, kYear);
    EXPECT_EQ(formAgeClassText(w.ev(), f, false), toCp1252("Mä"));
    EXPECT_EQ(f.teamAgeClass, 0);
    EXPECT_EQ(ageClassOverrideFor(w.ev(), f).selected, men);
    EXPECT_EQ(w.save(f), 1);
    EXPECT_EQ(w.byBib(1)->ageClass, static_cast<std::uint32_t>(men));
    EXPECT_EQ(w.byBib(1)->ageClassFixed, 1);
    EXPECT_EQ(w.byBib(1)->teamAgeClassFixed, 1);
    EXPECT_EQ(w.byBib(1)->teamAgeClass, 0);

    // A class the list does not offer (a women's row) is ignored; standard unfixes.
    ParticipantForm g = participantFormFor(w.ev(), 1);
    // Row 21 is not in the male list, so the fixed class stays.
    applyAgeClassOverride(w.ev(), g, 21, kStandardAgeClass, kYear);
    EXPECT_EQ(g.ageClass, men);
    // Standard clears the fix and recomputes from 1950 at 2025: aged 75 gives M75, and the team
    // class is TM70.
    applyAgeClassOverride(w.ev(), g, kStandardAgeClass, kStandardAgeClass, kYear);
    EXPECT_FALSE(g.ageClassFixed);
    EXPECT_EQ(formAgeClassText(w.ev(), g, false), "M75");
    EXPECT_EQ(formAgeClassText(w.ev(), g, true), "TM70");

    // Without team ranking there is no team list.
    g.competition = 2;
    EXPECT_TRUE(ageClassOverrideFor(w.ev(), g).teamClasses.empty());
}

TEST(ParticipantEdit, MasterAthleteFillsTheForm) {
    EditWorld w;
    MasterAthlete a{};
    setField(a.lastName, "M\xFCller");
    setField(a.firstName, "Jens");
    setField(a.clubName, "TV Nord");
    a.yearOfBirth = 1984;
    struct Case {
        char letter;
        int gender;
    };
    // 'm' and 'M' give 1. Any other letter, even NUL, gives 2.
    for (const Case c : {Case{'m', 1}, Case{'M', 1}, Case{'w', 2}, Case{'\0', 2}}) {
        ParticipantForm f = w.form(1, "");
        f.athleteNumber = "55";
        a.genderLetter = c.letter;
        // The form's age classes are recomputed, and the override stays adjustable.
        takeMasterAthlete(w.ev(), a, f, kYear);
        EXPECT_EQ(f.gender, c.gender) << c.letter;
        EXPECT_EQ(f.lastName, "M\xFCller");
        EXPECT_EQ(f.club, "TV Nord");
        EXPECT_EQ(f.yearOfBirth, "1984");
        EXPECT_EQ(f.athleteNumber, "55");  // a zero number leaves the field alone
        EXPECT_TRUE(f.canAdjustAgeClass);
        EXPECT_EQ(formAgeClassText(w.ev(), f, false), c.gender == 1 ? "M40" : "W40");
    }
    // A nonzero number replaces the form's number.
    a.athleteNumber = 4711;
    a.yearOfBirth = 0;
    ParticipantForm f = w.form(1);
    takeMasterAthlete(w.ev(), a, f, kYear);
    EXPECT_EQ(f.athleteNumber, "4711");
    EXPECT_EQ(f.yearOfBirth, "");  // a record without year leaves the check to the user
}

TEST(ParticipantEdit, CompetitionChoicesListTheCompetitionsInUse) {
    EditWorld w;
    // Only competitions marked inUse are listed, in number order, as "(number) - name".
    const std::vector<CompetitionChoice> choices = participantCompetitionChoices(w.ev());
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_EQ(choices[0].text, "(1) - Hauptlauf");
    EXPECT_EQ(choices[1].number, 2);
}

TEST(ParticipantStatus, StatusDialogListsByBibAndStoresTheTickedStatus) {
    EditWorld w;
    // Saved out of bib order, so the sorted list proves the dialog sorts by bib.
    w.save(w.form(30, "Zeta"));
    w.save(w.form(4, "Alpha"));
    w.save(w.form(17, "Mitte"));
    const std::vector<StatusEntry> entries = statusEntries(w.ev());
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].text, "4 - Alpha, Hans");
    EXPECT_EQ(entries[1].bib, 17);
    EXPECT_EQ(entries[2].text, "30 - Zeta, Hans");
    EXPECT_EQ(statusTexts()[1], toCp1252("a.W (Ausßer-Wertung)"));
    EXPECT_EQ(statusTexts()[4], "DSQ (Disqualifizert)");

    w.ev().document.changed = false;
    // A change returns true and marks the document changed.
    EXPECT_TRUE(storeParticipantStatus(w.ev(), w.options, w.ui, 17, kStatusDsq));
    EXPECT_EQ(participantStatus(w.ev(), 17), kStatusDsq);
    EXPECT_TRUE(w.ev().document.changed);
    // Status 5 and the unknown bib 18 are both refused and change nothing. participantStatus
    // reports -1 for a bib without a participant.
    EXPECT_FALSE(storeParticipantStatus(w.ev(), w.options, w.ui, 17, 5));
    EXPECT_FALSE(storeParticipantStatus(w.ev(), w.options, w.ui, 18, kStatusDns));
    EXPECT_EQ(participantStatus(w.ev(), 17), kStatusDsq);
    EXPECT_EQ(participantStatus(w.ev(), 18), -1);
}

TEST(ParticipantEdit, DeleteAllAsksAndEmptiesTableAndIndex) {
    EditWorld w;
    for (int bib : {3, 9, 27}) w.save(w.form(bib));
    w.ev().document.changed = false;
    // With no answer queued, the question counts as No: the table and the changed flag stay as
    // they were.
    EXPECT_FALSE(deleteAllParticipants(w.ev(), w.options, w.ui));
    EXPECT_EQ(w.ui.last(), toCp1252("Sollen wirklich alle Teilnehmer gelöscht werden?"));
    EXPECT_EQ(w.ev().participantCount, 3);
    EXPECT_FALSE(w.ev().document.changed);

    w.ui.answers = {Answer::Yes};
    EXPECT_TRUE(deleteAllParticipants(w.ev(), w.options, w.ui));
    EXPECT_EQ(w.ev().participantCount, 0);
    // The bib index is reset as well as the slots, so the next proposal starts again at 1.
    for (int bib : {3, 9, 27}) EXPECT_EQ(w.ev().bibIndex[bib], kNoParticipant);
    for (int slot = 0; slot < 3; ++slot) EXPECT_TRUE(allZero(w.ev().participants[slot]));
    EXPECT_TRUE(w.ev().document.changed);
    EXPECT_EQ(newParticipantForm(w.ev()).bib, "1");
}

TEST(ParticipantEdit, RefreshingAllAgeClassesAssignsTeamClassesToo) {
    EditWorld w;
    w.save(w.form(1));
    Participant& p = w.ev().participants[0];
    p.ageClass = 0;
    p.teamAgeClass = 0;
    // With year 0, the reference year passed in (2006) is used. 1985 then gives age 21, in the
    // men's class and TMU23.
    w.ev().header.date.year = 0;  // no event date: the current year counts
    refreshAllAgeClasses(w.ev(), w.options, w.ui, 2006);
    EXPECT_EQ(w.shortName(1, p.ageClass), "Mä"_cp.str());
    EXPECT_EQ(w.shortName(1, p.teamAgeClass), "TMU23");
    EXPECT_TRUE(w.ev().document.changed);
}
