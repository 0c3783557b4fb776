#pragma once
// Result-list layouts: the column catalogue, the dialog "Ergebnislisten-Layout" as a
// form record with its rules, and the layout report of the "Ergebnis-Layouts" view.

#include <string>
#include <string_view>

#include "core/event.h"
#include "core/options.h"
#include "platform/ui.h"

namespace zielora {

inline constexpr int kLayoutColumns = 32;        // columns a layout holds per block
inline constexpr int kLayoutFormColumns = 16;    // column lists the dialog shows per block
inline constexpr int kOfferedColumnCount = 24;

// Layout bits of `ResultListLayout::outputFlags`.
inline constexpr std::uint16_t kLayoutAgeClassListsOn = 0x1;
inline constexpr std::uint16_t kLayoutOverallListsOff = 0x2;

// Catalogue name of a column kind (1..27); empty text for any other kind.
const char* columnName(int kind);
// Kind of a catalogue name, 0 when the name is not in the catalogue.
int columnKind(std::string_view name);

// The kinds each column list of the dialog offers after its empty entry, in list order.
extern const int kOfferedColumns[kOfferedColumnCount];

// What the dialog "Ergebnislisten-Layout" shows. A fresh form is the dialog as it opens:
// no layout chosen, boxes unticked, all column lists empty.
struct LayoutForm {
    int number = 0;                                // "Layout-Index" 1..30, 0 = none chosen
    bool overall = false;                          // "Gesamtwertung"
    int overallColumns[kLayoutFormColumns] = {};   // column kinds, 0 = empty entry
    bool ageClasses = false;                       // "Altersklassenwertung"
    int ageClassColumns[kLayoutFormColumns] = {};
    bool combined = false;                         // "Gesamtwertung ohne Geschlechtertrennung"
};

// Loads layout `number` (1..30) into the form; false (form unchanged) for any other number.
bool chooseLayout(const Event& event, int number, LayoutForm& form);

// Which controls are enabled: each block's lists follow its box, and the combined box
// follows "Gesamtwertung".
inline bool overallListsEnabled(const LayoutForm& form) { return form.overall; }
inline bool ageClassListsEnabled(const LayoutForm& form) { return form.ageClasses; }
inline bool combinedEnabled(const LayoutForm& form) { return form.overall; }

// "Speichern": stores the form into its layout and marks the event changed. Returns
// whether the dialog closes (false while no layout number is chosen).
bool saveLayoutForm(Event& event, const ProgramOptions& options, Ui& ui, const LayoutForm& form);

// The text of the "Ergebnis-Layouts" view (Windows-1252, "\r\n" line ends).
std::string layoutReport(const Event& event);

}  // namespace zielora
