/*
 * Tests the participant list: sorting by each key, the fixed-width lines of the screen view, the
 * toolbar commands and their titles, reading a bib from a double-clicked line, and the printed
 * form. World stores a three-row age-class set, names competition 0 "- Unknown -", adds
 * competitions 1 to 3 and the six kEntries records, converting their UTF-8 text to CP1252.
 * sortedBibs runs sortEventParticipants and reads the resulting slot order from sortOrder[1]. The
 * print tests build a ParticipantPrintForm, and the last test passes it through printLines into a
 * RecordingPrintDevice to check the page breaks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include "core/ageclass.h"
#include "core/cp1252.h"
#include "core/event.h"
#include "core/text.h"
#include "output/print_engine.h"
#include "platform/clock.h"
#include "platform/recording_print_device.h"
#include "platform/scripted_ui.h"
#include "results/participant_list.h"

using namespace zielora;

namespace {

// Row numbers of the age-class set, counted from 1 in the order stored by World: M40, W40, M45.
enum : std::uint32_t { kM40 = 1, kW40 = 2, kM45 = 3 };

struct Entry {
    int bib;
    const char* last;   // UTF-8
    const char* first;
    const char* club;
    int year;
    int gender;
    std::uint32_t competition;
    std::uint32_t ageClass;
};

// Six records: slot 2 is an empty record, slots 0 and 5 have the same name, club,
// year, gender, competition and age class, and two last names differ only in case.
constexpr Entry kEntries[] = {
    {12, "Schmidt", "Anna", "TV Nord", 1980, 2, 2, kW40},
    {3, "meier", "Bernd", "tv nord", 1975, 1, 1, kM45},
    {0, "Zombie", "Zoe", "", 1900, 1, 1, 0},
    {7, "Meier", "anton", "LG Süd", 1980, 1, 2, kM40},
    {20, "Äbel", "Carla", "LG Süd", 1990, 2, 1, kW40},
    {5, "Schmidt", "Anna", "TV Nord", 1980, 2, 2, kW40},
};

// An age-class row whose long and short names are both shortName.
AgeClass row(const char* shortName) {
    AgeClass ageClass{};
    setField(ageClass.longName, shortName);
    setField(ageClass.shortName, shortName);
    return ageClass;
}

struct World {
    EventPtr event = allocateEvent();
    Event& ev = *event;

    World() {
        const AgeClass classes[] = {row("M40"), row("W40"), row("M45")};
        // storeUserAgeClassSet returns the slot of the new set; competitions 1 to 3 all refer to
        // it.
        const int set = storeUserAgeClassSet(ev, "Test", classes, 3);
        EXPECT_GE(set, 0);
        // Competition 0, named and marked in use, collects participants without a competition; the
        // print tests show it as its own block.
        Competition& unknown = ev.competitions[0];
        setField(unknown.name, "- Unknown -");
        unknown.inUse = 1;
        addCompetition(1, "10 km Lauf", set);
        addCompetition(2, "Halbmarathon", set);
        addCompetition(3, "Staffel", set);  // has no participants
        for (const Entry& e : kEntries) add(e);
    }

    void addCompetition(int slot, const char* name, int set) {
        Competition& c = ev.competitions[slot];
        setField(c.name, name);
        c.number = static_cast<std::uint16_t>(slot);
        c.ageClassSet = static_cast<std::uint16_t>(set);
        c.inUse = 1;
    }

    Participant& add(const Entry& e) {
        Participant& p = ev.participants[ev.participantCount++];
        // The slot is reset before it is filled, because tests that set participantCount back to 0
        // reuse slots that still hold earlier records.
        p = Participant{};
        p.bib = static_cast<std::uint16_t>(e.bib);
        setField(p.lastName, toCp1252(e.last));
        setField(p.firstName, toCp1252(e.first));
        setField(p.club, toCp1252(e.club));
        p.yearOfBirth = static_cast<std::int16_t>(e.year);
        p.gender = static_cast<std::uint16_t>(e.gender);
        p.competition = e.competition;
        p.ageClass = e.ageClass;
        return p;
    }

    // Returns the bibs in sorted order. sortOrder[1] holds participant slot numbers, and the count
    // excludes empty records, so the bib-0 record never appears: each case below lists 5 of the 6
    // entries.
    std::vector<int> sortedBibs(int mode) {
        const int count = sortEventParticipants(ev, mode);
        std::vector<int> bibs;
        for (int k = 0; k < count; ++k) bibs.push_back(ev.participants[ev.sortOrder[1][k]].bib);
        return bibs;
    }
};

}  // namespace

TEST(ParticipantSort, EachKeyOrdersAndBreaksTiesByNameThenEntryOrder) {
    World world;
    const struct {
        int mode;
        std::vector<int> bibs;
    } cases[] = {
        // Meier anton / meier Bernd: case does not count; Ä sorts after the plain letters.
        {kSortByName, {7, 3, 12, 5, 20}},
        {0, {7, 3, 12, 5, 20}},
        {8, {7, 3, 12, 5, 20}},
        {kSortByBib, {3, 5, 7, 12, 20}},
        {kSortByCompetition, {3, 20, 7, 12, 5}},
        {kSortByClub, {7, 20, 3, 12, 5}},
        {kSortByYear, {3, 7, 12, 5, 20}},
        {kSortByGender, {12, 5, 20, 7, 3}},
        {kSortByAgeClass, {20, 3, 7, 12, 5}},
    };
    for (const auto& c : cases) EXPECT_EQ(world.sortedBibs(c.mode), c.bibs) << "mode " << c.mode;
}

TEST(ParticipantSort, CompareFollowsTheKeyAndPutsEmptySlotsLast) {
    World world;
    const Event& ev = world.ev;
    const struct {
        int a, b, mode, expected;
    } cases[] = {
        {1, 3, kSortByName, 0},        // meier Bernd after Meier anton
        {3, 1, kSortByName, 1},
        {0, 5, kSortByName, 0},        // equal names: neither goes first
        {5, 0, kSortByName, 0},
        {0, 0, kSortByBib, 1},         // bib order: "not after"
        {5, 0, kSortByBib, 1},
        {0, 5, kSortByBib, 0},
        {4, 0, kSortByGender, 0},      // two women: Äbel after Schmidt
        {1, 0, kSortByGender, 0},      // a man after a woman
        {2, 1, kSortByBib, 0},         // the empty record goes last
        {1, 2, kSortByBib, 1},
        {2, 2, kSortByName, 0},
        {6, 1, kSortByName, 0},        // slots past the count and negative ones too
        {1, 6, kSortByName, 1},
        {-1, 1, kSortByName, 0},
        {1, 10000, kSortByName, 1},
    };
    // compareParticipants returns 1 when slot a may stay before b. In name mode, equal keys give 0
    // both ways, while in bib mode a slot compared with itself gives 1. The empty record and slots
    // outside 0..participantCount-1 always lose, so they sort last.
    for (const auto& c : cases)
        EXPECT_EQ(compareParticipants(ev, c.a, c.b, c.mode), c.expected) << c.a << " vs " << c.b << " mode " << c.mode;
}

// Fills the whole table with repeatable pseudo-random records. For every mode,
// sortEventParticipants must give the same order as std::stable_sort over the non-empty slots.
TEST(ParticipantSort, FullTableSortsLikeAStableSortInEveryMode) {
    World world;
    Event& ev = world.ev;
    ev.participantCount = 0;
    const char* lastNames[] = {"Meier", "MEIER", "meyer", "Schulz", "Özdemir", "Abt", "abt"};
    const char* clubs[] = {"TV Nord", "tv nord", "LG Süd", "", "SC Ost"};
    std::uint32_t seed = 12345;
    // A fixed linear congruential generator: seed = seed * 1103515245 + 12345, then bits 16 and up
    // modulo range. The same seed gives the same table on every run.
    const auto next = [&seed](std::uint32_t range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % range;
    };
    for (int k = 0; k < kMaxParticipants; ++k) {
        const char first[] = {static_cast<char>('a' + next(3)), 0};
        // Every 97th record gets bib 0 and counts as empty. The others get 1 + (k * 7919) %
        // kMaxBib. The remaining fields are drawn in Entry order: year 1950 to 1954, gender 1 or
        // 2, competition and age class 0 to 3.
        world.add({k % 97 == 0 ? 0 : 1 + (k * 7919) % kMaxBib, lastNames[next(7)], first, clubs[next(5)],
                   1950 + static_cast<int>(next(5)), 1 + static_cast<int>(next(2)), next(4), next(4)});
    }
    std::vector<std::uint16_t> slots;
    for (int s = 0; s < ev.participantCount; ++s)
        if (ev.participants[s].bib != 0) slots.push_back(static_cast<std::uint16_t>(s));

    for (int mode = kSortByName; mode <= kSortByAgeClass; ++mode) {
        std::vector<std::uint16_t> expected = slots;
        std::stable_sort(expected.begin(), expected.end(), [&](std::uint16_t a, std::uint16_t b) {
            // a goes before b only when compare says a may precede b and b may not precede a.
            // Equal keys therefore count as equivalent, and stable_sort keeps them in slot order.
            return compareParticipants(ev, a, b, mode) == 1 && compareParticipants(ev, b, a, mode) == 0;
        });
        const int count = sortEventParticipants(ev, mode);
        ASSERT_EQ(count, static_cast<int>(slots.size()));
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), ev.sortOrder[1])) << "mode " << mode;
    }
}

TEST(ParticipantList, LinesOfTheViewByteForByte) {
    World world;
    Event& ev = world.ev;
    // Overlong name and club are cut to fit their columns. The name keeps only the first letter of
    // the first name, and the club keeps its first 36 characters.
    setField(ev.participants[3].lastName, "Meier-Oberhuber-Langenscheidt");
    setField(ev.participants[3].club, "Leichtathletikgemeinschaft Sued-Nord-West 1901");
    ev.participants[4].gender = 0;       // anything but 1 shows as 'w'
    ev.participants[4].ageClass = 99;    // no such row: no short name
    ev.participants[1].competition = 9;  // a deleted competition: neither its name nor its set
    // Slot 9 has a name and the same age-class set but was never marked in use; the line for bib 3
    // leaves both the competition and age-class columns blank.
    setField(ev.competitions[9].name, toCp1252("Gelöscht"));
    ev.competitions[9].ageClassSet = ev.competitions[1].ageClassSet;

    // Rows in bib order; the bib-0 record is left out. The line for bib 20 is built with toCp1252
    // because it contains umlauts.
    const std::vector<std::string> expected = {
        "- Teilnehmerliste - (sortiert nach STARTNUMMER)",
        "StNr Name                              Verein                                JG    G   Wettbewerb           AK",
        "   3 meier, Bernd                      tv nord                              1975   m                        ",
        "   5 Schmidt, Anna                     TV Nord                              1980   w   Halbmarathon         W40",
        "   7 Meier-Oberhuber-Langenscheidt, a  Leichtathletikgemeinschaft Sued-Nord 1980   m   Halbmarathon         M40",
        "  12 Schmidt, Anna                     TV Nord                              1980   w   Halbmarathon         W40",
        "  20 " + toCp1252("Äbel, Carla                       LG Süd                               1990   w   10 km Lauf           "),
    };
    EXPECT_EQ(participantListLines(ev, kSortByBib), expected);
}

TEST(ParticipantList, EmptyEventShowsOneLine) {
    World world;
    Event& ev = world.ev;
    const std::vector<std::string> empty = {"- Die Teilnehmerliste ist leer -"};
    // Three empty cases give the same single line: a fresh event, an event whose records all have
    // bib 0, and a negative participant count.
    EXPECT_EQ(participantListLines(*allocateEvent(), kSortByName), empty);
    for (int s = 0; s < ev.participantCount; ++s) ev.participants[s].bib = 0;
    EXPECT_EQ(participantListLines(ev, kSortByName), empty);
    ev.participantCount = -3;
    EXPECT_EQ(participantListLines(ev, kSortByName), empty);
}

TEST(ParticipantList, ToolbarCommandsSelectTheTitledKeys) {
    const struct {
        int command;
        const char* title;
    } cases[] = {
        {40501, "- Teilnehmerliste - (sortiert nach NAME)"},
        {40502, "- Teilnehmerliste - (sortiert nach STARTNUMMER)"},
        {40503, "- Teilnehmerliste - (sortiert nach WETTBEWERB)"},
        {40504, "- Teilnehmerliste - (sortiert nach VEREIN)"},
        {40505, "- Teilnehmerliste - (sortiert nach JAHRGANG)"},
        {40506, "- Teilnehmerliste - (sortiert nach GESCHELCHT)"},
        {40507, "- Teilnehmerliste - (sortiert nach ALTERSKLASSE)"},
    };
    // Commands 40501 to 40507 select the seven keys in title order. The numbers just outside,
    // 40500 and 40508, give mode 0, and modes 0 and 8 are titled like the name sort.
    for (const auto& c : cases) EXPECT_EQ(participantListTitle(sortModeOfCommand(c.command)), c.title);
    EXPECT_EQ(sortModeOfCommand(40500), 0);
    EXPECT_EQ(sortModeOfCommand(40508), 0);
    EXPECT_EQ(participantListTitle(0), "- Teilnehmerliste - (sortiert nach NAME)");
    EXPECT_EQ(participantListTitle(8), "- Teilnehmerliste - (sortiert nach NAME)");
}

TEST(ParticipantList, DoubleClickedLineGivesItsBib) {
    const struct {
        const char* line;
        int bib;
    } cases[] = {
        {"  17 Meier, Anna", 17},
        {"9999 X", 9999},
        {"\t 12", 12},
        {"- Teilnehmerliste - (sortiert nach NAME)", 0},
        {"- Die Teilnehmerliste ist leer -", 0},
        {"StNr Name", 0},
        {"   0 Niemand", 0},
        {"  -4 Negativ", 0},
        {"", 0},
        {"99999999999999999999", 0},
    };
    // The bib is the number at the start of the line, after blanks or tabs. A line that starts
    // with anything else, or whose number is 0, negative or too large, gives 0.
    for (const auto& c : cases) EXPECT_EQ(participantListLineBib(c.line), c.bib) << c.line;
}

TEST(ParticipantPrint, CompetitionBlocksWithHeadersAndAlternatingRows) {
    World world;
    Event& ev = world.ev;
    world.add({30, "Ohne", "Wettbewerb", "", 2001, 1, 0, 0});
    // Competition 12 is not in use, so bib 31 appears nowhere in the expected text.
    world.add({31, "Falsch", "Wettbewerb", "", 2001, 1, 12, 0});  // slot 12 not in use

    const std::string header = "  SN   Name                              Verein                                 JG    G    AK      \n";
    // Sorted by name and grouped by competition in slot order. Competition 3 has no participants,
    // so it prints no block, and the empty record prints no row.
    const ParticipantPrintForm form = participantPrintForm(ev, kSortByName);
    // Each block repeats the competition name on two lines, then the column header, then one row
    // per participant. Bib 30 has age class 0 and prints UNKNOWN.
    const std::string expected =
        "- Unknown -\n- Unknown -\n" + header +
        "  30   Ohne, Wettbewerb                                                        2001   m    UNKNOWN \n"
        "10 km Lauf\n10 km Lauf\n" + header +
        "   3   meier, Bernd                      tv nord                               1975   m    M45     \n" +
        toCp1252("  20   Äbel, Carla                       LG Süd                                1990   w    W40     \n") +
        "Halbmarathon\nHalbmarathon\n" + header +
        "   7   Meier, anton                      LG S" + toCp1252("ü") + "d                                1980   m    M40     \n"
        "  12   Schmidt, Anna                     TV Nord                               1980   w    W40     \n"
        "   5   Schmidt, Anna                     TV Nord                               1980   w    W40     \n";
    EXPECT_EQ(form.text, expected);
    // Line types follow the text line by line: 1 and 3 for the two name lines, 5 for the header,
    // and rows alternating 6, 7, starting again at 6 in each block. Halbmarathon's three rows give
    // 6, 7, 6.
    const std::vector<std::uint16_t> types = {1, 3, 5, 6, 1, 3, 5, 6, 7, 1, 3, 5, 6, 7, 6};
    EXPECT_EQ(form.types, types);
    EXPECT_EQ(form.documentName, "Teilnehmerliste");
    EXPECT_EQ(form.firstCompetition, "- Unknown -");
    EXPECT_EQ(form.widestLine, 100);
}

TEST(ParticipantPrint, NoParticipantsPrintsNoLines) {
    World world;
    world.ev.participantCount = 0;
    const ParticipantPrintForm form = participantPrintForm(world.ev, kSortByName);
    EXPECT_TRUE(form.text.empty());
    EXPECT_TRUE(form.types.empty());
}

TEST(ParticipantPrint, EachCompetitionPrintsOnItsOwnPageUnderItsName) {
    World world;
    Event& ev = world.ev;
    world.add({30, "Ohne", "Wettbewerb", "", 2001, 1, 0, 0});
    // Sorted by bib, so Halbmarathon's rows come out as 5, 7, 12.
    ParticipantPrintForm form = participantPrintForm(ev, kSortByBib);
    const PrintJob job{form.documentName, form.firstCompetition, std::move(form.text), std::move(form.types),
                       form.widestLine};
    RecordingPrintDevice device;
    ScriptedUi ui;
    FixedClock clock;
    ASSERT_TRUE(printLines(device, ui, clock, ev.header, job));

    const struct {
        const char* header;
        std::vector<std::string> rows;  // body lines after title and column header
    } pages[] = {
        {"Wettbewerb: - Unknown -", {"  30   Ohne, Wettbewerb"}},
        {"Wettbewerb: 10 km Lauf", {"   3   meier, Bernd", "  20   " + toCp1252("Äbel, Carla")}},
        {"Wettbewerb: Halbmarathon", {"   5   Schmidt, Anna", "   7   Meier, anton", "  12   Schmidt, Anna"}},
    };
    // Each competition block starts a new page, giving three pages for the three non-empty blocks.
    ASSERT_EQ(device.pages, 3);
    for (int page = 1; page <= 3; ++page) {
        const auto& expected = pages[page - 1];
        std::vector<std::string> printed;
        for (const auto& t : device.textsOnPage(page)) printed.push_back(t.text);
        ASSERT_GE(printed.size(), 5u + expected.rows.size()) << "page " << page;
        EXPECT_NE(std::find(printed.begin(), printed.end(), expected.header), printed.end()) << "page " << page;
        // Event name, header field, document name and rule come first; then title, column header, rows.
        const auto title = std::find(printed.begin(), printed.end(), std::string(expected.header).substr(12));
        ASSERT_NE(title, printed.end()) << "page " << page;
        ASSERT_GE(printed.end() - title, static_cast<long>(2 + expected.rows.size()));
        // Right after the title comes the column header, then the rows in order.
        EXPECT_EQ(title[1].substr(0, 6), "  SN  ");
        for (std::size_t r = 0; r < expected.rows.size(); ++r)
            EXPECT_EQ(title[2 + static_cast<long>(r)].substr(0, expected.rows[r].size()), expected.rows[r])
                << "page " << page;
    }
}
