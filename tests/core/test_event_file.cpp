/*
 * Checks the binary event image and the file save built on it. populate fills every section with
 * values that differ from the defaults, buildEventImage turns the event into bytes, and
 * parseEventImage reads them back into a World whose ScriptedUi records each message. The tests
 * compare a save-load-save round trip, pin field offsets in the version 3 layout and feed
 * hand-built version 1 and 2 images through the converter. Damaged images must be refused with one
 * message and no change to the event. saveEventFile must keep the old file, links and permissions.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "core/cp1252.h"
#include "core/event_file.h"
#include "core/reset.h"
#include "core/teams.h"
#include "core/text.h"
#include "platform/scripted_ui.h"
#include "tests/support/files.h"
#include "tests/support/world.h"

using namespace zielora;

namespace {

using Image = std::vector<std::uint8_t>;

// Derives from the shared EventWorld and adds a ScriptedUi that collects shown messages; parse
// reads as a File unless a test asks for the Link source.
struct World : fixture::EventWorld {
    ScriptedUi ui;
    bool parse(const Image& image, ImageSource source = ImageSource::File) {
        return parseEventImage(ev(), image.data(), image.size(), ui, source);
    }
};

// The little-endian readers use at(), so a wrong offset throws instead of reading past the image.
// The top byte is shifted as uint32 because an int shifted left by 24 overflows once that byte is
// 0x80 or more.
std::uint32_t u32At(const Image& b, std::size_t at) {
    return static_cast<std::uint32_t>(b.at(at) | b.at(at + 1) << 8 | b.at(at + 2) << 16) |
           static_cast<std::uint32_t>(b.at(at + 3)) << 24;
}
std::uint16_t u16At(const Image& b, std::size_t at) { return static_cast<std::uint16_t>(b.at(at) | b.at(at + 1) << 8); }
// Reads up to the first zero byte from the offset on, so the field must be terminated inside the
// image.
std::string textAt(const Image& b, std::size_t at) { return std::string(reinterpret_cast<const char*>(&b.at(at))); }
void set32(Image& b, std::size_t at, std::uint32_t v) {
    for (int k = 0; k < 4; ++k) b.at(at + k) = static_cast<std::uint8_t>(v >> (8 * k));
}
void set16(Image& b, std::size_t at, std::uint16_t v) {
    b.at(at) = static_cast<std::uint8_t>(v);
    b.at(at + 1) = static_cast<std::uint8_t>(v >> 8);
}

// Builds images of older formats field by field.
struct Bytes {
    Image data;
    Bytes& u8(std::uint8_t v) { data.push_back(v); return *this; }
    Bytes& u16(std::uint16_t v) { return u8(static_cast<std::uint8_t>(v)).u8(static_cast<std::uint8_t>(v >> 8)); }
    Bytes& u32(std::uint32_t v) { return u16(static_cast<std::uint16_t>(v)).u16(static_cast<std::uint16_t>(v >> 16)); }
    // Writes the text and pads with zeros to width; width must be at least strlen(s), or the
    // unsigned difference wraps to a huge count.
    Bytes& text(const char* s, std::size_t width) {
        const std::size_t n = std::strlen(s);
        data.insert(data.end(), s, s + n);
        return zeros(width - n);
    }
    Bytes& zeros(std::size_t n) { data.insert(data.end(), n, 0); return *this; }
    std::size_t size() const { return data.size(); }
};

// Starts from a value-initialised row, so every field not set here is zero.
AgeClass ageClass(const char* longName, const char* shortName, std::int16_t from, std::int16_t to, std::uint8_t code) {
    AgeClass c{};
    setField(c.longName, longName);
    setField(c.shortName, shortName);
    c.ageFrom = from;
    c.ageTo = to;
    c.genderCode = code;
    return c;
}

// A user set framed by row 0 and the closing empty row.
void putUserSet(Event& ev, int slot, const char* name, std::initializer_list<AgeClass> classes) {
    // Two extra rows: row 0 holds the invalid class and the last row stays zero from make_unique's
    // value-initialisation. Two classes therefore give rowCount 4, as the round trip expects.
    AgeClassSet& set = ev.ageClassSets[slot];
    setField(set.name, name);
    set.setId = kUserSetId;
    set.rowCount = static_cast<std::int32_t>(classes.size()) + 2;
    set.ownedRows = std::make_unique<AgeClass[]>(static_cast<std::size_t>(set.rowCount));
    set.ownedRows[0] = ageClass("ungültige Altersklasse", "UNKNOWN", 0, 0, 0);
    int row = 1;
    for (const AgeClass& c : classes) set.ownedRows[row++] = c;
    // rows must point into ownedRows; the set owns its storage, and reset later drops both.
    set.rows = set.ownedRows.get();
}

// Every section gets non-default values, so a field that is lost, swapped or placed wrongly
// changes the bytes or the loaded values.
void populate(Event& ev) {
    EventHeader& h = ev.header;
    setField(h.name, "Stadtlauf L\xFC" "neburg");
    setField(h.kind, "Stra\xDF" "enlauf");
    setField(h.organiser, "MTV Treubund");
    setField(h.location, "L\xFC" "neburg");
    setField(h.dateText, "14.06.2025");
    h.date = CalendarDate{2025, 6, 6, 14, 0, 0, 0, 0};
    setField(h.backgroundImage, "urkunde.jpg");
    h.imageColumn = 10;
    h.imageRow = 20;
    h.imageWidth = 300;
    h.imageHeight = 400;
    // Mask 0x5 selects rankings 0 and 2, the two names set below.
    h.specialRankingMask = 0x5;
    setField(h.eventNumber, "VA-17");
    setField(h.specialRankingNames[0], "Firmenlauf");
    setField(h.specialRankingNames[2], "Schulen");
    // Rebuilt here so the folder matches the location and date just set.
    rebuildCertificateFolder(ev);

    Competition& c1 = ev.competitions[1];
    setField(c1.name, "10 km");
    setField(c1.shortName, "10K");
    c1.number = 1;
    c1.ageClassSet = 16;
    // Each reserved field holds its own offset as its value, so the offset test sees any swap
    // between them.
    c1.reserved88 = 88;
    c1.lastLapPassage = 7200;
    c1.reserved92 = 92;
    c1.type = kTypeStartFinish;
    c1.reserved96 = 96;
    c1.laps = 1;
    c1.minimumTime = 1800;
    c1.reserved102 = 102;
    c1.teamMode = 1;
    c1.teamSize = 3;
    c1.netTiming = 1;
    c1.lapMode = kNoLapMode;
    c1.certificateLayout = 2;
    c1.resultListLayout = 4;
    c1.tenths = 1;
    c1.teamOption = 1;
    // A negative start checks that the sign survives; it is stored as 0xFFFFEC78.
    c1.startTime = -5000;
    c1.closingTime = 14400000;
    c1.inUse = 1;
    Competition& c7 = ev.competitions[7];
    setField(c7.name, "Stundenlauf");
    c7.number = 7;
    c7.type = kTypeLapRace;
    c7.laps = 99;
    c7.minimumTime = 50;
    c7.lapMode = 2;
    c7.certificateLayout = 1;
    c7.startTime = 600000;
    c7.inUse = 1;

    putUserSet(ev, 16, "Lauf Cup", {ageClass("Senioren M40", "M40", 40, 44, 1), ageClass("Senioren W40", "W40", 40, 44, 2)});
    // Not saved: the walk over the set slots stops at the empty slot 17.
    putUserSet(ev, 18, "Hinter der L\xFC" "cke", {ageClass("Alle", "A", 0, 99, 1)});

    // Bib 0 is an empty record and is dropped on load. 9999 is the highest bib the parser accepts,
    // since 10000 is refused as damage.
    const std::uint16_t bibs[3] = {5, 0, 9999};
    for (int slot = 0; slot < 3; ++slot) {
        Participant& p = ev.participants[slot];
        p.bib = bibs[slot];
        setField(p.lastName, slot == 1 ? "Gel\xF6scht" : "M\xFCller");
        setField(p.firstName, "Anna");
        setField(p.club, "LG Elbe");
        setField(p.text1, "Text eins");
        setField(p.text2, "Text zwei");
        p.status = kStatusDnf;
        p.competition = 1;
        p.ageClass = 2;
        p.specialRankings = 0x4;
        setField(p.lv, "NDS");
        p.yearOfBirth = 1980;
        p.gender = 2;
        p.ageClassFixed = 1;
        p.teamAgeClassFixed = 1;
        p.teamAgeClass = 3;
        p.startPlusTime = -1500;
        p.athleteNumber = 123456;
        p.timeCount = 2;  // run-time, not saved
    }
    ev.participantCount = 3;
    rebuildBibIndex(ev);

    ev.detections.items[0] = Detection{5, 1, 3600000, 17, 0};
    ev.detections.items[1] = Detection{9999, 2, 3700000, 18, 0};
    // Bib 77 has no participant, yet its detection is saved and loaded, as the count of 3 shows.
    ev.detections.items[2] = Detection{77, 0, 100, 19, 0};
    ev.detections.count = 3;

    ResultListLayout& layout = ev.resultListLayouts[4];
    layout.overallColumns[0] = 8;
    layout.overallColumns[1] = 6;
    layout.ageClassColumns[0] = 18;
    layout.defined = 1;
    layout.number = 4;
    layout.outputFlags = 1;
    layout.combined = 1;

    CertificateLayout& certificate = ev.certificateLayouts[2];
    certificate.placingStyle = 2;
    certificate.lineCount = 2;
    certificate.lines[0] = CertificateLine{7, 160, 70, 2, 1, 8, 0, 1, {}};
    setField(certificate.lines[0].text, "Herzlichen Gl\xFC" "ckwunsch");
    certificate.lines[1] = CertificateLine{1, 80, 50, 2, 1, 18, 1, 1, {}};

    // The two file teams come before the standard list, so after load teams[0] carries 4711 and
    // teamCount is two more than the standard count.
    rebuildTeamList(ev, {{"LG Elbe", 4711}, {"TuS Nord", 0}}, true);
}

// Built in its own World, so each call gives the same bytes for a test to damage.
Image populatedImage() {
    World w;
    populate(w.ev());
    return buildEventImage(w.ev());
}

}  // namespace

TEST(EventFile, SaveLoadSaveGivesTheSameBytes) {
    // Comparing the second save with the first shows that parsing loses or changes nothing; the
    // checks after it cover what loading adds or drops.
    const Image image = populatedImage();
    World b;
    ASSERT_TRUE(b.parse(image));
    EXPECT_TRUE(b.ui.shown.empty());
    EXPECT_EQ(buildEventImage(b.ev()), image);

    const Event& ev = b.ev();
    EXPECT_EQ(ev.participantCount, 2);  // the record with bib 0 is gone, the rest close up
    EXPECT_EQ(participantByBib(ev, 5), 0);
    EXPECT_EQ(participantByBib(ev, 9999), 1);
    // timeCount is run-time state and comes back as 0 even though populate set 2.
    EXPECT_EQ(ev.participants[1].timeCount, 0);
    EXPECT_STREQ(ev.ageClassSets[16].name, "Lauf Cup");
    ASSERT_EQ(ev.ageClassSets[16].rowCount, 4);
    EXPECT_STREQ(ev.ageClassSets[16].rows[2].shortName, "W40");
    // Slot 18 was never written, so it stays empty after load.
    EXPECT_EQ(ev.ageClassSets[18].name[0], '\0');
    EXPECT_EQ(ev.competitions[1].startTime, -5000);
    EXPECT_EQ(ev.competitions[7].inUse, 1u);
    EXPECT_EQ(ev.detections.count, 3);
    EXPECT_EQ(ev.detections.items[2].passingNumber, 19);
    EXPECT_EQ(ev.resultListLayouts[4].combined, 1);
    EXPECT_STREQ(ev.certificateLayouts[2].lines[0].text, "Herzlichen Gl\xFC" "ckwunsch");
    EXPECT_EQ(ev.teamCount, 2 + kStandardTeamCount);
    EXPECT_EQ(ev.teamsFromFile, ev.teamCount);
    EXPECT_EQ(ev.teams[0].number, 4711u);
    EXPECT_STREQ(ev.header.backgroundImage, "urkunde.jpg");
    EXPECT_STREQ(ev.certificateFolder, "Urkunden_Lueneburg_20250614");
}

// The round trip cannot see a field written and read at the same wrong place.
TEST(EventFile, FieldsSitAtTheirPlacesInTheImage) {
    const Image b = populatedImage();
    // Header words 12 to 36 hold the section offsets. Most sections start with a 4-byte count, so
    // +4 lands on the first record. The certificate section is addressed from its start, where the
    // count is followed by the line size word.
    const std::size_t block = 64, comp = u32At(b, 12) + 4, set = u32At(b, 16) + 4, part = u32At(b, 20) + 4,
                      det = u32At(b, 24) + 4, rl = u32At(b, 28) + 4, cert = u32At(b, 32), team = u32At(b, 36) + 4;
    struct Field {
        const char* name;
        std::size_t at;
        int width;
        std::uint32_t value;
    };
    // Derived strides: competition records are 168 bytes apart, participants 280 and detections
    // 16, and age-class rows are 52 bytes from the row base at set+80. Negative times appear in
    // two's complement, kNoLapMode is stored as the byte 255, and the tail of row 1 is 0xFF
    // filler. The 47 teams are the two from the file plus the standard list. Only one set is
    // written because the walk stops at the empty slot 17.
    const Field fields[] = {
        {"date year", block + 720, 2, 2025},      {"date day", block + 726, 2, 14},
        {"picture width", block + 996, 2, 300},   {"special mask", block + 1000, 4, 5},
        {"competitions", comp - 4, 4, 2},         {"number", comp + 80, 2, 1},
        {"set", comp + 84, 2, 16},                {"reserved 88", comp + 88, 2, 88},
        {"last lap", comp + 90, 2, 7200},         {"reserved 92", comp + 92, 2, 92},
        {"minimum", comp + 100, 2, 1800},         {"reserved 102", comp + 102, 2, 102},
        {"team size", comp + 105, 1, 3},          {"lap mode", comp + 107, 1, 255},
        {"result layout", comp + 109, 1, 4},      {"team option", comp + 113, 1, 1},
        {"start", comp + 120, 4, 0xFFFFEC78},     {"closing", comp + 124, 4, 14400000},
        {"second number", comp + 168 + 80, 2, 7}, {"sets", set - 4, 4, 1},
        {"rows", set + 68, 4, 4},                 {"age from", set + 80 + 52 + 40, 2, 40},
        {"gender", set + 80 + 52 + 44, 1, 1},     {"filler", set + 80 + 52 + 46, 2, 0xFFFF},
        {"filler 2", set + 80 + 52 + 48, 4, 0xFFFFFFFF},
        {"participants", part - 4, 4, 2},         {"status", part + 194, 1, kStatusDnf},
        {"competition", part + 196, 4, 1},        {"age class", part + 200, 4, 2},
        {"rankings", part + 208, 4, 4},           {"bib", part + 256, 2, 5},
        {"year", part + 260, 2, 1980},            {"team class", part + 266, 2, 3},
        {"start plus", part + 268, 4, 0xFFFFFA24}, {"athlete", part + 272, 4, 123456},
        {"second bib", part + 280 + 256, 2, 9999}, {"detections", det - 4, 4, 3},
        {"time", det + 4, 4, 3600000},            {"passing", det + 16 + 8, 4, 18},
        {"layouts", rl - 4, 4, 1},                {"column", rl + 32, 4, 8},
        {"age column", rl + 160, 4, 18},          {"defined", rl + 288, 2, 1},
        {"layout slot", rl + 290, 2, 4},          {"combined", rl + 294, 2, 1},
        {"certificates", cert, 4, 1},             {"line size", cert + 4, 4, 288},
        {"certificate slot", cert + 20, 4, 2},    {"placing style", cert + 24, 4, 2},
        {"lines", cert + 28, 4, 2},               {"kind", cert + 32, 4, 7},
        {"second kind", cert + 32 + 288, 4, 1},   {"teams", team - 4, 4, 47},
        {"team number", team + 60, 4, 4711},      {"end", b.size() - 4, 4, kEventFileEndMarker},
    };
    for (const Field& f : fields) {
        const std::uint32_t value = f.width == 4 ? u32At(b, f.at) : f.width == 2 ? u16At(b, f.at) : b.at(f.at);
        EXPECT_EQ(value, f.value) << f.name;
    }
    // The event number sits at 1016 in the event block. Special ranking names are 40 bytes apart,
    // so index 2 is at 1048 + 80.
    EXPECT_EQ(textAt(b, block + 1016), "VA-17");
    EXPECT_EQ(textAt(b, block + 1048 + 80), "Schulen");
    EXPECT_EQ(textAt(b, set + 80 + 52 + 32), "M40");
    EXPECT_EQ(textAt(b, part + 248), "NDS");
    EXPECT_EQ(textAt(b, cert + 32 + 32), "Herzlichen Gl\xFC" "ckwunsch");
    EXPECT_EQ(textAt(b, team), "LG Elbe");
}

// An empty event still writes the five counted sections, each only a zero count. The certificate
// and team offsets in header words 8 and 9 stay 0, and no such sections follow.
TEST(EventFile, EmptyEventKeepsTheFiveSectionsWithCountsOfZero) {
    World w;
    const Image b = buildEventImage(w.ev());
    // 64 header bytes, the 2016-byte event block, five 4-byte counts and the 4-byte end marker
    // give 2104.
    ASSERT_EQ(b.size(), 2104u);
    const std::uint32_t header[10] = {kEventFileMagic, 3, 64, 2080, 2084, 2088, 2092, 2096, 0, 0};
    for (int k = 0; k < 10; ++k) EXPECT_EQ(u32At(b, 4 * k), header[k]) << "header word " << k;
    for (std::size_t at = 40; at < 64; ++at) EXPECT_EQ(b[at], 0) << at;
    for (std::size_t at = 2080; at <= 2096; at += 4) EXPECT_EQ(u32At(b, at), 0u) << at;
    EXPECT_EQ(u32At(b, 2100), kEventFileEndMarker);
}

TEST(EventFile, VersionOneCompetitionsAndShortDetectionsAreConverted) {
    Bytes f;
    // A version 1 header has only four words before its zero padding; the detection offset at byte
    // 24 is patched in once its place is known.
    f.u32(kEventFileMagic).u32(1).u32(64).u32(2080).zeros(48);
    f.text("Altlauf", 256).zeros(1760);
    f.u32(1).text("Halbmarathon", 64).text("HM", 16);
    // The version 1 competition record orders its fields differently: number, reserved102, set,
    // reserved92, last lap, reserved88, type, team mode and size, reserved96, laps and minimum.
    // The distinct values 11 to 14 let the test tell the reserved fields apart.
    f.u16(3).u16(11).u16(2).u16(12).u16(9000).u16(13).u16(kTypeSplitTimes).u8(2).u8(3).u16(14).u16(3).u16(600);
    // The start time is a 16-bit count that loading multiplies by 1000, so 90 becomes 90000.
    // Version 1 has no closing time, which loads as 0.
    f.u8(1).u8(kNoLapMode).u16(90).u8(5).u8(6).zeros(4);
    const std::size_t detections = f.size();
    // Version 1 detections are 8 bytes: bib, a 16-bit field and the time. Loading sets the passing
    // number and flags to 0.
    f.u32(2).u16(5).u16(1).u32(3600000).u16(6).u16(1).u32(3605000);
    f.u32(kEventFileEndMarker);
    set32(f.data, 24, static_cast<std::uint32_t>(detections));

    World w;
    ASSERT_TRUE(w.parse(f.data)) << w.ui.last();
    const Competition& c = w.ev().competitions[3];
    EXPECT_EQ(c.inUse, 1u);
    EXPECT_STREQ(c.name, "Halbmarathon");
    EXPECT_STREQ(c.shortName, "HM");
    EXPECT_EQ(c.ageClassSet, 2);
    EXPECT_EQ(c.lastLapPassage, 9000);
    EXPECT_EQ(c.type, kTypeSplitTimes);
    EXPECT_EQ(c.teamMode, 2);
    EXPECT_EQ(c.teamSize, 3);
    EXPECT_EQ(c.laps, 3);
    EXPECT_EQ(c.minimumTime, 600);
    EXPECT_EQ(c.netTiming, 1);
    EXPECT_EQ(c.lapMode, kNoLapMode);
    EXPECT_EQ(c.startTime, 90000);
    EXPECT_EQ(c.closingTime, 0u);
    EXPECT_EQ(c.certificateLayout, 5);
    EXPECT_EQ(c.resultListLayout, 6);
    EXPECT_EQ(c.reserved102, 11);
    EXPECT_EQ(c.reserved92, 12);
    EXPECT_EQ(c.reserved88, 13);
    EXPECT_EQ(c.reserved96, 14);
    const DetectionStore& store = w.ev().detections;
    ASSERT_EQ(store.count, 2);
    EXPECT_EQ(store.items[1].bib, 6);
    EXPECT_EQ(store.items[1].time, 3605000u);
    EXPECT_EQ(store.items[1].passingNumber, 0);
    EXPECT_EQ(store.items[1].flags, 0);
    EXPECT_STREQ(w.ev().header.name, "Altlauf");

    // Saved again in the current format, the old values sit in their new places.
    const Image again = buildEventImage(w.ev());
    EXPECT_EQ(u32At(again, 4), 3u);
    // Byte 2084 is the first competition record in the current layout, with the start time at +120
    // and reserved88 at +88.
    EXPECT_EQ(u32At(again, 2080 + 4 + 120), 90000u);
    EXPECT_EQ(u16At(again, 2080 + 4 + 88), 13);
}

// An older release wrote a shorter file header (later sections absent) and a shorter
// event block (fields up to the date).
TEST(EventFile, VersionTwoWithShortHeaderAndShortEventBlock) {
    Bytes f;
    // The 28-byte header holds offsets for the event block and competitions, then three zeros for
    // sets, participants and detections that are patched below. It has no offsets for later
    // sections.
    f.u32(kEventFileMagic).u32(2).u32(28).u32(28 + 768).u32(0).u32(0).u32(0);
    // The 768-byte event block reaches the date at 720, the same place as in the current block.
    // The image name written after the date is not read, so the earlier background image is kept.
    f.text("Kurzkopf", 256).zeros(256 + 128).text("Celle", 64).text("01.05.2019", 16);
    f.u16(2019).u16(5).u16(3).u16(1).zeros(8).text("aus_dem_block.jpg", 32);
    // Version 2 competition and participant records already have the current 168- and 280-byte
    // sizes. The start time 1000 is taken as it is, unlike the scaled version 1 value.
    f.u32(1).text("5 km", 64).zeros(16).u16(2).zeros(38).u32(1000).zeros(44);
    const std::size_t participants = f.size();
    f.u32(1).text("Meier", 32).zeros(224).u16(12).zeros(22);
    const std::size_t detections = f.size();
    f.u32(1).u16(12).u16(0).u32(4000);
    f.u32(kEventFileEndMarker);
    set32(f.data, 20, static_cast<std::uint32_t>(participants));
    set32(f.data, 24, static_cast<std::uint32_t>(detections));

    World w;
    EventHeader& h = w.ev().header;
    setField(h.backgroundImage, "behalten.jpg");
    setField(h.eventNumber, "alt");
    // Setting the mask to 0 before loading shows that a version 2 load switches on the first
    // special ranking and gives it a default name.
    h.specialRankingMask = 0;
    ASSERT_TRUE(w.parse(f.data)) << w.ui.last();
    EXPECT_STREQ(h.name, "Kurzkopf");
    EXPECT_EQ(h.date.year, 2019);
    EXPECT_STREQ(h.backgroundImage, "behalten.jpg");
    EXPECT_STREQ(h.eventNumber, "alt");
    EXPECT_EQ(h.specialRankingMask, 1u);
    EXPECT_STREQ(h.specialRankingNames[0], "Sonderwertung");
    EXPECT_STREQ(w.ev().certificateFolder, "Urkunden_Celle_20190501");
    EXPECT_EQ(w.ev().competitions[2].startTime, 1000);
    EXPECT_EQ(participantByBib(w.ev(), 12), 0);
    ASSERT_EQ(w.ev().detections.count, 1);
    EXPECT_EQ(w.ev().detections.items[0].time, 4000u);
    // Header bytes 28..63 are the event name here; read as offsets they would point anywhere.
    EXPECT_EQ(w.ev().resultListLayouts[1].defined, 0);
    EXPECT_EQ(w.ev().teamsFromFile, 0);
}

TEST(EventFile, LoadedSetsAreUserSetsWhateverTheirStoredId) {
    // Each stored id differs from kUserSetId, yet the parser still marks the loaded set as a user
    // set.
    for (const std::uint32_t storedId : {5u, 9001u, 9999u}) {
        Image image = populatedImage();
        // The sets offset + 4 skips the count, and +64 is the id word of the first set, just
        // before the row count at +68.
        set32(image, u32At(image, 16) + 4 + 64, storedId);
        World w;
        ASSERT_TRUE(w.parse(image)) << storedId;
        EXPECT_EQ(w.ev().ageClassSets[16].setId, kUserSetId) << storedId;
        resetEvent(w.ev(), *w.timing, w.options);  // so the next event does not inherit it
        EXPECT_EQ(w.ev().ageClassSets[16].rows, nullptr) << storedId;
    }
}

TEST(EventFile, CertificateLineTextsAreCleanedOnlyForFiles) {
    Image image = populatedImage();
    const std::size_t text = u32At(image, 32) + 20 + 12 + 32;
    std::memcpy(&image[text], "Hallo\0XYZ", 9);
    image[text + 255] = 'Q';
    std::memcpy(&image[text + 288], "Rest", 4);  // a line of another kind carries no text

    World file;
    ASSERT_TRUE(file.parse(image, ImageSource::File));
    const CertificateLine* lines = file.ev().certificateLayouts[2].lines;
    // From a file, the text is cut at the first zero and the rest is zeroed, including the 'Q' in
    // the last byte. A line of a non-text kind loses its text.
    EXPECT_STREQ(lines[0].text, "Hallo");
    EXPECT_EQ(std::memcmp(lines[0].text + 5, std::string(251, '\0').data(), 251), 0);
    EXPECT_EQ(lines[1].text[0], '\0');

    World link;
    ASSERT_TRUE(link.parse(image, ImageSource::Link));
    lines = link.ev().certificateLayouts[2].lines;
    // From a link, the bytes are kept as stored except the last, which is still set to zero.
    EXPECT_EQ(std::memcmp(lines[0].text, "Hallo\0XYZ", 9), 0);
    EXPECT_EQ(lines[0].text[255], '\0');
    EXPECT_STREQ(lines[1].text, "Rest");
}

TEST(EventFile, DamagedImagesAreRefusedAndChangeNothing) {
    const Image good = populatedImage();
    // Unlike in the offset test, the set, participant, detection and team offsets here point at
    // their counts, while the competition and layout offsets skip the count.
    const std::size_t comp = u32At(good, 12) + 4, set = u32At(good, 16), part = u32At(good, 20),
                      det = u32At(good, 24), rl = u32At(good, 28) + 4, cert = u32At(good, 32), team = u32At(good, 36);
    struct Case {
        const char* name;
        std::function<void(Image&)> damage;
        const char* message;
        ImageSource source = ImageSource::File;
    };
    const char* damaged = "besch\xE4" "digt";
    // Each case breaks one limit: version 0 or 4, 31 competitions, competition numbers outside 1
    // to 30, set slot 50, layout or certificate slots of 31, certificate slot -1, 21 certificate
    // lines, 289-byte lines, 35 sets, over 10000 participants, bib 10000, over 2000000 detections,
    // over 1024 teams, or counts reaching past the image end. A cut link image lacks the end
    // marker and gets its own message instead of the shared one.
    const Case cases[] = {
        {"empty", [](Image& b) { b.clear(); }, damaged},
        {"shorter than the header", [](Image& b) { b.resize(63); }, damaged},
        {"magic", [](Image& b) { set32(b, 0, 0x12345678); }, "nicht das Format einer Veranstaltungsdatei"},
        {"newer version", [](Image& b) { set32(b, 4, 4); }, "aktuelle Programmversion"},
        {"version 0", [](Image& b) { set32(b, 4, 0); }, damaged},
        {"event block beyond the end", [](Image& b) { set32(b, 8, static_cast<std::uint32_t>(b.size())); }, damaged},
        {"competitions beyond the end", [](Image& b) { set32(b, 12, 0xFFFFFFF0); }, damaged},
        {"too many competitions", [&](Image& b) { set32(b, comp - 4, 31); }, damaged},
        {"competition number 0", [&](Image& b) { set16(b, comp + 80, 0); }, damaged},
        {"competition number 31", [&](Image& b) { set16(b, comp + 80, 31); }, damaged},
        {"age-class set slot 50", [&](Image& b) { set16(b, comp + 84, 50); }, damaged},
        {"certificate layout 31", [&](Image& b) { b[comp + 108] = 31; }, damaged},
        {"more sets than free slots", [&](Image& b) { set32(b, set, 35); }, damaged},
        {"negative row count", [&](Image& b) { set32(b, set + 4 + 68, 0xFFFFFFFF); }, damaged},
        {"rows beyond the end", [&](Image& b) { set32(b, set + 4 + 68, 1000000); }, damaged},
        {"too many participants", [&](Image& b) { set32(b, part, 10001); }, damaged},
        {"participants beyond the end", [&](Image& b) { set32(b, part, 5000); }, damaged},
        {"bib 10000", [&](Image& b) { set16(b, part + 4 + 256, 10000); }, damaged},
        {"too many detections", [&](Image& b) { set32(b, det, 2000001); }, damaged},
        {"detections beyond the end", [&](Image& b) { set32(b, det, 100000); }, damaged},
        {"result layout slot 31", [&](Image& b) { set16(b, rl + 290, 31); }, damaged},
        {"certificate line size", [&](Image& b) { set32(b, cert + 4, 289); }, damaged},
        {"certificate slot 31", [&](Image& b) { set32(b, cert + 20, 31); }, damaged},
        {"certificate slot -1", [&](Image& b) { set32(b, cert + 20, 0xFFFFFFFF); }, damaged},
        {"21 certificate lines", [&](Image& b) { set32(b, cert + 28, 21); }, damaged},
        {"too many teams", [&](Image& b) { set32(b, team, 1025); }, damaged},
        {"cut off", [](Image& b) { b.resize(b.size() - 100); }, damaged},
        {"link image without end marker", [](Image& b) { b.resize(b.size() - 100); },
         "Zieloraprogramm!!", ImageSource::Link},
    };
    World clean;
    // The bytes of a fresh World are the yardstick for "changed nothing".
    const Image untouched = buildEventImage(clean.ev());
    for (const Case& c : cases) {
        Image image = good;
        c.damage(image);
        World w;
        EXPECT_FALSE(w.parse(image, c.source)) << c.name;
        ASSERT_EQ(w.ui.shown.size(), 1u) << c.name;
        EXPECT_NE(w.ui.last().find(c.message), std::string::npos) << c.name << ": " << w.ui.last();
        EXPECT_EQ(w.ui.shown[0].caption, kCaption) << c.name;
        // A refused image must leave the event as a fresh World has it, so parsing may not write
        // into the event before every check passes. The next line also catches rows allocated for
        // set 16.
        EXPECT_EQ(buildEventImage(w.ev()), untouched) << c.name;
        EXPECT_EQ(w.ev().ageClassSets[16].rows, nullptr) << c.name;
    }
}

TEST(EventFile, FailedWriteKeepsThePreviousFile) {
    test::TempDir dir;
    World w;
    populate(w.ev());
    const std::string path = dir.file("lauf.sck");
    ASSERT_TRUE(saveEventFile(w.ev(), path, w.ui));
    const Image before = test::readBytes(path);
    EXPECT_EQ(before, buildEventImage(w.ev()));

    // The limit lets the write fail part-way, as a full disk does.
    w.ev().detections.count = 100000;
    bool written = true;
    {
        // Scoped so the limit ends before the file is read back.
        test::FileSizeLimit limit(256 * 1024);
        ASSERT_TRUE(limit.active());
        written = saveEventFile(w.ev(), path, w.ui);
    }

    EXPECT_FALSE(written);
    EXPECT_EQ(w.ui.last(), "Achtung: Fehler beim Speichern der Veranstaltungsdatei!");
    // The earlier file is byte for byte as before, and the directory holds only it, so the partial
    // temporary was removed.
    EXPECT_EQ(test::readBytes(path), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);  // no temporary left
}

TEST(EventFile, SaveReportsTargetsThatCannotBeWritten) {
    test::TempDir dir;
    std::vector<std::string> targets = {dir.file("fehlt/lauf.sck"), dir.path()};
    // The targets are a path in a missing directory, a directory itself and, where present, a
    // device that fails every write.
    if (std::filesystem::exists("/dev/full")) targets.push_back("/dev/full");  // every write: disk full
    for (const std::string& target : targets) {
        World w;
        EXPECT_FALSE(saveEventFile(w.ev(), target, w.ui)) << target;
        EXPECT_EQ(w.ui.last(), "Achtung: Fehler beim Speichern der Veranstaltungsdatei!") << target;
    }
    // No temporary named after the target with the .tmp~ suffix may remain beside it.
    EXPECT_FALSE(std::filesystem::exists("/dev/full.tmp~"));
}

TEST(EventFile, SavingKeepsTheLinkAndPermissionsOfTheFile) {
    namespace fs = std::filesystem;
    test::TempDir dir;
    World w;
    const std::string file = dir.file("lauf.sck"), link = dir.file("verweis.sck");
    ASSERT_TRUE(saveEventFile(w.ev(), file, w.ui));
    // Owner read and write only, so a save that recreated the file with other permissions would
    // show here.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink(file, link);

    populate(w.ev());
    // Saving through the link must write to the file it points at and leave the link a link, with
    // no third entry in the directory.
    ASSERT_TRUE(saveEventFile(w.ev(), link, w.ui));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(test::readBytes(file), buildEventImage(w.ev()));
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 2);
}
