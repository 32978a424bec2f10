#include "lexmend/ui/cell_delegate.h"

#include "common/cp1252.h"
#include "lexmend/display_checks.h"
#include "lexmend/ui/row_table_model.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {
constexpr const char* kRowProperty = "lexmendRow";

bool IsCharacterKey(const QKeyEvent& key) {
    if (key.key() == Qt::Key_Backspace)
        return true;
    const QString text = key.text();
    return !text.isEmpty() && text.front().isPrint() && !(key.modifiers() & Qt::ControlModifier);
}
} // namespace

CellDelegate::CellDelegate(const LanguageDocument& doc, QObject* parent)
    : QStyledItemDelegate(parent), m_doc(doc) {}

QWidget* CellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    auto* editor = qobject_cast<QLineEdit*>(QStyledItemDelegate::createEditor(parent, option, index));
    if (!editor)
        return nullptr;
    const std::size_t row = std::size_t(index.row());
    if (index.column() != RowTableModel::DestinationColumn || m_doc.ReadOnly(row))
        editor->setReadOnly(true);
    else if (LcdRowWidth(m_doc, row))
        editor->setProperty(kRowProperty, index.row());
    return editor;
}

bool CellDelegate::eventFilter(QObject* object, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* editor = qobject_cast<QLineEdit*>(object);
        const QVariant row = object->property(kRowProperty);
        if (editor && row.isValid() && IsCharacterKey(*static_cast<QKeyEvent*>(event)) &&
            !TypingAllowed(m_doc, std::size_t(row.toInt()), Utf8ToCp1252(editor->text().toStdString())))
            return true;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}
