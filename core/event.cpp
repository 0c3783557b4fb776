/*
 * Creates and frees the event block and answers lookups over it: bib to participant slot,
 * competition number to record, competition to age-class rows, and the certificate folder name
 * from location and date. The block comes from calloc rather than new. allocateEvent therefore
 * constructs the owning row pointers in place, and EventDeleter releases them by hand before
 * freeing the block.
 */
#include "core/event.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "core/ageclass.h"
#include "core/text.h"

namespace zielora {

void EventDeleter::operator()(Event* event) const {
    if (event == nullptr) return;
    // No destructor runs on calloc memory, so each owned row array is released explicitly before
    // the block is freed.
    for (AgeClassSet& set : event->ageClassSets) set.ownedRows.reset();
    std::free(event);
}

EventPtr allocateEvent() {
    // calloc hands out zero pages lazily: an empty event costs only the pages it touches.
    void* memory = std::calloc(1, sizeof(Event));
    // Allocation failure is reported as std::bad_alloc, as new would report it.
    if (memory == nullptr) throw std::bad_alloc();
    // Every member is trivially constructible from zero bytes except the owning row
    // pointers, which are value-initialised in place.
    Event* event = static_cast<Event*>(memory);
    for (AgeClassSet& set : event->ageClassSets) new (&set.ownedRows) std::unique_ptr<AgeClass[]>();
    // The 0xFF bytes make every entry 0xFFFF, which is kNoParticipant.
    std::memset(event->bibIndex, 0xFF, sizeof event->bibIndex);
    std::memset(event->sortOrder, 0xFF, sizeof event->sortOrder);
    setField(event->certificateFolder, "Urkunden");
    installBuiltInAgeClassSets(*event);
    return EventPtr(event);
}

int participantByBib(const Event& event, int bib) {
    if (bib < 0 || bib >= kBibIndexSize) return -1;
    const std::uint16_t slot = event.bibIndex[bib];
    // Index entries at or beyond participantCount are treated as absent.
    if (slot == kNoParticipant || slot >= event.participantCount) return -1;
    return slot;
}

const Competition* competitionOf(const Event& event, std::uint32_t number) {
    if (number < 1 || number > kMaxCompetition) return nullptr;
    const Competition& c = event.competitions[number];
    return c.inUse ? &c : nullptr;
}

const AgeClass* ageClassRows(const Event& event, std::uint32_t competition) {
    // Numbers above 30 fall back to the template slot 0, and the slot's inUse is not checked. The
    // result is null when the set slot is out of range or the set has no rows.
    const std::uint32_t slot = competition <= kMaxCompetition ? competition : 0;
    const std::uint16_t set = event.competitions[slot].ageClassSet;
    if (set >= kAgeClassSetSlots) return nullptr;
    return event.ageClassSets[set].rows;
}

void rebuildBibIndex(Event& event) {
    std::memset(event.bibIndex, 0xFF, sizeof event.bibIndex);
    for (int slot = 0; slot < event.participantCount; ++slot) {
        const std::uint16_t bib = event.participants[slot].bib;
        // Bib 0 marks an empty record and is skipped. When two slots share a bib, the later slot
        // wins.
        if (bib != 0 && bib < kBibIndexSize) event.bibIndex[bib] = static_cast<std::uint16_t>(slot);
    }
}

std::string transliterateLocation(const char* location) {
    std::string out;
    for (const char* p = location; *p != '\0'; ++p) {
        const auto ch = static_cast<unsigned char>(*p);
        if ((ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z')) {
            out.push_back(static_cast<char>(ch));
            continue;
        }
        switch (ch) {  // Windows-1252 umlauts
            case 0xC4: out += "Ae"; break;
            case 0xD6: out += "Oe"; break;
            case 0xDC: out += "Ue"; break;
            case 0xE4: out += "ae"; break;
            case 0xF6: out += "oe"; break;
            case 0xFC: out += "ue"; break;
            case 0xDF: out += "ss"; break;
            // Spaces and all other characters become '_', so "Süd Ost" gives "Sued_Ost".
            default: out.push_back('_');
        }
    }
    return out;
}

void rebuildCertificateFolder(Event& event) {
    const std::string place =
        transliterateLocation(std::string(fieldText(event.header.location)).c_str());
    const CalendarDate& d = event.header.date;
    // %4.4hu pads the year to at least four digits, and month and day to two each. A year of 0
    // gives 0000.
    formatField(event.certificateFolder, sizeof event.certificateFolder, "Urkunden_%s_%4.4hu%2.2hu%2.2hu",
                place.c_str(), d.year, d.month, d.day);
}

}  // namespace zielora
