// A discovery news item's row.
#include "pages/ZDGameDiscoveryNewsItemCell.h"

#include "pages/ZDFramedIcon.h"
#include "services/ZDGameDiscoveryNewsItem.h"

// Fills a news item's row with its framed icon, title and subtitle. A missing label is skipped,
// and a resource of another class changes nothing.
void ZDGameDiscoveryNewsItemCell::onResourceChanged(ns::Object* resource) {
  auto* item = dynamic_cast<ZDGameDiscoveryNewsItem*>(resource);
  if (item == nullptr) return;
  zd_framed_icon::show(mIconFrame.get(), mIconView.get(), item->iconUrl());
  if (mTitleLabel) mTitleLabel->setText(item->title());
  if (mSubtitleLabel) mSubtitleLabel->setText(item->subtitle());
}
