#pragma once
#include <QPointer>
#include <QStyledItemDelegate>

// Draws the cells of a page grid as GridModel describes them: the red and the grey tick,
// the polarity pictures, grey (button-face) cells, drop-down cells with their arrow, the
// current cell's frame; and opens the in-place editors: a key-filtered line edit for a
// Text cell, a drop-down list for a Choice cell. Clicks and Space are the view's
// (PageGrid), never the delegate's: a tick changes only through the rules.
class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit GridDelegate(QObject* parent = nullptr) : QStyledItemDelegate(parent) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

    // The editor open now, if any: the grid commits it before its page closes.
    QWidget* OpenEditor() const { return m_editor; }

protected:
    // Ctrl+Tab and Ctrl+Shift+Tab in an editor end the edit and leave the grid; plain Tab
    // keeps Qt's meaning while editing (the next cell).
    bool eventFilter(QObject* object, QEvent* event) override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    mutable QPointer<QWidget> m_editor;
};
