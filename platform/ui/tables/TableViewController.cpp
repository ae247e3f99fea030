// The table controller's table.
#include "platform/ui/tables/TableViewController.h"

#include "platform/ui/system/Screen.h"

namespace ui {

// Settles on one table, makes the controller its data source and delegate, then on appearing loads
// the rows the first time and afterwards only clears the selection. A table already given through
// setTableView is kept ahead of the loaded view, and a new one is made last.
void TableViewController::loadView() {
  if (layoutName()) ViewController::loadView();
  if (!table_) {
    if (auto* table = dynamic_cast<TableView*>(isViewLoaded() ? &view() : nullptr)) table_ = ns::Ref<TableView>(table);
  }
  if (!table_) table_ = ns::make<TableView>(Screen::mainScreen().applicationFrame());
  table_->setDataSource(this);
  table_->setTableDelegate(this);
  table_->setAutoresizingMask(kAutoresizingFlexibleWidth | kAutoresizingFlexibleHeight);
  if (!isViewLoaded() || layoutName() == std::nullopt) setView(table_);
}

TableView& TableViewController::tableView() {
  // Asking for the view first gives loadView its chance to fill table_ ahead of the dereference.
  view();
  return *table_;
}

void TableViewController::setTableView(ns::Ref<TableView> table) { table_ = std::move(table); }

void TableViewController::viewWillAppear(bool animated) {
  TableView& table = tableView();
  if (!loadedOnce_) {
    loadedOnce_ = true;
    table.reloadData();
  } else if (std::optional<IndexPath> selected = table.indexPathForSelectedRow()) {
    table.deselectRowAtIndexPath(*selected, animated);
  }
}

}  // namespace ui
