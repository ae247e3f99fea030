// ZDTableView: the table view of the framework's interface files. While the table neither scrolls
// on by itself nor edits, a point on a shown row hits that cell's content view. Main thread.
#pragma once

#include "platform/ui/tables/TableView.h"

class ZDTableView : public ui::TableView {
 public:
  using ui::TableView::TableView;

  ui::View* hitTest(ui::Point point) override;

 protected:
  ~ZDTableView() override = default;
};
