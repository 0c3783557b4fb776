/*
 * Writes PDF files for the command line by sending print-engine output through a Qt PDF device; a
 * build without ZIELORA_CLI_PDF reports instead that PDF output is not available. Participant-list
 * and window printing wrap their work in printToPdf, which also handles failure. Result printing
 * calls printResultsToPdf directly when PDF support is built in.
 */
#include "cli/pdf_output.h"

#include <cstdio>
#include <functional>

#include "core/cp1252.h"
#include "core/text.h"

#ifdef ZIELORA_CLI_PDF
#include "qtprint/qt_print_device.h"
#endif

namespace zielora {

namespace {

#ifdef ZIELORA_CLI_PDF
// Prints through a PDF device; a failed job leaves no file behind and is reported.
bool printToPdf(Session& session, const std::string& pdfPath, const std::function<bool(PrintDevice&)>& print) {
    ensurePrintApplication();
    bool ok = false;
    bool opened = false;
    {
        QtPrintDevice device(pdfPath);
        ok = print(device);
        opened = device.opened();
    }
    if (!ok) {
        // Only a file this job opened is removed; whatever stood at the path before stays.
        if (opened) std::remove(pdfPath.c_str());
        // The path is converted to Windows-1252 because messages reach the UI as Windows-1252
        // text.
        session.ui.message(formatText("Die PDF-Datei '%s' konnte nicht geschrieben werden!", toCp1252(pdfPath).c_str()),
                           kCaption, Icon::Error);
    }
    return ok;
}
#else
bool printToPdf(Session& session, const std::string&, const std::function<bool(PrintDevice&)>&) {
    session.ui.message("PDF-Ausgabe ist in diesem Programm nicht enthalten (ohne Qt gebaut).", kCaption, Icon::Error);
    return false;
}
#endif

}  // namespace

bool printResultsPdf(Session& session, const std::string& pdfPath) {
#ifdef ZIELORA_CLI_PDF
    return printResultsToPdf(pdfPath, session.ui, session.clock, session.ev(), session.options, session.res());
#else
    // Without PDF support the empty function is never called; the stub only reports that PDF
    // output is missing.
    return printToPdf(session, pdfPath, {});
#endif
}

bool printJobPdf(Session& session, const std::string& pdfPath, const PrintJob& job) {
    return printToPdf(session, pdfPath, [&](PrintDevice& device) {
        return printLines(device, session.ui, session.clock, session.ev().header, job);
    });
}

bool printWindowPdf(Session& session, const std::string& pdfPath, std::string_view content) {
    return printToPdf(session, pdfPath,
                      [&](PrintDevice& device) { return printWindowContent(device, session.ui, content); });
}

}  // namespace zielora
