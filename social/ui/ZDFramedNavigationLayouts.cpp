// The framed page stacks' classes and layouts.
#include "ui/ZDFramedNavigationLayouts.h"

#include <vector>

#include "ui/ClassRegistry.h"
#include "ui/InterfaceFiles.h"
#include "ui/ZDBannerCell.h"
#include "ui/ZDBannerFrame.h"
#include "ui/ZDContentFrameView.h"
#include "ui/ZDPlayerBannerCell.h"

namespace {

// Registers the view classes of the framed page stacks and the layouts that name them. Each layout
// holds a single see-through view 320 wide, described as property values rather than built here,
// and its file name ends in the given asset suffix. Classes are registered first, then the layouts
// that refer to them by name.
ns::Value rect(double x, double y, double width, double height) {
  return ns::Value(std::vector<ns::Value>{x, y, width, height});
}

// All four components are zero, alpha included, so the colour is fully transparent; one value
// serves all the layouts.
const ns::Value& clear() {
  static const ns::Value colour(std::vector<ns::Value>{0.0, 0.0, 0.0, 0.0});
  return colour;
}

// One view of the class filling a strip of the height, following the width (and the height).
void registerSingleView(const std::string& fileName, const std::string& className, double height,
                        int autoresizing) {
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

void ZDRegisterFramedNavigation(const std::string& assetFileSuffix) {
  ui::ClassRegistry::registerClass<ZDContentFrameView>("ZDContentFrameView", "UIImageView");
  ui::ClassRegistry::registerClass<ZDBannerFrame>("ZDBannerFrame", "UIView").outlets = {
      {"bannerSubview", [](ns::Object& object, ns::Object* target) {
         // Both casts check the real type. An object that is not a banner frame is ignored, while
         // a target that is not a banner cell becomes null, which leaves the frame without a
         // banner.
         if (auto* frame = dynamic_cast<ZDBannerFrame*>(&object)) {
           frame->setBannerSubview(ns::Ref<ZDBannerCell>(dynamic_cast<ZDBannerCell*>(target)));
         }
       }}};
  ui::ClassRegistry::registerClass<ZDBannerCell>("ZDBannerCell", "UITableViewCell");
  ui::ClassRegistry::registerClass<ZDPlayerBannerCell>("ZDPlayerBannerCell", "ZDBannerCell");

  const int flexibleWidth = ui::kAutoresizingFlexibleWidth;
  // The content frame grows in both directions from its 320 by 367 start, while the banner strips
  // follow only the width and stay 58 high.
  const int flexibleSize = ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight;
  registerSingleView("ContentFrame" + assetFileSuffix, "ZDContentFrameView", 367, flexibleSize);
  registerSingleView("BannerFrame" + assetFileSuffix, "ZDBannerFrame", 58, flexibleWidth);
  registerSingleView("PlayerBannerCell" + assetFileSuffix, "ZDPlayerBannerCell", 58, flexibleWidth);
}
