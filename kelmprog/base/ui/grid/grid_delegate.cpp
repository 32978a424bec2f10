/*
 * Paints each page-grid cell from the roles GridModel supplies and hosts the in-place editors.
 * paint reads the kind, grey flag, polarity and check state to choose a background, a picture or
 * elided text, and draws the current cell's frame last so it lies over the contents. createEditor
 * builds a combo box for a Choice cell or a KeyFilterEdit whose rule asks the model's GridRules
 * about that row and column, and keeps it in m_editor. setEditorData and setModelData move values
 * between that editor and the model's EditRole. The event filter lets Ctrl+Tab commit, close and
 * hand focus to the parent PageGrid.
 */
#include "base/ui/grid/grid_delegate.h"

#include "base/ui/grid/page_grid.h"

#include "base/ui/grid/grid_model.h"
#include "base/ui/grid/key_filter_edit.h"
#include "base/ui/icons.h"
#include "base/ui/qt_text.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPainter>

namespace {

// Null for an index of any other model, or an invalid index whose model is null; createEditor then
// makes no editor.
const GridModel* ModelOf(const QModelIndex& index) {
    return qobject_cast<const GridModel*>(index.model());
}

CellKind KindOf(const QModelIndex& index) {
    // An index without a KindRole gives an invalid QVariant, whose toInt is 0, so it reads as
    // whichever CellKind has the value 0.
    return CellKind(index.data(GridModel::KindRole).toInt());
}

void DrawCentred(QPainter& painter, const QRect& cell, const QPixmap& pixmap) {
    // Centred by its device-independent size, so a high-DPI pixmap is placed by its logical size;
    // e.g. a 16 by 16 picture in a 30 by 20 cell at (100, 40) lands at (107, 42).
    const QSize size = pixmap.deviceIndependentSize().toSize();
    const QPoint corner(cell.left() + (cell.width() - size.width()) / 2,
                        cell.top() + (cell.height() - size.height()) / 2);
    painter.drawPixmap(corner, pixmap);
}

} // namespace

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
    const QPalette& palette = option.palette;
    const QRect cell = option.rect;
    const CellKind kind = KindOf(index);
    const bool grey = index.data(GridModel::GreyRole).toBool();
    const bool selected = option.state & QStyle::State_Selected;
    const bool current = option.state & QStyle::State_HasFocus;

    painter->save();
    // Grey cells take the button colour and are never tinted by the selection, so a selected grey
    // cell looks the same as an unselected one.
    painter->fillRect(cell, grey ? palette.button() : palette.base());
    if (selected && !grey) {
        QColor tint = palette.highlight().color();
        // Alpha 45 of 255 lays only a light wash of the highlight over the base, so text drawn
        // afterwards stays legible.
        tint.setAlpha(45);
        painter->fillRect(cell, tint);
    }
    const bool pictureCell =
        kind == CellKind::Tick || kind == CellKind::InfoTick || kind == CellKind::Polarity;
    if (pictureCell) {
        // The picture cells' own frame, one pixel inside the grid lines, in the button face.
        painter->setPen(QPen(palette.button().color(), 1));
        painter->setBrush(Qt::NoBrush);
        // A one-pixel pen draws one pixel past the rectangle's width and height, so the extra -1
        // on the right and bottom keeps the whole frame inside the cell.
        painter->drawRect(cell.adjusted(1, 1, -2, -2));
    }
    // Grey cells show nothing but the background: no tick, picture, arrow or text.
    if (!grey) {
        switch (kind) {
        case CellKind::Tick:
        case CellKind::InfoTick:
            // An unchecked tick leaves only the background and the frame.
            if (index.data(Qt::CheckStateRole).toInt() == Qt::Checked)
                DrawCentred(*painter, cell, StateImage(kind == CellKind::Tick ? kRedTick : kGreyTick));
            break;
        case CellKind::Polarity:
            DrawCentred(*painter, cell, PolarityImage(index.data(GridModel::PolarityRole).toInt()));
            break;
        case CellKind::Choice: {
            // The arrow box is square, at most 16 pixels and no taller than the cell; e.g. a
            // 20-pixel row gives a 16-pixel box 2 pixels down from the top, and the arrow itself
            // is drawn in a 10 by 8 area inside it.
            const int arrow = std::min(cell.height(), 16);
            const QRect arrowRect(cell.right() - arrow, cell.top() + (cell.height() - arrow) / 2, arrow,
                                  arrow);
            QStyleOption arrowOption;
            arrowOption.rect = arrowRect.adjusted(3, 4, -3, -4);
            arrowOption.palette = palette;
            arrowOption.state = QStyle::State_Enabled;
            const QWidget* widget = option.widget;
            // Without a widget in the option, the application style draws the arrow.
            QStyle* style = widget ? widget->style() : QApplication::style();
            style->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrowOption, painter, widget);
            painter->setPen(palette.text().color());
            // The text stops 2 pixels short of the arrow box and is elided to fit, so a long item
            // never runs under the arrow.
            const QRect textRect = cell.adjusted(4, 0, -arrow - 2, 0);
            painter->drawText(
                textRect, Qt::AlignVCenter | Qt::AlignLeft,
                option.fontMetrics.elidedText(index.data().toString(), Qt::ElideRight, textRect.width()));
            break;
        }
        case CellKind::Label:
        case CellKind::Text: {
            painter->setPen(palette.text().color());
            const QRect textRect = cell.adjusted(4, 0, -4, 0);
            // Both kinds keep 4 pixels of padding on each side and are elided rather than wrapped.
            const Qt::Alignment align =
                kind == CellKind::Label ? Qt::AlignCenter : Qt::AlignVCenter | Qt::AlignLeft;
            painter->drawText(
                textRect, align,
                option.fontMetrics.elidedText(index.data().toString(), Qt::ElideRight, textRect.width()));
            break;
        }
        }
    }
    if (current) {
        // The current cell stands out for keyboard users, whatever it holds.
        painter->setPen(QPen(palette.highlight().color(), 2));
        painter->setBrush(Qt::NoBrush);
        // A 2-pixel pen is centred on the path, so insetting the float rectangle by one pixel
        // keeps the whole frame inside the cell.
        painter->drawRect(QRectF(cell).adjusted(1, 1, -1, -1));
    }
    painter->restore();
}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                    const QModelIndex& index) const {
    // Without a GridModel the view gets no editor and opens nothing.
    const GridModel* model = ModelOf(index);
    if (!model)
        return nullptr;
    // Row and column are copied now because the key rule's lambda outlives this call.
    const int row = index.row();
    const int column = index.column();
    QWidget* editor = nullptr;
    if (KindOf(index) == CellKind::Choice) {
        auto* combo = new QComboBox(parent);
        // The items keep the order of the rules' list, so a combo index is the same index that
        // setModelData later passes on to the rules' Choose.
        combo->addItems(index.data(GridModel::ChoicesRole).toStringList());
        combo->setAccessibleName(model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
        // A pick is stored at once, as the drop-down cells do.
        connect(combo, &QComboBox::activated, this, [this, combo] {
            // commitData and closeEditor are signals and this method is const, so the const is
            // cast away to emit them.
            auto* self = const_cast<GridDelegate*>(this);
            emit self->commitData(combo);
            emit self->closeEditor(combo, QAbstractItemDelegate::NoHint);
        });
        editor = combo;
    } else {
        auto* edit = new KeyFilterEdit(parent);
        edit->setFrame(false);
        GridRules& rules = model->Rules();
        // The rule holds a reference to the model's GridRules and asks it about this cell on every
        // key, so the rules must outlive the editor.
        edit->SetRule([&rules, row, column](std::string_view text, char key) {
            return rules.AcceptsKey(row, column, text, key);
        });
        edit->setAccessibleName(model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
        editor = edit;
    }
    // Kept for OpenEditor; the QPointer becomes null on its own once the view deletes the editor.
    m_editor = editor;
    return editor;
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // A stored value none of the items stands for keeps the list without a choice, so
        // leaving the cell does not store one.
        combo->setCurrentIndex(combo->findText(index.data().toString()));
        return;
    }
    // The cast also matches KeyFilterEdit, which derives from QLineEdit.
    if (auto* edit = qobject_cast<QLineEdit*>(editor))
        edit->setText(index.data().toString());
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // An index of -1, as setEditorData leaves for an unmatched value, stores nothing.
        if (combo->currentIndex() >= 0)
            model->setData(index, combo->currentIndex(), Qt::EditRole);
        return;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(editor))
        model->setData(index, edit->text(), Qt::EditRole);
}

void GridDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                        const QModelIndex&) const {
    // The editor covers the cell's rectangle exactly.
    editor->setGeometry(option.rect);
}

bool GridDelegate::editorEvent(QEvent*, QAbstractItemModel*, const QStyleOptionViewItem&,
                               const QModelIndex&) {
    // Returning false for every event keeps QStyledItemDelegate's own check-state toggling out of
    // play.
    return false;
}

bool GridDelegate::eventFilter(QObject* object, QEvent* event) {
    auto* editor = qobject_cast<QWidget*>(object);
    if (editor && event->type() == QEvent::KeyPress && LeavesGrid(*static_cast<QKeyEvent*>(event))) {
        // Shift+Tab may arrive as Key_Backtab or as Key_Tab with Shift; either counts as backward.
        const bool forward = static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab &&
                             !(static_cast<QKeyEvent*>(event)->modifiers() & Qt::ShiftModifier);
        // The commit comes before the close so the typed value reaches the model while the editor
        // still exists; only then does focus leave the grid.
        emit commitData(editor);
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        if (auto* grid = qobject_cast<PageGrid*>(parent()))
            grid->LeaveGrid(forward);
        // Returning true swallows the key, so neither the editor nor the base filter sees it.
        return true;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}
