#pragma once
#include <QStyledItemDelegate>

// Draws a picture cell (one with Qt::DecorationRole) as its picture alone, centred at its
// own size: the state and polarity cells; other cells as text. A check state a cell
// carries is there for assistive technology and is not drawn as a box.
class PictureDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
