// The framework's table view.
#include "social/dashboard/tables/ZDTableView.h"

// Falls back to the base's hit test when the point is on no row or the row has no cell.
ui::View* ZDTableView::hitTest(ui::Point point) {
  if (!isDecelerating() && !isEditing()) {
    if (std::optional<ui::IndexPath> path = indexPathForRowAtPoint(point)) {
      if (ui::TableViewCell* cell = cellForRowAtIndexPath(*path)) return &cell->contentView();
    }
  }
  return ui::TableView::hitTest(point);
}
