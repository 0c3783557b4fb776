/*
 * Moves the event data dialog's values between an Event header and an EventDataForm.
 * openEventDataForm fills the texts from the header only in Change mode and always sets a calendar
 * date, either the stored one or today. storeEventDataForm writes a confirmed form back, rebuilds
 * the special-ranking mask and the date text, then rebuilds the certificate folder from the
 * updated header.
 */
#include "core/event_data_form.h"

#include "core/cp1252.h"
#include "core/text.h"

namespace zielora {

namespace {

// Gregorian rule: 2024 is a leap year, 2100 is not (divisible by 100 but not 400), 2000 is.
bool leapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Rejects day 0, month 0 and the zero year a never-set form holds. Example: 29.2.2024 passes
// because February gets 28 + 1 days; 29.2.2100 fails with 28.
bool validDate(int day, int month, int year) {
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    return day <= days[month - 1] + (month == 2 && leapYear(year) ? 1 : 0);
}

// 0 = Sunday, as a calendar date record counts the weekdays.
int dayOfWeek(int day, int month, int year) {
    static const int offsets[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // January and February count in the previous year, so the year/4, year/100 and year/400 terms
    // leave out a leap day that comes only at the end of February.
    if (month < 3) --year;
    return (year + year / 4 - year / 100 + year / 400 + offsets[month - 1] + day) % 7;
}

// An empty form text leaves the header field as it was; any other text replaces it.
template <std::size_t N>
void keepUnlessEmpty(char (&field)[N], const std::string& text) {
    if (!text.empty()) setField(field, text);
}

}  // namespace

std::string eventDataTitle(EventDataMode mode) {
    // Only the Change title has a non-ASCII letter, so only it goes through the _cp conversion.
    return mode == EventDataMode::Create ? std::string("Erstelle neue Veranstaltung")
                                         : "Ändere Veranstaltungsdaten"_cp.str();
}

EventDataForm openEventDataForm(const Event& event, EventDataMode mode, const LocalTime& today) {
    EventDataForm form;
    const EventHeader& h = event.header;
    if (mode == EventDataMode::Change) {
        form.name = fieldText(h.name);
        form.kind = fieldText(h.kind);
        form.organiser = fieldText(h.organiser);
        form.location = fieldText(h.location);
        form.eventNumber = fieldText(h.eventNumber);
        for (int k = 0; k < kSpecialRankings; ++k) form.specialRankingNames[k] = fieldText(h.specialRankingNames[k]);
    }
    // A stored year of 0 marks an event without a date, so the calendar falls back to today.
    if (mode == EventDataMode::Change && h.date.year != 0) {
        form.day = h.date.day;
        form.month = h.date.month;
        form.year = h.date.year;
    } else {
        form.day = static_cast<std::uint16_t>(today.day);
        form.month = static_cast<std::uint16_t>(today.month);
        form.year = static_cast<std::uint16_t>(today.year);
    }
    return form;
}

void storeEventDataForm(Event& event, const EventDataForm& form) {
    EventHeader& h = event.header;
    keepUnlessEmpty(h.name, form.name);
    keepUnlessEmpty(h.kind, form.kind);
    keepUnlessEmpty(h.organiser, form.organiser);
    keepUnlessEmpty(h.location, form.location);
    keepUnlessEmpty(h.eventNumber, form.eventNumber);

    // The mask is rebuilt from scratch, so a name cleared in the form also clears its bit.
    // Example: names only in rankings 1 and 3 give bits 0 and 2, mask 5.
    h.specialRankingMask = 0;
    for (int k = 0; k < kSpecialRankings; ++k) {
        setField(h.specialRankingNames[k], form.specialRankingNames[k]);
        // Tests the stored field rather than the form text, so the bit follows what setField
        // actually kept.
        if (h.specialRankingNames[k][0] != '\0') h.specialRankingMask |= 1u << k;
    }

    if (validDate(form.day, form.month, form.year)) {
        // Resetting to CalendarDate{} zeroes the time-of-day fields, so only the picked day is
        // kept.
        h.date = CalendarDate{};
        h.date.year = form.year;
        h.date.month = form.month;
        h.date.day = form.day;
        h.date.dayOfWeek = static_cast<std::uint16_t>(dayOfWeek(form.day, form.month, form.year));
    }
    // Runs even when the date was invalid, so the text is rebuilt from the old date. Example:
    // 5.3.2024 becomes "05.03.2024".
    formatField(h.dateText, sizeof h.dateText, "%2.2hu.%2.2hu.%4.4hu", h.date.day, h.date.month, h.date.year);
    // Comes last so the folder is derived from the header values just stored.
    rebuildCertificateFolder(event);
}

}  // namespace zielora
