#include "core/teams.h"

#include <cstring>

#include "core/cp1252.h"
#include "core/text.h"

namespace zielora {

namespace {
const char* const kStandardTeams[kStandardTeamCount] = {
    "IGAS Wendland", "SC Lüchow", "TuS Wustrow", "TSV Hitzacker", "TuS Liepe", "MTV Dannenberg",
    "VfL Langendorf", "SV Lemgow-Dangenstorf", "TSV Schnega", "SV Gartow", "SV Küsten", "TuS Lübbow",
    "SSV Gusborn", "SV Zernien", "SV Eintracht Clenze", "Lauftreff Bahrendorf", "MTV Treubund Lüneburg",
    "MTV Amelinghausen", "TuS Hohnstorf / Elbe", "TSV Gellersen", "SV Göhrde", "LG Lüneburg",
    "MTV Bad Bevensen", "TSV Bienenbüttel", "MTV Gerdau", "SV Hanstedt II", "MTV Himbergen",
    "SC Kirch-u. Westerweyhe", "SV Rosche", "VfL Suderburg", "Post-SV Uelzen", "TSV Wrestedt / Stederdorf",
    "TSV Wriedel", "LG Hanstedt II / Wellendorf / Wriedel", "SV Eintracht Salzwedel", "TSV Arendsee",
    "Triathlonfüchse Osterburg", "RG Uni Hamburg", "Triathlon Team Lüneburg", "TSV Adendorf", "Lüneburger SV",
    "SV Scharnebeck", "LG Nordheide", "VfL Wittingen", "LG Kreis Verden",
};
}  // namespace

void fillStandardTeams(Event& event) {
    std::memset(event.teams, 0, sizeof(Team) * static_cast<std::size_t>(event.teamCount));
    event.teamCount = 0;
    event.teamsFromFile = 0;
    for (const char* name : kStandardTeams) addTeam(event, toCp1252(name), 0);
}

bool addTeam(Event& event, std::string_view name, std::uint32_t number) {
    if (name.empty() || event.teamCount >= kMaxTeams) return false;
    Team probe{};
    setField(probe.name, name);
    for (int k = 0; k < event.teamCount; ++k)
        if (std::strcmp(event.teams[k].name, probe.name) == 0) return false;
    probe.number = number;
    event.teams[event.teamCount++] = probe;
    return true;
}

}  // namespace zielora
