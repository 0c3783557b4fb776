// Importing a participant file of 10,000 lines (9,999 bibs), into an empty event and over the same
// participants again. The reference is a plain read of the same file in the same run:
// the bytes into memory and one pass counting the lines.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/options.h"
#include "core/participant_csv.h"
#include "core/reset.h"
#include "core/text.h"
#include "platform/scripted_ui.h"

using namespace zielora;

namespace {

constexpr int kYear = 2024;

// The file, written once per run into the temporary folder and removed at exit.
struct ImportFile {
    // The process id in the name keeps runs that overlap from writing the same file.
    std::string path;
    ImportFile() {
        path = (std::filesystem::temp_directory_path() /
                ("zielora_bench_participants_" + std::to_string(::getpid()) + ".csv"))
                   .string();
        // The header uses CRLF line ends, like every data line after it.
        std::string text = "Startnr;Nachname;Vorname;Verein;JG;G;WB;SW;AK;TAK;SD;LV;Text1\r\n";
        // 10,000 lines for the 9,999 bibs: the last line gives bib 1 again.
        for (int k = 0; k < kMaxParticipants; ++k) {
            // Years cycle through 1950 to 2009. Lines alternate M and W, starting with M at k=0.
            const int year = 1950 + k % 60;
            const bool male = k % 2 == 0;
            // Every fourth line names its class; most are left to the lookup.
            const char* ageClass = k % 4 == 0 ? (male ? "M40" : "W40") : "";
            // For k=0 the line is "1;Nachname0;Vorname;LG Verein
            // 0;1950;M;1;01;M40;;0:30;NI;Startblock 0". The TAK column is always empty, 01 appears
            // when k % 3 == 0, and 0:30 appears when k % 5 == 0.
            text += formatText("%d;Nachname%d;Vorname;LG Verein %d;%d;%c;%d;%s;%s;;%s;NI;Startblock %d\r\n",
                               k % kMaxBib + 1, k, k % 300, year, male ? 'M' : 'W', 1 + k % 10,
                               k % 3 == 0 ? "01" : "", ageClass, k % 5 == 0 ? "0:30" : "", k % 8);
        }
        std::FILE* file = std::fopen(path.c_str(), "wb");
        // If the file cannot be created, nothing is written. The import benchmarks then get a
        // different count and report an error.
        if (file == nullptr) return;
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }
    // Because the object is a function-local static, the destructor runs at program exit and
    // deletes the file.
    ~ImportFile() { std::remove(path.c_str()); }
};

// The file is written on the first call and then shared by all three benchmarks, so they read
// identical bytes.
const ImportFile& importFile() {
    static ImportFile file;
    return file;
}

struct Tables {
    EventPtr event = allocateEvent();
    TimingStatePtr timing = allocateTimingState();
    ProgramOptions options;
    ScriptedUi ui;
    // Competitions 1 to 10 are made usable because the file's seventh column holds 1 + k % 10. The
    // event year is set to the same kYear that import passes on.
    Tables() {
        initProgramOptions(options);
        resetEvent(*event, *timing, options);
        event->header.date.year = kYear;
        for (int c = 1; c <= 10; ++c) {
            Competition& comp = event->competitions[c];
            comp.number = static_cast<std::uint16_t>(c);
            comp.ageClassSet = 1;
            comp.teamMode = 1;
            comp.inUse = 1;
        }
    }
    // Returns the count from readParticipantFile. The benchmarks expect kMaxParticipants - 1,
    // because the last line repeats bib 1.
    int import() { return readParticipantFile(*event, options, ui, importFile().path, kYear); }
    // Setting the count to zero and then rebuilding the index makes the next import see no
    // participants. Clearing ui.shown stops recorded messages from piling up over iterations.
    void emptyParticipants() {
        event->participantCount = 0;
        rebuildBibIndex(*event);
        ui.shown.clear();
    }
};

void BM_ImportIntoEmptyEvent(benchmark::State& state) {
    Tables tables;
    for (auto _ : state) {
        // The reset runs with timing paused, so only the import is measured.
        state.PauseTiming();
        tables.emptyParticipants();
        state.ResumeTiming();
        if (tables.import() != kMaxParticipants - 1) state.SkipWithError("file not imported");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(std::filesystem::file_size(importFile().path)));
}
BENCHMARK(BM_ImportIntoEmptyEvent)->Unit(benchmark::kMillisecond);

void BM_ImportReplacingEveryParticipant(benchmark::State& state) {
    Tables tables;
    // One untimed import first fills the event, so every timed import meets existing participants
    // with the same bibs.
    tables.import();
    for (auto _ : state) {
        if (tables.import() != kMaxParticipants - 1) state.SkipWithError("file not imported");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(std::filesystem::file_size(importFile().path)));
}
BENCHMARK(BM_ImportReplacingEveryParticipant)->Unit(benchmark::kMillisecond);

void BM_Reference_PlainReadOfTheSameFile(benchmark::State& state) {
    const std::string& path = importFile().path;
    for (auto _ : state) {
        std::string bytes;
        std::FILE* file = std::fopen(path.c_str(), "rb");
        if (file == nullptr) {
            state.SkipWithError("file not readable");
            break;
        }
        // The file is read in 16 KiB chunks and appended to one string, which is the plain read
        // the import is compared with.
        char buffer[16384];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, n);
        std::fclose(file);
        std::size_t lines = 0;
        // Each memchr call searches from p to the end. After a hit, ++p steps past the newline,
        // and the loop ends when memchr returns null. The header line is counted too.
        for (const char* p = bytes.data(); (p = static_cast<const char*>(
                                                std::memchr(p, '\n', bytes.data() + bytes.size() - p))) != nullptr;
             ++p)
            ++lines;
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(std::filesystem::file_size(path)));
}
BENCHMARK(BM_Reference_PlainReadOfTheSameFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
