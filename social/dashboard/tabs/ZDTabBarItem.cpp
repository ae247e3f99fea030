// One tab: its pieces, its looks by state, its page and its place in the bar.
#include "social/dashboard/tabs/ZDTabBarItem.h"

#include <cmath>

#include "platform/ui/views/Animations.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/dashboard/tabs/ZDTabBar.h"

namespace {

// The disabled shade: white 47/255 at alpha 91/255.
const ui::Colour kOverlayColour{47.0 / 255.0, 47.0 / 255.0, 47.0 / 255.0, 91.0 / 255.0};
// Builds one tab from a button, images, a label and a badge, and switches their look and the tab's
// page as its state changes. A tap goes to the bar's showTab, which calls setActive on the items;
// that loads the page if needed, places it under the bar and applies the colours and images held
// by the bar. Active and disabled are separate states: a disabled item ignores setActive, and
// enabling it brings back the look for its stored active state. Style 2 has no label or hit image,
// so code touching those checks for null.
constexpr double kLabelHeight = 20;
// The smallest a larger label shrinks to so that a long name stays whole on its item.
constexpr double kMinimumLargeLabelFontSize = 10;

}  // namespace

ZDTabBarItem::ZDTabBarItem(ZDTabBar& parent, std::optional<std::string> viewControllerName, std::string name,
                           ns::Ref<ui::Image> activeImage, ns::Ref<ui::Image> inactiveImage,
                           ns::Ref<ui::Image> disabledImage)
    : ui::View(ui::Rect{{0, 0}, parent.bounds().size}),
      mParent(&parent),
      mViewControllerName(std::move(viewControllerName)),
      mName(std::move(name)),
      mActiveImage(std::move(activeImage)),
      mInactiveImage(std::move(inactiveImage)),
      mDisabledImage(std::move(disabledImage)) {
  // The item starts as large as the whole bar; layoutSubviews later gives it its share, and the
  // pieces with flexible masks follow.
  const ui::Size size = bounds().size;
  mButton = ns::make<ui::Button>(ui::Rect{{0, 0}, size});
  mButton->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  if (parent.style == 2) {
    mBackgroundView = ns::make<ui::ImageView>(ui::Rect{{0, 0}, size});
    mBackgroundView->setContentMode(ui::ContentMode::Center);
    mBackgroundView->setImage(mInactiveImage);
    addSubview(mBackgroundView);
    addSubview(mButton);
    mImageView = ns::make<ui::ImageView>(ui::Rect{{0, 0}, size});
    mImageView->setImage(mActiveImage);
    mImageView->setContentMode(ui::ContentMode::Center);
    mImageView->setUserInteractionEnabled(false);
    // The active image lies over the inactive one and starts transparent, so changing this one
    // alpha is enough to cross-fade between them.
    mImageView->setAlpha(0);
    addSubview(mImageView);
  } else {
    mBackgroundView = ns::make<ui::ImageView>(ui::Rect{{0, 0}, {size.width + parent.overlap, size.height}});
    mBackgroundView->setContentMode(ui::ContentMode::ScaleToFill);
    mBackgroundView->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
    mBackgroundView->setImage(parent.inactiveItemBackgroundImage);
    addSubview(mBackgroundView);
    addSubview(mButton);
    mHitImageView = ns::make<ui::ImageView>(parent.hitOverlayImage);
    mHitImageView->setHidden(true);
    addSubview(mHitImageView);
    mImageView = ns::make<ui::ImageView>(ui::Rect{{0, 0}, {size.width, size.height - 12}});
    mImageView->setImage(mInactiveImage);
    mImageView->setContentMode(ui::ContentMode::Center);
    mImageView->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
    // The image lies above the button and would otherwise take the touches meant for it.
    mImageView->setUserInteractionEnabled(false);
    addSubview(mImageView);
    mNameLabel = ns::make<ui::Label>(ui::Rect{{0, size.height - kLabelHeight}, {size.width, kLabelHeight}});
    mNameLabel->setText(mName);
    mNameLabel->setTextAlignment(parent.textAlignment);
    mNameLabel->setFont(ui::Font::boldSystemFont(parent.style == 1 ? 14 : 10));
    setLabelColours(parent.inactiveTextColor, parent.inactiveShadowColor);
    mNameLabel->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleTopMargin);
    mNameLabel->setBackgroundColour(ui::Colour::clear());
    if (parent.style == 1) {
      // The padding insets the label on all four edges: a name placed off the left edge still ends
      // on its own item instead of running under the next one.
      const ui::Rect padding = parent.labelPadding;
      // For an item of 320 by 33 with padding (31, 1, 0, 0) and overlap -1, the label starts at
      // (31, 1) and is 320 - 31 - 0 - 1 = 288 wide and 32 high.
      mNameLabel->setFrame(ui::Rect{padding.origin,
                                    {size.width - padding.origin.x - padding.size.width + parent.overlap,
                                     size.height - padding.origin.y - padding.size.height}});
      mNameLabel->setAdjustsFontSizeToFitWidth(true);
      mNameLabel->setMinimumFontSize(kMinimumLargeLabelFontSize);
    }
    addSubview(mNameLabel);
  }
  const double dividerWidth = parent.dividerImage ? parent.dividerImage->size().width : 0;
  mBorderImageView = ns::make<ui::ImageView>(ui::Rect{{-1, 0}, {dividerWidth, size.height}});
  mBorderImageView->setAutoresizingMask(ui::kAutoresizingFlexibleRightMargin |
                                        ui::kAutoresizingFlexibleHeight);
  mBorderImageView->setImage(parent.dividerImage);
  addSubview(mBorderImageView);
  mBadgeView = ZDBadgeView::redBadge();
  addSubview(mBadgeView);
  // Touching down shows the hit image, and releasing inside selects the tab, where setActive fades
  // that image out again. Releasing outside or dragging off fades it without selecting.
  mButton->addAction([this](ui::Control&, unsigned) { didHit(); }, ui::kControlEventTouchDown);
  mButton->addAction([this](ui::Control&, unsigned) { didTapTabItem(); }, ui::kControlEventTouchUpInside);
  mButton->addAction([this](ui::Control&, unsigned) { didCancelHit(); },
                     ui::kControlEventTouchUpOutside | ui::kControlEventTouchDragExit);
}

void ZDTabBarItem::setLabelColours(const ui::Colour& text, const std::optional<ui::Colour>& shadow) {
  if (!mNameLabel) return;
  mNameLabel->setTextColour(text);
  mNameLabel->setShadowColour(shadow.value_or(ui::Colour::clear()));
  // The offset is set only with a shadow; without one the shadow colour is clear, so the offset
  // has no visible effect.
  if (shadow) mNameLabel->setShadowOffset(ui::Size{0, 1});
}

void ZDTabBarItem::fadeImage(double alpha) {
  ui::Animations& animations = ui::Animations::shared();
  animations.beginAnimations("");
  animations.setAnimationDuration(kFadeSeconds);
  // Starting from the alpha now on screen lets a quick change of tabs turn a fade around without a
  // jump.
  animations.setAnimationBeginsFromCurrentState(true);
  mImageView->setAlpha(alpha);
  animations.commitAnimations();
}

void ZDTabBarItem::showPage() {
  // Through the appearance transitions, so that the page (a stack) knows it is on screen.
  mViewController->beginAppearanceTransition(true, false);
  mViewController->view().setHidden(false);
  mViewController->endAppearanceTransition();
}

void ZDTabBarItem::applyLook(bool active) {
  if (active) {
    mBackgroundView->setImage(mParent->activeItemBackgroundImage);
    mImageView->setImage(mActiveImage);
    setLabelColours(mParent->activeTextColor, mParent->activeShadowColor);
  } else {
    mBackgroundView->setImage(mParent->inactiveItemBackgroundImage);
    mImageView->setImage(mInactiveImage);
    setLabelColours(mParent->inactiveTextColor, mParent->inactiveShadowColor);
  }
}

void ZDTabBarItem::setActive(bool active) {
  if (mDisabled) return;
  const bool wasActive = mActive;
  mActive = active;
  if (active && mViewControllerName) {
    if (!mViewController) {
      // The choice is made when the page is loaded. A page loaded before approval therefore stays
      // after it, until the tab is unloaded and shown again.
      const bool beforeApproval = mDisabledViewControllerName && !ZuraDuzav::hasUserApprovedRivez();
      mViewController = mParent->loadTabItemViewController(
          beforeApproval ? *mDisabledViewControllerName : *mViewControllerName, *this);
      if (mViewController) showPage();
    } else if (!wasActive) {
      showPage();
    }
    // Inserted once, while the view has no superview, and just below the bar so that the bar stays
    // on top. If the bar is not in a view yet, this waits for a later activation.
    if (mViewController && !mViewController->view().superview() && mParent->superview()) {
      mParent->superview()->insertSubviewBelow(ns::Ref<ui::View>(&mViewController->view()), mParent);
    }
  }
  if (active) {
    if (mViewController && mParent->superview()) {
      const ui::Size container = mParent->superview()->bounds().size;
      // Fitted on every activation, as the container may have changed size while the page was
      // hidden.
      mViewController->view().setFrame(
          ui::Rect{{0, 0}, {container.width, container.height - mParent->frame().size.height}});
    }
    if (mParent->style == 2) {
      fadeImage(1);
    } else {
      applyLook(true);
      if (mParent->pulse && active != wasActive) animatePulse();
    }
  } else {
    if (mParent->style == 2) {
      fadeImage(0);
    } else {
      applyLook(false);
      // A pulse can leave the image at half alpha; this brings it back to full.
      fadeImage(1);
    }
    if (mViewController) {
      mViewController->beginAppearanceTransition(false, false);
      mViewController->view().setHidden(true);
      mViewController->endAppearanceTransition();
    }
  }
  didCancelHit();
}

void ZDTabBarItem::setDisabled(bool disabled) {
  mDisabled = disabled;
  if (mParent->style == 2) {
    // A style 2 item without a disabled image keeps its inactive one.
    mBackgroundView->setImage(disabled && mDisabledImage ? mDisabledImage : mInactiveImage);
    return;
  }
  if (disabled) {
    mBackgroundView->setImage(mParent->disabledItemBackgroundImage);
    setLabelColours(mParent->disabledTextColor, mParent->disabledShadowColor);
    if (mDisabledImage) {
      mImageView->setImage(mDisabledImage);
    } else {
      // With no disabled image of its own, the tab shows its inactive image under a shade.
      mImageView->setImage(mInactiveImage);
      addDisabledOverlay();
    }
    return;
  }
  removeDisabledOverlay();
  applyLook(mActive);
}

void ZDTabBarItem::addDisabledOverlay() {
  // Disabling an item twice would otherwise stack a second shade on the first and lose the pointer
  // to it.
  removeDisabledOverlay();
  const ui::Rect area = mBackgroundView->frame();
  mOverlayView = ns::make<ui::View>(area);
  mOverlayView->setBackgroundColour(kOverlayColour);
  mOverlayView->setOpaque(false);
  // layoutSubviews places the icon itself, so automatic resizing is turned off here.
  mOverlayView->setAutoresizesSubviews(false);
  if (const ns::Ref<ui::Image>& icon = mParent->disabledOverlayIconImage) {
    auto iconView = ns::make<ui::ImageView>(
        ui::Rect{{(area.size.width - icon->size().width) / 2, 5}, {area.size.width, icon->size().height}});
    iconView->setImage(icon);
    iconView->setContentMode(ui::ContentMode::Center);
    mOverlayView->addSubview(iconView);
    mImageView->setHidden(true);
  }
  addSubview(mOverlayView);
}

void ZDTabBarItem::removeDisabledOverlay() {
  mImageView->setHidden(false);
  if (mOverlayView) mOverlayView->removeFromSuperview();
  mOverlayView = nullptr;
}

// The text is parsed with atoi, so a value that does not begin with a number becomes 0.
void ZDTabBarItem::setBadgeValue(const std::string& value) { mBadgeView->setValue(std::atoi(value.c_str())); }

// Runs one half of the pulse, from full alpha to 0.5 or back, and the stop handler starts the
// other half. The loop ends when a half finishes with the item no longer active. The handler's
// reference keeps the item alive in between.
void ZDTabBarItem::animatePulse() {
  ui::Animations& animations = ui::Animations::shared();
  const bool dimmed = mImageView->alpha() != 1.0;
  animations.beginAnimations("");
  animations.setAnimationDuration(kPulseSeconds);
  if (!dimmed) animations.setAnimationBeginsFromCurrentState(true);
  animations.setAnimationDidStop([item = ns::Ref<ZDTabBarItem>(this)](const std::string&, bool, void*) {
    if (item->isActive()) item->animatePulse();
  });
  mImageView->setAlpha(dimmed ? 1.0 : 0.5);
  animations.commitAnimations();
}

void ZDTabBarItem::didHit() {
  if (mDisabled || !mHitImageView) return;
  mHitImageView->setHidden(false);
  // didCancelHit fades the alpha to 0 and leaves the view unhidden, so the next touch has to
  // restore the alpha as well.
  mHitImageView->setAlpha(1);
}

void ZDTabBarItem::didCancelHit() {
  if (!mHitImageView) return;
  ui::Animations::shared().animate("fadeTabBarHit", ui::Animations::kDefaultDuration,
                                   [this] { mHitImageView->setAlpha(0); });
}

void ZDTabBarItem::didTapTabItem() {
  // Goes through the bar rather than calling setActive here, so that the other tabs are switched
  // off and the delegate is told.
  if (!mDisabled) mParent->showTab(*this);
}

void ZDTabBarItem::layoutSubviews() {
  ui::View::layoutSubviews();
  const std::vector<ns::Ref<ZDTabBarItem>>& items = mParent->items();
  std::size_t index = 0;
  double before = 0;
  for (; index < items.size() && items[index].get() != this; ++index) {
    // Adds up the active image widths of the items to the left; style 2 uses the sum as an offset.
    // For widths 80 and 100 with a left padding of 5, the third item starts at 185.
    before += items[index]->mActiveImage ? items[index]->mActiveImage->size().width : 0;
  }
  // At least 1, so that the division below also works while the bar has no items.
  const double count = static_cast<double>(std::max<std::size_t>(items.size(), 1));
  double width = 0;
  double x = 0;
  if (mParent->style == 2) {
    width = mActiveImage ? mActiveImage->size().width : 0;
    x = mParent->leftPadding + before;
  } else {
    // In a bar 320 wide with paddings -1 and -3, overlap -1 and three items, the width is 325 / 3
    // = 108.33. The second item starts at -1 + 108.33 = 107.33, and rounding gives x 107 and width
    // 108.
    width = (mParent->bounds().size.width - mParent->leftPadding - mParent->rightPadding - mParent->overlap) /
            count;
    x = mParent->leftPadding + static_cast<double>(index) * width;
  }
  setFrame(ui::Rect{{std::round(x), 0}, {std::round(width), frame().size.height}});
  const ui::Size size = bounds().size;
  if (mOverlayView) {
    mOverlayView->setFrame(ui::Rect{{0, 0}, size});
    for (const ns::Ref<ui::View>& icon : mOverlayView->subviews()) {
      const double iconWidth = icon->frame().size.width;
      icon->setFrame(ui::Rect{{(size.width - iconWidth) / 2, -5}, {size.width, icon->frame().size.height}});
    }
    bringSubviewToFront(mOverlayView.get());
  }
  if (mHitImageView) mHitImageView->setCenter(ui::Point{size.width / 2, size.height / 2 - 5});
  const ui::Image* image = mImageView->image().get();
  if (mParent->style == 2) {
    mImageView->setFrame(ui::Rect{{0, 0}, size});
    mBackgroundView->setFrame(ui::Rect{{0, 0}, size});
  } else if (image) {
    const ui::Size imageSize = image->size();
    const double imageX = std::round(size.width / 2 - imageSize.width / 2);
    // At a bar height of 49, an image 30 high in style 0 gets round(15 / 2) - 5 = 3. In style 1 at
    // height 33, an image 17 high gets (33 - 17 - 12) / 2 = 2.
    const double imageY = mParent->style == 1 ? std::round((size.height - imageSize.height - 12) / 2)
                                              : std::round((size.height - imageSize.height - 4) / 2) - 5;
    mImageView->setFrame(ui::Rect{{imageX, imageY}, imageSize});
  }
  const ui::Size badge = mBadgeView->frame().size;
  const ui::Point offset = mParent->badgeOffset;
  if (mParent->placeBadgeTopRight) {
    // For an item 108 wide, a badge of 20 by 20 and offset (-10, 2), the centre is (108 - 10 - 10
    // + 0.5, 10 + 2 + 0.5), that is (88.5, 12.5).
    mBadgeView->setCenter(ui::Point{std::floor(size.width - badge.width / 2 + offset.x) + 0.5,
                                    std::floor(badge.height / 2 + offset.y) + 0.5});
  } else {
    mBadgeView->setCenter(
        ui::Point{std::floor(size.width / 2 + offset.x) + 0.5, std::floor(size.height / 2 + offset.y) + 0.5});
  }
  // A centred label spans the full item from here on, which replaces the horizontal part of
  // labelPadding; its top and height stay as they were.
  if (mNameLabel && mParent->textAlignment == ui::TextAlignment::Center) {
    const ui::Rect label = mNameLabel->frame();
    mNameLabel->setFrame(ui::Rect{{0, label.origin.y}, {size.width, label.size.height}});
  }
}
