// ui::TableViewController: a controller whose view is a plain table (the platform's table view
// controller) with itself as the table's data source and delegate. Its layout, when it names one,
// gives the table (the "view" outlet; "tableView" too); otherwise it makes one over the application
// frame. Before it appears the table loads its data the first time and the selected row is
// deselected. The default data source has no rows. Main thread only.
#pragma once

#include "platform/ui/tables/TableView.h"
#include "platform/ui/views/ViewController.h"

namespace ui {

class TableViewController : public ViewController, public TableViewDataSource, public TableViewDelegate {
 public:
  TableViewController() = default;
  explicit TableViewController(std::string layoutName) : ViewController(std::move(layoutName)) {}

  // The table: the view when it is one, else the table the layout connected.
  TableView& tableView();
  void setTableView(ns::Ref<TableView> table);

  int tableViewNumberOfRowsInSection(TableView&, int) override { return 0; }
  ns::Ref<TableViewCell> tableViewCellForRowAtIndexPath(TableView&, const IndexPath&) override { return nullptr; }
  void viewWillAppear(bool animated) override;

 protected:
  ~TableViewController() override = default;
  void loadView() override;

 private:
  ns::Ref<TableView> table_;
  bool loadedOnce_ = false;
};

}  // namespace ui
