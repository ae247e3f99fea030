// ZDTableCellHelperActionCell: the cell drawn below an expanded resource row. Its buttons (wired to
// "buttonPressed:" in its interface file) report their tag and the cell's row to the owning table.
// Main thread.
#pragma once

#include "social/dashboard/tables/ZDTableCellHelper.h"

class ZDTableCellHelperActionCell : public ZDTableCellHelper {
 public:
  using ZDTableCellHelper::ZDTableCellHelper;

  // Sends the owning table actionPressedForTag with the sender's tag and this cell's index path;
  // nothing when the cell is not shown in the owning table.
  void buttonPressed(ns::Object& sender);

 protected:
  ~ZDTableCellHelperActionCell() override = default;
};
