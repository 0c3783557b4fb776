#pragma once
// The one event held in memory: its header and fixed-capacity tables.
//
// Records refer to each other by slot number or row index. The tables are
// allocated once (zero-filled, pages untouched until used) and never move.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace zielora {

using TimeMs = std::uint32_t;

inline constexpr int kCompetitionSlots = 31;        // 0 = template, 1..30 the user's
inline constexpr int kMaxCompetition = 30;
inline constexpr int kAgeClassSetSlots = 50;
inline constexpr int kBuiltInAgeClassSets = 16;     // slots 0..15
inline constexpr int kMaxParticipants = 10000;
inline constexpr int kBibIndexSize = 10001;         // bibs 0..10,000
inline constexpr int kMaxBib = 9999;
inline constexpr std::uint16_t kNoParticipant = 0xFFFF;
inline constexpr int kMaxDetections = 2000000;
inline constexpr int kMaxTeams = 1024;
inline constexpr int kLayoutSlots = 31;
inline constexpr int kCertificateLines = 20;
inline constexpr int kTimeListSize = 101;
inline constexpr int kSpecialRankings = 8;

// Set ids of age-class sets.
inline constexpr std::uint32_t kUserSetId = 0;
inline constexpr std::uint32_t kReserveSetId = 9999;

enum ParticipantStatus : std::uint8_t {
    kStatusNone = 0,
    kStatusOutOfCompetition = 1,  // "a.W"
    kStatusDns = 2,
    kStatusDnf = 3,
    kStatusDsq = 4,
};

struct CalendarDate {
    std::uint16_t year, month, dayOfWeek, day, hour, minute, second, millisecond;
};

struct EventHeader {
    char name[256];
    char kind[256];
    char organiser[128];
    char location[64];
    char dateText[16];
    CalendarDate date;          // year 0 = no date
    char backgroundImage[256];
    std::uint16_t imageColumn, imageRow, imageWidth, imageHeight;
    std::uint32_t specialRankingMask;  // bit i: special ranking i+1 has a name
    char eventNumber[32];
    char specialRankingNames[kSpecialRankings][40];
};

struct Competition {
    // Stored in the event file.
    char name[64];
    char shortName[16];
    std::uint16_t number;
    std::uint16_t ageClassSet;
    std::uint16_t lastLapPassage;   // seconds, 0 = none
    std::uint16_t type;             // 0 Start/Ziel, 1 mit Zwischenzeiten, 2 Rundenrennen
    std::uint16_t laps;
    std::uint16_t minimumTime;      // seconds
    std::uint8_t teamMode;          // 0..4
    std::uint8_t teamSize;          // 1..20
    std::uint8_t netTiming;
    std::uint8_t lapMode;           // 0..3, 255 = none
    std::uint8_t certificateLayout; // 1..10
    std::uint8_t resultListLayout;  // 0..30
    std::uint8_t tenths;
    std::uint8_t teamOption;        // copy of "Mannschaftswertung nach Platzziffer"
    std::int32_t startTime;         // ms on the timing clock
    std::uint32_t closingTime;      // ms, 0 = none
    // Values that only old files carry; kept so that a loaded file saves back unchanged.
    std::uint16_t reserved88, reserved92, reserved96, reserved102;

    // Run-time only.
    std::uint32_t inUse;
    std::int32_t leaderLaps;
    std::uint32_t leaderTime;
    std::uint32_t runtimeSpare;
    char titleWomen[272];           // "%s Frauen" with the overall-ranking text
    char titleMen[272];             // "%s Männer"
};

enum CompetitionType : std::uint16_t { kTypeStartFinish = 0, kTypeSplitTimes = 1, kTypeLapRace = 2 };
inline constexpr std::uint8_t kNoLapMode = 255;

struct AgeClass {
    char longName[24];
    char shortName[8];
    std::int16_t ageFrom;
    std::int16_t ageTo;
    std::uint8_t genderCode;  // 1 male, 2 female, 3 team male, 4 team female; 0 in row 0
    std::uint8_t hidden;
};

struct AgeClassSet {
    char name[48];
    std::uint32_t setId;      // 9001..9009 built in, 9999 Reserve, 0 user set
    std::int32_t rowCount;    // including row 0 and the closing empty row
    const AgeClass* rows;     // built-in: constant catalogue; user sets: `ownedRows`
    std::unique_ptr<AgeClass[]> ownedRows;
};

struct Participant {
    // Stored in the event file.
    char lastName[32];
    char firstName[32];
    char club[64];
    char text1[32];
    char text2[32];
    std::uint8_t status;
    std::uint32_t competition;       // 1..30, 0 = none
    std::uint32_t ageClass;          // row index, 0 = none
    std::uint32_t specialRankings;   // bit i: takes part in special ranking i+1
    char lv[4];
    std::uint16_t bib;               // 1..9999, 0 = empty record
    std::int16_t yearOfBirth;
    std::uint16_t gender;            // 1 male, 2 female
    std::uint8_t ageClassFixed;
    std::uint8_t teamAgeClassFixed;
    std::uint16_t teamAgeClass;
    std::int32_t startPlusTime;      // ms
    std::uint32_t athleteNumber;

    // Run-time only: accepted times (largest in times[0], the others ascending).
    std::int32_t timeCount;
    TimeMs times[kTimeListSize];
    TimeMs netStartOffset;

    // Run-time only: places of the last result computation, 0 = none.
    std::int16_t genderPlace;
    std::int16_t teamAgeClassPlace;
};

struct Detection {
    std::uint16_t bib;
    std::uint16_t fileNumber;
    TimeMs time;                 // raw time as received
    std::int32_t passingNumber;
    std::int32_t flags;          // always 0
};

struct DetectionStore {
    Detection items[kMaxDetections];
    std::int32_t count;
};

struct Team {
    char name[60];
    std::uint32_t number;  // 0 = none
};

struct ResultListLayout {
    std::uint8_t reserved[32];
    std::int32_t overallColumns[32];   // column kinds, ending at the first 0
    std::int32_t ageClassColumns[32];
    std::uint16_t defined;
    std::uint16_t number;
    std::uint16_t outputFlags;         // bit 1: no overall lists; bit 0: age-class lists
    std::uint16_t combined;
    std::uint8_t tail[8];              // zero, up to the stored 304 bytes
};

struct CertificateLine {
    std::int32_t kind;
    std::int32_t row;
    std::int32_t column;
    std::int32_t alignment;
    std::int32_t font;
    std::int32_t size;
    std::int32_t bold;
    std::int32_t outputScope;
    char text[256];
};

struct CertificateLayout {
    std::uint16_t placingStyle;  // 1..6, 0 = never saved
    std::uint16_t lineCount;     // 0..20
    CertificateLine lines[kCertificateLines];
};

// Run-time state of the document, never saved.
struct DocumentState {
    char fileName[520];     // empty = never saved
    char lastDirectory[1024];
    bool changed;
    bool open;              // set by a successful load or save
};

struct Event {
    EventHeader header;
    // Derived: "Urkunden" or "Urkunden_<ort>_<yyyymmdd>"; room for a location of umlauts
    // only (two letters each) and date fields of five digits.
    char certificateFolder[160];

    Competition competitions[kCompetitionSlots];
    AgeClassSet ageClassSets[kAgeClassSetSlots];

    Participant participants[kMaxParticipants];
    std::int32_t participantCount;
    std::uint16_t bibIndex[kBibIndexSize];
    std::uint16_t sortOrder[2][kBibIndexSize];  // participant-list sort orders

    DetectionStore detections;

    Team teams[kMaxTeams];
    std::int32_t teamCount;
    std::int32_t teamsFromFile;  // entries taken from a team file or from participants

    ResultListLayout resultListLayouts[kLayoutSlots];
    CertificateLayout certificateLayouts[kLayoutSlots];

    DocumentState document;
};

// Allocates the event zero-filled without touching its pages, with the built-in
// age-class sets in place. The deleter frees the rows of user sets.
struct EventDeleter { void operator()(Event* event) const; };
using EventPtr = std::unique_ptr<Event, EventDeleter>;
EventPtr allocateEvent();

// Slot of the participant with this bib, or -1.
int participantByBib(const Event& event, int bib);

// The competition record of a participant's competition number, or nullptr when the
// number is outside 1..30 or the slot is not in use.
const Competition* competitionOf(const Event& event, std::uint32_t number);

// Row array of the age-class set that a competition uses (competition 0: the template).
const AgeClass* ageClassRows(const Event& event, std::uint32_t competition);

// Rebuilds the index bib -> slot from the participant table.
void rebuildBibIndex(Event& event);

// The location transliterated for the certificate folder name (Ä -> Ae, ß -> ss, others '_').
std::string transliterateLocation(const char* location);
void rebuildCertificateFolder(Event& event);

}  // namespace zielora
