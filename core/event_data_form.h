#pragma once
// The event data dialog ("Erstelle neue Veranstaltung" / "Ändere Veranstaltungsdaten")
// as a form: what the user typed, and the rules that store it in the event header.

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/event.h"
#include "platform/clock.h"

namespace zielora {

enum class EventDataMode { Create, Change };

// The longest text each field takes.
inline constexpr std::size_t kEventNameLimit = 255;
inline constexpr std::size_t kEventKindLimit = 255;
inline constexpr std::size_t kOrganiserLimit = 127;
inline constexpr std::size_t kLocationLimit = 63;
inline constexpr std::size_t kEventNumberLimit = 31;
inline constexpr std::size_t kSpecialRankingNameLimit = 39;

// Texts are Windows-1252.
struct EventDataForm {
    std::string name;         // "Veranstaltungsname"
    std::string kind;         // "Veranstaltungsart"
    std::string organiser;    // "Veranstalter"
    std::string location;     // "Veranstaltungsort"
    std::string eventNumber;  // "Veranstaltungsnummer"
    std::string specialRankingNames[kSpecialRankings];  // "Sonderwertung 1:" .. "Sonderwertung 8:"
    std::uint16_t day = 0, month = 0, year = 0;          // the date picked in the calendar
};

// The dialog title (Windows-1252).
std::string eventDataTitle(EventDataMode mode);

// The form as the dialog opens: empty text fields for a new event, the current values
// when changing. The calendar shows the event date, or `today` for a new event or an
// event without a date.
EventDataForm openEventDataForm(const Event& event, EventDataMode mode, const LocalTime& today);

// Stores a confirmed form in the event header. A text field left empty keeps the value
// the header had; the special-ranking names are taken as they stand, each non-empty
// name setting its bit in the mask. A valid date is stored with its text
// "dd.mm.yyyy" (an invalid one keeps the old date); the certificate folder name follows.
void storeEventDataForm(Event& event, const EventDataForm& form);

}  // namespace zielora
