#pragma once
#include "lexmend/document.h"

#include <QStyledItemDelegate>

// Line editors for the grid: read-only ones over the origin column and read-only rows
// (text can be selected and copied), and over LCD rows an editor that refuses typed
// characters, backspace included, once the text fills the display's width. Delete and
// the arrows still work, so a full text can be shortened.
class CellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    CellDelegate(const LanguageDocument& doc, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    const LanguageDocument& m_doc;
};
