/*
 * Prints through QPrinter and QPainter, turning Windows-1252 text into QString and packed Rgb
 * values into QColor at each call. A device either asks for a printer in the printer dialog or,
 * when made with a path, writes a PDF on A4 at 600 dpi with 5 mm margins. The painter begins only
 * with the first beginPage, which also sets opened_ and applies the current font; until then every
 * drawing call does nothing. printResultsToPdf builds the result print job, makes sure a Qt
 * application exists, prints through printLines, and removes the file again if printing failed
 * after it was opened.
 */
#include "qtprint/qt_print_device.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPen>
#include <QPrintDialog>
#include <cstdio>
#include <cstdlib>

#include "core/cp1252.h"
#include "core/text.h"
#include "output/print_engine.h"
#include "output/result_list.h"
#include "results/results.h"

namespace zielora {

namespace {

// Rgb is packed as 0xRRGGBB: red from bits 16..23, green from 8..15, blue from 0..7, so 0x336699
// gives (0x33, 0x66, 0x99).
QColor qcolor(Rgb rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

QString qtext(std::string_view cp1252) { return QString::fromStdString(toUtf8(cp1252)); }

// The sign of the height is dropped and the rest is used as the pixel size, at least 1: a height
// of -40 or 40 gives 40 px, and 0 gives 1 px. Weights of 700 and above are bold, all lower weights
// normal; the family only sets a style hint for font matching.
QFont qfontOf(const PrintFont& font) {
    QFont q(QString::fromStdString(font.face));
    q.setPixelSize(std::max(1, std::abs(font.height)));
    q.setWeight(font.weight >= 700 ? QFont::Bold : QFont::Normal);
    q.setFixedPitch(font.pitch == FontPitch::Fixed);
    switch (font.family) {
        case FontFamily::Modern: q.setStyleHint(QFont::Monospace); break;
        case FontFamily::Swiss: q.setStyleHint(QFont::SansSerif); break;
        case FontFamily::Roman: q.setStyleHint(QFont::Serif); break;
        case FontFamily::DontCare: break;
    }
    return q;
}

}  // namespace

// HighResolution mode, so every size and position on this device is in printer pixels.
QtPrintDevice::QtPrintDevice(QWidget* parent) : parent_(parent), printer_(QPrinter::HighResolution) {}

// The output format and file are set before any painting starts; with the resolution fixed at 600,
// pageWidth() and the dpi values are in 600-per-inch units.
QtPrintDevice::QtPrintDevice(const std::string& pdfPath) : toPdf_(true), printer_(QPrinter::HighResolution) {
    printer_.setOutputFormat(QPrinter::PdfFormat);
    printer_.setOutputFileName(QString::fromStdString(pdfPath));
    printer_.setResolution(600);
    printer_.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(5, 5, 5, 5),
                                       QPageLayout::Millimeter));
}

// Ends a painter that is still active, so a document whose endDocument was never called is still
// finished.
QtPrintDevice::~QtPrintDevice() {
    if (painter_.isActive()) painter_.end();
}

// The PDF device never shows a dialog. Without copies, the collate option is hidden and the copy
// count is forced back to 1 after the dialog, whatever was entered; a cancelled dialog returns
// false.
bool QtPrintDevice::choosePrinter(bool allowCopies) {
    if (toPdf_) return true;
    QPrintDialog dialog(&printer_, parent_);
    if (!allowCopies) dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, false);
    if (dialog.exec() != QDialog::Accepted) return false;
    if (!allowCopies) printer_.setCopyCount(1);
    return true;
}

// The printable area in device pixels; both dpi values report the one printer resolution.
int QtPrintDevice::pageWidth() const { return printer_.width(); }
int QtPrintDevice::pageHeight() const { return printer_.height(); }
int QtPrintDevice::dpiX() const { return printer_.resolution(); }
int QtPrintDevice::dpiY() const { return printer_.resolution(); }

bool QtPrintDevice::beginDocument(const std::string& name) {
    // The painter starts with the first page, so that a document without pages leaves no file.
    printer_.setDocName(qtext(name));
    return true;
}

// Ending the painter finishes the file or print job; if no page was begun, there is nothing to
// end.
void QtPrintDevice::endDocument() {
    if (painter_.isActive()) painter_.end();
}

// The first call opens the output and reapplies qfont_, because a setFont made before it could not
// reach the painter; each later call starts a new printer page and returns whether that worked.
bool QtPrintDevice::beginPage() {
    if (painter_.isActive()) return printer_.newPage();
    if (!painter_.begin(&printer_)) return false;
    opened_ = true;
    painter_.setFont(qfont_);
    return true;
}

// Pages are closed by the next newPage or by ending the painter, so there is nothing to do here.
bool QtPrintDevice::endPage() { return true; }

// font_ is what font() returns; qfont_ is used for measuring, even while no painter is active.
void QtPrintDevice::setFont(const PrintFont& font) {
    font_ = font;
    qfont_ = qfontOf(font);
    if (painter_.isActive()) painter_.setFont(qfont_);
}

FontMetrics QtPrintDevice::metrics() const {
    // Measured against the printer, so the values are in printer pixels even before the first
    // page. const_cast is needed because QFontMetrics takes a non-const paint device. The height
    // is ascent plus descent, and a negative leading is clamped to 0.
    const QFontMetrics fm(qfont_, const_cast<QPrinter*>(&printer_));
    return FontMetrics{fm.ascent() + fm.descent(), std::max(0, fm.leading()), fm.averageCharWidth()};
}

int QtPrintDevice::textWidth(std::string_view text) const {
    const QFontMetrics fm(qfont_, const_cast<QPrinter*>(&printer_));
    return fm.horizontalAdvance(qtext(text));
}

void QtPrintDevice::text(int x, int y, std::string_view text) {
    if (!painter_.isActive()) return;
    const QString s = qtext(text);
    const QFontMetrics fm(qfont_, &printer_);
    painter_.fillRect(x, y, fm.horizontalAdvance(s), fm.ascent() + fm.descent(), qcolor(background_));
    painter_.setPen(qcolor(color_));
    painter_.drawText(x, y + fm.ascent(), s);
}

void QtPrintDevice::line(int x1, int y1, int x2, int y2, int width, Rgb color) {
    if (!painter_.isActive()) return;
    // The pen is never thinner than 1 pixel, so a width of 0 still draws a visible line.
    painter_.setPen(QPen(qcolor(color), std::max(1, width)));
    painter_.drawLine(x1, y1, x2, y2);
}

void QtPrintDevice::fillRect(int x, int y, int width, int height, Rgb color) {
    if (painter_.isActive()) painter_.fillRect(x, y, width, height, qcolor(color));
}

void QtPrintDevice::frameRect(int x, int y, int width, int height, int lineWidth, Rgb color) {
    if (!painter_.isActive()) return;
    painter_.setPen(QPen(qcolor(color), std::max(1, lineWidth)));
    // No brush, so only the outline is drawn.
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(x, y, width, height);
}

// The picture must hold width × height × 3 bytes of tightly packed RGB rows; a 10 × 4 image needs
// 120 bytes. Empty sizes and shorter buffers draw nothing, and the image is scaled into the target
// rectangle.
void QtPrintDevice::image(int x, int y, int width, int height, const PrintImage& picture) {
    if (!painter_.isActive() || picture.width <= 0 || picture.height <= 0) return;
    const std::size_t bytes = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 3;
    if (picture.rgb.size() < bytes) return;
    const QImage source(picture.rgb.data(), picture.width, picture.height, picture.width * 3, QImage::Format_RGB888);
    painter_.drawImage(QRect(x, y, width, height), source);
}

// Does nothing when an application object already exists. The offscreen platform is chosen only
// when QT_QPA_PLATFORM is unset or empty, so a platform set by the user wins. argc, argv and the
// application are static because Qt requires argc and argv to stay valid for as long as the
// application object lives.
void ensurePrintApplication() {
    if (QCoreApplication::instance() != nullptr) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "zielora";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
}

bool printResultsToPdf(const std::string& pdfPath, Ui& ui, const Clock& clock, const Event& event,
                       const ProgramOptions& options, const Results& results) {
    // When the job has no result types there is nothing to print; the error is reported and no
    // file is touched.
    const PrintJob job = resultPrintJob(event, options, results, -1, true, true);
    if (job.types.empty()) {
        ui.message("Fehler: Es sind noch keine Ergebnisse für die Ausgabe ermittelt!!!"_cp.str(), kCaption,
                   Icon::Error);
        return false;
    }
    ensurePrintApplication();
    bool ok = false;
    bool opened = false;
    {
        // The device lives in its own scope, so its destructor ends the painter and closes the
        // file before any removal is tried.
        QtPrintDevice device(pdfPath);
        ok = printLines(device, ui, clock, event.header, job);
        opened = device.opened();
    }
    if (!ok) {
        // The file is removed only if this device opened it; a file that was already at the path
        // and could not be opened stays.
        if (opened) std::remove(pdfPath.c_str());
        ui.message(formatText("Die PDF-Datei '%s' konnte nicht geschrieben werden!", toCp1252(pdfPath).c_str()),
                   kCaption, Icon::Error);
    }
    return ok;
}

}  // namespace zielora
