// The built-in age-class catalogues. They are assembled at compile time from
// blocks of rows (Windows-1252 text, converted from the UTF-8 source) and live as
// constant data; set slots 0..8 point at them, slots 9..15 at an empty "Reserve" set.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/ageclass.h"
#include "core/cp1252.h"
#include "core/text.h"

namespace zielora {

namespace {

// Values stored in AgeClass::genderCode. Code 0 is left for the unknown row, and the editor maps
// its choices 0..3 to these codes as choice + 1.
enum Gender : std::uint8_t { kMale = 1, kFemale = 2, kTeamMale = 3, kTeamFemale = 4 };

// One row as written in the source: two names in UTF-8, converted by makeRow, and an inclusive age
// range from..to.
struct RowText {
    std::string_view shortName;
    std::string_view longName;
    std::int16_t from;
    std::int16_t to;
};

// Converts UTF-8 source text into a Windows-1252 field, cut to the field.
template <std::size_t N>
constexpr void setCp1252(char (&field)[N], std::string_view utf8) {
    // i walks source bytes and n counts field bytes. The loop relies on decodeUtf8 moving i past
    // the character it reads. n + 1 < N keeps the last byte free for the terminating zero, which
    // comes from the zero-initialised row in makeRow rather than from this loop. A negative
    // result, for a character with no Windows-1252 byte, is stored as '?'. Text beyond N - 1 bytes
    // is cut.
    std::size_t i = 0;
    std::size_t n = 0;
    while (i < utf8.size() && n + 1 < N) {
        const int b = cp1252ByteFor(decodeUtf8(utf8, i));
        field[n++] = static_cast<char>(b < 0 ? '?' : b);
    }
}

// row{} zeroes every field first, so hidden stays 0, the unused name bytes are zero, and each name
// keeps its terminator.
constexpr AgeClass makeRow(const RowText& text, std::uint8_t code) {
    AgeClass row{};
    setCp1252(row.shortName, text.shortName);
    setCp1252(row.longName, text.longName);
    row.ageFrom = text.from;
    row.ageTo = text.to;
    row.genderCode = code;
    return row;
}

// The brace list sets N, so each block's length is counted by the compiler. Every row of a block
// gets the same gender code.
template <std::size_t N>
constexpr std::array<AgeClass, N> block(std::uint8_t code, const RowText (&texts)[N]) {
    std::array<AgeClass, N> rows{};
    for (std::size_t k = 0; k < N; ++k) rows[k] = makeRow(texts[k], code);
    return rows;
}

// Row 0 of every catalogue and the row unknownAgeClassRow returns, with gender code 0 and ages
// 0..0. Readers of a set start at row 1 because of it.
constexpr AgeClass kUnknownRow = makeRow({"UNKNOWN", "ungültige Altersklasse", 0, 0}, 0);

// A whole set: row 0, the blocks in order, and the closing all-zero row.
template <std::size_t... N>
constexpr auto catalogue(const std::array<AgeClass, N>&... blocks) {
    // Size is the sum of block lengths plus two: row 0 and a closing row left all zero by rows{}.
    // For kRunningSingleFive that is 13 + 3 + 12 + 13 + 3 + 12 = 56 classes and 58 rows, with the
    // closing row at index 57.
    std::array<AgeClass, (N + ... + 0) + 2> rows{};
    rows[0] = kUnknownRow;
    std::size_t next = 1;
    // With no blocks, as for kReserve, the fold below expands to nothing and append is never used,
    // hence [[maybe_unused]]. Otherwise the blocks are copied in argument order from row 1 onward.
    [[maybe_unused]] const auto append = [&](const auto& rowBlock) {
        for (const AgeClass& row : rowBlock) rows[next++] = row;
    };
    (append(blocks), ...);
    return rows;
}

// Running: children and youth by single years or in two-year bands, the juniors
// and the main class, then seniors in five- or ten-year bands.
constexpr auto kMaleYouthSingle = block(kMale, {
    {"M03", "männliche Kinder M03", 2, 3}, {"M04", "männliche Kinder M04", 4, 4},
    {"M05", "männliche Kinder M05", 5, 5}, {"M06", "männliche Kinder M06", 6, 6},
    {"M07", "männliche Kinder M07", 7, 7}, {"M08", "männliche Kinder M08", 8, 8},
    {"M09", "männliche Kinder M09", 9, 9}, {"M10", "männliche Kinder M10", 10, 10},
    {"M11", "männliche Kinder M11", 11, 11}, {"M12", "männliche Jugend M12", 12, 12},
    {"M13", "männliche Jugend M13", 13, 13}, {"M14", "männliche Jugend M14", 14, 14},
    {"M15", "männliche Jugend M15", 15, 15},
});
// The same bands as the male block: the first class takes ages 2 and 3, and the others take one
// year each up to 15.
constexpr auto kFemaleYouthSingle = block(kFemale, {
    {"W03", "weibliche Kinder W03", 2, 3}, {"W04", "weibliche Kinder W04", 4, 4},
    {"W05", "weibliche Kinder W05", 5, 5}, {"W06", "weibliche Kinder W06", 6, 6},
    {"W07", "weibliche Kinder W07", 7, 7}, {"W08", "weibliche Kinder W08", 8, 8},
    {"W09", "weibliche Kinder W09", 9, 9}, {"W10", "weibliche Kinder W10", 10, 10},
    {"W11", "weibliche Kinder W11", 11, 11}, {"W12", "weibliche Jugend W12", 12, 12},
    {"W13", "weibliche Jugend W13", 13, 13}, {"W14", "weibliche Jugend W14", 14, 14},
    {"W15", "weibliche Jugend W15", 15, 15},
});
// Two-year bands except the first, which spans 3..7. The block ends at 15, so kMaleAdults
// continues at 16 without a gap.
constexpr auto kMaleYouthPairs = block(kMale, {
    {"MKU08", "männliche Kinder U08", 3, 7}, {"MKU10", "männliche Kinder U10", 8, 9},
    {"MKU12", "männliche Kinder U12", 10, 11}, {"MJU14", "männliche Jugend U14", 12, 13},
    {"MJU16", "männliche Jugend U16", 14, 15},
});
constexpr auto kFemaleYouthPairs = block(kFemale, {
    {"WKU08", "weibliche Kinder U08", 3, 7}, {"WKU10", "weibliche Kinder U10", 8, 9},
    {"WKU12", "weibliche Kinder U12", 10, 11}, {"WJU14", "weibliche Jugend U14", 12, 13},
    {"WJU16", "weibliche Jugend U16", 14, 15},
});
// Shared by the single-year and two-year running sets. The main class covers 20..29, so the senior
// blocks begin at 30.
constexpr auto kMaleAdults = block(kMale, {
    {"MJU18", "männliche Jugend U18", 16, 17}, {"MJU20", "männliche Jugend U20", 18, 19},
    {"Mä", "Männer", 20, 29},
});
constexpr auto kFemaleAdults = block(kFemale, {
    {"WJU18", "weibliche Jugend U18", 16, 17}, {"WJU20", "weibliche Jugend U20", 18, 19},
    {"Fr", "Frauen", 20, 29},
});
// Five-year bands from 30. The last band runs to 99, the highest age any built-in row covers.
constexpr auto kMaleSeniorsFive = block(kMale, {
    {"M30", "Senioren M30", 30, 34}, {"M35", "Senioren M35", 35, 39}, {"M40", "Senioren M40", 40, 44},
    {"M45", "Senioren M45", 45, 49}, {"M50", "Senioren M50", 50, 54}, {"M55", "Senioren M55", 55, 59},
    {"M60", "Senioren M60", 60, 64}, {"M65", "Senioren M65", 65, 69}, {"M70", "Senioren M70", 70, 74},
    {"M75", "Senioren M75", 75, 79}, {"M80", "Senioren M80", 80, 84}, {"M85", "Senioren M85", 85, 99},
});
constexpr auto kFemaleSeniorsFive = block(kFemale, {
    {"W30", "Seniorinnen W30", 30, 34}, {"W35", "Seniorinnen W35", 35, 39},
    {"W40", "Seniorinnen W40", 40, 44}, {"W45", "Seniorinnen W45", 45, 49},
    {"W50", "Seniorinnen W50", 50, 54}, {"W55", "Seniorinnen W55", 55, 59},
    {"W60", "Seniorinnen W60", 60, 64}, {"W65", "Seniorinnen W65", 65, 69},
    {"W70", "Seniorinnen W70", 70, 74}, {"W75", "Seniorinnen W75", 75, 79},
    {"W80", "Seniorinnen W80", 80, 84}, {"W85", "Seniorinnen W85", 85, 99},
});
// Ten-year variant of the senior block, with the same start at 30 and the same end at 99.
constexpr auto kMaleSeniorsTen = block(kMale, {
    {"M30", "Senioren M30", 30, 39}, {"M40", "Senioren M40", 40, 49}, {"M50", "Senioren M50", 50, 59},
    {"M60", "Senioren M60", 60, 69}, {"M70", "Senioren M70", 70, 79}, {"M80", "Senioren M80", 80, 99},
});
constexpr auto kFemaleSeniorsTen = block(kFemale, {
    {"W30", "Seniorinnen W30", 30, 39}, {"W40", "Seniorinnen W40", 40, 49},
    {"W50", "Seniorinnen W50", 50, 59}, {"W60", "Seniorinnen W60", 60, 69},
    {"W70", "Seniorinnen W70", 70, 79}, {"W80", "Seniorinnen W80", 80, 99},
});
// Team classes with code 3 covering 12..99 without gaps. Only the two-year running sets include
// the team blocks.
constexpr auto kTeamMaleRunning = block(kTeamMale, {
    {"TMU14", "Mannschaft MU14", 12, 13}, {"TMU16", "Mannschaft MU16", 14, 15},
    {"TMU18", "Mannschaft MU18", 16, 17}, {"TMU20", "Mannschaft MU20", 18, 19},
    {"TMU23", "Mannschaft MU23", 20, 22}, {"TMä", "Mannschaft Männer", 23, 29},
    {"TM30", "Mannschaft M30", 30, 39}, {"TM40", "Mannschaft M40", 40, 49},
    {"TM50", "Mannschaft M50", 50, 59}, {"TM60", "Mannschaft M60", 60, 69},
    {"TM70", "Mannschaft M70", 70, 79}, {"TM80", "Mannschaft M80", 80, 99},
});
// Female counterpart with code 4 and the same bands as the male team block.
constexpr auto kTeamFemaleRunning = block(kTeamFemale, {
    {"TWU14", "Mannschaft WU14", 12, 13}, {"TWU16", "Mannschaft WU16", 14, 15},
    {"TWU18", "Mannschaft WU18", 16, 17}, {"TWU20", "Mannschaft WU20", 18, 19},
    {"TWU23", "Mannschaft WU23", 20, 22}, {"TFr", "Mannschaft Frauen", 23, 29},
    {"TW30", "Mannschaft W30", 30, 39}, {"TW40", "Mannschaft W40", 40, 49},
    {"TW50", "Mannschaft W50", 50, 59}, {"TW60", "Mannschaft W60", 60, 69},
    {"TW70", "Mannschaft W70", 70, 79}, {"TW80", "Mannschaft W80", 80, 99},
});

// Cycling: the youth and U23 classes, then elite and seniors in three cuts.
constexpr auto kMaleCyclingYouth = block(kMale, {
    {"MU13", "Schüler U13", 8, 12}, {"MU15", "Schüler U15", 13, 14}, {"MU17", "männl. Jugend U17", 15, 16},
    {"MU19", "Junioren U19", 17, 18}, {"MU23", "Männer U23", 19, 22},
});
// Cycling youth covers 8..22, and every elite block below continues at 23.
constexpr auto kFemaleCyclingYouth = block(kFemale, {
    {"WU13", "Schülerinnen U13", 8, 12}, {"WU15", "Schülerinnen U15", 13, 14},
    {"WU17", "weibl. Jugend U17", 15, 16}, {"WU19", "Juniorinnen U19", 17, 18},
    {"WU23", "Frauen U23", 19, 22},
});
// Elite and the first three senior classes cover 23..59. One of the two tails below extends the
// range to 99.
constexpr auto kMaleEliteToSen3 = block(kMale, {
    {"MEli", "Elite Männer", 23, 29}, {"MSen1", "Senioren I", 30, 39}, {"MSen2", "Senioren II", 40, 49},
    {"MSen3", "Senioren III", 50, 59},
});
constexpr auto kFemaleEliteToSen3 = block(kFemale, {
    {"WEli", "Elite Frauen", 23, 29}, {"WSen1", "Seniorinnen I", 30, 39}, {"WSen2", "Seniorinnen II", 40, 49},
    {"WSen3", "Seniorinnen III", 50, 59},
});
// Tail for the Sen4 variant: a single class covering 60..99.
constexpr auto kMaleSen4Open = block(kMale, {{"MSen4", "Senioren IV", 60, 99}});
constexpr auto kFemaleSen4Open = block(kFemale, {{"WSen4", "Seniorinnen IV", 60, 99}});
// Tail for the Sen5 variant, which splits the range into 60..69 and 70..99.
constexpr auto kMaleSen4And5 = block(kMale, {{"MSen4", "Senioren IV", 60, 69}, {"MSen5", "Senioren V", 70, 99}});
constexpr auto kFemaleSen4And5 = block(kFemale, {
    {"WSen4", "Seniorinnen IV", 60, 69}, {"WSen5", "Seniorinnen V", 70, 99},
});
// Used in place of both the elite block and a tail, covering 23..39 and 40..99.
constexpr auto kMaleEliteJoined = block(kMale, {
    {"MES1", "Elite/Senioren I", 23, 39}, {"MS2-4", "Senioren II-IV", 40, 99},
});
constexpr auto kFemaleEliteJoined = block(kFemale, {
    {"WES1", "Elite/Seniorinnen I", 23, 39}, {"WS2-4", "Seniorinnen II-IV", 40, 99},
});

// Triathlon: pupils and youth, then age groups of five or ten years.
constexpr auto kMaleTriathlonYouth = block(kMale, {
    {"mSD", "mSD", 6, 7}, {"mSC", "mSC", 8, 9}, {"mSB", "mSB", 10, 11}, {"mSA", "mSA", 12, 13},
    {"mJB", "mJB", 14, 15}, {"mJA", "mJA", 16, 17}, {"mJun", "mJun", 18, 19},
});
// Pupils and youth in two-year bands from 6 to 19, so the adult blocks start at 20.
constexpr auto kFemaleTriathlonYouth = block(kFemale, {
    {"wSD", "wSD", 6, 7}, {"wSC", "wSC", 8, 9}, {"wSB", "wSB", 10, 11}, {"wSA", "wSA", 12, 13},
    {"wJB", "wJB", 14, 15}, {"wJA", "wJA", 16, 17}, {"wJun", "wJun", 18, 19},
});
// Five-year bands from 20. The last band spans 85..99.
constexpr auto kMaleTriathlonFive = block(kMale, {
    {"TM20", "TM20", 20, 24}, {"TM25", "TM25", 25, 29}, {"TM30", "TM30", 30, 34}, {"TM35", "TM35", 35, 39},
    {"TM40", "TM40", 40, 44}, {"TM45", "TM45", 45, 49}, {"TM50", "TM50", 50, 54}, {"TM55", "TM55", 55, 59},
    {"TM60", "TM60", 60, 64}, {"TM65", "TM65", 65, 69}, {"TM70", "TM70", 70, 74}, {"TM75", "TM75", 75, 79},
    {"TM80", "TM80", 80, 84}, {"TM85", "TM85", 85, 99},
});
constexpr auto kFemaleTriathlonFive = block(kFemale, {
    {"TW20", "TW20", 20, 24}, {"TW25", "TW25", 25, 29}, {"TW30", "TW30", 30, 34}, {"TW35", "TW35", 35, 39},
    {"TW40", "TW40", 40, 44}, {"TW45", "TW45", 45, 49}, {"TW50", "TW50", 50, 54}, {"TW55", "TW55", 55, 59},
    {"TW60", "TW60", 60, 64}, {"TW65", "TW65", 65, 69}, {"TW70", "TW70", 70, 74}, {"TW75", "TW75", 75, 79},
    {"TW80", "TW80", 80, 84}, {"TW85", "TW85", 85, 99},
});
// Ten-year variant, also covering 20..99.
constexpr auto kMaleTriathlonTen = block(kMale, {
    {"TM20", "TM20", 20, 29}, {"TM30", "TM30", 30, 39}, {"TM40", "TM40", 40, 49}, {"TM50", "TM50", 50, 59},
    {"TM60", "TM60", 60, 69}, {"TM70", "TM70", 70, 79}, {"TM80", "TM80", 80, 99},
});
constexpr auto kFemaleTriathlonTen = block(kFemale, {
    {"TW20", "TW20", 20, 29}, {"TW30", "TW30", 30, 39}, {"TW40", "TW40", 40, 49}, {"TW50", "TW50", 50, 59},
    {"TW60", "TW60", 60, 69}, {"TW70", "TW70", 70, 79}, {"TW80", "TW80", 80, 99},
});

// Each catalogue lists all male blocks before the female ones.
constexpr auto kRunningSingleFive = catalogue(kMaleYouthSingle, kMaleAdults, kMaleSeniorsFive,
                                              kFemaleYouthSingle, kFemaleAdults, kFemaleSeniorsFive);
// 20 male classes, 20 female classes and 24 team classes make 64 classes, so the set has 66 rows.
constexpr auto kRunningPairsFive =
    catalogue(kMaleYouthPairs, kMaleAdults, kMaleSeniorsFive, kFemaleYouthPairs, kFemaleAdults,
              kFemaleSeniorsFive, kTeamMaleRunning, kTeamFemaleRunning);
constexpr auto kRunningSingleTen = catalogue(kMaleYouthSingle, kMaleAdults, kMaleSeniorsTen,
                                             kFemaleYouthSingle, kFemaleAdults, kFemaleSeniorsTen);
constexpr auto kRunningPairsTen =
    catalogue(kMaleYouthPairs, kMaleAdults, kMaleSeniorsTen, kFemaleYouthPairs, kFemaleAdults,
              kFemaleSeniorsTen, kTeamMaleRunning, kTeamFemaleRunning);
// 10 male and 10 female classes give 22 rows.
constexpr auto kCyclingSen4 = catalogue(kMaleCyclingYouth, kMaleEliteToSen3, kMaleSen4Open,
                                        kFemaleCyclingYouth, kFemaleEliteToSen3, kFemaleSen4Open);
constexpr auto kCyclingSen5 = catalogue(kMaleCyclingYouth, kMaleEliteToSen3, kMaleSen4And5,
                                        kFemaleCyclingYouth, kFemaleEliteToSen3, kFemaleSen4And5);
// 7 classes per gender give 16 rows.
constexpr auto kCyclingJoined =
    catalogue(kMaleCyclingYouth, kMaleEliteJoined, kFemaleCyclingYouth, kFemaleEliteJoined);
// 21 classes per gender give 44 rows. The ten-year set below has 14 per gender and 30 rows.
constexpr auto kTriathlonFive =
    catalogue(kMaleTriathlonYouth, kMaleTriathlonFive, kFemaleTriathlonYouth, kFemaleTriathlonFive);
constexpr auto kTriathlonTen =
    catalogue(kMaleTriathlonYouth, kMaleTriathlonTen, kFemaleTriathlonYouth, kFemaleTriathlonTen);
// Two rows only: the unknown row and the closing row. The reserve set uses it.
constexpr auto kReserve = catalogue();

// Holds a catalogue's name, set id and rows. rowCount includes row 0 and the closing row.
struct BuiltInSet {
    const char* name;
    std::uint32_t setId;
    const AgeClass* rows;
    std::size_t rowCount;
};

// The returned pointer is kept in the event's set after this call, so rows must outlive it. Every
// caller passes a namespace-scope constexpr array.
template <std::size_t N>
constexpr BuiltInSet builtIn(const char* name, std::uint32_t setId, const std::array<AgeClass, N>& rows) {
    return {name, setId, rows.data(), N};
}

// Entry k is installed into slot k, so this order fixes each set's slot.
constexpr BuiltInSet kBuiltInSets[] = {
    builtIn("Laufen - 1er Jugend, 5er - Senioren", 9001, kRunningSingleFive),
    builtIn("Laufen - 2er Jugend, 5er - Senioren", 9002, kRunningPairsFive),
    builtIn("Laufen - 1er Jugend, 10er - Senioren", 9003, kRunningSingleTen),
    builtIn("Laufen - 2er Jugend, 10er - Senioren", 9004, kRunningPairsTen),
    builtIn("Radfahren - Elite, Senioren I - IV", 9005, kCyclingSen4),
    builtIn("Radfahren - Elite, Senioren I - V", 9006, kCyclingSen5),
    builtIn("Radfahren - Elite/Sen I, Senioren II - IV", 9007, kCyclingJoined),
    builtIn("Triathlon - 5er", 9008, kTriathlonFive),
    builtIn("Triathlon - 10er", 9009, kTriathlonTen),
};
// A single descriptor installed in every reserve slot. Its id keeps these slots out of the
// editor's templates and the export list.
constexpr BuiltInSet kReserveSet = builtIn("Reserve", kReserveSetId, kReserve);

// Ties the list length to the nine slots filled before the reserve ones.
static_assert(std::size(kBuiltInSets) == 9);

// The slot refers to the constant rows instead of a copy. ownedRows is reset so the slot holds no
// rows of its own, and rowCount is narrowed to the slot's 32-bit field.
void installSet(AgeClassSet& set, const BuiltInSet& source) {
    setField(set.name, source.name);
    set.setId = source.setId;
    set.rowCount = static_cast<std::int32_t>(source.rowCount);
    set.ownedRows.reset();
    set.rows = source.rows;
}

}  // namespace

// The reference stays valid for the whole program because kUnknownRow is namespace-scope constant
// data.
const AgeClass& unknownAgeClassRow() { return kUnknownRow; }

// Fills slots 0..8 with the built-in sets and the rest, up to kBuiltInAgeClassSets, with the
// reserve set. Whatever those slots held is replaced, and later slots are left untouched.
void installBuiltInAgeClassSets(Event& event) {
    int slot = 0;
    for (const BuiltInSet& source : kBuiltInSets) installSet(event.ageClassSets[slot++], source);
    for (; slot < kBuiltInAgeClassSets; ++slot) installSet(event.ageClassSets[slot], kReserveSet);
}

}  // namespace zielora
