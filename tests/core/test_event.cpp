/*
 * Checks the core event model: CP1252 conversion both ways, fixed-width text fields and number
 * parsing, the defaults a fresh EventWorld starts with, what resetEvent clears and keeps across
 * the event, timing state and options, and how the certificate folder name is built from the
 * header location and date.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/cp1252.h"
#include "core/event.h"
#include "core/layouts.h"
#include "core/reset.h"
#include "core/teams.h"
#include "core/text.h"
#include "tests/support/world.h"

using namespace zielora;

namespace {

using World = fixture::EventWorld;

// Appends at participantCount and rebuilds the bib index after each append, so participantByBib
// finds the new record; the caller keeps the count below the array's capacity.
Participant& addParticipant(Event& ev, int bib) {
    Participant& p = ev.participants[ev.participantCount++];
    p.bib = static_cast<std::uint16_t>(bib);
    rebuildBibIndex(ev);
    return p;
}

}  // namespace

TEST(Cp1252, RoundTripsGermanTextAndMapsUnknownToQuestionMark) {
    const std::string cp = toCp1252("Männer Ü ß € “x”");
    EXPECT_EQ(cp, std::string("M\xE4nner \xDC \xDF \x80 \x93x\x94"));
    EXPECT_EQ(toUtf8(cp), "Männer Ü ß € “x”");
    // Each character with no CP1252 code becomes a single '?', whatever its UTF-8 length.
    EXPECT_EQ(toCp1252("ĳ 中"), "? ?");
    EXPECT_EQ(std::string("Männer"_cp), std::string("M\xE4nner"));
    // A truncated UTF-8 sequence does not read past the end.
    EXPECT_EQ(toCp1252(std::string_view("A\xC3", 2)), "A?");
}

TEST(TextField, CutsToFieldSizeAndZeroFills) {
    char field[6];
    std::memset(field, 'x', sizeof field);
    // A 6-byte field holds five characters and the terminator, so the longer text is cut to
    // "abcde".
    setField(field, "abcdefgh");
    EXPECT_STREQ(field, "abcde");
    // The shorter write must zero every byte after the text rather than leave the earlier 'x' or
    // "cde" behind.
    setField(field, "ab");
    EXPECT_EQ(std::memcmp(field, "ab\0\0\0\0", 6), 0);
    char unterminated[3] = {'a', 'b', 'c'};
    EXPECT_EQ(fieldText(unterminated), "abc");
    // decimalValue skips leading spaces, stops at the first non-digit, gives 0 when no digit comes
    // and saturates at LONG_MAX on overflow.
    EXPECT_EQ(decimalValue("  -42x"), -42);
    EXPECT_EQ(decimalValue("abc"), 0);
    EXPECT_EQ(decimalValue("99999999999999999999999"), LONG_MAX);
}

TEST(Event, NewEventHasTemplateDefaultsAndEmptyIndexes) {
    World w;
    const Event& ev = *w.event;
    const Competition& t = ev.competitions[0];
    EXPECT_STREQ(t.name, "- Unknown -");
    EXPECT_STREQ(t.shortName, "-NN-");
    EXPECT_EQ(t.number, 30);
    EXPECT_EQ(t.type, 2);
    EXPECT_EQ(t.laps, 30);
    EXPECT_EQ(t.minimumTime, 50);
    EXPECT_EQ(t.lapMode, 0);
    EXPECT_EQ(t.certificateLayout, 1);
    EXPECT_EQ(t.inUse, 1u);
    EXPECT_EQ(ev.teamCount, kStandardTeamCount);
    EXPECT_EQ(ev.teamsFromFile, 0);
    EXPECT_STREQ(ev.teams[1].name, "SC L\xFC" "chow");
    EXPECT_STREQ(ev.teams[44].name, "LG Kreis Verden");
    EXPECT_EQ(ev.resultListLayouts[0].defined, 1);
    EXPECT_EQ(ev.resultListLayouts[0].overallColumns[0], 8);
    EXPECT_EQ(ev.certificateLayouts[0].lineCount, 6);
    EXPECT_STREQ(ev.certificateLayouts[0].lines[5].text, "Zuhause, an Weihnachten");
    // A negative bib or one past the highest bib gives -1, as an absent bib does.
    EXPECT_EQ(participantByBib(ev, 5), -1);
    EXPECT_EQ(participantByBib(ev, -1), -1);
    EXPECT_EQ(participantByBib(ev, 10001), -1);
    // The certificate line size matches the 288-byte line size word and line stride that the event
    // file tests find in the image.
    EXPECT_EQ(sizeof(ResultListLayout), 304u);
    EXPECT_EQ(sizeof(CertificateLine), 288u);
}

TEST(Event, ResetDropsUserDataButKeepsBuiltInSetsAndHeader) {
    World w;
    Event& ev = *w.event;
    setField(ev.header.name, "Stadtlauf");
    setField(ev.header.backgroundImage, "bild.jpg");
    ev.competitions[3].inUse = 1;
    addParticipant(ev, 17);
    addParticipant(ev, 0);
    ASSERT_EQ(participantByBib(ev, 17), 0);
    EXPECT_EQ(participantByBib(ev, 0), -1);  // bib 0 marks an empty record
    ev.detections.items[0].bib = 17;
    ev.detections.count = 1;
    // The per-bib timing arrays live outside the Event, which is why resetEvent takes the timing
    // state as well.
    w.timing->bibs.accepted[17] = 2;
    w.timing->bibs.lapCount[17] = 1;
    w.timing->bibs.lapTimes[17][0] = 1234;
    AgeClassSet& user = ev.ageClassSets[16];
    setField(user.name, "Eigene");
    // rows points into ownedRows, so reset has to clear the pointer together with releasing the
    // storage.
    user.ownedRows = std::make_unique<AgeClass[]>(2);
    user.rows = user.ownedRows.get();
    user.rowCount = 2;
    w.options.certificatesPerAgeClass = -1;

    resetEvent(ev, *w.timing, w.options);

    EXPECT_STREQ(ev.header.name, "Stadtlauf");
    EXPECT_STREQ(ev.header.backgroundImage, "");
    EXPECT_EQ(ev.competitions[3].inUse, 0u);
    EXPECT_EQ(ev.participantCount, 0);
    EXPECT_EQ(ev.participants[0].bib, 0);
    EXPECT_EQ(participantByBib(ev, 17), -1);
    EXPECT_EQ(ev.detections.count, 0);
    EXPECT_EQ(w.timing->bibs.accepted[17], 0);
    EXPECT_EQ(w.timing->bibs.lapTimes[17][0], 0u);
    EXPECT_EQ(user.rows, nullptr);
    EXPECT_STREQ(user.name, "");
    EXPECT_NE(ev.ageClassSets[0].rows, nullptr);
    EXPECT_EQ(ev.ageClassSets[15].setId, kReserveSetId);
    EXPECT_EQ(w.options.certificatesPerAgeClass, 3);
    EXPECT_EQ(w.options.liveView.showFlags[30], 1);
}

TEST(Event, CertificateFolderTransliteratesLocation) {
    World w;
    Event& ev = *w.event;
    EXPECT_STREQ(ev.certificateFolder, "Urkunden");
    struct Case { std::string location, folder; };
    const std::string longest(63, '\xDF');  // the longest location, each letter written as two
    std::string longestFolder = "Urkunden_";
    // Each of the 63 letters expands to "ss", so the folder must hold the prefix, 126 letters and
    // the date suffix without cutting.
    for (std::size_t k = 0; k < longest.size(); ++k) longestFolder += "ss";
    // Umlauts become two letters and ß becomes ss; spaces and parentheses each become '_', and an
    // empty location leaves two underscores in a row.
    const Case cases[] = {
        {"L\xFC" "chow (Wendland)", "Urkunden_Luechow__Wendland__20240907"},
        {"\xC4\xD6\xDC\xE4\xF6\xFC\xDF", "Urkunden_AeOeUeaeoeuess_20240907"},
        {"", "Urkunden__20240907"},
        {longest, longestFolder + "_20240907"},
    };
    // The suffix is the year, the month and the fourth date field, each zero-padded; the third
    // field does not appear in it.
    ev.header.date = CalendarDate{2024, 9, 6, 7, 0, 0, 0, 0};
    for (const Case& c : cases) {
        setField(ev.header.location, c.location);
        // setField alone leaves the folder as it was, so rebuildCertificateFolder must follow each
        // location change.
        rebuildCertificateFolder(ev);
        EXPECT_EQ(std::string(ev.certificateFolder), c.folder) << c.location;
    }
}
