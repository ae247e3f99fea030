// The segment strip's look.
#include "social/dashboard/tabs/ZDSegmentedView.h"

#include "social/core/facade/ZuraDuzav.h"
#include "social/core/views/ZDImageLoader.h"

namespace {

// Styles a tab bar as a segment strip by writing the fields its items read, from the constructor
// and again after decoding, so whatever the base class decoded into those fields is replaced.
ns::Ref<ui::Image> segmentImage(const char* stem) {
  ns::Ref<ui::Image> image =
      ZDImageLoader::loadImage(std::string(stem) + (ZuraDuzav::isLargeScreen() ? "IPad" : "") + ".png");
  return image ? image->stretchableImage(27, 0) : nullptr;
}

}  // namespace

ZDSegmentedView::ZDSegmentedView(ui::Rect frame) : ZDTabBar(frame) { setupDefaults(); }

double ZDSegmentedView::segmentedViewHeight() { return ZuraDuzav::isLargeScreen() ? 40 : 33; }

void ZDSegmentedView::decoded() {
  ZDTabBar::decoded();
  setupDefaults();
}

void ZDSegmentedView::setupDefaults() {
  style = 1;
  activeTextColor = ui::Colour::grey(98.0 / 255.0, 1);
  inactiveTextColor = ui::Colour::grey(98.0 / 255.0, 1);
  setBackgroundImage(nullptr);
  ui::Rect resized = frame();
  resized.size.height = segmentedViewHeight();
  setFrame(resized);
  inactiveItemBackgroundImage = segmentImage("ZDTabBarOverlappingSegment");
  activeItemBackgroundImage = segmentImage("ZDTabBarOverlappingSegmentActive");
  dividerImage = nullptr;
  // The negative values make the row wider than the bar: at 320 points,
  // ZDTabBarItem::layoutSubviews divides 320 + 1 + 3 + 1 = 325 points, about 108 for each of three
  // items.
  leftPadding = -1;
  rightPadding = -3;
  overlap = -1;
  textAlignment = ui::TextAlignment::Center;
  labelPadding = ui::Rect::make(31, 1, 0, 0);
  badgeOffset = ui::Point{-10, 2};
}
