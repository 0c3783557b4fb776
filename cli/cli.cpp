/*
 * Parses the command line into Settings and runs the resulting steps against one Session. Each
 * option either sets a value in Settings or plans a Step tagged with a Phase. After parsing, the
 * steps are stably sorted by phase, so imports come before computation, output and saving, while
 * steps of one phase keep their command-line order. runCli then loads the event file, if one is
 * given, and runs the steps in turn, stopping at the first that fails. Messages, questions and
 * file dialogs go through StderrUi, and views write Windows-1252 text that is converted for the
 * output stream.
 */
#include "cli/cli.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string_view>

#include "cli/pdf_output.h"
#include "cli/stderr_ui.h"
#include "core/ageclass_files.h"
#include "core/competition.h"
#include "core/cp1252.h"
#include "core/participant_csv.h"
#include "core/teams.h"
#include "core/text.h"
#include "platform/clock.h"
#include "output/result_list.h"
#include "results/layouts.h"
#include "results/participant_list.h"
#include "session/commands.h"
#include "session/document.h"
#include "session/session.h"
#include "timing/detections.h"
#include "timing/live_view.h"
#include "timing/transponder_map.h"

namespace zielora {

namespace {

struct CliView;

// State every step receives. sortMode and windowView are copied from Settings only after parsing
// has finished, so the last --sort and the last --view apply to every step, wherever they stood.
struct CliContext {
    Session& session;
    StderrUi& ui;
    std::FILE* out;
    bool cp1252;
    int sortMode;                // participant list order, 1..7
    const CliView* windowView;   // the view --print-window prints
};

// One command of a run; false when it failed (its message is already shown).
using Step = std::function<bool(CliContext&)>;

// The work runs in this order, whatever the order of the options: after the event
// is loaded the imports, then the computation, then views and exports, then saving.
enum class Phase { Import, Compute, Output, Save };

// The phase is the only sort key, so steps of one phase keep their planning order.
struct PlannedStep {
    Phase phase;
    Step run;
};

// Filled by parseArguments as the options are met; compute and specialRanking become a step only
// after every argument has been read.
struct Settings {
    bool help = false;
    bool yes = false;
    bool cp1252 = false;
    std::string eventPath;
    std::vector<PlannedStep> steps;
    // Set once by --compute; nullopt means no computation step is planned.
    std::optional<ResultSelection> compute;
    // Stays 0 when --special was not given.
    int specialRanking = 0;
    int sortMode = kSortByName;
    const CliView* windowView = nullptr;  // the last --view
};

// Views that can be printed as text; each renders Windows-1252 text.
struct CliView {
    const char* name;
    const char* title;  // UTF-8
    // Returns Windows-1252 text, which callers pass through outputText or hand to the PDF
    // printing.
    std::string (*render)(CliContext& context);
};

// The participant list's lines in the order of --sort, as the window's list shows them.
std::string participantView(CliContext& context) {
    std::string text;
    for (const std::string& line : participantListLines(context.session.ev(), context.sortMode)) text += line + "\r\n";
    return text;
}

// Also the content of --print-window when no --view was given.
std::string resultView(CliContext& context) {
    Session& s = context.session;
    return resultListText(s.ev(), s.options, s.res());
}

// The order here is the order of the help text and of viewNames; addView takes the first entry
// whose name matches.
const CliView kViews[] = {
    {"participants", "Teilnehmer (Reihenfolge nach --sort)", participantView},
    {"results", "Ergebnisse", resultView},
    {"competitions", "Wettbewerbe", [](CliContext& c) { return competitionReport(c.session.ev()); }},
    {"timing", "Zeitnahme",
     [](CliContext& c) { return renderLiveView(c.session.ev(), c.session.tm(), c.session.options, false); }},
    {"ageclasses", "Altersklassen", [](CliContext& c) { return ageClassReport(c.session.ev()); }},
    {"layouts", "Ergebnis-Layouts", [](CliContext& c) { return layoutReport(c.session.ev()); }},
    {"teams", "Mannschaften", [](CliContext& c) { return teamReport(c.session.ev()); }},
};

// An Optional argument is taken only when the next word passes looksLikeSelection; otherwise the
// option gets an empty argument.
enum class Argument { None, Required, Optional };

// An option of the command line. `apply` returns an error text (UTF-8) or nothing.
struct CliOption {
    const char* name;
    Argument kind;
    const char* argument;  // name of the option's argument
    const char* help;      // UTF-8
    std::string (*apply)(Settings& settings, const std::string& argument);
};

// Joins every view name with ", ", for the error about an unknown view.
std::string viewNames() {
    std::string names;
    for (const CliView& view : kViews) names += std::string(names.empty() ? "" : ", ") + view.name;
    return names;
}

// Steps are appended in command-line order; parseArguments sorts them by phase once all arguments
// are read.
void plan(Settings& settings, Phase phase, Step step) { settings.steps.push_back({phase, std::move(step)}); }

// Each --view both plans a print of that view and becomes the view --print-window uses. The lambda
// keeps a reference into the static kViews array, which lives for the whole run.
std::string addView(Settings& settings, const std::string& name) {
    for (const CliView& view : kViews) {
        if (name != view.name) continue;
        settings.windowView = &view;
        plan(settings, Phase::Output, [&view](CliContext& context) {
            // outputText turns the view's Windows-1252 text into UTF-8 unless --cp1252 was given.
            const std::string text = outputText(view.render(context), context.cp1252);
            std::fwrite(text.data(), 1, text.size(), context.out);
            std::fflush(context.out);
            return true;
        });
        return {};
    }
    return "Unbekannte Ansicht \"" + name + "\". Mögliche Ansichten: " + viewNames();
}

// A whole decimal number within [low, high]; nothing for any other text.
std::optional<int> numberIn(std::string_view text, int low, int high) {
    // At most five digits keeps std::stoi within int range and rejects signs, spaces and empty
    // text; leading zeros pass, so "007" gives 7.
    if (text.empty() || text.size() > 5 || !std::all_of(text.begin(), text.end(), [](char c) {
            return c >= '0' && c <= '9';
        }))
        return std::nullopt;
    const int value = std::stoi(std::string(text));
    if (value < low || value > high) return std::nullopt;
    return value;
}

// "all" or competition numbers separated by commas.
std::optional<ResultSelection> parseSelection(std::string_view text) {
    ResultSelection selection{};
    // A default selection, with filtered left false, stands for every competition.
    if (text == "all") return selection;
    selection.filtered = true;
    std::size_t start = 0;
    // The loop runs while start <= size, so a trailing comma leaves an empty last piece that
    // numberIn rejects. For example, "3,12" sets bits 3 and 12, while "3," and "3,,12" give
    // nothing.
    while (start <= text.size()) {
        // For the last piece find returns npos, which min clamps to the end of the text.
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::optional<int> number = numberIn(text.substr(start, comma - start), 1, kMaxCompetition);
        if (!number) return std::nullopt;
        // Bit n stands for competition n, so bit 0 is never set.
        selection.competitionMask |= 1U << *number;
        start = comma + 1;
    }
    return selection;
}

// Decides whether --compute takes the next word: "all" or only digits and commas. So "--compute
// 4,7" takes 4,7, and "--compute event.sck" leaves the event path alone. A word such as "4,,7" is
// still taken and then rejected by setCompute.
bool looksLikeSelection(std::string_view text) {
    return text == "all" ||
           (!text.empty() && text.find_first_not_of("0123456789,") == std::string_view::npos);
}

std::string setCompute(Settings& settings, const std::string& argument) {
    if (settings.compute) return "Die Option --compute kann nur einmal angegeben werden.";
    // An empty argument, meaning no selection followed the option, stands for all competitions.
    settings.compute = parseSelection(argument.empty() ? "all" : argument);
    if (!settings.compute)
        return "Ungültige Auswahl \"" + argument +
               "\" für --compute: erwartet wird all oder Wettbewerbsnummern von 1 bis 30, durch Kommas getrennt.";
    return {};
}

std::string setSpecial(Settings& settings, const std::string& argument) {
    const std::optional<int> n = numberIn(argument, 1, kSpecialRankings);
    if (!n) return "Die Sonderwertung muss eine Zahl von 1 bis 8 sein, nicht \"" + argument + "\".";
    settings.specialRanking = *n;
    return {};
}

std::string setSort(Settings& settings, const std::string& argument) {
    const std::optional<int> n = numberIn(argument, kSortByName, kSortByAgeClass);
    if (!n) return "Die Sortierung muss eine Zahl von 1 bis 7 sein, nicht \"" + argument + "\".";
    settings.sortMode = *n;
    return {};
}

// A count of zero or less counts as failure and ends the run.
std::string addParticipantImport(Settings& settings, const std::string& path) {
    plan(settings, Phase::Import, [path](CliContext& context) {
        Session& s = context.session;
        const int count = readParticipantFile(s.ev(), s.options, s.ui, path, s.currentYear());
        if (count <= 0) return false;
        // The stored detections are matched again against the new participants.
        replayDetections(s.ev(), s.tm());
        context.ui.write(formatText("%d Teilnehmer in der Veranstaltung\n", count));
        return true;
    });
    return {};
}

std::string addParticipantExport(Settings& settings, const std::string& path) {
    plan(settings, Phase::Output, [path](CliContext& context) {
        return exportParticipantsTo(context.session.ev(), context.ui, path);
    });
    return {};
}

std::string addResultPrint(Settings& settings, const std::string& path) {
    plan(settings, Phase::Output, [path](CliContext& context) {
        // The && skips the PDF when resultsAvailable reports that no results exist.
        return resultsAvailable(context.session, true) && printResultsPdf(context.session, path);
    });
    return {};
}

std::string addParticipantPrint(Settings& settings, const std::string& path) {
    plan(settings, Phase::Output, [path](CliContext& context) {
        const PrintJob job = participantPrintJob(context.session.ev(), context.sortMode);
        // An empty job has no lines to print, so an error is shown instead of writing an empty
        // PDF.
        if (job.types.empty()) {
            context.ui.message(kEmptyParticipantList, kCaption, Icon::Error);
            return false;
        }
        return printJobPdf(context.session, path, job);
    });
    return {};
}

std::string addWindowPrint(Settings& settings, const std::string& path) {
    plan(settings, Phase::Output, [path](CliContext& context) {
        // windowView is the last --view on the command line, whether it stood before or after
        // --print-window.
        const std::string content = context.windowView ? context.windowView->render(context) : resultView(context);
        return printWindowPdf(context.session, path, content);
    });
    return {};
}

std::string addSave(Settings& settings, const std::string& path) {
    plan(settings, Phase::Save, [path](CliContext& context) {
        // The save dialog takes the path given on the command line.
        context.ui.addFile(path);
        // The empty path leaves the choice to the save dialog, which StderrUi answers with the
        // path queued just above.
        return saveEventAs(context.session, "");
    });
    return {};
}

std::string addTransponders(Settings& settings, const std::string& path) {
    plan(settings, Phase::Import, [path](CliContext& context) {
        // Queued as the answer to the next file dialog; without a queued path, that dialog counts
        // as cancelled.
        context.ui.addFile(path);
        Session& s = context.session;
        if (!readTransponderMapCommand(s.transponders, s.ev(), s.ui)) return false;
        context.ui.write(formatText("%d Transponder-Zuordnungen eingelesen\n", s.transponders.count));
        return true;
    });
    return {};
}

std::string addAgeClassImport(Settings& settings, const std::string& path) {
    plan(settings, Phase::Import, [path](CliContext& context) {
        Session& s = context.session;
        return importAgeClassFileFrom(s.ev(), s.options, s.ui, path, s.currentYear());
    });
    return {};
}

std::string addAgeClassExport(Settings& settings, const std::string& argument) {
    // Checked while parsing, so a number outside 1..kAgeClassSetSlots is a usage error. A number
    // in range whose set cannot be exported fails only when the step runs, and the exportable sets
    // are listed then.
    const std::optional<int> number = numberIn(argument, 1, kAgeClassSetSlots);
    if (!number) return "Die Altersklasse muss eine Zahl von 1 bis 50 sein, nicht \"" + argument + "\".";
    // Counted from 1 on the command line and from 0 in the set table, so "--export-ageclass 1"
    // exports slot 0.
    const int slot = *number - 1;
    plan(settings, Phase::Output, [slot](CliContext& context) {
        const Event& event = context.session.ev();
        if (!exportAgeClassSet(event, context.ui, slot, "")) {
            // ui.write takes Windows-1252 text, so this literal is written in that encoding,
            // unlike the UTF-8 error texts returned by the parsing functions.
            std::string choices = "M\xF6gliche Altersklassen:\n";
            for (const AgeClassSetChoice& choice : exportableAgeClassSets(event)) choices += "  " + choice.label + "\n";
            context.ui.write(choices);
            return false;
        }
        context.ui.write("Datei geschrieben: " + ageClassExportFileName(event, slot) + "\n");
        return true;
    });
    return {};
}

std::string addTeamImport(Settings& settings, const std::string& path) {
    plan(settings, Phase::Import, [path](CliContext& context) {
        Session& s = context.session;
        return importTeamFileFrom(s.ev(), s.options, s.ui, path);
    });
    return {};
}

// Looked up by exact name, and listed in the help text in this order. Options that read or write
// files, compute or print only queue a step; the others set values in Settings.
const CliOption kOptions[] = {
    {"--help", Argument::None, nullptr, "diese Hilfe anzeigen",
     [](Settings& s, const std::string&) { s.help = true; return std::string(); }},
    {"--yes", Argument::None, nullptr,
     "Fragen mit Ja beantworten (sonst gilt die sichere Antwort\nNein bzw. Abbrechen)",
     [](Settings& s, const std::string&) { s.yes = true; return std::string(); }},
    {"--cp1252", Argument::None, nullptr,
     "Ansichten und Meldungen als Windows-1252 statt UTF-8\nausgeben",
     [](Settings& s, const std::string&) { s.cp1252 = true; return std::string(); }},
    {"--import-ageclasses", Argument::Required, "DATEI", "eine Altersklassendatei (CSV) einlesen", addAgeClassImport},
    {"--import-teams", Argument::Required, "DATEI",
     "eine Mannschaftendatei einlesen (mit --yes ohne die\nStandard-Mannschaftsnamen)", addTeamImport},
    {"--transponders", Argument::Required, "DATEI", "eine Transponder-Startnummer-Datei einlesen", addTransponders},
    {"--compute", Argument::Optional, "[all|N,N,...]",
     "Ergebnisse berechnen: alle Wettbewerbe (all, Vorgabe)\noder die genannten Nummern", setCompute},
    {"--special", Argument::Required, "N", "mit --compute: die Sonderwertung N (1 bis 8) berechnen", setSpecial},
    {"--import-participants", Argument::Required, "DATEI", "eine Teilnehmerdatei (CSV) einlesen", addParticipantImport},
    {"--view", Argument::Required, "ANSICHT", "eine Ansicht als Text auf die Standardausgabe\nschreiben", addView},
    {"--sort", Argument::Required, "N",
     "Reihenfolge der Teilnehmerliste: 1 Name (Vorgabe),\n2 Startnummer, 3 Wettbewerb, 4 Verein, 5 Jahrgang,\n"
     "6 Geschlecht, 7 Altersklasse",
     setSort},
    {"--export-participants", Argument::Required, "DATEI", "die Teilnehmer als CSV-Datei schreiben",
     addParticipantExport},
    {"--print-results", Argument::Required, "DATEI.pdf", "die Ergebnislisten aller Wettbewerbe als PDF drucken",
     addResultPrint},
    {"--print-participants", Argument::Required, "DATEI.pdf", "die Teilnehmerliste (Reihenfolge nach --sort) als\nPDF drucken",
     addParticipantPrint},
    {"--print-window", Argument::Required, "DATEI.pdf",
     "den Text der mit --view gewählten Ansicht (ohne --view:\nErgebnisse) als PDF drucken",
     addWindowPrint},
    {"--export-ageclass", Argument::Required, "N",
     "die Altersklasse N (ab 1 gezählt; eine falsche Nummer\n"
     "zeigt die möglichen) als ak_N_<Name>.csv ins\nArbeitsverzeichnis schreiben",
     addAgeClassExport},
    {"--save", Argument::Required, "DATEI", "die Veranstaltung in DATEI speichern", addSave},
};

// Option names and their arguments start at column 2, and the help texts start at column 30.
std::string helpText() {
    std::string text =
        "Aufruf: zielora-cli [OPTIONEN] [VERANSTALTUNG.sck]\n"
        "\n"
        "Führt Befehle von Zielora ohne Fenster aus. Eine angegebene Veranstaltung wird\n"
        "zuerst eingelesen (mit Berechnung der Ergebnisse), dann folgen die Einlese-Befehle,\n"
        "die Berechnung, Ansichten, Exporte und PDF-Drucke, zuletzt das Speichern.\n"
        "Meldungen und Fragen erscheinen auf der Fehlerausgabe.\n"
        "\n"
        "Optionen:\n";
    for (const CliOption& option : kOptions) {
        std::string head = std::string("  ") + option.name + (option.argument ? std::string(" ") + option.argument : "");
        // A head of 30 or more characters, such as "  --print-participants DATEI.pdf" with 32,
        // puts its help text on the next line after 30 spaces.
        head += head.size() < 30 ? std::string(30 - head.size(), ' ') : "\n" + std::string(30, ' ');
        std::string help = option.help;
        // Each line break inside a help text gets 30 spaces after it. Advancing by 31 steps past
        // the newline and the inserted spaces before the search continues.
        for (std::size_t at = 0; (at = help.find('\n', at)) != std::string::npos; at += 31)
            help.insert(at + 1, 30, ' ');
        text += head + help + "\n";
    }
    text += "\nAnsichten:\n";
    for (const CliView& view : kViews) {
        std::string head = std::string("  ") + view.name;
        if (head.size() < 30) head.resize(30, ' ');
        text += head + view.title + "\n";
    }
    text +=
        "\n"
        "Rückgabewert: 0 bei Erfolg, 1 wenn ein Befehl scheiterte, 2 bei einem falschen Aufruf.\n";
    return text;
}

// Reads the arguments into `settings`; returns an error text (UTF-8) or nothing.
std::string parseArguments(const std::vector<std::string>& args, Settings& settings) {
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string& arg = args[k];
        // A lone "-" is not treated as an option, so it becomes the event path.
        if (arg.size() > 1 && arg[0] == '-') {
            const CliOption* option = nullptr;
            for (const CliOption& candidate : kOptions)
                if (arg == candidate.name) option = &candidate;
            if (!option) return "Unbekannte Option \"" + arg + "\". Hilfe: zielora-cli --help";
            std::string argument;
            if (option->kind == Argument::Required) {
                if (k + 1 >= args.size())
                    return std::string("Die Option ") + option->name + " braucht eine Angabe: " + option->argument;
                // A required argument takes the next word even when that word begins with a dash.
                argument = args[++k];
            } else if (option->kind == Argument::Optional && k + 1 < args.size() && looksLikeSelection(args[k + 1])) {
                argument = args[++k];
            }
            std::string error = option->apply(settings, argument);
            if (!error.empty()) return error;
            continue;
        }
        // Any second word that is not an option is rejected.
        if (!settings.eventPath.empty()) return "Es kann nur eine Veranstaltungsdatei angegeben werden.";
        settings.eventPath = arg;
    }
    // Checked after the loop, so --special may come before or after --compute.
    if (settings.specialRanking != 0 && !settings.compute) return "Die Option --special gilt nur zusammen mit --compute.";
    // The compute step is planned only now, after every --special has been read; its place in
    // steps doesn't matter because of the sort below.
    if (settings.compute) {
        ResultSelection selection = *settings.compute;
        selection.specialRanking = settings.specialRanking;
        plan(settings, Phase::Compute, [selection](CliContext& context) {
            const int rows = computeResultsFor(context.session, selection);
            context.ui.write(formatText("Ergebnisse berechnet: %d Teilnehmer platziert\n", rows));
            return true;
        });
    }
    // Sorts by phase and keeps command-line order inside a phase. For example, "--view results
    // --import-participants a.csv --view teams" runs the import first, then results, then teams.
    std::stable_sort(settings.steps.begin(), settings.steps.end(),
                     [](const PlannedStep& a, const PlannedStep& b) { return a.phase < b.phase; });
    return {};
}

// Unlike outputText, this takes UTF-8 text and converts it to Windows-1252 only with --cp1252.
void writeText(std::FILE* stream, const std::string& utf8, bool cp1252) {
    const std::string text = cp1252 ? toCp1252(utf8) : utf8;
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fflush(stream);
}

}  // namespace

int runCli(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
    Settings settings;
    const std::string error = parseArguments(args, settings);
    if (!error.empty()) {
        // settings.cp1252 holds whatever --cp1252 set before parsing stopped, so the error uses
        // the encoding of the options read up to that point.
        writeText(err, std::string(kCaption) + ": " + error + "\n", settings.cp1252);
        return kExitUsage;
    }
    // --help takes precedence over everything else: the help goes to out with success, even when
    // an event or other commands were given.
    if (settings.help) {
        writeText(out, helpText(), settings.cp1252);
        return kExitOk;
    }
    // With no arguments at all, the help goes to err and the status reports a wrong call.
    if (args.empty()) {
        writeText(err, helpText(), settings.cp1252);
        return kExitUsage;
    }

    StderrUi ui(err, settings.cp1252, settings.yes);
    SystemClock clock;
    Session session(ui, clock);
    CliContext context{session, ui, out, settings.cp1252, settings.sortMode, settings.windowView};
    // A failed load ends the run before any step, so nothing is imported, printed or saved.
    if (!settings.eventPath.empty() && !loadEventCommand(session, settings.eventPath)) return kExitFailed;
    // The first failing step ends the run, so a failure in an earlier phase keeps --save from
    // writing the event.
    for (const PlannedStep& step : settings.steps)
        if (!step.run(context)) return kExitFailed;
    return kExitOk;
}

}  // namespace zielora
