// ZDDefaultLeadingCell: the leading cell many table pages name ("DefaultLeading", layout
// "DefaultLeadingCell"): a header label in a container, with an optional icon on the left and up to
// two on the right (ZDImageViews). Enabling an icon shows it and narrows the container so that it
// keeps 10 points clear of it; disabling one widens the container again. The right icons can compare
// the local player's picture with another user's. A tap on the left icon is passed to the callback
// target (not retained). Main thread.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/ns/objects/Ref.h"
#include "platform/ns/objects/Weak.h"
#include "platform/ui/text/Label.h"
#include "social/dashboard/images/ZDImageView.h"
#include "social/dashboard/tables/ZDTableCellHelper.h"

class ZDUser;

class ZDDefaultLeadingCell : public ZDTableCellHelper {
 public:
  static constexpr double kIconClearance = 10.0;
  // What the callback target runs when the left icon is tapped.
  using LeftIconSelector = std::function<void(ns::Object& target)>;

  ZDDefaultLeadingCell() = default;

  ui::Label* headerLabel() const { return mHeaderLabel.get(); }
  void setHeaderLabel(ns::Ref<ui::Label> label) { mHeaderLabel = std::move(label); }
  ui::View* headerContainerView() const { return mHeaderContainerView.get(); }
  void setHeaderContainerView(ns::Ref<ui::View> view) { mHeaderContainerView = std::move(view); }
  ZDImageView* leftIconView() const { return mLeftIconView.get(); }
  void setLeftIconView(ns::Ref<ZDImageView> view) { mLeftIconView = std::move(view); }
  ZDImageView* rightIconView() const { return mRightIconView.get(); }
  void setRightIconView(ns::Ref<ZDImageView> view) { mRightIconView = std::move(view); }
  ZDImageView* secondFromRightIconView() const { return mSecondFromRightIconView.get(); }
  void setSecondFromRightIconView(ns::Ref<ZDImageView> view) { mSecondFromRightIconView = std::move(view); }

  void enableLeftIconView();
  // Also gives the icon its default image (by name) and its image URL.
  void enableLeftIconViewWithImageUrl(const std::optional<std::string>& url, const std::string& defaultImage);
  void enableRightIconView();
  void enableSecondFromRightIconView();
  void enableBothRightIconViews();
  void disableRightIconView();
  void disableSecondFromRightIconView();
  // Hides both; the container spans the cell less its left inset on either side.
  void disableBothRightIconViews();
  // No user or the local one: the local player's picture on the right alone. Another user: the
  // local player's picture second from the right and the user's on the right.
  void populateRightIconsAsComparison(const ZDUser* user);

  void setCallbackTarget(ns::Object* target) { mCallbackTarget = target; }
  void setLeftIconSelector(LeftIconSelector selector) { mLeftIconSelector = std::move(selector); }
  // The left icon's action: the target runs the selector when both are set.
  void onClickedLeftIcon();
  void onClickedRightIcon() {}
  void onClickedSecondFromRightIcon() {}

 protected:
  ~ZDDefaultLeadingCell() override = default;

 private:
  // Shows the right-hand icon and ends the container 10 points left of it.
  void enableRightHandIcon(ZDImageView* icon);
  // After hiding a right-hand icon: widens the container up to the reference icon's right edge.
  void widenContainerAfterHiding();
  static void showLocalPlayerPicture(ZDImageView& icon);

  ns::Ref<ui::Label> mHeaderLabel;
  ns::Ref<ui::View> mHeaderContainerView;
  ns::Ref<ZDImageView> mLeftIconView;
  ns::Ref<ZDImageView> mRightIconView;
  ns::Ref<ZDImageView> mSecondFromRightIconView;
  ns::Weak<ns::Object> mCallbackTarget;
  LeftIconSelector mLeftIconSelector;
};
