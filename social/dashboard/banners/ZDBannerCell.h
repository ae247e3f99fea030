// ZDBannerCell: the cell shown in a framed stack's banner strip above a page. It shows the page's
// banner resource and tells the page (its provider, not retained) when it is tapped. Main thread.
#pragma once

#include "platform/ns/objects/Weak.h"
#include "platform/ui/views/ViewController.h"
#include "social/dashboard/navigation/ZDFramedNavigationProtocols.h"
#include "social/dashboard/tables/ZDTableCellHelper.h"

class ZDBannerCell : public ZDTableCellHelper {
 public:
  // The providing page (a ZDBannerProvider), or null.
  ZDBannerProvider* bannerProvider() const;
  void setBannerProvider(ui::ViewController* page) { mBannerProvider = ns::Weak<ui::ViewController>(page); }

  void touchesEnded(const std::vector<ui::Touch>& touches) override;

 protected:
  ~ZDBannerCell() override = default;

 private:
  ns::Weak<ui::ViewController> mBannerProvider;
};
