// The expanded row's buttons.
#include "social/dashboard/tables/ZDTableCellHelperActionCell.h"

#include "social/dashboard/tables/ZDTableControllerHelper.h"

// Turns a button press into a call on the owning table, looking up the cell's row at that moment
// because rows can shift after loading.
void ZDTableCellHelperActionCell::buttonPressed(ns::Object& sender) {
  auto table = owningTable();
  auto* view = dynamic_cast<ui::View*>(&sender);
  if (!table || view == nullptr) return;
  if (std::optional<ui::IndexPath> path = table->tableView().indexPathForCell(*this)) {
    table->actionPressedForTag(view->tag(), *path);
  }
}
