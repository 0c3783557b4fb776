#pragma once
// A printer as the print engine and the certificate printing see it: a page of device
// pixels with its resolution, a document of pages, fonts chosen by face, size and
// weight, their metrics, text, colours, lines, rectangles and stretched bitmaps.
//
// Coordinates and sizes are device pixels from the top left corner of the printable
// area. Texts are Windows-1252 bytes; the implementation converts them.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zielora {

// Colour as 0xRRGGBB.
using Rgb = std::uint32_t;
inline constexpr Rgb kBlack = 0x000000;
inline constexpr Rgb kWhite = 0xFFFFFF;

enum class FontPitch { Variable, Fixed };
enum class FontFamily { Swiss, Modern, Roman, DontCare };

struct PrintFont {
    std::string face;                       // e.g. "Liberation Mono"
    int height = 0;                         // device pixels; negative: character height without leading
    int weight = 400;                       // 400 normal, 700 bold
    FontPitch pitch = FontPitch::Variable;
    FontFamily family = FontFamily::DontCare;

    bool operator==(const PrintFont&) const = default;
};

struct FontMetrics {
    int height = 0;           // character cell height (ascent + descent)
    int externalLeading = 0;  // extra space the font asks for between lines
    int averageWidth = 0;     // average character width
};

// An RGB picture, rows from the top, three bytes per pixel.
struct PrintImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};

class PrintDevice {
public:
    virtual ~PrintDevice() = default;

    // Lets the user choose the printer. `allowCopies` offers copies and collation;
    // otherwise one copy is printed. False when the user cancels.
    virtual bool choosePrinter(bool allowCopies) = 0;

    // Printable area in device pixels and the resolution in pixels per inch.
    virtual int pageWidth() const = 0;
    virtual int pageHeight() const = 0;
    virtual int dpiX() const = 0;
    virtual int dpiY() const = 0;

    // Document and page control; a false return ends the job.
    virtual bool beginDocument(const std::string& name) = 0;
    virtual void endDocument() = 0;
    virtual bool beginPage() = 0;
    virtual bool endPage() = 0;

    virtual void setFont(const PrintFont& font) = 0;
    virtual PrintFont font() const = 0;
    virtual FontMetrics metrics() const = 0;
    virtual int textWidth(std::string_view text) const = 0;

    // Text with its top left corner at (x, y), on a box of the background colour.
    virtual void text(int x, int y, std::string_view text) = 0;

    virtual void setTextColor(Rgb color) = 0;
    virtual void setBackgroundColor(Rgb color) = 0;
    virtual Rgb textColor() const = 0;
    virtual Rgb backgroundColor() const = 0;

    virtual void line(int x1, int y1, int x2, int y2, int width, Rgb color) = 0;
    virtual void fillRect(int x, int y, int width, int height, Rgb color) = 0;
    virtual void frameRect(int x, int y, int width, int height, int lineWidth, Rgb color) = 0;
    // The picture stretched to the rectangle.
    virtual void image(int x, int y, int width, int height, const PrintImage& picture) = 0;
};

}  // namespace zielora
