// The banner strip's cell.
#include "social/dashboard/banners/ZDBannerCell.h"

ZDBannerProvider* ZDBannerCell::bannerProvider() const {
  // The page stays alive while its banner is on screen: the stack holds both.
  return dynamic_cast<ZDBannerProvider*>(mBannerProvider.lock().get());
}

void ZDBannerCell::touchesEnded(const std::vector<ui::Touch>& touches) {
  ZDTableCellHelper::touchesEnded(touches);
  if (ZDBannerProvider* provider = bannerProvider()) provider->onBannerClicked();
}
