/*
 * Fills the two built-in layouts in place. Result-list layout 0 gets fixed column codes for the
 * overall and the age-class lists. Certificate layout 0 gets six lines taken from a static row
 * table.
 */
#include "core/layouts.h"

#include <cstring>

#include "core/text.h"

namespace zielora {

void setDefaultResultListLayout(ResultListLayout& layout) {
    // Zeroing first clears every field the code below does not set, including all certificate
    // lines after the sixth.
    std::memset(&layout, 0, sizeof layout);
    const int overall[] = {8, 6, 1, 5, 7, 19, 9, 22};
    const int ageClass[] = {18, 8, 6, 1, 5, 7, 9, 22};
    // Both code tables have eight entries, one per column slot of each list.
    for (int k = 0; k < 8; ++k) {
        layout.overallColumns[k] = overall[k];
        layout.ageClassColumns[k] = ageClass[k];
    }
    layout.outputFlags = 0;
    layout.combined = 0;
    layout.defined = 1;
}

void setDefaultCertificateLayout(CertificateLayout& layout) {
    std::memset(&layout, 0, sizeof layout);
    struct Row { int kind, row, column, size, bold; const char* text; };
    static const Row rows[] = {
        {1, 80, 50, 18, 1, ""},  {2, 92, 50, 14, 0, ""},  {4, 108, 50, 16, 0, ""},
        {6, 126, 50, 16, 1, ""}, {10, 142, 50, 20, 1, ""}, {7, 160, 70, 8, 0, "Zuhause, an Weihnachten"},
    };
    layout.placingStyle = 3;
    layout.lineCount = 6;
    // The loop count and lineCount must match the six rows of the table. Only position, size,
    // weight and text vary per line; alignment, font and output scope are the same for all six.
    for (int k = 0; k < 6; ++k) {
        CertificateLine& line = layout.lines[k];
        line.kind = rows[k].kind;
        line.row = rows[k].row;
        line.column = rows[k].column;
        line.alignment = 2;
        line.font = 1;
        line.size = rows[k].size;
        line.bold = rows[k].bold;
        line.outputScope = 1;
        setField(line.text, rows[k].text);
    }
}

}  // namespace zielora
