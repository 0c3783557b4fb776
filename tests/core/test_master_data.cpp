/*
 * Tests the athlete and club master data: parsing of fixed-width athlete and club records, loading
 * both files from a folder, and the name search used to choose a starter. The helpers build
 * records by overwriting blank-filled strings at fixed byte offsets, so each test controls exactly
 * which bytes land in each field. The search tests use a ScriptedUi, which records every message
 * shown and supplies queued answers. They check that searchStarterDb runs its checks in order
 * (tables or files present, bib already in use, filter given, hit count) before it returns hits.
 * The tables are either filled directly or loaded from a temporary folder when they are empty.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/event.h"
#include "core/master_data.h"
#include "core/text.h"
#include "platform/scripted_ui.h"
#include "tests/support/files.h"

using namespace zielora;

namespace {

// Overwrites text.size() bytes from offset at without shrinking the record. A text longer than its
// field overwrites the next field, and a text reaching past the end would grow the string, so
// callers keep each field within its room.
void put(std::string& record, std::size_t at, std::string_view text) { record.replace(at, text.size(), text); }

// A "stammat.spv" record: number field (7), last name (23), first name (74), two-digit
// year, gender letter and club number (4), blank elsewhere, CR LF at its end.
std::string athleteRecord(std::string_view number, std::string_view last, std::string_view first,
                          std::string_view year, char gender, std::string_view club) {
    // The record starts as all blanks, so any field that is not written reads as blank. The
    // offsets below are the ones the parser is tested against.
    std::string r(kAthleteRecordSize, ' ');
    put(r, 0, number);
    put(r, 7, last);
    put(r, 30, first);
    // The year is two digits at byte 104, and the gender letter directly follows it at 106.
    put(r, 104, year);
    r[106] = gender;
    put(r, 114, club);
    // CR LF fills the last two bytes, so the record keeps its full size while ending like a DOS
    // text line.
    put(r, kAthleteRecordSize - 2, "\r\n");
    return r;
}

// A "verein.spv" record: club number (4) and name (30 from byte 40).
std::string clubRecord(std::string_view number, std::string_view name) {
    // Club records get no line end. The number fills the first four bytes and the name starts at
    // byte 40.
    std::string r(kClubRecordSize, ' ');
    put(r, 0, number);
    put(r, 40, name);
    return r;
}

void writeFile(const std::string& path, const std::string& bytes) {
    // Binary mode keeps CR LF and the high bytes unchanged. The temporary stream is flushed and
    // closed at the end of the statement, before any loader opens the file.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Value-initialised, so every field other than the two names is zero or empty; the search only
// looks at the names.
MasterAthlete athlete(const char* last, const char* first) {
    MasterAthlete a{};
    setField(a.lastName, last);
    setField(a.firstName, first);
    return a;
}

// The message texts are compared whole with the last message the ScriptedUi recorded, so any
// change to the wording must be made here as well.
const char kNoFiles[] = "Es wurden keine geeigneten Starter-Datebank-Dateien ('stammat.spv' und 'verein.spv') gefunden.";
const char kNoFilter[] = "Bitte Teile des Nachnamens und/oder Vornamen als Suchfilter eingeben.";
const char kTooMany[] = "Es wurden mehr als 50 Treffer gefunden! Bitte mehr Namensinformation eingeben!";

}  // namespace

TEST(MasterData, RecordsAreReadWithDosUmlautsAndAPartialRecordIsIgnored) {
    // The number field "  12" with leading blanks gives club 12. The trailing "0009 partial" is
    // shorter than a club record and is dropped, leaving two clubs. The DOS code page name bytes
    // must come back in the forms the expectations show.
    const std::vector<MasterClub> clubs =
        parseClubFile(clubRecord("  12", "LG M\x81nchen") + clubRecord("0007", "TSV Kr\x94pelin") + "0009 partial");
    ASSERT_EQ(clubs.size(), 2u);
    EXPECT_EQ(clubs[0].number, 12u);
    EXPECT_STREQ(clubs[0].name, "LG M\xFCnchen");
    EXPECT_STREQ(clubs[1].name, "TSV Kr\xF6pelin");

    // Five athlete records, the last cut to 120 bytes. Because it is shorter than a full record it
    // is ignored, so four athletes remain.
    const std::string bytes = athleteRecord("  12345", "M\x81ller", "J\x9Argen", "85", 'm', "  12") +
                              athleteRecord("1 98765", "\x8E" "berle", "\x81\x82\x84\x8A\x8E\x94\x99\x9A\xE1", "05",
                                            'w', "  99") +
                              athleteRecord("      ", "Pivot", std::string(74, 'x'), "16", 'm', "0007") +
                              athleteRecord("     3", "Alt", "Otto", "17", 'm', "") +
                              athleteRecord("  99999", "Partial", "Record", "80", 'm', "  12").substr(0, 120);
    const std::vector<MasterAthlete> athletes = parseAthleteFile(bytes, clubs);
    ASSERT_EQ(athletes.size(), 4u);

    const MasterAthlete& a = athletes[0];
    EXPECT_EQ(a.athleteNumber, 1234u);  // the last digit is dropped
    EXPECT_STREQ(a.lastName, "M\xFCller");
    EXPECT_STREQ(a.firstName, "J\xDCrgen");
    EXPECT_EQ(a.yearOfBirth, 1985);
    EXPECT_EQ(a.genderLetter, 'm');
    EXPECT_EQ(a.clubNumber, 12u);
    EXPECT_STREQ(a.clubName, "LG M\xFCnchen");

    const MasterAthlete& b = athletes[1];
    EXPECT_EQ(b.athleteNumber, 9876u);  // the last word of the number field counts
    EXPECT_STREQ(b.lastName, "\xC4" "berle");
    EXPECT_STREQ(b.firstName, "\xFC\xE9\xE4\xE8\xC4\xF6\xD6\xDC\xDF");
    // The two-digit years pin the century rule: 05 and 16 become 2005 and 2016, while 17 and 85
    // become 1917 and 1985.
    EXPECT_EQ(b.yearOfBirth, 2005);
    EXPECT_STREQ(b.clubName, "");  // club 99 is not in the table

    // An all-blank number field gives athlete number 0.
    EXPECT_EQ(athletes[2].athleteNumber, 0u);
    EXPECT_EQ(athletes[2].yearOfBirth, 2016);
    // A first name that fills all 74 bytes of its field is kept whole, with nothing cut off.
    EXPECT_EQ(std::string(athletes[2].firstName), std::string(74, 'x'));
    EXPECT_STREQ(athletes[2].clubName, "TSV Kr\xF6pelin");
    EXPECT_EQ(athletes[3].yearOfBirth, 1917);
    EXPECT_EQ(athletes[3].athleteNumber, 0u);  // a single digit is only the check digit
    EXPECT_STREQ(athletes[3].clubName, "");
}

TEST(MasterData, HostileFilesAreReadWithinTheirLimits) {
    // A record of zero bytes, one of garbage, numbers too long for their field.
    const std::string zeros(kAthleteRecordSize, '\0');
    std::string garbage(kAthleteRecordSize, '\xFF');
    // Club 0 and a club number that appears twice let the lookup rules below be checked against a
    // single table.
    const std::vector<MasterClub> clubs =
        parseClubFile(clubRecord("0000", "Kein Verein") + clubRecord("  12", "Erster") + clubRecord("  12", "Zweiter"));
    // A record of NUL bytes, one of 0xFF bytes, one with a number that is too long and a NUL
    // gender, and one with negative numbers. Each is a full-size record, so each one is parsed.
    const std::vector<MasterAthlete> odd = parseAthleteFile(
        zeros + garbage + athleteRecord("9999999", "X", "Y", "  ", '\0', "0000") +
            athleteRecord("  -1234", "X", "Y", "-5", 'm', "  12"),
        clubs);
    ASSERT_EQ(odd.size(), 4u);
    EXPECT_STREQ(odd[0].lastName, "");
    EXPECT_EQ(odd[0].yearOfBirth, 0);
    EXPECT_EQ(odd[1].athleteNumber, 0u);
    EXPECT_EQ(odd[1].yearOfBirth, 0);
    // 0xFF bytes are neither dropped nor stop the field: the last name keeps all 23 of them.
    EXPECT_EQ(std::string(odd[1].lastName), std::string(23, '\xFF'));
    // "9999999" loses its last digit like any other number field, giving 999999.
    EXPECT_EQ(odd[2].athleteNumber, 999999u);
    EXPECT_EQ(odd[2].yearOfBirth, 0);      // a record without year gets none
    EXPECT_STREQ(odd[2].clubName, "");     // club number 0 is no club
    // The minus signs in "  -1234" and "-5" are not accepted, so both the number and the year
    // become 0.
    EXPECT_EQ(odd[3].athleteNumber, 0u);
    EXPECT_EQ(odd[3].yearOfBirth, 0);
    EXPECT_STREQ(odd[3].clubName, "Erster");  // the first club of a number wins
    // A NUL gender letter must not put a NUL inside the choice line, which would cut the line
    // short wherever it is used as a C string.
    EXPECT_EQ(athleteChoiceLine(odd[2]).find('\0'), std::string::npos);

    // Empty input, or input one byte short of a record, yields no entries.
    EXPECT_TRUE(parseAthleteFile("", clubs).empty());
    EXPECT_TRUE(parseAthleteFile(std::string(kAthleteRecordSize - 1, ' '), clubs).empty());
    EXPECT_TRUE(parseClubFile(std::string(kClubRecordSize - 1, '1')).empty());

    // Records beyond the tables' capacity are not read.
    std::string manyAthletes;
    // Writes one record more than the table holds; the parser stops at kMaxMasterAthletes. The
    // club loop below checks the same cap for clubs.
    for (int k = 0; k <= kMaxMasterAthletes; ++k) manyAthletes += athleteRecord("     10", "A", "B", "80", 'm', "");
    EXPECT_EQ(parseAthleteFile(manyAthletes, clubs).size(), static_cast<std::size_t>(kMaxMasterAthletes));
    std::string manyClubs;
    for (int k = 0; k <= kMaxMasterClubs; ++k) manyClubs += clubRecord("   1", "C");
    EXPECT_EQ(parseClubFile(manyClubs).size(), static_cast<std::size_t>(kMaxMasterClubs));
}

TEST(MasterData, LoadsBothFilesFromTheFolder) {
    test::TempDir dir;
    MasterData data;
    // With neither file in the folder, loading fails and the athlete table stays empty.
    EXPECT_FALSE(loadMasterData(data, dir.path()));
    EXPECT_TRUE(data.athletes.empty());

    // The athlete file alone is enough for a successful load. Club names then stay empty.
    writeFile(dir.file(kAthleteFileName), athleteRecord("   120", "Meier", "Hans", "80", 'm', "  12"));
    EXPECT_TRUE(loadMasterData(data, dir.path()));
    ASSERT_EQ(data.athletes.size(), 1u);
    EXPECT_STREQ(data.athletes[0].clubName, "");  // no club file

    writeFile(dir.file(kClubFileName), clubRecord("  12", "SV Zielstadt"));
    // Loading again replaces the athlete table rather than appending to it (still one entry), and
    // the new club file fills the club name.
    EXPECT_TRUE(loadMasterData(data, dir.path()));
    ASSERT_EQ(data.athletes.size(), 1u);
    EXPECT_STREQ(data.athletes[0].clubName, "SV Zielstadt");
    // The choice line puts last name, first name, club name, the four-digit year, the gender
    // letter and the club number into fixed-width columns padded with blanks.
    EXPECT_EQ(athleteChoiceLine(data.athletes[0]),
              "Meier                     Hans                             SV Zielstadt                     1980   m   12");
}

TEST(MasterSearch, ChecksComeInOrderBeforeTheSearch) {
    test::TempDir empty;
    const EventPtr event = allocateEvent();
    // Puts bib 5 in use and rebuilds the bib index, so the search finds the bib and asks before
    // overwriting it.
    event->participants[0].bib = 5;
    event->participantCount = 1;
    rebuildBibIndex(*event);
    // The sentinel 99 shows that hits is emptied even when the search fails.
    std::vector<int> hits = {99};

    MasterData none;
    ScriptedUi ui;
    // Empty tables and a folder without the files give exactly one message, and the search fails.
    EXPECT_FALSE(searchStarterDb(none, empty.path(), *event, ui, 5, "Me", "", hits));
    EXPECT_TRUE(hits.empty());
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.last(), kNoFiles);

    MasterData data;
    data.athletes = {athlete("Meier", "Hans")};
    ui.shown.clear();
    // With the tables filled, the folder is not read. Bib 5 is taken, so a Yes/No question comes
    // first; with no answer queued the ScriptedUi replies No and the search stops.
    EXPECT_FALSE(searchStarterDb(data, empty.path(), *event, ui, 5, "Me", "", hits));  // answered No
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].buttons, Buttons::YesNo);
    EXPECT_NE(ui.last().find("Wollen Sie diese Daten wirklich"), std::string::npos);

    ui.shown.clear();
    ui.answers = {Answer::Yes};
    // After the Yes, the empty filters are checked second, so two messages are shown: the question
    // and kNoFilter.
    EXPECT_FALSE(searchStarterDb(data, empty.path(), *event, ui, 5, "", "", hits));
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_EQ(ui.last(), kNoFilter);

    ui.shown.clear();
    // Bib 6 is unused, so the search runs without any message. The lowercase "me" finds Meier at
    // index 0.
    EXPECT_TRUE(searchStarterDb(data, empty.path(), *event, ui, 6, "me", "", hits));  // a free bib asks nothing
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(hits, std::vector<int>{0});
}

TEST(MasterSearch, NamesMatchAtTheirStartIgnoringCaseUpToFiftyHits) {
    const EventPtr event = allocateEvent();
    MasterData data;
    // Includes a one-letter name and names starting with CP-1252 letters, to test prefix length
    // and case folding beyond ASCII.
    data.athletes = {athlete("Meier", "Hans"),   athlete("MEYER", "Anna"),         athlete("mertens", "Hannes"),
                     athlete("Amend", "Hans"),   athlete("\xD6zt\xFCrk", "\xC4nne"), athlete("M", "Hans"),
                     athlete("\x8Aimek", "Ivo")};
    ScriptedUi ui;
    std::vector<int> hits;
    struct Case {
        const char* last;
        const char* first;
        std::vector<int> expected;
    };
    // A filter matches only at the start of a name, case ignored. "Me" skips Amend (the text is
    // inside the name) and M (the name is shorter than the filter). With both filters set, both
    // must match, so "me"/"ha" drops MEYER/Anna.
    const Case cases[] = {
        {"Me", "", {0, 1, 2}},
        {"me", "ha", {0, 2}},
        {"", "HANS", {0, 3, 5}},
        {"\xF6z", "\xE4", {4}},  // umlauts compare without case too
        {"\x9Aim", "", {6}},      // and the letters with caron
        {"Meiers", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last);
        // Bib 0 with filled tables asks nothing, so no message is shown in any of these cases.
        EXPECT_TRUE(searchStarterDb(data, "", *event, ui, 0, c.last, c.first, hits));
        EXPECT_EQ(hits, c.expected);
    }
    EXPECT_TRUE(ui.shown.empty());

    // Exactly kMaxStarterHits matches is still accepted; one more makes the search fail with
    // kTooMany and leaves hits empty.
    data.athletes.assign(kMaxStarterHits, athlete("Schmidt", "Eva"));
    EXPECT_TRUE(searchStarterDb(data, "", *event, ui, 0, "Schm", "", hits));
    EXPECT_EQ(hits.size(), static_cast<std::size_t>(kMaxStarterHits));
    data.athletes.push_back(athlete("schmitz", "Udo"));
    EXPECT_FALSE(searchStarterDb(data, "", *event, ui, 0, "Schm", "", hits));
    EXPECT_TRUE(hits.empty());
    EXPECT_EQ(ui.last(), kTooMany);
}

TEST(MasterSearch, LoadsTheFilesWhenTheTablesAreEmpty) {
    test::TempDir dir;
    writeFile(dir.file(kAthleteFileName), athleteRecord("   120", "Meier", "Hans", "80", 'm', ""));
    const EventPtr event = allocateEvent();
    MasterData data;
    ScriptedUi ui;
    std::vector<int> hits;
    // Empty tables make the search load the folder first. The loaded table then stays in data for
    // later searches.
    EXPECT_TRUE(searchStarterDb(data, dir.path(), *event, ui, 1, "Mei", "", hits));
    EXPECT_EQ(hits, std::vector<int>{0});
    EXPECT_EQ(data.athletes.size(), 1u);
}
