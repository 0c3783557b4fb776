// Builds the demo event of examples/demo with the program's own functions: the event
// data dialog, the competition dialog, the participant import and the processing of
// passings, then saves it as an event file.
//
//   make_demo <folder>    writes <folder>/teilnehmer.csv and <folder>/demo.sck

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/competition.h"
#include "core/cp1252.h"
#include "core/event_data_form.h"
#include "core/event_file.h"
#include "core/participant_csv.h"
#include "core/reset.h"
#include "core/teams.h"
#include "core/text.h"
#include "core/text_file.h"
#include "core/timevalue.h"
#include "platform/clock.h"
#include "platform/scripted_ui.h"
#include "timing/detections.h"

using namespace zielora;

namespace {

// The one event year: it is the event date's year, the year given to the competition and
// participant dialogs, and the reference for each runner's age when passings are made.
constexpr int kYear = 2026;

// A small deterministic generator so that every rebuild gives the same event.
struct Random {
    unsigned long long state = 20260912;
    int below(int n) {
        // A 64-bit linear congruential step; the multiplication wraps modulo 2^64 as unsigned
        // arithmetic does.
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        // Takes the upper bits of the state and reduces them to 0..n-1; n must be above zero.
        return static_cast<int>((state >> 33) % static_cast<unsigned long long>(n));
    }
};

// Fifty names, matching random.below(50) in makeRunners; changing the count means changing that
// draw too.
const char* const kLastNames[] = {
    "Müller", "Schmidt", "Schneider", "Fischer", "Weber", "Meyer", "Wagner", "Becker", "Schulz", "Hoffmann",
    "Schäfer", "Koch", "Bauer", "Richter", "Klein", "Wolf", "Schröder", "Neumann", "Schwarz", "Zimmermann",
    "Braun", "Krüger", "Hofmann", "Hartmann", "Lange", "Schmitt", "Werner", "Schmitz", "Krause", "Meier",
    "Lehmann", "Schmid", "Schulze", "Maier", "Köhler", "Herrmann", "König", "Walter", "Mayer", "Huber",
    "Kaiser", "Fuchs", "Peters", "Lang", "Scholz", "Möller", "Weiß", "Jung", "Hahn", "Vogel"};
const char* const kMen[] = {"Jonas", "Lukas", "Finn", "Leon", "Paul", "Felix", "Max", "Tim", "Jan", "Niklas",
                            "Tobias", "Stefan", "Michael", "Thomas", "Andreas", "Jürgen", "Klaus", "Uwe",
                            "Sören", "Björn"};
const char* const kWomen[] = {"Anna", "Lena", "Marie", "Sophie", "Laura", "Julia", "Hannah", "Lea", "Katrin",
                              "Sabine", "Petra", "Ute", "Birgit", "Jana", "Maren", "Jördis", "Gesa", "Frauke",
                              "Wiebke", "Sünje"};
// Twelve clubs for random.below(12); the two empty entries are runners without a club, who get no
// team in main.
const char* const kClubs[] = {"SC Lüchow", "TuS Wustrow", "TSV Hitzacker", "MTV Dannenberg", "LG Lüneburg",
                              "VfL Suderburg", "Post-SV Uelzen", "TSV Adendorf", "Lauftreff Bahrendorf", "",
                              "Laufteam Wendland", ""};

// gender is 1 for men and 2 for women, as written to the file as M or W; special 1 puts the runner
// in the special ranking.
struct Runner {
    int bib, competition, gender, year;
    std::string last, first, club, lv;
    int status = 0;
    int special = 0;
};

struct Passing {
    TimeMs time;
    int bib;
};

// Returns the competition number only when saveCompetition reports that same number, else 0, so
// main can test each call with !; the number must therefore not be 0.
int competition(Event& event, Ui& ui, CompetitionForm form) {
    const int number = form.number;
    return saveCompetition(event, ProgramOptions{}, ui, form, kYear) == number ? number : 0;
}

CompetitionForm form(int number, const char* name, int type, const char* laps, const char* minimum,
                     const char* start) {
    CompetitionForm f;
    f.number = number;
    f.name = toCp1252(name);
    f.ageClassSetName = "Laufen - 2er Jugend, 5er - Senioren";
    f.type = type;
    f.laps = laps;
    f.minimumTime = minimum;
    f.startPlus = start;
    return f;
}

// Competition 1 gets bibs 1-160, competition 2 bibs 401-460, competition 3 bibs 501-580; index 0
// of both arrays is unused. Every field takes its draws in a fixed order, so reordering them
// changes every later runner.
std::vector<Runner> makeRunners(Random& random) {
    std::vector<Runner> runners;
    const int counts[] = {0, 160, 60, 80};
    const int firstBibs[] = {0, 1, 401, 501};
    for (int c = 1; c <= 3; ++c) {
        int bib = firstBibs[c];
        for (int k = 0; k < counts[c]; ++k) {
            Runner r;
            r.bib = bib++;
            r.competition = c;
            r.gender = random.below(100) < 42 ? 2 : 1;
            r.year = 1950 + random.below(60);
            r.last = kLastNames[random.below(50)];
            // Only one of the two name lists is drawn from, so each runner uses the same number of
            // draws either way.
            r.first = r.gender == 1 ? kMen[random.below(20)] : kWomen[random.below(20)];
            r.club = kClubs[random.below(12)];
            r.lv = random.below(5) == 0 ? "HH" : "NI";
            r.special = random.below(4) == 0 ? 1 : 0;
            runners.push_back(r);
        }
    }
    // Indices 3, 17 and 25 are bibs 4, 18 and 26, all in the 10 km run, where makePassings treats
    // DNS and DNF.
    runners[3].status = kStatusDns;
    runners[17].status = kStatusDnf;
    runners[25].status = kStatusOutOfCompetition;
    return runners;
}

std::string participantFile(const std::vector<Runner>& runners) {
    std::string text = "Startnr;Nachname;Vorname;Verein;Jahrgang;Geschlecht;Wettbewerb;Sonderwertung;LV;Teilnehmerstatus\r\n";
    for (const Runner& r : runners)
        text += formatText("%d;%s;%s;%s;%d;%s;%d;%s;%s;%d\r\n", r.bib, r.last.c_str(), r.first.c_str(),
                           r.club.c_str(), r.year, r.gender == 1 ? "M" : "W", r.competition,
                           r.special ? "1" : "0", r.lv.c_str(), r.status);
    // Converted after formatting, because the names and clubs contain umlauts in the source text.
    return toCp1252(text);
}

// Passings of every runner on the timing clock (ms since midnight).
std::vector<Passing> makePassings(const std::vector<Runner>& runners, Random& random) {
    std::vector<Passing> passings;
    const TimeMs tenAm = 10 * 3600 * 1000;
    for (const Runner& r : runners) {
        if (r.status == kStatusDns) continue;
        const int age = kYear - r.year;
        // Pace in seconds per km: 240, plus 3 per year over 40, plus 25 for women, plus 0-119 at
        // random. A woman born 1970 is 56: 240 + 48 + 25 = 313 before the random part.
        const int pace = 240 + (age > 40 ? (age - 40) * 3 : 0) + (r.gender == 2 ? 25 : 0) + random.below(120);
        if (r.competition == 1) {
            // 10 km with net timing: the start line is crossed within the first half minute.
            passings.push_back({tenAm + 2000u + static_cast<TimeMs>(random.below(28000)), r.bib});
            if (r.status != kStatusDnf)
                passings.push_back({tenAm + static_cast<TimeMs>(pace * 10 * 1000 + random.below(1000)), r.bib});
        } else if (r.competition == 2) {
            // One-hour run on a 1.2 km loop: the lap after the hour still counts.
            const TimeMs start = tenAm + 30u * 60 * 1000;
            TimeMs t = start;
            // Lap time is pace times 1.2 in whole seconds: pace 313 gives 375 s.
            const int lap = pace * 12 / 10;
            // The loop ends only after a passing beyond start plus one hour has been pushed, so
            // each runner has exactly one lap after the hour.
            while (t <= start + 3600u * 1000) {
                t += static_cast<TimeMs>(lap * 1000 + random.below(15000));
                passings.push_back({t, r.bib});
            }
        } else {
            // Half marathon with splits at 5, 10 and 15 km.
            const TimeMs start = 9u * 3600 * 1000;
            TimeMs t = start;
            for (int split = 0; split < 4; ++split) {
                // Three 5 km legs and a 6 km final leg, each with up to 20 s of extra time.
                t += static_cast<TimeMs>(pace * (split < 3 ? 5 : 6) * 1000 + random.below(20000));
                passings.push_back({t, r.bib});
            }
        }
    }
    passings.push_back({tenAm + 42u * 60 * 1000, 999});  // a late registration without participant record
    // Stable, so passings at the same millisecond keep the order in which they were made.
    std::stable_sort(passings.begin(), passings.end(),
                     [](const Passing& a, const Passing& b) { return a.time < b.time; });
    return passings;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Aufruf: make_demo <Ordner>\n");
        // Exit code 2 for a wrong call, 1 for a failure while building.
        return 2;
    }
    const std::string folder = argv[1];
    EventPtr event = allocateEvent();
    TimingStatePtr timing = allocateTimingState();
    ProgramOptions options;
    initProgramOptions(options);
    // Puts event and timing state in their starting state before any dialog data is stored.
    resetEvent(*event, *timing, options);
    ScriptedUi ui;
    // The scripted interface answers every question of the dialogs and the import with yes, so
    // nothing waits for input.
    ui.yesToAll = true;

    EventDataForm header;
    header.name = toCp1252("Wendland-Lauftag Lüchow 2026");
    header.kind = toCp1252("Straßenlauf, Stundenlauf und Halbmarathon");
    header.organiser = toCp1252("SC Lüchow, Abteilung Leichtathletik");
    header.location = toCp1252("Lüchow");
    header.eventNumber = "2026-0912";
    header.specialRankingNames[0] = "Kreismeisterschaft";
    header.day = 12;
    header.month = 9;
    header.year = kYear;
    storeEventDataForm(*event, header);

    CompetitionForm road = form(1, "10 km Straßenlauf", kTypeStartFinish, "", "5:00", "10:00:00,0");
    road.netTiming = true;
    road.teamMode = 1;
    road.teamSize = 3;
    CompetitionForm hour = form(2, "Stundenlauf", kTypeLapRace, "", "2:00", "10:30:00,0");
    hour.lapMode = 2;
    hour.lastLapPassage = "1:00:00";
    hour.tenths = true;
    CompetitionForm half = form(3, "Halbmarathon", kTypeSplitTimes, "3", "10:00", "9:00:00,0");
    // The || chain stops at the first failure, so later competitions are then not created.
    if (!competition(*event, ui, road) || !competition(*event, ui, hour) || !competition(*event, ui, half)) {
        std::fprintf(stderr, "Wettbewerbe konnten nicht angelegt werden\n");
        return 1;
    }

    Random random;
    const std::vector<Runner> runners = makeRunners(random);
    const std::string csvPath = folder + "/teilnehmer.csv";
    // The file is written and read back through the normal import; the import must report one
    // record per runner, including the DNS and DNF ones.
    if (!writeFileReplacing(csvPath, participantFile(runners)) ||
        readParticipantFile(*event, options, ui, csvPath, kYear) != static_cast<int>(runners.size())) {
        std::fprintf(stderr, "Teilnehmerdatei konnte nicht eingelesen werden\n");
        return 1;
    }
    for (const Runner& r : runners)
        if (!r.club.empty()) addTeam(*event, toCp1252(r.club), 0);
    // Records how many teams exist after the club teams are added.
    event->teamsFromFile = event->teamCount;

    const std::vector<Passing> passings = makePassings(runners, random);
    std::vector<PassingMessage> messages;
    for (const Passing& p : passings) {
        PassingMessage m{};
        // Passing numbers run from 1 in time order, because the passings are already sorted.
        m.passingNumber = static_cast<std::int32_t>(messages.size() + 1);
        m.bib = p.bib;
        m.time = p.time;
        m.generation = timing->generation;
        formatField(m.timeText, sizeof m.timeText, "%s", formatTime(p.time, 3).c_str());
        messages.push_back(m);
    }
    // All passings are processed in one batch, as if received together from a decoder.
    processDetections(*event, *timing, options, ui, messages.data(), static_cast<int>(messages.size()));

    const std::string eventPath = folder + "/demo.sck";
    if (!saveEventFile(*event, eventPath, ui)) return 1;
    // Reports the counts the saved event holds, which show what the import and processing
    // produced.
    std::printf("%s: %d Teilnehmer, %d Zeiten\n", eventPath.c_str(), event->participantCount,
                event->detections.count);
    return 0;
}
