/*
 * Draws each item of the list as one line of text. The delegate fills the item rectangle with a
 * colour chosen by row, writes the text in a contrasting colour with a small inset, and adds the
 * style's focus frame on the focused item. Row 1, the second line, is inverted by swapping the
 * palette's text and base colours, and the other odd rows get a fixed light grey. sizeHint
 * measures the text with the same inset, and the list treats that size as uniform for all items.
 */
#include "app/participant_list.h"

#include <QPainter>

namespace zielora {

namespace {

constexpr int kTextTop = 3;   // pixels between the item top and the text
constexpr int kTextLeft = 2;  // and between the left edge and the text

}  // namespace

// Row 1 is tested before the parity test because it is odd and would otherwise get the grey; for
// example row 3 gives grey and row 2 gives the base colour.
QColor ParticipantListDelegate::background(const QPalette& palette, int row) {
    if (row == 1) return palette.color(QPalette::Text);
    return row % 2 == 1 ? kOddLineColour : palette.color(QPalette::Base);
}

// Only row 1 uses the base colour for its text, so the text stays readable on that row's
// text-coloured fill.
QColor ParticipantListDelegate::foreground(const QPalette& palette, int row) {
    return row == 1 ? palette.color(QPalette::Base) : palette.color(QPalette::Text);
}

void ParticipantListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    const int row = index.row();
    // save and restore keep the pen and font set here from leaking into the painting of later
    // items.
    painter->save();
    painter->fillRect(option.rect, background(option.palette, row));
    painter->setPen(foreground(option.palette, row));
    painter->setFont(option.font);
    const QRect textRect = option.rect.adjusted(kTextLeft, kTextTop, 0, 0);
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, index.data().toString());
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        // Only the QStyleOption part (rect, state, palette, direction) is copied into the focus
        // option.
        focus.QStyleOption::operator=(option);
        // The style is told the fill colour so it can draw a frame that contrasts with it.
        focus.backgroundColor = background(option.palette, row);
        // The parent is the list given at construction; without a widget parent no focus frame is
        // drawn.
        QWidget* widget = qobject_cast<QWidget*>(parent());
        QStyle* style = widget ? widget->style() : nullptr;
        if (style) style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
    painter->restore();
}

QSize ParticipantListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QFontMetrics metrics(option.font);
    // The width is the text advance plus the left inset on both sides; for example 40 pixels of
    // text give 44.
    const int width = metrics.horizontalAdvance(index.data().toString()) + 2 * kTextLeft;
    return {width, metrics.height() + metrics.leading() + 1};
}

ParticipantList::ParticipantList(QWidget* parent) : QListWidget(parent) {
    // The delegate is parented to the list, so it is deleted with the list, and paint finds the
    // list through parent() for its style.
    setItemDelegate(new ParticipantListDelegate(this));
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

}  // namespace zielora
