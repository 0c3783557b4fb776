#pragma once
// PDF files from the command line: the print engine's output written through the Qt
// print device, with an offscreen Qt application made only when a PDF is asked for.
// A program built without Qt refuses with a message.

#include <string>
#include <string_view>

#include "output/print_engine.h"
#include "session/session.h"

namespace zielora {

// "Ergebnisse drucken" for every competition, with the team tables.
bool printResultsPdf(Session& session, const std::string& pdfPath);
// A line-typed job (the participant list) with page header and footer.
bool printJobPdf(Session& session, const std::string& pdfPath, const PrintJob& job);
// "Fensterinhalt drucken": the lines of `content` without header or footer.
bool printWindowPdf(Session& session, const std::string& pdfPath, std::string_view content);

}  // namespace zielora
