// The framed page stacks' classes and layouts.
#include "social/dashboard/navigation/ZDFramedNavigationLayouts.h"

#include <vector>

#include "platform/ui/interface/ClassRegistry.h"
#include "platform/ui/interface/InterfaceFiles.h"
#include "social/dashboard/banners/ZDBannerCell.h"
#include "social/dashboard/banners/ZDBannerFrame.h"
#include "social/dashboard/banners/ZDPlayerBannerCell.h"
#include "social/dashboard/core/ZDLayoutValues.h"
#include "social/dashboard/navigation/ZDContentFrameView.h"

namespace {

using zd_layout::clear;
using zd_layout::rect;

// One view of the class filling a strip of the height, following the width (and the height).
void registerSingleView(const std::string& fileName, const std::string& className, double height,
                        int autoresizing) {
  // The layout holds this one view with no children, and the two empty lists after it mean nothing
  // is connected to it. The 320-point width is only a starting size, which the mask passed in lets
  // follow the parent. The clear, non-opaque background lets whatever lies behind show through.
  ui::InterfaceObjectLayout view{"view",
                                 className,
                                 {{"frame", rect(0, 0, 320, height)},
                                  {"autoresizingMask", autoresizing},
                                  {"opaque", false},
                                  {"backgroundColor", clear()}},
                                 {}};
  ui::InterfaceFiles::registerLayout(fileName, ui::InterfaceLayout{{std::move(view)}, {}, {}});
}

}  // namespace

// The class names here and in the layouts below are matched as strings, so renaming a class means
// changing both. The suffix ends each file name, so a loader must ask for the name with the same
// suffix: with "X" the page frame is "ContentFrameX".
void ZDRegisterFramedNavigation(const std::string& assetFileSuffix) {
  ui::ClassRegistry::registerClass<ZDContentFrameView>("ZDContentFrameView", "UIImageView");
  ui::ClassRegistry::registerClass<ZDBannerFrame>("ZDBannerFrame", "UIView").outlets = {
      {"bannerSubview", zd_layout::outlet(&ZDBannerFrame::setBannerSubview)}};
  ui::ClassRegistry::registerClass<ZDBannerCell>("ZDBannerCell", "UITableViewCell");
  ui::ClassRegistry::registerClass<ZDPlayerBannerCell>("ZDPlayerBannerCell", "ZDBannerCell");

  const int flexibleWidth = ui::kAutoresizingFlexibleWidth;
  // The page frame grows both ways, while the two banner layouts keep their 58 points of height
  // and follow only the width.
  const int flexibleSize = ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight;
  registerSingleView("ContentFrame" + assetFileSuffix, "ZDContentFrameView", 367, flexibleSize);
  registerSingleView("BannerFrame" + assetFileSuffix, "ZDBannerFrame", 58, flexibleWidth);
  registerSingleView("PlayerBannerCell" + assetFileSuffix, "ZDPlayerBannerCell", 58, flexibleWidth);
}
