// The trailing cells table pages name after their rows: a plain message ("PlainMessageTrailing",
// outlet messageLabel) and a "view all" row ("TrailingViewAll", outlet textLabel). Pages set the
// texts; the cells only carry their labels. Main thread.
#pragma once

#include <utility>

#include "platform/ns/objects/Ref.h"
#include "platform/ui/text/Label.h"
#include "social/dashboard/tables/ZDTableCellHelper.h"

class ZDPlainMessageTrailingCell : public ZDTableCellHelper {
 public:
  ui::Label* messageLabel() const { return mMessageLabel.get(); }
  void setMessageLabel(ns::Ref<ui::Label> label) { mMessageLabel = std::move(label); }

 private:
  ns::Ref<ui::Label> mMessageLabel;
};

// Its layout's "textLabel" outlet, named apart from the platform cell's own text label.
class ZDTrailingViewAllCell : public ZDTableCellHelper {
 public:
  ui::Label* viewAllLabel() const { return mViewAllLabel.get(); }
  void setViewAllLabel(ns::Ref<ui::Label> label) { mViewAllLabel = std::move(label); }

 private:
  ns::Ref<ui::Label> mViewAllLabel;
};
