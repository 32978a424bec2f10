#pragma once
#include "lexmend/document.h"

#include <QStyledItemDelegate>

class QLineEdit;

// Line editors for the grid: read-only ones over the origin column and read-only rows
// (text can be selected and copied), editable ones over the destination. While the
// user types, the editor reports its text (for the width counter) and takes out at once
// any character the destination's code page cannot store, saying which.
class CellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    CellDelegate(const LanguageDocument& doc, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    // Misspelt words of a destination cell are underlined with a red wave.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

signals:
    // The text in the destination editor of a document row, as it changes.
    void EditingText(qulonglong row, const QString& text) const;
    // Characters typed or pasted that the destination's code page cannot store.
    void CharactersRefused(const QString& characters) const;

private:
    void DropUnfit(QLineEdit* editor) const;

    const LanguageDocument& m_doc;
};
