/*
 * Splits "short|long" hints at their first bar, and builds tick cells and columns that have no
 * caption.
 */
#include "base/grid_rules.h"

std::string ShortHint(std::string_view hint) {
    return std::string(hint.substr(0, hint.find('|')));
}

std::string LongHint(std::string_view hint) {
    const std::size_t bar = hint.find('|');
    return std::string(bar == std::string_view::npos ? hint : hint.substr(bar + 1));
}

GridCell TickCell(bool checked, bool grey) {
    GridCell cell;
    cell.Kind = CellKind::Tick;
    cell.Grey = grey;
    // A grey cell is never checked: TickCell(true, true) gives Checked false.
    cell.Checked = checked && !grey;
    return cell;
}

GridColumn UncaptionedColumn(std::string accessibleName, int width, bool stretch) {
    GridColumn column({}, width, stretch);
    column.AccessibleName = std::move(accessibleName);
    return column;
}
