#include "base/ui/picture_delegate.h"

#include <QApplication>
#include <QIcon>
#include <QStyle>
#include <QWidget>

void PictureDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    option->features &= ~QStyleOptionViewItem::HasCheckIndicator;
    if (option->icon.isNull())
        return;
    option->features &= ~QStyleOptionViewItem::HasDisplay;
    option->text.clear();
    // The small icon height, and the picture's own proportions (the polarity pictures are
    // wider than high; the base class would have shrunk them into a square).
    const QList<QSize> sizes = option->icon.availableSizes();
    const QStyle* style = option->widget ? option->widget->style() : QApplication::style();
    const int height = style->pixelMetric(QStyle::PM_SmallIconSize, option, option->widget);
    if (!sizes.isEmpty() && sizes.front().height() > 0)
        option->decorationSize = QSize(sizes.front().width() * height / sizes.front().height(), height);
    option->decorationAlignment = Qt::AlignCenter;
    option->decorationPosition = QStyleOptionViewItem::Top;
}

QSize PictureDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    if (opt.icon.isNull())
        return QStyledItemDelegate::sizeHint(option, index);
    return opt.decorationSize + QSize(8, 6);
}
