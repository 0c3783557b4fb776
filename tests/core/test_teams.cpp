/*
 * Exercises an event's team list: the standard names, adding with its length, duplicate and size
 * limits, importing a semicolon-separated file, taking clubs from participants, the edit form, the
 * printed report and the help text. Each test builds a World fixture. Its event starts with the
 * standard teams, and its scripted UI records every message shown and hands out queued answers in
 * order. Imports go through a temporary file written as raw bytes, so CP1252 text and mixed line
 * endings reach the parser unchanged. Most tests check both the resulting list and the questions
 * or errors the UI recorded.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/cp1252.h"
#include "core/teams.h"
#include "core/text.h"
#include "platform/scripted_ui.h"

using namespace zielora;
namespace fs = std::filesystem;

namespace {

// Per-test fixture: a fresh event filled with the standard teams, default options, and a scripted
// UI whose answers are taken by any question the code under test asks.
struct World {
    EventPtr event = allocateEvent();
    ProgramOptions options;
    ScriptedUi ui;
    fs::path file;

    // The temp file name joins the suite and test names, so each test writes to its own file.
    World() {
        initProgramOptions(options);
        fillStandardTeams(*event);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        file = fs::temp_directory_path() /
               (std::string("zielora_teams_") + info->test_suite_name() + "_" + info->name() + ".csv");
    }
    // Removing a file that was never written returns false rather than failing, so tests that
    // never import still clean up here.
    ~World() { fs::remove(file); }

    // The file is written in binary mode so no line endings are translated. The temporary ofstream
    // is flushed and closed at the end of that statement, before the import opens the file. The
    // queued answer goes to the question about dropping the standard names.
    bool import(const std::string& bytes, Answer dropDefaults) {
        std::ofstream(file, std::ios::binary) << bytes;
        ui.answers.push_back(dropDefaults);
        return importTeamFileFrom(*event, options, ui, file.string());
    }
    std::string name(int k) const { return event->teams[k].name; }
    // Writes straight into the participant table with no checks; a bib of 0 is used below as an
    // empty record.
    void addParticipant(int bib, const std::string& club) {
        Participant& p = event->participants[event->participantCount++];
        p.bib = static_cast<std::uint16_t>(bib);
        setField(p.club, club);
    }
};

// The question each successful import asks, compared in CP1252 form as the UI records it.
const std::string kQuestion = toCp1252("Soll die Liste der Standard-Mannschaftsnamen gelöscht werden?");

}  // namespace

TEST(TeamList, StandardNamesAndAddingRules) {
    World w;
    Event& ev = *w.event;
    ASSERT_EQ(ev.teamCount, kStandardTeamCount);
    EXPECT_EQ(ev.teamsFromFile, 0);
    EXPECT_EQ(w.name(0), "IGAS Wendland");
    EXPECT_EQ(w.name(1), "SC L\xFC" "chow");
    EXPECT_EQ(w.name(36), "Triathlonf\xFC" "chse Osterburg");
    EXPECT_EQ(w.name(44), "LG Kreis Verden");

    // Empty names and exact duplicates of an existing entry are refused.
    EXPECT_FALSE(addTeam(ev, "", 1));
    EXPECT_FALSE(addTeam(ev, "IGAS Wendland", 1));
    // A 70-character name is cut to 59 characters and stored with its number.
    const std::string longName(70, 'x');
    EXPECT_TRUE(addTeam(ev, longName, 9));
    EXPECT_EQ(w.name(45), std::string(59, 'x'));
    EXPECT_EQ(ev.teams[45].number, 9u);
    EXPECT_FALSE(addTeam(ev, std::string(60, 'x'), 1));  // the same name once cut
    while (ev.teamCount < kMaxTeams) ASSERT_TRUE(addTeam(ev, "T" + std::to_string(ev.teamCount), 0));
    // At kMaxTeams entries addTeam refuses. teamsFromFile stays 0 because adding alone does not
    // count as a loaded list.
    EXPECT_FALSE(addTeam(ev, "one more", 0));
    EXPECT_EQ(ev.teamsFromFile, 0);

    // Refilling restores the standard count and clears the slot after it, so no name from the
    // longer list lingers at index 45.
    fillStandardTeams(ev);
    EXPECT_EQ(ev.teamCount, kStandardTeamCount);
    EXPECT_EQ(ev.teams[45].name[0], '\0');
}

TEST(TeamFile, NamesAndNumbersComeFirstAndDefaultsFollowUnlessDropped) {
    World w;
    // Line by line: 'LG Nord;123' gives 123 and 'TSV B' with no number gives 0. The blank line and
    // ';55' with no name are skipped. 'abc' gives 0, and '12x;7' keeps the leading digits 12 and
    // ignores the third field. The LF-only line is read, but its second 'LG Nord' is dropped as a
    // duplicate. The 65-character name is cut to 59 and has no line ending. That leaves six file
    // teams.
    const std::string bytes = "LG Nord;123\r\n"
                              "TSV B\r\n"
                              "\r\n"
                              ";55\r\n"
                              "SV C;abc\r\n"
                              "SV D;12x;7\r\n"
                              "SC L\xFC" "chow;4\r\n"
                              "LG Nord;999\n" +
                              std::string(65, 'L') + ";8";
    // Answering No keeps the standard names and appends them after the file's entries.
    ASSERT_TRUE(w.import(bytes, Answer::No));
    ASSERT_EQ(w.ui.shown.size(), 1u);
    EXPECT_EQ(w.ui.shown[0].text, kQuestion);
    EXPECT_EQ(w.ui.shown[0].buttons, Buttons::YesNo);

    const Event& ev = *w.event;
    const char* names[] = {"LG Nord", "TSV B", "SV C", "SV D", "SC L\xFC" "chow"};
    const std::uint32_t numbers[] = {123, 0, 0, 12, 4};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(w.name(k), names[k]) << k;
        EXPECT_EQ(ev.teams[k].number, numbers[k]) << k;
    }
    EXPECT_EQ(w.name(5), std::string(59, 'L'));
    EXPECT_EQ(ev.teamsFromFile, 6);
    // The defaults follow, without the one the file already named.
    EXPECT_EQ(ev.teamCount, 6 + kStandardTeamCount - 1);
    // SC Lüchow, the second standard name, is skipped because the file already named it, so IGAS
    // Wendland lands at 6 and the standard entry after Lüchow lands at 7.
    EXPECT_EQ(w.name(6), "IGAS Wendland");
    EXPECT_EQ(w.name(7), "TuS Wustrow");
    // A successful import marks the document changed.
    EXPECT_TRUE(ev.document.changed);

    // Answering Yes drops the standard names entirely, so only the two file entries remain and the
    // slot after them is cleared.
    ASSERT_TRUE(w.import("Nur;1\nZwei\n", Answer::Yes));
    EXPECT_EQ(ev.teamCount, 2);
    EXPECT_EQ(ev.teamsFromFile, 2);
    EXPECT_EQ(ev.teams[2].name[0], '\0');
}

TEST(TeamFile, BadFilesAreRefusedAndChangeNothing) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    // Builds kMaxTeams + 1 lines, Team 0 up to Team kMaxTeams, one more than the list holds.
    std::string tooMany;
    for (int k = 0; k <= kMaxTeams; ++k) tooMany += "Team " + std::to_string(k) + "\n";
    // Each case gives the part of the refusal text naming the reason: no teams at all, the line
    // number of an over-long line, the line of a number above 4294967295, or the limit.
    const Case cases[] = {
        {"empty file", "", "keine Mannschaften"},
        {"only blank lines", "\n\r\n;5\n", "keine Mannschaften"},
        {"line too long", "A\n" + std::string(1100, 'B') + "\n", "Zeile 2"},
        {"number beyond 32 bits", "A;1\nB;4294967296\n", "Zeile 2"},
        {"more than 1024 teams", tooMany, "1024"},
    };
    for (const Case& c : cases) {
        World w;
        EXPECT_FALSE(w.import(c.bytes, Answer::Yes)) << c.what;
        ASSERT_EQ(w.ui.shown.size(), 1u) << c.what;  // no question asked
        EXPECT_NE(w.ui.last().find("nicht eingelesen"), std::string::npos) << c.what;
        EXPECT_NE(w.ui.last().find(c.reason), std::string::npos) << c.what << ": " << w.ui.last();
        // A refused file leaves the standard list and the changed flag untouched, so the whole
        // file is checked before anything is replaced.
        EXPECT_EQ(w.event->teamCount, kStandardTeamCount) << c.what;
        EXPECT_FALSE(w.event->document.changed) << c.what;
    }

    // Exactly 1024 teams and the largest number are fine.
    World w;
    // Cuts the text just before 'Team 1023', leaving Team 0 to Team 1022. The added X line makes
    // exactly kMaxTeams entries and carries the largest 32-bit unsigned number.
    tooMany.resize(tooMany.rfind("Team 1023"));
    ASSERT_TRUE(w.import(tooMany + "X;4294967295\n", Answer::No)) << w.ui.last();
    EXPECT_EQ(w.event->teamCount, kMaxTeams);
    EXPECT_EQ(w.event->teams[kMaxTeams - 1].number, 4294967295u);
    EXPECT_EQ(w.name(0), "Team 0");  // the defaults found no room

    // The import stops after the file dialog. The recorded dialog shows the filter and the default
    // extension it was opened with.
    World cancelled;
    EXPECT_FALSE(importTeamFile(*cancelled.event, cancelled.options, cancelled.ui));
    ASSERT_EQ(cancelled.ui.fileDialogs.size(), 1u);
    EXPECT_EQ(cancelled.ui.fileDialogs[0].filterName, "CSV Datei (*.csv)");
    EXPECT_EQ(cancelled.ui.fileDialogs[0].defaultExtension, "txt");
    // A path that cannot be opened gives false and a message saying so.
    EXPECT_FALSE(importTeamFileFrom(*cancelled.event, cancelled.options, cancelled.ui, "/nonexistent/t.csv"));
    EXPECT_NE(cancelled.ui.last().find("konnte nicht ge\xF6" "ffnet werden"), std::string::npos);
}

TEST(TeamsFromParticipants, ClubsInTableOrderThenRemainingDefaults) {
    World w;
    // Clubs are taken in table order, and duplicates are matched exactly, so 'LG Nord' and 'lg
    // nord' both stay. The empty club and the bib-0 record are skipped. 'TSV Adendorf' is already
    // a standard name and is not added ahead of the defaults.
    w.addParticipant(1, "LG Nord");
    w.addParticipant(2, "TSV Adendorf");  // a standard name
    w.addParticipant(3, "");
    w.addParticipant(0, "Geloescht");  // an empty record
    w.addParticipant(4, "LG Nord");
    w.addParticipant(5, "lg nord");

    w.ui.answers = {Answer::No};
    takeTeamsFromParticipants(*w.event, w.options, w.ui);
    EXPECT_EQ(w.ui.shown.at(0).text, kQuestion);
    EXPECT_EQ(w.name(0), "LG Nord");
    EXPECT_EQ(w.name(1), "lg nord");
    EXPECT_EQ(w.name(2), "IGAS Wendland");
    EXPECT_EQ(w.name(2 + 39), "TSV Adendorf");  // left in its place among the defaults
    // The list holds the two new clubs plus every standard name, with TSV Adendorf counted once,
    // in its default slot.
    EXPECT_EQ(w.event->teamCount, 2 + kStandardTeamCount);
    EXPECT_EQ(w.event->teamsFromFile, 2);
    EXPECT_TRUE(w.event->document.changed);

    // The second run answers Yes, so the defaults go. TSV Adendorf now counts as a club and takes
    // its table position between the two Nord spellings, and only one more message is recorded.
    w.ui.answers = {Answer::Yes};
    takeTeamsFromParticipants(*w.event, w.options, w.ui);
    EXPECT_EQ(w.event->teamCount, 3);
    EXPECT_EQ(w.name(1), "TSV Adendorf");
    EXPECT_EQ(w.name(2), "lg nord");
    EXPECT_EQ(w.ui.shown.size(), 2u);
}

TEST(TeamsFromParticipants, MoreClubsThanTheListHoldsAreReported) {
    World w;
    // 1100 distinct clubs: only the first kMaxTeams fit, in table order, and a second message
    // reports how many were kept out of how many.
    for (int k = 0; k < 1100; ++k) w.addParticipant(k + 1, "Verein " + std::to_string(k));
    w.ui.answers = {Answer::Yes};
    takeTeamsFromParticipants(*w.event, w.options, w.ui);
    EXPECT_EQ(w.event->teamCount, kMaxTeams);
    EXPECT_EQ(w.name(kMaxTeams - 1), "Verein 1023");
    ASSERT_EQ(w.ui.shown.size(), 2u);
    EXPECT_NE(w.ui.last().find("nur 1024 von 1100"), std::string::npos);
}

TEST(TeamListDialog, AddsChangesAndRemovesEntries) {
    World w;
    Event& ev = *w.event;
    EXPECT_TRUE(mayEditTeamList(ev, w.ui));

    TeamForm form;
    form.name = "LG Neu";
    // Blanks around the number are trimmed before parsing, so ' 42 ' stores 42.
    form.number = " 42 ";
    ASSERT_TRUE(saveTeamForm(ev, w.options, w.ui, form));
    EXPECT_EQ(ev.teamCount, kStandardTeamCount + 1);
    EXPECT_EQ(w.name(45), "LG Neu");
    EXPECT_EQ(ev.teams[45].number, 42u);
    EXPECT_EQ(ev.teamsFromFile, ev.teamCount);  // the edited list is kept with the event
    EXPECT_TRUE(ev.document.changed);

    // teamFormFor fills the form of an existing entry and writes the number without padding.
    // Saving it with an empty number stores 0.
    TeamForm change = teamFormFor(ev, 45);
    EXPECT_EQ(change.index, 45);
    EXPECT_EQ(change.number, "42");
    change.name = "LG Neu 2";
    change.number = "";
    ASSERT_TRUE(saveTeamForm(ev, w.options, w.ui, change));
    EXPECT_EQ(w.name(45), "LG Neu 2");
    EXPECT_EQ(ev.teams[45].number, 0u);
    // An index past the list gives a form with index -1.
    EXPECT_EQ(teamFormFor(ev, 46).index, -1);

    struct Bad {
        const char* name;
        const char* number;
        const char* reason;
    };
    // A blank-only name, a number with letters, a negative number, one past 32 bits, and a name
    // already listed. Each refusal uses the dialog's caption and leaves the count unchanged.
    const Bad bads[] = {
        {"  ", "", "Mannschaftsnamen"},
        {"X", "12a", "Mannschaftsnummer"},
        {"X", "-1", "Mannschaftsnummer"},
        {"X", "4294967296", "Mannschaftsnummer"},
        {"SC L\xFC" "chow", "", "bereits in der Liste"},
    };
    for (const Bad& b : bads) {
        TeamForm bad;
        bad.name = b.name;
        bad.number = b.number;
        EXPECT_FALSE(saveTeamForm(ev, w.options, w.ui, bad)) << b.name << b.number;
        EXPECT_NE(w.ui.last().find(b.reason), std::string::npos) << w.ui.last();
        EXPECT_EQ(w.ui.shown.back().caption, "Neue Mannschaften eingeben");
    }
    EXPECT_EQ(ev.teamCount, kStandardTeamCount + 1);

    // The first answer, No, declines the removal. With Yes, entry 0 goes and the entries behind it
    // move up one, so LG Neu 2 moves from 45 to 44 and slot 45 is cleared. An index at the new end
    // is refused.
    w.ui.answers = {Answer::No, Answer::Yes};
    EXPECT_FALSE(removeTeam(ev, w.options, w.ui, 0));
    EXPECT_TRUE(removeTeam(ev, w.options, w.ui, 0));
    EXPECT_EQ(w.name(0), "SC L\xFC" "chow");
    EXPECT_EQ(w.name(44), "LG Neu 2");
    EXPECT_EQ(ev.teams[45].name[0], '\0');
    EXPECT_EQ(ev.teamCount, kStandardTeamCount);
    EXPECT_FALSE(removeTeam(ev, w.options, w.ui, kStandardTeamCount));
}

TEST(TeamListDialog, AFullListIsRefused) {
    World w;
    Event& ev = *w.event;
    while (ev.teamCount < kMaxTeams) addTeam(ev, "T" + std::to_string(ev.teamCount), 0);
    // With kMaxTeams entries, opening the dialog is refused with a message under the dialog's
    // caption.
    EXPECT_FALSE(mayEditTeamList(ev, w.ui));
    ASSERT_EQ(w.ui.shown.size(), 1u);
    EXPECT_EQ(w.ui.shown[0].text, "Die maximale Anzahl von Mannschaften ist bereits erreicht");
    EXPECT_EQ(w.ui.shown[0].caption, "Neue Mannschaften eingeben");

    TeamForm form;
    form.name = "Neu";
    // A new entry cannot be saved on a full list, and nothing is marked changed.
    EXPECT_FALSE(saveTeamForm(ev, w.options, w.ui, form));
    EXPECT_EQ(ev.teamCount, kMaxTeams);
    EXPECT_FALSE(ev.document.changed);

    TeamForm change = teamFormFor(ev, 3);  // changing an entry needs no room
    change.name = "Umbenannt";
    EXPECT_TRUE(saveTeamForm(ev, w.options, w.ui, change));
    EXPECT_EQ(w.name(3), "Umbenannt");
}

TEST(TeamReport, ListsTheEntriesNumberedFromOne) {
    World w;
    std::vector<TeamEntry> entries = {{"LG Nord", 5}, {"SC L\xFC" "chow", 0}};
    for (int k = 0; k < 8; ++k) entries.push_back({"T" + std::to_string(k), 0});
    rebuildTeamList(*w.event, entries, false);
    // The report numbers entries from 1, right-aligned in two columns: 1 to 9 get a leading space
    // and 10 fills both. Each line ends with CRLF.
    EXPECT_EQ(teamReport(*w.event), toCp1252("Mannschaften für die Mannschaftswertung\r\n"
                                             "  Mannschaft  1: LG Nord\r\n"
                                             "  Mannschaft  2: SC Lüchow\r\n"
                                             "  Mannschaft  3: T0\r\n"
                                             "  Mannschaft  4: T1\r\n"
                                             "  Mannschaft  5: T2\r\n"
                                             "  Mannschaft  6: T3\r\n"
                                             "  Mannschaft  7: T4\r\n"
                                             "  Mannschaft  8: T5\r\n"
                                             "  Mannschaft  9: T6\r\n"
                                             "  Mannschaft 10: T7\r\n"));
    rebuildTeamList(*w.event, {}, false);
    // An empty list gives a single indented placeholder line.
    EXPECT_EQ(teamReport(*w.event), "                 Keine Teams konfiguriert\r\n");
}

TEST(TeamHelp, DescribesTheFileWithAWorkingExample) {
    ScriptedUi ui;
    showTeamFileHelp(ui);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].caption, "Mannschaftendatei-Struktur");
    const std::string& text = ui.shown[0].text;
    const std::size_t example = text.find("Beispiel:\n\n");
    ASSERT_NE(example, std::string::npos);
    std::vector<TeamEntry> entries;
    std::string error;
    // The example in the help text must itself parse. The offset 11 is the length of the
    // 'Beispiel:' marker with its two newlines, so parsing starts right after the blank line.
    ASSERT_TRUE(parseTeamFile(text.substr(example + 11), entries, error)) << error;
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].number, 12345u);
}
