#include "cli/cli.h"

#include <functional>
#include <string_view>

#include "cli/stderr_ui.h"
#include "core/competition.h"
#include "core/cp1252.h"
#include "core/text.h"
#include "platform/clock.h"
#include "session/session.h"

namespace zielora {

namespace {

struct CliContext {
    Session& session;
    StderrUi& ui;
    std::FILE* out;
    bool cp1252;
};

// One command of a run; false when it failed (its message is already shown).
using Step = std::function<bool(CliContext&)>;

struct Settings {
    bool help = false;
    bool yes = false;
    bool cp1252 = false;
    std::string eventPath;
    std::vector<Step> steps;
};

// Views that can be printed as text; each renders Windows-1252 text.
struct CliView {
    const char* name;
    const char* title;  // UTF-8
    std::string (*render)(Session& session);
};

const CliView kViews[] = {
    {"competitions", "Wettbewerbe", [](Session& s) { return competitionReport(s.ev()); }},
};

// An option of the command line. `apply` returns an error text (UTF-8) or nothing.
struct CliOption {
    const char* name;
    const char* argument;  // name of the option's argument, nullptr when it takes none
    const char* help;      // UTF-8
    std::string (*apply)(Settings& settings, const std::string& argument);
};

std::string viewNames() {
    std::string names;
    for (const CliView& view : kViews) names += std::string(names.empty() ? "" : ", ") + view.name;
    return names;
}

std::string addView(Settings& settings, const std::string& name) {
    for (const CliView& view : kViews) {
        if (name != view.name) continue;
        settings.steps.push_back([&view](CliContext& context) {
            const std::string text = outputText(view.render(context.session), context.cp1252);
            std::fwrite(text.data(), 1, text.size(), context.out);
            std::fflush(context.out);
            return true;
        });
        return {};
    }
    return "Unbekannte Ansicht \"" + name + "\". Mögliche Ansichten: " + viewNames();
}

const CliOption kOptions[] = {
    {"--help", nullptr, "diese Hilfe anzeigen",
     [](Settings& s, const std::string&) { s.help = true; return std::string(); }},
    {"--yes", nullptr, "Fragen mit Ja beantworten (sonst gilt die sichere Antwort Nein bzw. Abbrechen)",
     [](Settings& s, const std::string&) { s.yes = true; return std::string(); }},
    {"--cp1252", nullptr, "Ansichten und Meldungen als Windows-1252 statt UTF-8 ausgeben",
     [](Settings& s, const std::string&) { s.cp1252 = true; return std::string(); }},
    {"--view", "ANSICHT", "eine Ansicht als Text auf die Standardausgabe schreiben", addView},
};

std::string helpText() {
    std::string text =
        "Aufruf: zielora-cli [OPTIONEN] [VERANSTALTUNG.sck]\n"
        "\n"
        "Führt Befehle von Zielora ohne Fenster aus, in der Reihenfolge der Optionen.\n"
        "Meldungen und Fragen erscheinen auf der Fehlerausgabe.\n"
        "\n"
        "Optionen:\n";
    for (const CliOption& option : kOptions) {
        std::string head = std::string("  ") + option.name + (option.argument ? std::string(" ") + option.argument : "");
        if (head.size() < 22) head.resize(22, ' ');
        text += head + option.help + "\n";
    }
    text += "\nAnsichten:\n";
    for (const CliView& view : kViews) {
        std::string head = std::string("  ") + view.name;
        if (head.size() < 22) head.resize(22, ' ');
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
        if (arg.size() > 1 && arg[0] == '-') {
            const CliOption* option = nullptr;
            for (const CliOption& candidate : kOptions)
                if (arg == candidate.name) option = &candidate;
            if (!option) return "Unbekannte Option \"" + arg + "\". Hilfe: zielora-cli --help";
            std::string argument;
            if (option->argument) {
                if (k + 1 >= args.size())
                    return std::string("Die Option ") + option->name + " braucht eine Angabe: " + option->argument;
                argument = args[++k];
            }
            std::string error = option->apply(settings, argument);
            if (!error.empty()) return error;
            continue;
        }
        if (!settings.eventPath.empty()) return "Es kann nur eine Veranstaltungsdatei angegeben werden.";
        settings.eventPath = arg;
    }
    return {};
}

bool loadEvent(CliContext& context, const std::string& path) {
    context.ui.message(toCp1252("Die Veranstaltungsdatei \"" + path +
                                "\" kann in dieser Version noch nicht eingelesen werden."),
                       kCaption, Icon::Error);
    return false;
}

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
        writeText(err, std::string(kCaption) + ": " + error + "\n", settings.cp1252);
        return kExitUsage;
    }
    if (settings.help) {
        writeText(out, helpText(), settings.cp1252);
        return kExitOk;
    }
    if (args.empty()) {
        writeText(err, helpText(), settings.cp1252);
        return kExitUsage;
    }

    StderrUi ui(err, settings.cp1252, settings.yes);
    SystemClock clock;
    Session session(ui, clock);
    CliContext context{session, ui, out, settings.cp1252};
    if (!settings.eventPath.empty() && !loadEvent(context, settings.eventPath)) return kExitUsage;
    for (const Step& step : settings.steps)
        if (!step(context)) return kExitFailed;
    return kExitOk;
}

}  // namespace zielora
