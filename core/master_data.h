#pragma once
// The optional master data of runners and clubs: two fixed-width files in the working
// directory, "stammat.spv" (athletes, 160-byte records) and "verein.spv" (clubs,
// 254-byte records), searched by name from the participant dialog.
//
// The files write umlauts in the DOS code page; the tables hold Windows-1252 text.
// A trailing partial record is ignored, and records beyond the tables' capacity too.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/event.h"
#include "platform/ui.h"

namespace zielora {

inline constexpr char kAthleteFileName[] = "stammat.spv";
inline constexpr char kClubFileName[] = "verein.spv";
inline constexpr std::size_t kAthleteRecordSize = 160;
inline constexpr std::size_t kClubRecordSize = 254;
inline constexpr int kMaxMasterAthletes = 12000;
inline constexpr int kMaxMasterClubs = 1200;
// A search with more hits than this is refused.
inline constexpr int kMaxStarterHits = 50;

struct MasterClub {
    std::uint32_t number;
    char name[31];
};

struct MasterAthlete {
    std::uint32_t athleteNumber;
    char lastName[24];
    char firstName[75];
    std::uint16_t yearOfBirth;  // 0 when the record gives none
    char genderLetter;          // as in the file, e.g. 'm' or 'w'
    std::uint32_t clubNumber;
    char clubName[31];          // from the club table, empty when not found
};

struct MasterData {
    std::vector<MasterClub> clubs;
    std::vector<MasterAthlete> athletes;
};

// The club table from the bytes of "verein.spv".
std::vector<MasterClub> parseClubFile(std::string_view bytes);
// The athlete table from the bytes of "stammat.spv", club names taken from `clubs`.
std::vector<MasterAthlete> parseAthleteFile(std::string_view bytes, const std::vector<MasterClub>& clubs);

// Reads both files from `folder` into the tables, replacing what they held. A file
// that is missing or unreadable leaves its table empty. Returns whether any athlete
// was read.
bool loadMasterData(MasterData& data, const std::string& folder);

// "Suche in Starter-DB" for the dialog's bib and name texts (Windows-1252). Loads the
// master data from `folder` while it holds no athletes, asks before the search when
// the bib already has a participant, and refuses empty filters and searches with more
// than 50 hits. An athlete is a hit when its names begin with the texts, case
// ignored. `hits` receives the indexes of the hits in file order; false, with `hits`
// empty, when a message was shown or the question answered No.
bool searchStarterDb(MasterData& data, const std::string& folder, const Event& event, Ui& ui, int bib,
                     std::string_view lastName, std::string_view firstName, std::vector<int>& hits);

// One line of "Teilnehmer-Daten auswählen": last name, first name, club, year, gender
// letter and athlete number.
std::string athleteChoiceLine(const MasterAthlete& athlete);

}  // namespace zielora
