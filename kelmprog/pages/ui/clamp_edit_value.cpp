/*
 * Runs the shared ClampEditText rule on a line edit's text and writes the bound back only when the
 * rule replaced the text.
 */
#include "pages/ui/clamp_edit_value.h"

#include "base/ui/qt_text.h"
#include "config/page_helpers.h"

#include <QApplication>
#include <QLineEdit>

void ClampEditValue(QWidget& editor, int min, int max) {
    auto* edit = qobject_cast<QLineEdit*>(&editor);
    if (!edit)
        return;
    const bool masked = !edit->inputMask().isEmpty();
    const ClampedEdit clamped = ClampEditText(ToCp1252(edit->text()), masked, min, max);
    if (!clamped.replaced)
        return;
    edit->setText(QString::number(clamped.value));
    QApplication::beep();
    edit->selectAll();
}
