#pragma once
// The print device over QPrinter and QPainter: either a printer chosen in the printer
// dialog, or a PDF file written without asking.

#include <QFont>
#include <QPainter>
#include <QPrinter>
#include <string>

#include "platform/clock.h"
#include "platform/print_device.h"
#include "platform/ui.h"

class QWidget;

namespace zielora {

struct Event;
struct ProgramOptions;
struct Results;

class QtPrintDevice final : public PrintDevice {
public:
    // Asks for the printer with the printer dialog, owned by `parent`.
    explicit QtPrintDevice(QWidget* parent);
    // Writes the document into a PDF file (A4, 600 dpi).
    explicit QtPrintDevice(const std::string& pdfPath);
    ~QtPrintDevice() override;

    bool choosePrinter(bool allowCopies) override;
    int pageWidth() const override;
    int pageHeight() const override;
    int dpiX() const override;
    int dpiY() const override;
    bool beginDocument(const std::string& name) override;
    void endDocument() override;
    bool beginPage() override;
    bool endPage() override;
    void setFont(const PrintFont& font) override;
    PrintFont font() const override { return font_; }
    FontMetrics metrics() const override;
    int textWidth(std::string_view text) const override;
    void text(int x, int y, std::string_view text) override;
    void setTextColor(Rgb color) override { color_ = color; }
    void setBackgroundColor(Rgb color) override { background_ = color; }
    Rgb textColor() const override { return color_; }
    Rgb backgroundColor() const override { return background_; }
    void line(int x1, int y1, int x2, int y2, int width, Rgb color) override;
    void fillRect(int x, int y, int width, int height, Rgb color) override;
    void frameRect(int x, int y, int width, int height, int lineWidth, Rgb color) override;
    void image(int x, int y, int width, int height, const PrintImage& picture) override;

    // Whether the output was opened: a PDF file exists from the first page on.
    bool opened() const { return opened_; }

private:
    QWidget* parent_ = nullptr;
    bool toPdf_ = false;
    QPrinter printer_;
    QPainter painter_;
    PrintFont font_;
    QFont qfont_;
    Rgb color_ = kBlack;
    Rgb background_ = kWhite;
    bool opened_ = false;
};

// Makes sure a Qt application object exists for fonts and printing: the command line has
// none, so a QGuiApplication is made, on the offscreen platform unless one is set.
void ensurePrintApplication();

// "Ergebnisse drucken" into a PDF file. A file that cannot be written is reported through
// `ui` and leaves no partial file behind; whatever stood at the path before and could not
// be opened stays. The caller checks that results exist.
bool printResultsToPdf(const std::string& pdfPath, Ui& ui, const Clock& clock, const Event& event,
                       const ProgramOptions& options, const Results& results);

}  // namespace zielora
