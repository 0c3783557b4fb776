#pragma once
// The participant list: one text line per item, drawn in the list's own look
// (the second line inverted, odd lines light grey).

#include <QListWidget>
#include <QStyledItemDelegate>

namespace zielora {

inline const QColor kOddLineColour(242, 242, 242);

class ParticipantListDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Background and text colour of a line.
    static QColor background(const QPalette& palette, int row);
    static QColor foreground(const QPalette& palette, int row);
};

class ParticipantList : public QListWidget {
public:
    explicit ParticipantList(QWidget* parent = nullptr);
};

}  // namespace zielora
