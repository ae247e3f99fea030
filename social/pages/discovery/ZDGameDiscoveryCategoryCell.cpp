// A discovery category's row.
#include "social/pages/discovery/ZDGameDiscoveryCategoryCell.h"

#include "social/core/facade/ZuraDuzav.h"
#include "social/core/views/ZDImageLoader.h"
#include "social/dashboard/tables/ZDTableCellBackgroundView.h"
#include "social/pages/discovery/ZDFramedIcon.h"
#include "social/services/discovery/ZDGameDiscoveryCategory.h"

namespace {

// Fills a category row from its resource and fits it to the screen. onResourceChanged copies the
// icon address and texts into the wired views, and layoutSubviews sets widths, the arrow and the
// grey patterns again on each layout pass. The two share nothing but the cell's views, and a view
// that was not wired is skipped.
constexpr double kLandscapeFrameWidth = 164;
// The icon is 14 narrower than its frame in both orientations (164 - 150 and 118 - 104). With the
// frame laid out at x 8 and the icon at x 15, that leaves a 7 point border on either side.
constexpr double kLandscapeIconWidth = 150;
constexpr double kPortraitFrameWidth = 118;
constexpr double kPortraitIconWidth = 104;
// The zero height is a placeholder: layoutSubviews keeps the origin and width and puts in the
// cell's own height.
constexpr ui::Rect kPortraitTextFrame{{137, 0}, {143, 0}};
// Measured from the cell's right edge to the arrow's left edge: a cell 320 wide puts the arrow at
// x 298.
constexpr double kDisclosureInset = 22;

void setWidth(ui::View* view, double width) {
  if (view == nullptr) return;
  ui::Rect frame = view->frame();
  frame.size.width = width;
  view->setFrame(frame);
}

void setPattern(ui::View* view, const char* imageName) {
  if (view == nullptr) return;
  if (ns::Ref<ui::Image> image = ZDImageLoader::loadImage(imageName))
    view->setBackgroundColour(ui::Colour::patternImage(image));
}

}  // namespace

void ZDGameDiscoveryCategoryCell::onResourceChanged(ns::Object* resource) {
  auto* category = dynamic_cast<ZDGameDiscoveryCategory*>(resource);
  if (category == nullptr) return;
  zd_framed_icon::show(mIconFrame.get(), mIconView.get(), category->iconUrl());
  if (mIconView) {
    mIconView->setUnframed(true);
    mIconView->setShouldScaleImageToFillRect(false);
  }
  if (mNameLabel) mNameLabel->setText(category->name());
  if (mSubtextLabel) mSubtextLabel->setText(category->subtext());
  if (mSecondaryTextLabel) mSecondaryTextLabel->setText(category->secondaryText());
}

void ZDGameDiscoveryCategoryCell::layoutSubviews() {
  ZDTableCellHelper::layoutSubviews();
  const ui::Rect cell = bounds();
  if (ZuraDuzav::isInLandscapeMode()) {
    setWidth(mIconFrame.get(), kLandscapeFrameWidth);
    setWidth(mIconView.get(), kLandscapeIconWidth);
  } else {
    setWidth(mIconFrame.get(), kPortraitFrameWidth);
    setWidth(mIconView.get(), kPortraitIconWidth);
    if (mTextContentView)
      mTextContentView->setFrame(
          ui::Rect{kPortraitTextFrame.origin, {kPortraitTextFrame.size.width, cell.size.height}});
  }
  if (mDisclosureView) {
    ui::Rect frame = mDisclosureView->frame();
    frame.origin.x = cell.origin.x + cell.size.width - kDisclosureInset;
    mDisclosureView->setFrame(frame);
    mDisclosureView->setImage(ZDImageLoader::loadImage(
        ZuraDuzav::isLargeScreen() ? "ZDCustomDisclosureIPad.png" : "ZDCustomDisclosure.png"));
  }
  // The cast also yields null when there is no background yet. Once the backgrounds are installed,
  // later passes keep them and set just their patterns.
  if (dynamic_cast<ZDTableCellBackgroundView*>(backgroundView()) == nullptr) {
    setBackgroundView(ZDTableCellBackgroundView::defaultBackgroundView());
    setSelectedBackgroundView(ZDTableCellBackgroundView::defaultBackgroundView());
  }
  setPattern(backgroundView(), "ZDGameDiscoveryGreyBG.png");
  setPattern(selectedBackgroundView(), "ZDGameDiscoveryGreyBGSelected.png");
  setPattern(mTopDividerView.get(), "ZDGameDiscoveryDividerTop.png");
  setPattern(mBottomDividerView.get(), "ZDGameDiscoveryDividerBottom.png");
}
