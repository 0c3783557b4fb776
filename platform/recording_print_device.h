#pragma once
// A print device for tests: fixed page size and font metrics, and a list of every call.

#include <string>
#include <vector>

#include "platform/print_device.h"

namespace zielora {

class RecordingPrintDevice final : public PrintDevice {
public:
    struct PrintedText {
        int page;             // 1-based
        int x, y;
        std::string text;
        PrintFont font;
        Rgb color, background;
    };

    // Page and answers, set by the test before printing. The defaults are an A4 page at 600 dpi.
    int width = 4960;
    int height = 7016;
    int resolution = 600;
    bool cancel = false;          // the printer dialog is cancelled
    int failBeginPage = 0;        // this page (1-based) fails to start; 0 = none
    int failEndPage = 0;          // this page fails to end; 0 = none

    // What happened.
    std::vector<std::string> calls;        // every call, one readable line each
    std::vector<PrintedText> texts;        // every text output with its state
    int pages = 0;                         // pages started
    bool copiesOffered = false;
    bool documentOpen = false;

    // Metrics of the current font: cell height = |height|, external leading = |height| / 8,
    // average width = |height| * 3 / 5, every character as wide as the average.
    bool choosePrinter(bool allowCopies) override;
    int pageWidth() const override { return width; }
    int pageHeight() const override { return height; }
    int dpiX() const override { return resolution; }
    int dpiY() const override { return resolution; }
    bool beginDocument(const std::string& name) override;
    void endDocument() override;
    bool beginPage() override;
    bool endPage() override;
    void setFont(const PrintFont& font) override;
    PrintFont font() const override { return font_; }
    FontMetrics metrics() const override;
    int textWidth(std::string_view text) const override;
    void text(int x, int y, std::string_view text) override;
    void setTextColor(Rgb color) override;
    void setBackgroundColor(Rgb color) override;
    Rgb textColor() const override { return color_; }
    Rgb backgroundColor() const override { return background_; }
    void line(int x1, int y1, int x2, int y2, int width, Rgb color) override;
    void fillRect(int x, int y, int width, int height, Rgb color) override;
    void frameRect(int x, int y, int width, int height, int lineWidth, Rgb color) override;
    void image(int x, int y, int width, int height, const PrintImage& picture) override;

    // Texts printed on one page, top to bottom as they were output.
    std::vector<PrintedText> textsOnPage(int page) const;

private:
    PrintFont font_;
    Rgb color_ = kBlack;
    Rgb background_ = kWhite;
};

}  // namespace zielora
