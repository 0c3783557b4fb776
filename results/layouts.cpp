/*
 * Moves result-list layouts between the event's stored records and the dialog form, and renders
 * them as a report. Column kinds are 1-based indexes into a catalogue of 27 names, and a 0 ends a
 * stored block. chooseLayout copies a slot's flags and its first 16 columns into the form.
 * saveLayoutForm writes them back without gaps, sets defined and number, and marks the event
 * changed. layoutReport lists every defined slot, including slot 0, which the form cannot choose.
 */
#include "results/layouts.h"

#include "core/cp1252.h"
#include "core/mark_changed.h"
#include "core/text.h"

namespace zielora {

namespace {

constexpr int kCatalogueSize = 27;

const char* const kColumnNames[kCatalogueSize] = {
    "Nachname, Vorname", "Vorname Nachname", "Nachname", "Vorname", "Verein", "Startnummer", "Jahrgang",
    "Gesamtplatz", "Endzeit", "Runden", "Rundenzeiten", "Zwischenzeiten", "schnellste Runde",
    "langsamste Runde", "Rundendurchschnitt", "Wettbewerb", "Altersklasse", "Altersklassenplatz",
    "AK-Platz + Alterskl.", "Textfeld 1", "Textfeld 2", "Urkunde", "Geschlecht", "Bruttozeit", "Nettozeit",
    "Landesverband", "Athletennummer",
};

// Slot 0 is excluded because the form uses 0 for "none chosen"; the valid numbers are
// 1..kLayoutSlots-1.
bool validLayoutNumber(int number) { return number >= 1 && number < kLayoutSlots; }

// The first form columns of a layout block; kinds outside the catalogue show as empty.
void loadColumns(const std::int32_t (&columns)[kLayoutColumns], int (&lists)[kLayoutFormColumns]) {
    // After the first 0, every later list shows empty, even if the stored block has nonzero kinds
    // behind it: {5, 0, 7} loads as {5, 0, 0}.
    bool ended = false;
    for (int k = 0; k < kLayoutFormColumns; ++k) {
        ended = ended || columns[k] == 0;
        lists[k] = ended ? 0 : columns[k];
    }
}

// The non-empty choices in order, closing the gaps; the rest of the block is cleared.
void storeColumns(const int (&lists)[kLayoutFormColumns], std::int32_t (&columns)[kLayoutColumns]) {
    // Entries whose kind is outside 1..27 get an empty name and are dropped, and the rest move up:
    // the form {0, 5, 0, 7} stores {5, 7, 0, ...}. At most 16 are used, so columns 16..31 are
    // always cleared.
    int used = 0;
    for (int kind : lists)
        if (*columnName(kind) != '\0') columns[used++] = kind;
    for (int k = used; k < kLayoutColumns; ++k) columns[k] = 0;
}

// Stops at the first 0 or after all 32 columns, and numbers the lines from 1.
void appendColumns(std::string& out, const std::int32_t (&columns)[kLayoutColumns]) {
    for (int k = 0; k < kLayoutColumns && columns[k] != 0; ++k)
        out += formatText("        Spalte %2d : %s\r\n", k + 1, columnName(columns[k]));
}

}  // namespace

// The kinds 13, 14 and 15 (the lap statistics) are not offered, although the catalogue names them.
const int kOfferedColumns[kOfferedColumnCount] = {
    8, 6, 1, 2, 3, 4, 5, 7, 17, 18, 19, 9, 24, 25, 10, 11, 12, 22, 20, 21, 16, 23, 26, 27,
};

// Kind 1 gives "Nachname, Vorname"; 0, 28 and negative kinds give the empty text.
const char* columnName(int kind) {
    return kind >= 1 && kind <= kCatalogueSize ? kColumnNames[kind - 1] : "";
}

// An exact, case-sensitive search through the catalogue.
int columnKind(std::string_view name) {
    for (int k = 0; k < kCatalogueSize; ++k)
        if (name == kColumnNames[k]) return k + 1;
    return 0;
}

bool chooseLayout(const Event& event, int number, LayoutForm& form) {
    if (!validLayoutNumber(number)) return false;
    const ResultListLayout& layout = event.resultListLayouts[number];
    form.number = number;
    // The two bits have opposite senses: the overall bit set means off, and the age-class bit set
    // means on. Flags 0 therefore give overall lists on and age-class lists off.
    form.overall = (layout.outputFlags & kLayoutOverallListsOff) == 0;
    form.ageClasses = (layout.outputFlags & kLayoutAgeClassListsOn) != 0;
    form.combined = layout.combined != 0;
    loadColumns(layout.overallColumns, form.overallColumns);
    loadColumns(layout.ageClassColumns, form.ageClassColumns);
    return true;
}

bool saveLayoutForm(Event& event, const ProgramOptions& options, Ui& ui, const LayoutForm& form) {
    if (!validLayoutNumber(form.number)) return false;
    ResultListLayout& layout = event.resultListLayouts[form.number];
    storeColumns(form.overallColumns, layout.overallColumns);
    storeColumns(form.ageClassColumns, layout.ageClassColumns);
    // Only the two layout bits are rewritten and every other bit is kept: flags 0x7 with overall
    // on and age classes off become 0x4.
    std::uint16_t flags = layout.outputFlags & ~(kLayoutOverallListsOff | kLayoutAgeClassListsOn);
    if (!form.overall) flags |= kLayoutOverallListsOff;
    if (form.ageClasses) flags |= kLayoutAgeClassListsOn;
    layout.outputFlags = flags;
    layout.combined = form.combined ? 1 : 0;
    // defined makes the slot appear in layoutReport; number repeats the slot index.
    layout.defined = 1;
    layout.number = static_cast<std::uint16_t>(form.number);
    markChanged(event, options, ui);
    return true;
}

std::string layoutReport(const Event& event) {
    std::string out;
    bool first = true;
    for (int slot = 0; slot < kLayoutSlots; ++slot) {
        const ResultListLayout& layout = event.resultListLayouts[slot];
        if (layout.defined == 0) continue;
        // A line of 65 dashes goes between entries, not before the first.
        if (!first) out += "\r\n" + std::string(65, '-') + "\r\n";
        first = false;
        out += slot == 0 ? "\r\nErgebnislayout ID: 0 (default Layout)\r\n\r\n"
                         : formatText("\r\nErgebnislayout ID: %d\r\n\r\n", slot);
        const bool overall = (layout.outputFlags & kLayoutOverallListsOff) == 0;
        const bool ageClasses = (layout.outputFlags & kLayoutAgeClassListsOn) != 0;
        out += overall ? "    Gesamtwertung wird ausgegeben\r\n\r\n" : "    Gesamtwertung wird nicht ausgegeben\r\n\r\n";
        out += ageClasses ? "    Altersklassenwertung wird ausgegeben\r\n\r\n"
                          : "    Altersklassenwertung wird nicht ausgegeben\r\n\r\n";
        out += overall ? "    Layout für Gesamtwertung (aktiviert)\r\n"_cp.view()
                       : "    Layout für Gesamtwertung (deaktiviert)\r\n"_cp.view();
        appendColumns(out, layout.overallColumns);
        out += ageClasses ? "\r\n    Layout für Altersklassenwertung (aktiviert)\r\n"_cp.view()
                          : "\r\n    Layout für Altersklassenwertung (deaktiviert)\r\n"_cp.view();
        appendColumns(out, layout.ageClassColumns);
    }
    // When no slot is defined, the report is this single line.
    if (first) out = "                 Keine Ergebnislayouts konfiguriert\r\n";
    return out;
}

}  // namespace zielora
