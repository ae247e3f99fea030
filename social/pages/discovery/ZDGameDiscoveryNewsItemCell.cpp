// A discovery news item's row.
#include "social/pages/discovery/ZDGameDiscoveryNewsItemCell.h"

#include "social/pages/discovery/ZDFramedIcon.h"
#include "social/services/discovery/ZDGameDiscoveryNewsItem.h"

// Copies a news item's icon address, title and subtitle into the row's wired views, and leaves the
// row unchanged when the resource is of another type.
void ZDGameDiscoveryNewsItemCell::onResourceChanged(ns::Object* resource) {
  auto* item = dynamic_cast<ZDGameDiscoveryNewsItem*>(resource);
  if (item == nullptr) return;
  zd_framed_icon::show(mIconFrame.get(), mIconView.get(), item->iconUrl());
  if (mTitleLabel) mTitleLabel->setText(item->title());
  if (mSubtitleLabel) mSubtitleLabel->setText(item->subtitle());
}
