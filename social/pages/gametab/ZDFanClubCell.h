// ZDFanClubCell: a row of the fan club menu (cell "FanClub"): its icon, title and count badge, and
// what a tap does: the page's action when the row has one, else the page named by controllerName.
// Main thread.
#pragma once

#include <string>

#include "platform/ns/objects/Ref.h"
#include "platform/ui/drawing/ImageView.h"
#include "platform/ui/text/Label.h"
#include "social/dashboard/controls/ZDBadgeView.h"
#include "social/dashboard/tables/ZDTableCellHelper.h"

class ZDFanClubController;

class ZDFanClubCell final : public ZDTableCellHelper {
 public:
  // An action of the fan club page; null for a row that opens a page by name.
  using Selector = void (ZDFanClubController::*)();

  ZDFanClubCell() = default;

  // The cell a table loaded as "FanClub", with its title and icon, or null when it is none.
  static ns::Ref<ZDFanClubCell> menuRow(ns::Ref<ZDTableCellHelper> loaded, const std::string& title,
                                        const std::string& iconName);

  ui::ImageView* iconView() const { return mIconView.get(); }
  void setIconView(ns::Ref<ui::ImageView> view) { mIconView = std::move(view); }
  ui::Label* titleLabel() const { return mTitleLabel.get(); }
  void setTitleLabel(ns::Ref<ui::Label> label) { mTitleLabel = std::move(label); }
  ZDBadgeView* badgeView() const { return mBadgeView.get(); }
  void setBadgeView(ns::Ref<ZDBadgeView> badge) { mBadgeView = std::move(badge); }

  const std::string& controllerName() const { return mControllerName; }
  void setControllerName(std::string name) { mControllerName = std::move(name); }
  Selector createControllerSelector() const { return mCreateControllerSelector; }
  void setCreateControllerSelector(Selector selector) { mCreateControllerSelector = selector; }

 private:
  ~ZDFanClubCell() override = default;

  ns::Ref<ui::ImageView> mIconView;
  ns::Ref<ui::Label> mTitleLabel;
  ns::Ref<ZDBadgeView> mBadgeView;
  std::string mControllerName;
  Selector mCreateControllerSelector = nullptr;
};
