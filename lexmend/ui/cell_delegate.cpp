#include "lexmend/ui/cell_delegate.h"

#include "lexmend/ui/row_table_model.h"
#include "lexmend/ui/ui_texts.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPoint>

namespace {
constexpr const char* kRowProperty = "lexmendRow";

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
    if (index.column() != RowTableModel::DestinationColumn || !m_doc.Editable(*row)) {
        editor->setReadOnly(true);
        return editor;
    }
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
    if (line && line->property(kRowProperty).isValid())
        emit EditingText(line->property(kRowProperty).toULongLong(), line->text());
}

void CellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
    QStyledItemDelegate::paint(painter, option, index);
    if (index.column() != RowTableModel::DestinationColumn)
        return;
    const auto words = index.data(RowTableModel::MisspeltRole).value<QList<QPoint>>();
    if (words.isEmpty())
        return;
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QStyle* style = item.widget ? item.widget->style() : QApplication::style();
    // Where the style puts the text: its rectangle, less the margin it leaves.
    QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &item, item.widget);
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, item.widget) + 1;
    text.adjust(margin, 0, -margin, 0);
    const QFontMetrics metrics(item.font);
    const int baseline = text.top() + (text.height() + metrics.ascent() - metrics.descent()) / 2 + 2;
    painter->save();
    painter->setClipRect(text);
    painter->setPen(QPen(Qt::red, 1));
    for (const QPoint& word : words) {
        const int left = text.left() + metrics.horizontalAdvance(item.text.left(word.x()));
        const int right = left + metrics.horizontalAdvance(item.text.mid(word.x(), word.y()));
        QPainterPath wave(QPointF(left, baseline));
        for (int x = left, up = 1; x < right; x += 2, up = -up)
            wave.lineTo(QPointF(std::min(x + 2, right), baseline + up));
        painter->drawPath(wave);
    }
    painter->restore();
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
    emit CharactersRefused(QString::fromStdString(page.Unfit(text.toStdString())));
}
