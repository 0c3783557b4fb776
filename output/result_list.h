#pragma once
// Result lists as text: the text of the results view, and the printed result list as
// typed lines for the print engine. Both read the current result table, the ranking
// lists and the team tables without recomputing anything.

#include <string>

#include "core/event.h"
#include "core/options.h"
#include "output/print_engine.h"
#include "results/results.h"

namespace zielora {

// The results view: every competition with entries in its women's or men's list, its
// individual lists and its team tables (Windows-1252, "\r\n" line ends).
std::string resultListText(const Event& event, const ProgramOptions& options, const Results& results);

// The printed result list of competition `competition`, or of all with -1, laid out
// by each competition's result-list layout. `withTeams` adds the team tables;
// `lapRaceFilter` leaves out lap-race teams that did not run every lap.
PrintJob resultPrintJob(const Event& event, const ProgramOptions& options, const Results& results, int competition,
                        bool withTeams, bool lapRaceFilter);

}  // namespace zielora
