// ZDTabBarItem: one tab of a ZDTabBar: a button over its background, image, label, divider and
// badge. A tab may own a page, loaded by its short name the first time the tab turns active (or the
// page for a player who has not approved the platform yet) and released when the bar unloads it.
// A disabled tab ignores taps and activation and shows its disabled look.
//
//   inactive --setActive(YES)--> active (page loaded and shown; pulsing when the bar pulses)
//   active --setActive(NO)--> inactive (page hidden)
//   any --setDisabled(YES)--> disabled --setDisabled(NO)--> its active or inactive look
//
// Main thread.
#pragma once

#include <optional>
#include <string>

#include "platform/ns/objects/Ref.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/drawing/ImageView.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/View.h"
#include "platform/ui/views/ViewController.h"
#include "social/dashboard/controls/ZDBadgeView.h"

class ZDTabBar;

class ZDTabBarItem final : public ui::View {
 public:
  // The item for the bar (not retained), sized as the bar; `viewControllerName` none for a segment.
  ZDTabBarItem(ZDTabBar& parent, std::optional<std::string> viewControllerName, std::string name,
               ns::Ref<ui::Image> activeImage, ns::Ref<ui::Image> inactiveImage,
               ns::Ref<ui::Image> disabledImage);

  ZDTabBar* parent() const { return mParent; }
  const std::string& name() const { return mName; }
  const std::optional<std::string>& viewControllerName() const { return mViewControllerName; }
  const std::optional<std::string>& disabledViewControllerName() const { return mDisabledViewControllerName; }
  void setDisabledViewControllerName(std::optional<std::string> name) {
    mDisabledViewControllerName = std::move(name);
  }
  ui::ViewController* viewController() const { return mViewController.get(); }
  void setViewController(ns::Ref<ui::ViewController> controller) { mViewController = std::move(controller); }

  bool isActive() const { return mActive; }
  bool isDisabled() const { return mDisabled; }
  // Loads and shows the page when turning active; ignored while disabled.
  void setActive(bool active);
  void setDisabled(bool disabled);
  // The badge shows the text's integer value.
  void setBadgeValue(const std::string& value);
  // One fade of the image (to 1 when dimmed, else to 0.5) over 1.75 s; repeats while active.
  void animatePulse();

  // Touch feedback from the item's button.
  void didHit();
  void didCancelHit();
  void didTapTabItem();

  ui::Button& button() const { return *mButton; }
  ui::ImageView& imageView() const { return *mImageView; }
  ui::Label* nameLabel() const { return mNameLabel.get(); }
  ZDBadgeView& badgeView() const { return *mBadgeView; }
  ui::ImageView& borderImageView() const { return *mBorderImageView; }
  ui::ImageView& backgroundView() const { return *mBackgroundView; }
  ui::ImageView* hitImageView() const { return mHitImageView.get(); }
  // The disabled shade; null while there is none.
  ui::View* overlayView() const { return mOverlayView.get(); }

  void layoutSubviews() override;

  static constexpr double kPulseSeconds = 1.75;
  static constexpr double kFadeSeconds = 0.1;

 private:
  ~ZDTabBarItem() override = default;
  void showPage();
  void applyLook(bool active);
  void setLabelColours(const ui::Colour& text, const std::optional<ui::Colour>& shadow);
  void fadeImage(double alpha);
  void addDisabledOverlay();
  void removeDisabledOverlay();

  ZDTabBar* mParent;
  ns::Ref<ui::Button> mButton;
  ns::Ref<ui::ImageView> mImageView;
  ns::Ref<ui::Label> mNameLabel;
  ns::Ref<ZDBadgeView> mBadgeView;
  ns::Ref<ui::ImageView> mBorderImageView;
  ns::Ref<ui::ImageView> mBackgroundView;
  ns::Ref<ui::ImageView> mHitImageView;
  ns::Ref<ui::View> mOverlayView;
  bool mActive = false;
  bool mDisabled = false;
  std::optional<std::string> mViewControllerName;
  std::optional<std::string> mDisabledViewControllerName;
  ns::Ref<ui::ViewController> mViewController;
  std::string mName;
  ns::Ref<ui::Image> mActiveImage;
  ns::Ref<ui::Image> mInactiveImage;
  ns::Ref<ui::Image> mDisabledImage;
};
