#pragma once
// Age-class sets exchanged as semicolon-separated files, their deletion, the text
// report of all sets and the description of the file format.
//
// File format (Windows-1252, one record per line):
//   Altersklasse:;<set name>[;...]
//   <long name>;<short name>;<age from>;<age to>;<gender>     (up to 200 lines)
// Gender: M 1, W 2, X 3, Y 4 (either case), any other single character 0; or T followed
// by M (3), W (4) or any other character (0).

#include <string>
#include <string_view>
#include <vector>

#include "core/event.h"
#include "core/options.h"
#include "platform/ui.h"

namespace zielora {

inline constexpr int kMaxAgeClassFileClasses = 200;
inline constexpr int kMaxAgeClassSetNameInFile = 127;
inline constexpr int kMaxAgeClassAge = 140;

// A set as read from a file: its name as written and classes 1..n (without row 0 and
// the closing row).
struct AgeClassFileSet {
    std::string name;
    std::vector<AgeClass> classes;
};

// Reads the bytes of an age-class file. On failure returns false and puts the reason
// into `error` (Windows-1252); `set` is then not to be used.
bool parseAgeClassFile(std::string_view bytes, AgeClassFileSet& set, std::string& error);

// Stores a set as a user set: into the first slot that has no rows or holds a user set
// of the same name (whose rows are released). Returns the slot, or -1 when none
// qualifies (nothing changed).
int storeAgeClassSet(Event& event, const AgeClassFileSet& set);

// "Altersklasse einlesen": file dialog, then as importAgeClassFileFrom.
bool importAgeClassFile(Event& event, const ProgramOptions& options, Ui& ui, int currentYear);
// Reads the file and stores its set. The participants of competitions that use the
// slot get their age classes recomputed. A bad file or a full set table is refused
// with a message and changes nothing.
bool importAgeClassFileFrom(Event& event, const ProgramOptions& options, Ui& ui, const std::string& path,
                            int currentYear);

// One entry of the set lists of the export and delete dialogs: "%d - %s" with the slot
// number counted from 1.
struct AgeClassSetChoice {
    int slot;
    std::string label;
};
// Sets that can be exported: every named set with rows except the "Reserve" slots.
std::vector<AgeClassSetChoice> exportableAgeClassSets(const Event& event);
// Sets that can be deleted: the named user sets.
std::vector<AgeClassSetChoice> deletableAgeClassSets(const Event& event);

// "ak_<slot+1>_<name>.csv" (Windows-1252) with blanks and characters that cannot stand
// in a file name replaced by '_'.
std::string ageClassExportFileName(const Event& event, int slot);
// The file text of a set.
std::string ageClassFileText(const AgeClassSet& set);
// "Altersklasse exportieren": writes the set of `slot` into `folder` (empty: the working
// directory), replacing an existing file. False with a message on failure.
bool exportAgeClassSet(const Event& event, Ui& ui, int slot, const std::string& folder);

// "Altersklasse löschen": refuses a set that a competition in use refers to, asks, and
// on Yes frees the set. Returns whether the set was deleted.
bool deleteAgeClassSet(Event& event, const ProgramOptions& options, Ui& ui, int slot);

// The text of the "Altersklassen" view (Windows-1252, "\r\n" line ends).
std::string ageClassReport(const Event& event);

// Help "Altersklassendatei-Struktur": the description of the file format.
void showAgeClassFileHelp(Ui& ui);

}  // namespace zielora
