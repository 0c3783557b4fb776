#pragma once
// Transponder ids to bibs, read from a text file of "id=bib" lines.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/event.h"
#include "platform/ui.h"

namespace zielora {

inline constexpr int kTransponderBuckets = 97;
inline constexpr int kTransponderIdSize = 16;  // up to 15 characters and the terminator

struct TransponderEntry {
    std::int32_t bib;
    char id[kTransponderIdSize];
};

struct TransponderMap {
    std::vector<TransponderEntry> buckets[kTransponderBuckets];  // newest entry last
    std::int32_t count = 0;
};

// Bucket of an id: the sum of its bytes (taken as unsigned) modulo 97.
int transponderBucket(std::string_view id);

void clearTransponderMap(TransponderMap& map);

// Replaces the map by the file's lines "id=bib": reading stops at the first line shorter
// than 3 characters and at the first line without '=', with an id that is empty or
// longer than 15 characters, or with a bib below 1; the lines before it stay. A later
// line for the same id wins. Returns the number of entries, or -1 when the file cannot
// be opened (the map is then unchanged).
int loadTransponderMap(TransponderMap& map, const std::string& path);

// Bib of a transponder id. With an empty map the id is read as a number (reduced modulo
// 10,000 from 10,000 on); otherwise an exact match gives its bib and a miss the id read
// as a number.
std::int32_t lookupBib(const TransponderMap& map, std::string_view id);

// Command "Transponder-Startnummer-Datei einlesen": file dialog, then loading. False
// when cancelled or when the file cannot be opened (with a message).
bool readTransponderMapCommand(TransponderMap& map, const Event& event, Ui& ui);

// Help command "Transponder-Startnummer-Datei-Struktur": caption and text (Windows-1252).
inline constexpr char kTransponderMapHelpCaption[] = "Transponder-Startnummer-Datei-Struktur";
const char* transponderMapHelpText();

}  // namespace zielora
