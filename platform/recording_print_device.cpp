/*
 * Implements the test print device: each call appends one readable line to calls, and each text
 * output is also kept with its page, font and colours. Page starts and ends can be made to fail on
 * a chosen page. Font metrics come from the current font's height alone, so layouts can be checked
 * without a printer.
 */
#include "platform/recording_print_device.h"

#include <cstdio>
#include <cstdlib>

namespace zielora {

namespace {

// Formats up to four ints into a 128-byte buffer, which snprintf truncates if needed; callers pass
// zeros for unused slots, which the format ignores.
std::string describe(const char* format, int a, int b, int c, int d) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, format, a, b, c, d);
    return buffer;
}

}  // namespace

// The flag is recorded, and the cancel field alone decides the result, e.g. the call line
// "choosePrinter copies -> cancel".
bool RecordingPrintDevice::choosePrinter(bool allowCopies) {
    copiesOffered = allowCopies;
    calls.push_back(std::string("choosePrinter ") + (allowCopies ? "copies" : "single") +
                    (cancel ? " -> cancel" : ""));
    return !cancel;
}

bool RecordingPrintDevice::beginDocument(const std::string& name) {
    calls.push_back("beginDocument " + name);
    documentOpen = true;
    return true;
}

void RecordingPrintDevice::endDocument() {
    calls.push_back("endDocument");
    documentOpen = false;
}

bool RecordingPrintDevice::beginPage() {
    // The count goes up before the check, so failBeginPage 2 fails the second page; the default 0
    // never matches because pages is then at least 1.
    ++pages;
    const bool ok = pages != failBeginPage;
    calls.push_back(describe("beginPage %d", pages, 0, 0, 0) + (ok ? "" : " -> fail"));
    return ok;
}

bool RecordingPrintDevice::endPage() {
    // Compares against the last started page number without advancing it, so failEndPage 1 fails
    // the end of the first page.
    const bool ok = pages != failEndPage;
    calls.push_back(describe("endPage %d", pages, 0, 0, 0) + (ok ? "" : " -> fail"));
    return ok;
}

void RecordingPrintDevice::setFont(const PrintFont& font) {
    font_ = font;
    calls.push_back("font " + font.face + describe(" %d %d", font.height, font.weight, 0, 0));
}

FontMetrics RecordingPrintDevice::metrics() const {
    const int h = std::abs(font_.height);
    // Height -40 gives a cell of 40, leading 5 and an average width of 24; integer division
    // truncates.
    return FontMetrics{h, h / 8, h * 3 / 5};
}

int RecordingPrintDevice::textWidth(std::string_view text) const {
    // A 10-byte text at height 40 is 10 × 24 = 240 pixels wide.
    return static_cast<int>(text.size()) * metrics().averageWidth;
}

void RecordingPrintDevice::text(int x, int y, std::string_view text) {
    calls.push_back(describe("text %d %d ", x, y, 0, 0) + std::string(text));
    // The page stored is the last one begun, 0 when text comes before any beginPage.
    texts.push_back(PrintedText{pages, x, y, std::string(text), font_, color_, background_});
}

void RecordingPrintDevice::setTextColor(Rgb color) {
    color_ = color;
    calls.push_back(describe("textColor %06x", static_cast<int>(color), 0, 0, 0));
}

void RecordingPrintDevice::setBackgroundColor(Rgb color) {
    background_ = color;
    calls.push_back(describe("backgroundColor %06x", static_cast<int>(color), 0, 0, 0));
}

void RecordingPrintDevice::line(int x1, int y1, int x2, int y2, int lineWidth, Rgb color) {
    calls.push_back(describe("line %d %d %d %d", x1, y1, x2, y2) +
                    describe(" width %d color %06x", lineWidth, static_cast<int>(color), 0, 0));
}

void RecordingPrintDevice::fillRect(int x, int y, int w, int h, Rgb color) {
    calls.push_back(describe("fillRect %d %d %d %d", x, y, w, h) +
                    describe(" color %06x", static_cast<int>(color), 0, 0, 0));
}

void RecordingPrintDevice::frameRect(int x, int y, int w, int h, int lineWidth, Rgb color) {
    calls.push_back(describe("frameRect %d %d %d %d", x, y, w, h) +
                    describe(" width %d color %06x", lineWidth, static_cast<int>(color), 0, 0));
}

void RecordingPrintDevice::image(int x, int y, int w, int h, const PrintImage& picture) {
    calls.push_back(describe("image %d %d %d %d", x, y, w, h) +
                    describe(" from %dx%d", picture.width, picture.height, 0, 0));
}

// Filters in output order, so the result keeps the order in which the texts were drawn.
std::vector<RecordingPrintDevice::PrintedText> RecordingPrintDevice::textsOnPage(int page) const {
    std::vector<PrintedText> out;
    for (const PrintedText& t : texts)
        if (t.page == page) out.push_back(t);
    return out;
}

}  // namespace zielora
