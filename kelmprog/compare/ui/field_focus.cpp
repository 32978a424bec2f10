/*
 * Finds a page's control by its object name and focuses it. For an item view with a model and a
 * non-negative row, that cell is first made current and scrolled into view.
 */
#include "compare/ui/field_focus.h"

#include <QAbstractItemView>
#include <QWidget>

bool FocusField(QWidget& page, const FieldPlace& place) {
    if (place.Widget.empty())
        return false;
    auto* control = page.findChild<QWidget*>(QString::fromStdString(place.Widget));
    if (!control)
        return false;
    if (auto* grid = qobject_cast<QAbstractItemView*>(control); grid && grid->model() && place.Row >= 0) {
        const QModelIndex cell = grid->model()->index(place.Row, place.Column);
        if (!cell.isValid())
            return false;
        grid->setCurrentIndex(cell);
        grid->scrollTo(cell);
    }
    control->setFocus(Qt::OtherFocusReason);
    return true;
}
