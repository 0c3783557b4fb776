/*
 * Converts an Event to a little-endian byte image and back, and writes that image to disk.
 * buildEventImage appends a 64-byte file header, the event block, count-prefixed sections whose
 * start offsets are patched into the header, and an end marker. parseEventImage checks the file
 * header, then runs every section reader twice: a checking pass that writes nothing, and, only if
 * every section passed, a storing pass. A rejected image therefore leaves the event untouched by
 * the section readers. saveEventFile writes the image through a temporary file that is renamed
 * over the target.
 */
#include "core/event_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "core/cp1252.h"
#include "core/teams.h"
#include "core/text.h"

namespace zielora {

namespace {

// Sizes of the parts of an image.
constexpr std::size_t kFileHeaderSize = 64;
constexpr std::size_t kEventBlockSize = 2016;
constexpr std::size_t kShortEventBlockSize = 768;
constexpr std::size_t kCompetitionSize = 168;
constexpr std::size_t kCompetitionSizeV1 = 112;
constexpr std::size_t kSetRecordSize = 80;
constexpr std::size_t kAgeClassRowSize = 52;
constexpr std::size_t kParticipantSize = 280;
constexpr std::size_t kDetectionSize = 16;
constexpr std::size_t kDetectionSizeV2 = 8;
constexpr std::size_t kResultListLayoutSize = 304;
constexpr std::size_t kCertificateLineSize = 288;
constexpr std::size_t kCertificateSectionHead = 20;  // count, line size, three reserved words
constexpr std::size_t kCertificateLayoutHead = 12;   // slot, placing style, line count
constexpr std::size_t kTeamSize = 64;
constexpr std::size_t kCountSize = 4;
// Sets whose id is at or above this value are not written into the image.
constexpr std::uint32_t kFirstBuiltInSetId = 9000;
constexpr std::int32_t kMaxAgeClassRows = 0xFFFF;  // row indexes are 16 bits wide

// Positions in the file header.
constexpr std::size_t kHeaderLengthAt = 8;
// Index into the header's offset table; an offset of 0 marks a section as absent.
enum Section : int { kCompetitions, kSets, kParticipants, kDetections, kResultLayouts, kCertificates, kTeams,
                     kSectionCount };
// Offsets lie from byte 12 on, four bytes each. Example: kTeams (6) sits at 12 + 24 = 36, so the
// table ends at 40, inside the 64-byte header.
constexpr std::size_t sectionOffsetAt(int section) { return 12 + 4 * static_cast<std::size_t>(section); }

// ---- little-endian fields ------------------------------------------------------------

void put16(std::uint8_t* p, std::uint16_t v) {
    // Low byte first; the get functions read the same order back.
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

void put32(std::uint8_t* p, std::uint32_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
    p[2] = static_cast<std::uint8_t>(v >> 16);
    p[3] = static_cast<std::uint8_t>(v >> 24);
}

// Example: bytes 0x34, 0x12 give 0x1234.
std::uint16_t get16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

std::uint32_t get32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Reinterprets the stored bits as signed: 0xFFFF reads back as -1. The writers store signed values
// as their unsigned bits, so they round-trip.
std::int16_t getI16(const std::uint8_t* p) { return static_cast<std::int16_t>(get16(p)); }
std::int32_t getI32(const std::uint8_t* p) { return static_cast<std::int32_t>(get32(p)); }

// A text field goes into a zeroed area of the image: its characters up to the terminator.
template <std::size_t N>
void putText(std::uint8_t* p, const char (&field)[N]) {
    const std::string_view text = fieldText(field);
    // No terminator is copied; the zero bytes from grow end the text in the image.
    std::memcpy(p, text.data(), text.size());
}

// A stored text of `stored` bytes into a field: cut to the field and always terminated,
// whatever the image holds.
template <std::size_t N>
void getText(char (&field)[N], const std::uint8_t* p, std::size_t stored) {
    // `stored` bounds the read to the record's field width, so a field with no terminator never
    // reads past its record.
    setField(field, fieldText(reinterpret_cast<const char*>(p), stored));
}

// ---- save ----------------------------------------------------------------------------

class ImageWriter {
public:
    // Reserving the upper bound from expectedImageSize avoids reallocating the buffer while
    // sections are appended.
    explicit ImageWriter(std::size_t expected) { image_.reserve(expected); }

    // Appends `n` zero bytes and returns where they start.
    std::uint8_t* grow(std::size_t n) {
        const std::size_t at = image_.size();
        // resize value-initialises the new bytes, which is what putText and the reserved gaps rely
        // on.
        image_.resize(at + n);
        return image_.data() + at;
    }
    std::uint32_t position() const { return static_cast<std::uint32_t>(image_.size()); }
    // Starts a section: records its offset in the file header and writes its count.
    void beginSection(int section, std::size_t count) {
        // Writes into the file header, so the header must already be grown before any section
        // starts. The recorded offset points at the count word, not the first record.
        put32(image_.data() + sectionOffsetAt(section), position());
        put32(grow(kCountSize), static_cast<std::uint32_t>(count));
    }
    // Moves the buffer out; the writer is empty afterwards.
    std::vector<std::uint8_t> take() { return std::move(image_); }

private:
    std::vector<std::uint8_t> image_;
};

void writeEventBlock(std::uint8_t* p, const EventHeader& h) {
    putText(p, h.name);
    putText(p + 256, h.kind);
    putText(p + 512, h.organiser);
    putText(p + 640, h.location);
    putText(p + 704, h.dateText);
    // Eight 16-bit words in the order year, month, weekday, day, then time of day, mirroring
    // readEventBlock.
    const std::uint16_t date[8] = {h.date.year, h.date.month,  h.date.dayOfWeek, h.date.day,
                                   h.date.hour, h.date.minute, h.date.second,    h.date.millisecond};
    for (int k = 0; k < 8; ++k) put16(p + 720 + 2 * k, date[k]);
    putText(p + 736, h.backgroundImage);
    put16(p + 992, h.imageColumn);
    put16(p + 994, h.imageRow);
    put16(p + 996, h.imageWidth);
    put16(p + 998, h.imageHeight);
    put32(p + 1000, h.specialRankingMask);
    putText(p + 1016, h.eventNumber);
    // Each special-ranking name takes 40 bytes, starting at 1048.
    for (int k = 0; k < kSpecialRankings; ++k) putText(p + 1048 + 40 * k, h.specialRankingNames[k]);
}

// `slot` is written as the number: the loader places the record by it.
void writeCompetition(std::uint8_t* p, const Competition& c, int slot) {
    putText(p, c.name);
    putText(p + 64, c.shortName);
    // The record carries its slot, so competitions need not be written contiguously by slot.
    put16(p + 80, static_cast<std::uint16_t>(slot));
    put16(p + 84, c.ageClassSet);
    put16(p + 88, c.reserved88);
    put16(p + 90, c.lastLapPassage);
    put16(p + 92, c.reserved92);
    put16(p + 94, c.type);
    put16(p + 96, c.reserved96);
    put16(p + 98, c.laps);
    put16(p + 100, c.minimumTime);
    put16(p + 102, c.reserved102);
    p[104] = c.teamMode;
    p[105] = c.teamSize;
    p[106] = c.netTiming;
    p[107] = c.lapMode;
    p[108] = c.certificateLayout;
    p[109] = c.resultListLayout;
    p[112] = c.tenths;
    p[113] = c.teamOption;
    // A negative start time is stored as its two's-complement bits and read back with getI32.
    put32(p + 120, static_cast<std::uint32_t>(c.startTime));
    put32(p + 124, c.closingTime);
}

// Rows of a set that can be written: none when the set has no row array.
int storedRowCount(const AgeClassSet& set) { return set.rows != nullptr && set.rowCount > 0 ? set.rowCount : 0; }

// The first set slot with an empty name: the saved sets lie before it, loaded sets go
// into it and the slots after it.
int firstFreeSetSlot(const Event& event) {
    // Example: names in slots 0 and 1 and an empty name in slot 2 give 2. With every slot named
    // the result is kAgeClassSetSlots.
    int slot = 0;
    while (slot < kAgeClassSetSlots && event.ageClassSets[slot].name[0] != '\0') ++slot;
    return slot;
}

void writeAgeClassSet(ImageWriter& out, const AgeClassSet& set) {
    const int rows = storedRowCount(set);
    // One grow covers the set record and all its rows, so the row pointer advances within one
    // area.
    std::uint8_t* p = out.grow(kSetRecordSize + kAgeClassRowSize * static_cast<std::size_t>(rows));
    putText(p, set.name);
    put32(p + 64, set.setId);
    // The row count written here is the one the loader checks and uses to size the set.
    put32(p + 68, static_cast<std::uint32_t>(rows));
    p += kSetRecordSize;
    for (int r = 0; r < rows; ++r, p += kAgeClassRowSize) {
        const AgeClass& row = set.rows[r];
        putText(p, row.longName);
        putText(p + 32, row.shortName);
        put16(p + 40, static_cast<std::uint16_t>(row.ageFrom));
        put16(p + 42, static_cast<std::uint16_t>(row.ageTo));
        p[44] = row.genderCode;
        p[45] = row.hidden;
        // Fixed all-ones values; readAgeClassRow does not read these bytes back.
        put16(p + 46, 0xFFFF);
        put32(p + 48, 0xFFFFFFFFu);
    }
}

void writeParticipant(std::uint8_t* p, const Participant& t) {
    putText(p, t.lastName);
    putText(p + 32, t.firstName);
    putText(p + 64, t.club);
    putText(p + 128, t.text1);
    putText(p + 160, t.text2);
    p[194] = t.status;
    put32(p + 196, t.competition);
    put32(p + 200, t.ageClass);
    put32(p + 208, t.specialRankings);
    putText(p + 248, t.lv);
    put16(p + 256, t.bib);
    // yearOfBirth is signed; getI16 restores it on load.
    put16(p + 260, static_cast<std::uint16_t>(t.yearOfBirth));
    put16(p + 262, t.gender);
    p[264] = t.ageClassFixed;
    p[265] = t.teamAgeClassFixed;
    put16(p + 266, t.teamAgeClass);
    put32(p + 268, static_cast<std::uint32_t>(t.startPlusTime));
    put32(p + 272, t.athleteNumber);
}

void writeDetection(std::uint8_t* p, const Detection& d) {
    // Always the 16-byte layout with passing number and flags, read back in full by a version 3 or
    // later loader.
    put16(p, d.bib);
    put16(p + 2, d.fileNumber);
    put32(p + 4, d.time);
    put32(p + 8, static_cast<std::uint32_t>(d.passingNumber));
    put32(p + 12, static_cast<std::uint32_t>(d.flags));
}

void writeResultListLayout(std::uint8_t* p, const ResultListLayout& l, int slot) {
    // The reserved and tail bytes are copied raw, so whatever the layout held survives a save and
    // load.
    std::memcpy(p, l.reserved, sizeof l.reserved);
    for (int k = 0; k < 32; ++k) {
        put32(p + 32 + 4 * k, static_cast<std::uint32_t>(l.overallColumns[k]));
        put32(p + 160 + 4 * k, static_cast<std::uint32_t>(l.ageClassColumns[k]));
    }
    put16(p + 288, l.defined);
    // The slot goes to byte 290, where readResultListLayouts takes it to place the record.
    put16(p + 290, static_cast<std::uint16_t>(slot));
    put16(p + 292, l.outputFlags);
    put16(p + 294, l.combined);
    std::memcpy(p + 296, l.tail, sizeof l.tail);
}

void writeCertificateLine(std::uint8_t* p, const CertificateLine& line) {
    const std::int32_t values[8] = {line.kind, line.row, line.column, line.alignment,
                                    line.font, line.size, line.bold, line.outputScope};
    // Eight signed 32-bit values precede the text, which starts at byte 32.
    for (int k = 0; k < 8; ++k) put32(p + 4 * k, static_cast<std::uint32_t>(values[k]));
    putText(p + 32, line.text);
}

// The loader refuses more than kCertificateLines lines, so capping here keeps a saved layout
// loadable.
int storedLineCount(const CertificateLayout& layout) { return std::min<int>(layout.lineCount, kCertificateLines); }

void writeTeam(std::uint8_t* p, const Team& team) {
    putText(p, team.name);
    // The name occupies bytes 0 to 59; readTeams reads exactly those 60 bytes.
    put32(p + 60, team.number);
}

// Example: -3 becomes 0; a count above capacity becomes capacity.
int clampedCount(std::int32_t count, int capacity) { return std::clamp<std::int32_t>(count, 0, capacity); }

// Upper bound of the image size, so that the image is built without moving.
std::size_t expectedImageSize(const Event& event) {
    // Fixed parts: file header, event block, room for the count words and end marker, and the
    // certificate section head.
    std::size_t size = kFileHeaderSize + kEventBlockSize + 8 * kCountSize + kCertificateSectionHead;
    // Counts every competition slot as used, keeping this an upper bound.
    size += kMaxCompetition * kCompetitionSize;
    for (const AgeClassSet& set : event.ageClassSets)
        size += kSetRecordSize + kAgeClassRowSize * static_cast<std::size_t>(storedRowCount(set));
    size += kParticipantSize * static_cast<std::size_t>(clampedCount(event.participantCount, kMaxParticipants));
    size += kDetectionSize * static_cast<std::size_t>(clampedCount(event.detections.count, kMaxDetections));
    // Every layout slot is counted with a full line count, whether defined or not.
    size += kLayoutSlots * (kResultListLayoutSize + kCertificateLayoutHead + kCertificateLines * kCertificateLineSize);
    size += kTeamSize * static_cast<std::size_t>(clampedCount(event.teamCount, kMaxTeams));
    return size;
}

// ---- load ----------------------------------------------------------------------------

constexpr std::int32_t kTextFieldKind = 7;  // certificate line kind "Textfeld"

struct ImageView {
    const std::uint8_t* bytes;
    std::size_t length;

    // True when `count` records of `size` bytes lie inside the image from `offset` on.
    bool fits(std::uint64_t offset, std::uint64_t count, std::uint64_t size) const {
        // Compares against the remaining length instead of adding to the offset, so nothing
        // overflows; the 64-bit product of a 32-bit count and a small size cannot wrap. Example:
        // length 100, offset 90, one 16-byte record gives 16 <= 10, false.
        return offset <= length && count * size <= length - offset;
    }
    // Unchecked; callers call fits first.
    const std::uint8_t* at(std::uint64_t offset) const { return bytes + offset; }
};

// What the file header says.
struct ImageHeader {
    std::uint32_t version;
    std::uint32_t headerLength;  // also the offset of the event header block
    std::uint32_t offsets[kSectionCount];
};

// Each section reader walks its section twice: first with `apply` false, only checking
// every count, slot number and length against the image and the tables; then, once all
// sections passed, with `apply` true to store. A reader returns false on damage.
struct SectionPass {
    const ImageView& image;
    const ImageHeader& header;
    Event& event;
    // Decides how certificate line texts are read and whether the end marker is required.
    ImageSource source;
    bool apply;
};

bool readEventBlock(const SectionPass& s) {
    const std::uint32_t at = s.header.headerLength;
    // A header length of 0 means the image carries no event block.
    if (at == 0) return true;
    // An old, short block holds the fields up to the date; the picture name and everything
    // behind it stay as they were.
    const bool whole = s.header.offsets[kCompetitions] - at >= kEventBlockSize;
    if (!s.image.fits(at, 1, whole ? kEventBlockSize : kShortEventBlockSize)) return false;
    if (!s.apply) return true;
    const std::uint8_t* p = s.image.at(at);
    EventHeader& h = s.event.header;
    getText(h.name, p, 256);
    getText(h.kind, p + 256, 256);
    getText(h.organiser, p + 512, 128);
    getText(h.location, p + 640, 64);
    getText(h.dateText, p + 704, 16);
    std::uint16_t* const date[8] = {&h.date.year, &h.date.month,  &h.date.dayOfWeek, &h.date.day,
                                    &h.date.hour, &h.date.minute, &h.date.second,    &h.date.millisecond};
    // Same word order as writeEventBlock.
    for (int k = 0; k < 8; ++k) *date[k] = get16(p + 720 + 2 * k);
    if (whole) {
        getText(h.backgroundImage, p + 736, 256);
        h.imageColumn = get16(p + 992);
        h.imageRow = get16(p + 994);
        h.imageWidth = get16(p + 996);
        h.imageHeight = get16(p + 998);
        h.specialRankingMask = get32(p + 1000);
        getText(h.eventNumber, p + 1016, 32);
        for (int k = 0; k < kSpecialRankings; ++k) getText(h.specialRankingNames[k], p + 1048 + 40 * k, 40);
    }
    return true;
}

void readCompetitionRecord(Competition& c, const std::uint8_t* p) {
    getText(c.name, p, 64);
    getText(c.shortName, p + 64, 16);
    // The stored number becomes the target slot in readCompetitions.
    c.number = get16(p + 80);
    c.ageClassSet = get16(p + 84);
    c.reserved88 = get16(p + 88);
    c.lastLapPassage = get16(p + 90);
    c.reserved92 = get16(p + 92);
    c.type = get16(p + 94);
    c.reserved96 = get16(p + 96);
    c.laps = get16(p + 98);
    c.minimumTime = get16(p + 100);
    c.reserved102 = get16(p + 102);
    c.teamMode = p[104];
    c.teamSize = p[105];
    c.netTiming = p[106];
    c.lapMode = p[107];
    c.certificateLayout = p[108];
    c.resultListLayout = p[109];
    c.tenths = p[112];
    c.teamOption = p[113];
    c.startTime = getI32(p + 120);
    c.closingTime = get32(p + 124);
}

// The first format kept a shorter record with the fields in another order and the
// start time in whole seconds.
void readCompetitionRecordV1(Competition& c, const std::uint8_t* p) {
    getText(c.name, p, 64);
    getText(c.shortName, p + 64, 16);
    c.number = get16(p + 80);
    c.reserved102 = get16(p + 82);
    c.ageClassSet = get16(p + 84);
    c.reserved92 = get16(p + 86);
    c.lastLapPassage = get16(p + 88);
    c.reserved88 = get16(p + 90);
    c.type = get16(p + 92);
    c.teamMode = p[94];
    c.teamSize = p[95];
    c.reserved96 = get16(p + 96);
    c.laps = get16(p + 98);
    c.minimumTime = get16(p + 100);
    c.netTiming = p[102];
    c.lapMode = p[103];
    // Seconds become milliseconds: 3600 becomes 3600000. Closing time, tenths and team option are
    // not in this record and stay zero from Competition c{}.
    c.startTime = static_cast<std::int32_t>(get16(p + 104)) * 1000;
    c.certificateLayout = p[106];
    c.resultListLayout = p[107];
}

bool readCompetitions(const SectionPass& s) {
    const std::uint32_t at = s.header.offsets[kCompetitions];
    if (at == 0) return true;
    if (!s.image.fits(at, 1, kCountSize)) return false;
    const std::uint32_t count = get32(s.image.at(at));
    // Version 1 files use the 112-byte record; all later versions use 168 bytes.
    const std::size_t size = s.header.version == 1 ? kCompetitionSizeV1 : kCompetitionSize;
    if (count > kMaxCompetition || !s.image.fits(at + kCountSize, count, size)) return false;
    const std::uint8_t* p = s.image.at(at + kCountSize);
    for (std::uint32_t k = 0; k < count; ++k, p += size) {
        Competition c{};
        if (s.header.version == 1) readCompetitionRecordV1(c, p);
        else readCompetitionRecord(c, p);
        // Slot 0 is never a competition, so numbers run from 1. The set and layout indexes must
        // fit their tables before anything is stored.
        if (c.number < 1 || c.number > kMaxCompetition || c.ageClassSet >= kAgeClassSetSlots ||
            c.certificateLayout >= kLayoutSlots || c.resultListLayout >= kLayoutSlots)
            return false;
        if (!s.apply) continue;
        // Marks the slot so buildEventImage writes it again. A second record with the same number
        // overwrites the first.
        c.inUse = 1;
        s.event.competitions[c.number] = c;
    }
    return true;
}

void readAgeClassRow(AgeClass& row, const std::uint8_t* p) {
    getText(row.longName, p, 32);
    getText(row.shortName, p + 32, 8);
    // Ages are signed 16-bit values.
    row.ageFrom = getI16(p + 40);
    row.ageTo = getI16(p + 42);
    row.genderCode = p[44];
    row.hidden = p[45];
}

// The sets go into the first free slot and the ones after it, in file order. Whatever id
// a file gives them, they are the event's own sets: user sets, freed by the next reset.
bool readAgeClassSets(const SectionPass& s) {
    const std::uint32_t at = s.header.offsets[kSets];
    if (at == 0) return true;
    if (!s.image.fits(at, 1, kCountSize)) return false;
    const std::uint32_t count = get32(s.image.at(at));
    // Computed from the event as it stands; the checking pass writes nothing, so both passes get
    // the same slot.
    const int first = firstFreeSetSlot(s.event);
    // Example: with 3 named slots the file may bring at most kAgeClassSetSlots - 3 sets.
    if (count > static_cast<std::uint32_t>(kAgeClassSetSlots - first)) return false;
    std::uint64_t offset = at + kCountSize;
    for (std::uint32_t k = 0; k < count; ++k) {
        if (!s.image.fits(offset, 1, kSetRecordSize)) return false;
        const std::uint8_t* p = s.image.at(offset);
        const std::int32_t rows = getI32(p + 68);
        AgeClassSet& set = s.event.ageClassSets[first + static_cast<int>(k)];
        // Refuses a target slot that already has a name, for example one behind a gap left by an
        // earlier empty slot.
        if (rows < 0 || rows > kMaxAgeClassRows || set.name[0] != '\0' ||
            !s.image.fits(offset + kSetRecordSize, static_cast<std::uint64_t>(rows), kAgeClassRowSize))
            return false;
        // Advanced before the apply test, so both passes walk the same records.
        offset += kSetRecordSize + kAgeClassRowSize * static_cast<std::uint64_t>(rows);
        if (!s.apply) continue;
        getText(set.name, p, 64);
        set.setId = kUserSetId;
        set.rowCount = rows;
        // ownedRows holds the rows and rows points at them; a set with no rows gets neither.
        set.ownedRows = rows > 0 ? std::make_unique<AgeClass[]>(static_cast<std::size_t>(rows)) : nullptr;
        set.rows = set.ownedRows.get();
        for (std::int32_t r = 0; r < rows; ++r)
            readAgeClassRow(set.ownedRows[static_cast<std::size_t>(r)], p + kSetRecordSize + kAgeClassRowSize * r);
    }
    return true;
}

void readParticipant(Participant& t, const std::uint8_t* p) {
    // Each slot is reset first, so no field from the previous occupant survives.
    t = Participant{};
    getText(t.lastName, p, 32);
    getText(t.firstName, p + 32, 32);
    getText(t.club, p + 64, 64);
    getText(t.text1, p + 128, 32);
    getText(t.text2, p + 160, 32);
    t.status = p[194];
    t.competition = get32(p + 196);
    t.ageClass = get32(p + 200);
    t.specialRankings = get32(p + 208);
    getText(t.lv, p + 248, 4);
    t.bib = get16(p + 256);
    t.yearOfBirth = getI16(p + 260);
    t.gender = get16(p + 262);
    t.ageClassFixed = p[264];
    t.teamAgeClassFixed = p[265];
    t.teamAgeClass = get16(p + 266);
    t.startPlusTime = getI32(p + 268);
    t.athleteNumber = get32(p + 272);
}

// Record i goes to slot i; records with bib 0 stay empty slots outside the bib index.
bool readParticipants(const SectionPass& s) {
    const std::uint32_t at = s.header.offsets[kParticipants];
    if (at == 0) return true;
    if (!s.image.fits(at, 1, kCountSize)) return false;
    const std::uint32_t count = get32(s.image.at(at));
    if (count > kMaxParticipants || !s.image.fits(at + kCountSize, count, kParticipantSize)) return false;
    const std::uint8_t* records = s.image.at(at + kCountSize);
    for (std::uint32_t k = 0; k < count; ++k)
        if (get16(records + kParticipantSize * k + 256) > kMaxBib) return false;
    if (!s.apply) return true;
    // The stored count includes records with bib 0; they are read into their slots like any other.
    s.event.participantCount = static_cast<std::int32_t>(count);
    for (std::uint32_t k = 0; k < count; ++k) readParticipant(s.event.participants[k], records + kParticipantSize * k);
    // Runs once, after all records are in place.
    rebuildBibIndex(s.event);
    return true;
}

// Files before version 3 store only bib, file number and time.
bool readDetections(const SectionPass& s) {
    const std::uint32_t at = s.header.offsets[kDetections];
    if (at == 0) return true;
    if (!s.image.fits(at, 1, kCountSize)) return false;
    const std::uint32_t count = get32(s.image.at(at));
    // Versions 1 and 2 use the 8-byte record.
    const bool full = s.header.version >= 3;
    const std::size_t size = full ? kDetectionSize : kDetectionSizeV2;
    if (count > kMaxDetections || !s.image.fits(at + kCountSize, count, size)) return false;
    if (!s.apply) return true;
    const std::uint8_t* p = s.image.at(at + kCountSize);
    DetectionStore& store = s.event.detections;
    for (std::uint32_t k = 0; k < count; ++k, p += size) {
        Detection& d = store.items[k];
        d.bib = get16(p);
        d.fileNumber = get16(p + 2);
        d.time = get32(p + 4);
        // Older records carry no passing number or flags, so both become 0.
        d.passingNumber = full ? getI32(p + 8) : 0;
        d.flags = full ? getI32(p + 12) : 0;
    }
    // The count is set after the items, so it covers only records already read.
    store.count = static_cast<std::int32_t>(count);
    return true;
}

void readResultListLayout(ResultListLayout& l, const std::uint8_t* p) {
    std::memcpy(l.reserved, p, sizeof l.reserved);
    for (int k = 0; k < 32; ++k) {
        l.overallColumns[k] = getI32(p + 32 + 4 * k);
        l.ageClassColumns[k] = getI32(p + 160 + 4 * k);
    }
    l.defined = get16(p + 288);
    l.number = get16(p + 290);
    l.outputFlags = get16(p + 292);
    l.combined = get16(p + 294);
    std::memcpy(l.tail, p + 296, sizeof l.tail);
}

bool readResultListLayouts(const SectionPass& s) {
    const std::uint32_t at = s.header.offsets[kResultLayouts];
    if (at == 0) return true;
    if (!s.image.fits(at, 1, kCountSize)) return false;
    const std::uint32_t count = get32(s.image.at(at));
    if (count > kLayoutSlots || !s.image.fits(at + kCountSize, count, kResultListLayoutSize)) return false;
    const std::uint8_t* p = s.image.at(at + kCountSize);
    for (std::uint32_t k = 0; k < count; ++k, p += kResultListLayoutSize) {
        const std::uint16_t slot = get16(p + 290);
        // The slot from byte 290 places the record; a number outside the table rejects the whole
        // image.
        if (slot >= kLayoutSlots) return false;
        if (s.apply) readResultListLayout(s.event.resultListLayouts[slot], p);
    }
    return true;
}

// A file's line texts are cleaned: a text field keeps its text, cut and zero-padded, the
// other kinds carry none. A link image keeps the lines as sent, only the text is always
// terminated.
void readCertificateLine(CertificateLine& line, const std::uint8_t* p, ImageSource source) {
    std::int32_t* const values[8] = {&line.kind, &line.row,  &line.column, &line.alignment,
                                     &line.font, &line.size, &line.bold,   &line.outputScope};
    for (int k = 0; k < 8; ++k) *values[k] = getI32(p + 4 * k);
    // A link image keeps all text bytes as sent and only forces the final byte to zero.
    if (source == ImageSource::Link) {
        std::memcpy(line.text, p + 32, sizeof line.text);
        line.text[sizeof line.text - 1] = '\0';
    } else if (line.kind == kTextFieldKind) {
        getText(line.text, p + 32, sizeof line.text);
    } else {
        // Non-text lines get an all-zero text whatever the file holds.
        std::memset(line.text, 0, sizeof line.text);
    }
}

bool readCertificateLayouts(const SectionPass& s) {
    const std::uint32_t at = s.header.offsets[kCertificates];
    if (at == 0) return true;
    if (!s.image.fits(at, 1, kCertificateSectionHead)) return false;
    const std::uint32_t count = get32(s.image.at(at));
    // Any line size other than the one this code writes refuses the image, since the line records
    // would not line up.
    if (count > kLayoutSlots || get32(s.image.at(at + 4)) != kCertificateLineSize) return false;
    std::uint64_t offset = at + kCertificateSectionHead;
    for (std::uint32_t k = 0; k < count; ++k) {
        if (!s.image.fits(offset, 1, kCertificateLayoutHead)) return false;
        const std::uint8_t* p = s.image.at(offset);
        const std::int32_t slot = getI32(p);
        const std::int32_t lines = getI32(p + 8);
        // The slot and line count are signed, so negative values are rejected along with ones past
        // the tables.
        if (slot < 0 || slot >= kLayoutSlots || lines < 0 || lines > kCertificateLines ||
            !s.image.fits(offset + kCertificateLayoutHead, static_cast<std::uint64_t>(lines), kCertificateLineSize))
            return false;
        // Advanced before the apply test, so the checking and storing passes walk the same
        // layouts.
        offset += kCertificateLayoutHead + kCertificateLineSize * static_cast<std::uint64_t>(lines);
        if (!s.apply) continue;
        CertificateLayout& layout = s.event.certificateLayouts[slot];
        // Stored as 32 bits in the file, kept as 16 bits in the layout.
        layout.placingStyle = static_cast<std::uint16_t>(getI32(p + 4));
        layout.lineCount = static_cast<std::uint16_t>(lines);
        for (std::int32_t n = 0; n < lines; ++n)
            readCertificateLine(layout.lines[n], p + kCertificateLayoutHead + kCertificateLineSize * n, s.source);
    }
    return true;
}

// The stored list replaces the standard names; empty and repeated names are dropped.
bool readTeams(const SectionPass& s) {
    const std::uint32_t at = s.header.offsets[kTeams];
    if (at == 0) return true;
    if (!s.image.fits(at, 1, kCountSize)) return false;
    const std::uint32_t count = get32(s.image.at(at));
    if (count > kMaxTeams || !s.image.fits(at + kCountSize, count, kTeamSize)) return false;
    if (!s.apply) return true;
    std::vector<TeamEntry> entries(count);
    const std::uint8_t* p = s.image.at(at + kCountSize);
    for (TeamEntry& entry : entries) {
        // At most 60 bytes, stopping early at a terminator.
        entry.name = fieldText(reinterpret_cast<const char*>(p), 60);
        entry.number = get32(p + 60);
        p += kTeamSize;
    }
    // Runs only in the storing pass, and only for images that contain a teams section; otherwise
    // the team list stays as it was.
    rebuildTeamList(s.event, entries, false);
    return true;
}

struct SectionReader {
    bool (*read)(const SectionPass&);
    const char* area;  // named in the message about a damaged image
};

// Checked in this order, so the message names the first damaged area in this list.
const SectionReader kSectionReaders[] = {
    {readEventBlock, "Veranstaltungsdaten"},  {readCompetitions, "Wettbewerbe"},
    {readAgeClassSets, "Altersklassen"},      {readParticipants, "Teilnehmer"},
    {readDetections, "Zeiten"},               {readResultListLayouts, "Ergebnis-Layouts"},
    {readCertificateLayouts, "Urkunden-Layouts"}, {readTeams, "Mannschaften"},
};

void reportDamage(Ui& ui, const char* area) {
    ui.message(formatText("%s\n\nFehlerhafter Bereich: %s",
                          "Die Veranstaltungsdatei ist beschädigt und kann nicht gelesen werden!"_cp.c_str(), area),
               kCaption, Icon::Error);
}

// Checks the file header; on refusal shows why and returns false.
bool readFileHeader(const ImageView& image, ImageSource source, ImageHeader& header, Ui& ui) {
    // Only link images must end with the end marker that buildEventImage appends; file images are
    // accepted without it.
    if (source == ImageSource::Link &&
        (image.length < kCountSize || get32(image.at(image.length - kCountSize)) != kEventFileEndMarker)) {
        ui.message("Dateiinhalt hat nicht das Format einer Veranstaltungsdatei für das Zieloraprogramm!!"_cp.str(),
                   kCaption, Icon::Error);
        return false;
    }
    if (image.length < kFileHeaderSize) {
        reportDamage(ui, "Dateikopf");
        return false;
    }
    std::uint8_t head[kFileHeaderSize];
    // A local copy, so a short header can be zero-padded without touching the caller's bytes.
    std::memcpy(head, image.bytes, sizeof head);
    if (get32(head) != kEventFileMagic) {
        ui.message("Dateiinhalt hat nicht das Format einer Veranstaltungsdatei für das Zieloraprogramm!"_cp.str(),
                   kCaption, Icon::Error);
        return false;
    }
    header.version = get32(head + 4);
    // Images from a newer format are refused before any field beyond the version is read.
    if (header.version > kEventFileVersion) {
        ui.message("Die Veranstaltungsdatei kann mit dieser Version des Zieloraprogramms nicht göffnet werden! "
                   "Bitte besorgen Sie sich die aktuelle Programmversion!"_cp.str(),
                   kCaption, Icon::Error);
        return false;
    }
    if (header.version == 0) {
        reportDamage(ui, "Dateikopf");
        return false;
    }
    // A shorter header has no room for the later section offsets: they count as absent.
    header.headerLength = get32(head + kHeaderLengthAt);
    // Example: a header length of 24 zeroes bytes 24 to 63, so the detection, layout, certificate
    // and team offsets read 0 and those sections count as absent.
    if (header.headerLength < kFileHeaderSize)
        std::memset(head + header.headerLength, 0, kFileHeaderSize - header.headerLength);
    for (int section = 0; section < kSectionCount; ++section)
        header.offsets[section] = get32(head + sectionOffsetAt(section));
    return true;
}

}  // namespace

std::vector<std::uint8_t> buildEventImage(const Event& event) {
    ImageWriter out(expectedImageSize(event));
    std::uint8_t* header = out.grow(kFileHeaderSize);
    put32(header, kEventFileMagic);
    put32(header + 4, kEventFileVersion);
    // The header is exactly 64 bytes, so the event block follows at offset 64, where
    // readEventBlock looks for it.
    put32(header + kHeaderLengthAt, kFileHeaderSize);
    writeEventBlock(out.grow(kEventBlockSize), event.header);

    int count = 0;
    // The count is taken before writing, since it precedes the records; the slot loop starts at 1
    // as slot 0 is unused.
    for (int slot = 1; slot <= kMaxCompetition; ++slot) count += event.competitions[slot].inUse != 0;
    out.beginSection(kCompetitions, static_cast<std::size_t>(count));
    for (int slot = 1; slot <= kMaxCompetition; ++slot)
        if (event.competitions[slot].inUse != 0)
            writeCompetition(out.grow(kCompetitionSize), event.competitions[slot], slot);

    const int setEnd = firstFreeSetSlot(event);
    count = 0;
    // The loop stops at the first free slot, and only sets with an id below kFirstBuiltInSetId are
    // written.
    for (int slot = 0; slot < setEnd; ++slot) count += event.ageClassSets[slot].setId < kFirstBuiltInSetId;
    out.beginSection(kSets, static_cast<std::size_t>(count));
    for (int slot = 0; slot < setEnd; ++slot)
        if (event.ageClassSets[slot].setId < kFirstBuiltInSetId) writeAgeClassSet(out, event.ageClassSets[slot]);

    const int used = clampedCount(event.participantCount, kMaxParticipants);
    count = 0;
    // Slots with bib 0 are skipped, so saved participants are renumbered contiguously.
    for (int slot = 0; slot < used; ++slot) count += event.participants[slot].bib != 0;
    out.beginSection(kParticipants, static_cast<std::size_t>(count));
    // One grow for all written participants; p walks through it.
    std::uint8_t* p = out.grow(kParticipantSize * static_cast<std::size_t>(count));
    for (int slot = 0; slot < used; ++slot) {
        if (event.participants[slot].bib == 0) continue;
        writeParticipant(p, event.participants[slot]);
        p += kParticipantSize;
    }

    const int detections = clampedCount(event.detections.count, kMaxDetections);
    out.beginSection(kDetections, static_cast<std::size_t>(detections));
    p = out.grow(kDetectionSize * static_cast<std::size_t>(detections));
    for (int k = 0; k < detections; ++k, p += kDetectionSize) writeDetection(p, event.detections.items[k]);

    count = 0;
    // Slot 0 is never written; only slots marked defined are.
    for (int slot = 1; slot < kLayoutSlots; ++slot) count += event.resultListLayouts[slot].defined != 0;
    out.beginSection(kResultLayouts, static_cast<std::size_t>(count));
    for (int slot = 1; slot < kLayoutSlots; ++slot)
        if (event.resultListLayouts[slot].defined != 0)
            writeResultListLayout(out.grow(kResultListLayoutSize), event.resultListLayouts[slot], slot);

    count = 0;
    for (int slot = 1; slot < kLayoutSlots; ++slot) count += storedLineCount(event.certificateLayouts[slot]) > 0;
    // Without any layout lines the section is left out and its offset stays 0, which the loader
    // reads as absent.
    if (count > 0) {
        out.beginSection(kCertificates, static_cast<std::size_t>(count));
        // The rest of the section head: the line size, then three zero reserved words.
        put32(out.grow(kCertificateSectionHead - kCountSize), kCertificateLineSize);
        for (int slot = 1; slot < kLayoutSlots; ++slot) {
            const CertificateLayout& layout = event.certificateLayouts[slot];
            const int lines = storedLineCount(layout);
            if (lines == 0) continue;
            p = out.grow(kCertificateLayoutHead + kCertificateLineSize * static_cast<std::size_t>(lines));
            put32(p, static_cast<std::uint32_t>(slot));
            put32(p + 4, layout.placingStyle);
            put32(p + 8, static_cast<std::uint32_t>(lines));
            p += kCertificateLayoutHead;
            for (int k = 0; k < lines; ++k, p += kCertificateLineSize) writeCertificateLine(p, layout.lines[k]);
        }
    }

    // Without teams from a file no teams section is written, and loading such an image leaves the
    // event's team list unchanged.
    if (event.teamsFromFile > 0) {
        const int teams = clampedCount(event.teamCount, kMaxTeams);
        out.beginSection(kTeams, static_cast<std::size_t>(teams));
        p = out.grow(kTeamSize * static_cast<std::size_t>(teams));
        for (int k = 0; k < teams; ++k, p += kTeamSize) writeTeam(p, event.teams[k]);
    }

    // Always the last four bytes, which readFileHeader checks for link images.
    put32(out.grow(kCountSize), kEventFileEndMarker);
    return out.take();
}

bool parseEventImage(Event& event, const std::uint8_t* bytes, std::size_t length, Ui& ui, ImageSource source) {
    const ImageView image{bytes, length};
    ImageHeader header{};
    if (!readFileHeader(image, source, header, ui)) return false;
    for (const SectionReader& reader : kSectionReaders) {
        // Checking pass: any failure reports the area and returns before any reader has stored
        // anything.
        if (!reader.read(SectionPass{image, header, event, source, false})) {
            reportDamage(ui, reader.area);
            return false;
        }
    }
    // Storing pass; results are ignored because the same reads already passed.
    for (const SectionReader& reader : kSectionReaders) reader.read(SectionPass{image, header, event, source, true});

    // Runs after the storing pass so the folder is built from the loaded header.
    rebuildCertificateFolder(event);
    EventHeader& h = event.header;
    // An image with no special ranking set gets one: the first name and bit 0.
    if (h.specialRankingMask == 0) {
        setField(h.specialRankingNames[0], "Sonderwertung");
        h.specialRankingMask = 1;
    }
    return true;
}

namespace {

bool writeAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        // A short write is continued from where it stopped; an interrupted call is retried.
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        // A return of 0 also counts as failure, so the loop cannot spin without progress.
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

bool replaceFileContents(const std::string& path, const std::uint8_t* data, std::size_t size) {
    struct stat info{};
    const bool exists = ::stat(path.c_str(), &info) == 0;
    // Devices, pipes and other non-regular files are written in place, since renaming over them
    // would replace the node instead of feeding it.
    if (exists && !S_ISREG(info.st_mode)) {
        // A device or pipe cannot be replaced; its content is the stream written to it.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0) return false;
        const bool written = writeAll(fd, data, size);
        // A failing close also counts as a failed write.
        return ::close(fd) == 0 && written;
    }
    // Saving through a symbolic link updates the file it points to and keeps the link;
    // a file that exists keeps its permissions.
    std::string target = path;
    struct stat link{};
    // For a symbolic link the resolved target is replaced, so the rename does not overwrite the
    // link itself.
    if (exists && ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        char* resolved = ::realpath(path.c_str(), nullptr);
        if (resolved == nullptr) return false;
        target = resolved;
        std::free(resolved);
    }
    // The temporary file sits beside the target, so rename stays on one filesystem and swaps the
    // file in one step.
    const std::string temporary = target + ".tmp~";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    // Copies the existing permission bits onto the new file; the result is not checked.
    if (exists) ::fchmod(fd, info.st_mode & 07777);
    // fsync comes before rename, so the new contents are on disk before they take the file's name.
    bool written = writeAll(fd, data, size) && ::fsync(fd) == 0;
    written = ::close(fd) == 0 && written;
    if (written && ::rename(temporary.c_str(), target.c_str()) == 0) return true;
    ::unlink(temporary.c_str());
    return false;
}

bool saveEventFile(const Event& event, const std::string& path, Ui& ui) {
    const std::vector<std::uint8_t> image = buildEventImage(event);
    // The whole image is built in memory first, so nothing is written if building fails.
    if (replaceFileContents(path, image.data(), image.size())) return true;
    ui.message("Achtung: Fehler beim Speichern der Veranstaltungsdatei!", kCaption, Icon::Warning);
    return false;
}

// Example: "event" gives "event_bak"; the auto-save name gives "event_auto".
std::string backupFileName(const std::string& path) { return path + "_bak"; }
std::string autoSaveFileName(const std::string& path) { return path + "_auto"; }

}  // namespace zielora
