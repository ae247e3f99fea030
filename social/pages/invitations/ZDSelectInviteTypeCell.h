// ZDSelectInviteTypeCell: a row of the invite-type page (cell "SelectInviteType"): the way of
// inviting's icon and title, how many were picked that way, and the page's action the row runs.
// Main thread.
#pragma once

#include <functional>

#include "platform/ns/objects/Ref.h"
#include "platform/ui/drawing/ImageView.h"
#include "platform/ui/text/Label.h"
#include "social/dashboard/tables/ZDTableCellHelper.h"

class ZDSelectInviteTypeCell final : public ZDTableCellHelper {
 public:
  using Action = std::function<void()>;

  ZDSelectInviteTypeCell() = default;

  ui::ImageView* iconView() const { return mIconView.get(); }
  void setIconView(ns::Ref<ui::ImageView> view) { mIconView = std::move(view); }
  ui::Label* titleLabel() const { return mTitleLabel.get(); }
  void setTitleLabel(ns::Ref<ui::Label> label) { mTitleLabel = std::move(label); }
  ui::Label* amountSelectedLabel() const { return mAmountSelectedLabel.get(); }
  void setAmountSelectedLabel(ns::Ref<ui::Label> label) { mAmountSelectedLabel = std::move(label); }
  const Action& createControllerSelector() const { return mCreateControllerSelector; }
  void setCreateControllerSelector(Action action) { mCreateControllerSelector = std::move(action); }

  // "<count> Friend(s) Selected", the noun in its number.
  void setAmountSelected(size_t count);

 private:
  ~ZDSelectInviteTypeCell() override = default;

  ns::Ref<ui::ImageView> mIconView;
  ns::Ref<ui::Label> mTitleLabel;
  ns::Ref<ui::Label> mAmountSelectedLabel;
  Action mCreateControllerSelector;
};
