// The expanded row's buttons.
#include "ui/ZDTableCellHelperActionCell.h"

#include "ui/ZDTableControllerHelper.h"

// Turns a button press into a table action: the button's tag tells which action, and the cell's
// current index path tells which row.
void ZDTableCellHelperActionCell::buttonPressed(ns::Object& sender) {
  auto table = owningTable();
  auto* view = dynamic_cast<ui::View*>(&sender);
  if (!table || view == nullptr) return;
  if (std::optional<ui::IndexPath> path = table->tableView().indexPathForCell(*this)) {
    table->actionPressedForTag(view->tag(), *path);
  }
}
