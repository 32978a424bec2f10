/*
 * Line editors for the grid's cells, bound to the document they read. An editable editor remembers
 * its document row in a property. On each keystroke it first strips the characters the destination
 * code page cannot store, then emits EditingText with the remaining text. setEditorData emits the
 * same signal once with the loaded text, so the width counter starts right. Every other cell gets
 * a read-only editor.
 */
#include "lexmend/ui/cell_delegate.h"

#include "lexmend/ui/row_table_model.h"
#include "lexmend/ui/ui_texts.h"

#include <QLineEdit>

namespace {
constexpr const char* kRowProperty = "lexmendRow";

// Model rows and document rows can differ, since the model may hide rows. Any model other than
// RowTableModel gives no row, and then the plain editor is returned untouched.
std::optional<std::size_t> DocumentRowOf(const QModelIndex& index) {
    const auto* model = qobject_cast<const RowTableModel*>(index.model());
    if (!model)
        return std::nullopt;
    return model->DocumentRowOf(index.row());
}
} // namespace

CellDelegate::CellDelegate(const LanguageDocument& doc, QObject* parent)
    : QStyledItemDelegate(parent), m_doc(doc) {}

QWidget* CellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    auto* editor = qobject_cast<QLineEdit*>(QStyledItemDelegate::createEditor(parent, option, index));
    const auto row = DocumentRowOf(index);
    if (!editor || !row)
        return editor;
    // Origin cells and rows the document will not let be edited keep an editor that can select and
    // copy text but not change it.
    if (index.column() != RowTableModel::DestinationColumn || !m_doc.Editable(*row)) {
        editor->setReadOnly(true);
        return editor;
    }
    // The row is stored on the editor so the textEdited handler, which captures only the editor,
    // can report which document row is changing.
    editor->setProperty(kRowProperty, qulonglong(*row));
    editor->setAccessibleName(Tq(LexTexts::EditorName));
    connect(editor, &QLineEdit::textEdited, this, [this, editor] {
        DropUnfit(editor);
        emit EditingText(editor->property(kRowProperty).toULongLong(), editor->text());
    });
    return editor;
}

void CellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    QStyledItemDelegate::setEditorData(editor, index);
    auto* line = qobject_cast<QLineEdit*>(editor);
    // Only editable editors carry the property, so read-only cells never report a width.
    if (line && line->property(kRowProperty).isValid())
        emit EditingText(line->property(kRowProperty).toULongLong(), line->text());
}

// Refused at the moment it is typed: stored, such a character would silently become "?".
void CellDelegate::DropUnfit(QLineEdit* editor) const {
    const CodePage& page = m_doc.DestinationPage();
    const QString text = editor->text();
    if (page.Fits(text.toStdString()))
        return;
    QString kept;
    int cursor = editor->cursorPosition();
    const int oldCursor = cursor;
    // Walks whole characters: a high surrogate followed by another unit is taken as one two-unit
    // character, so a pair is never split. Each refused character before the old cursor moves the
    // cursor back by its length. For example, in "aXb" with the cursor at 2 and X refused, the
    // result is "ab" with the cursor at 1.
    for (int i = 0; i < text.size();) {
        const int length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        if (page.Fits(character.toStdString()))
            kept += character;
        else if (i < oldCursor)
            cursor -= length;
        i += length;
    }
    editor->setText(kept);
    editor->setCursorPosition(cursor);
    // Page.Unfit of the original text gives the refused characters for the message.
    emit CharactersRefused(QString::fromStdString(page.Unfit(text.toStdString())));
}
