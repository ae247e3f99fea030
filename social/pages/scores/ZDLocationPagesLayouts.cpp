// The scores map's layout (the map over the whole page, the refresh button near its foot) and the
// share-location page's (a description over the switch).
#include "social/pages/scores/ZDLocationPagesLayouts.h"

#include <utility>

#include "platform/ui/controls/Control.h"
#include "platform/ui/interface/ClassRegistry.h"
#include "platform/ui/interface/InterfaceFiles.h"
#include "social/dashboard/core/ZDLayoutPieces.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/pages/scores/ZDHighScoreMapViewController.h"
#include "social/pages/scores/ZDShareLocationController.h"

namespace {

using ui::InterfaceObjectLayout;
using zd_layout::action;
using zd_layout::clear;
using zd_layout::colour;
using zd_layout::font;
using zd_layout::kFlexibleSize;
using zd_layout::outlet;
using zd_layout::rect;

// Describes the two location pages as data and registers them, so that a page is built by name.
// Each layout ties object keys to outlet and action names, and the class tables in
// ZDRegisterLocationPages tie the same names to C++ members; a name changed on one side has to
// change on the other. registerPage joins the two halves: it stores the layout and gives the
// loader a factory that hands the page that layout's name.
ui::InterfaceLayout mappingLayout() {
  InterfaceObjectLayout map{
      "map", "MKMapView", {{"frame", rect(0, 0, 320, 367)}, {"autoresizingMask", kFlexibleSize}}, {}};
  // Centred across the 320 width: (320 - 100) / 2 = 110. Its lower edge is at 320 + 34 = 354, 13
  // above the page's foot at 367. It comes after the map in the page's list, so that it lies over
  // the map.
  InterfaceObjectLayout refresh =
      zd_layout::button("refresh", "ZDGreenButton", rect(110, 320, 100, 34), "Refresh");
  return ui::InterfaceLayout{
      {zd_layout::pageView(367, colour(0, 0, 0, 1), {std::move(map), std::move(refresh)})},
      {{ui::InterfaceFiles::kOwner, "view", "view"},
       {ui::InterfaceFiles::kOwner, "mapView", "map"},
       {ui::InterfaceFiles::kOwner, "refreshButton", "refresh"}},
      {{"refresh", ui::kControlEventTouchUpInside, ui::InterfaceFiles::kOwner, "_clickedRefresh"}}};
}

ui::InterfaceLayout shareLocationLayout() {
  InterfaceObjectLayout description{"description",
                                    "UILabel",
                                    {{"frame", rect(20, 20, 280, 60)},
                                     {"font", font(15, false)},
                                     {"textColor", colour(1, 1, 1, 1)},
                                     {"backgroundColor", clear()},
                                     {"numberOfLines", 3},
                                     {"text", "Share your location to see the high scores of players near you."}},
                                    {}};
  // Centred as well: (320 - 94) / 2 = 113. The description ends at 20 + 60 = 80, which leaves 15
  // above the switch.
  InterfaceObjectLayout toggle = zd_layout::toggle("switch", rect(113, 95, 94, 27));
  return ui::InterfaceLayout{
      {zd_layout::pageView(367, colour(0.1, 0.2, 0.15, 1), {std::move(description), std::move(toggle)})},
      {{ui::InterfaceFiles::kOwner, "view", "view"},
       {ui::InterfaceFiles::kOwner, "descriptionLabel", "description"},
       {ui::InterfaceFiles::kOwner, "shareLocationSwitch", "switch"}},
      {{"switch", ui::kControlEventValueChanged, ui::InterfaceFiles::kOwner, "shareLocationChanged"}}};
}

// Registers the page's layout under the page name and the loader's class for it.
template <typename Page>
void registerPage(const std::string& pageName, const std::string& assetFileSuffix, ui::InterfaceLayout layout) {
  // Page name "Mapping" gives the layout "Mapping" plus the suffix, but the loader's name
  // "ZDMappingController" without it. That name differs from the class name registered for the
  // outlets, "ZDHighScoreMapViewController".
  const std::string layoutName = pageName + assetFileSuffix;
  ui::InterfaceFiles::registerLayout(layoutName, std::move(layout));
  // The factory runs after this function has returned, so it holds its own copy of the layout
  // name. Each call makes a new page.
  ZDControllerLoader::registerController("ZD" + pageName + "Controller", [layoutName] {
    return ns::Ref<ui::ViewController>(Page::pageWithLayout(layoutName));
  });
}

}  // namespace

void ZDRegisterLocationPages(const std::string& assetFileSuffix) {
  using Map = ZDHighScoreMapViewController;
  ui::ClassDescription& map = ui::ClassRegistry::registerClass<Map>("ZDHighScoreMapViewController", "UIViewController");
  map.outlets = {{"mapView", outlet(&Map::setMapView)}, {"refreshButton", outlet(&Map::setRefreshButton)}};
  map.actions = {{"_clickedRefresh", action(&Map::_clickedRefresh)}};
  registerPage<Map>("Mapping", assetFileSuffix, mappingLayout());

  using Share = ZDShareLocationController;
  ui::ClassDescription& share = ui::ClassRegistry::registerClass<Share>("ZDShareLocationController", "UIViewController");
  share.outlets = {{"descriptionLabel", outlet(&Share::setDescriptionLabel)},
                   {"shareLocationSwitch", outlet(&Share::setShareLocationSwitch)}};
  share.actions = {{"shareLocationChanged", action(&Share::shareLocationChanged)}};
  registerPage<Share>("ShareLocation", assetFileSuffix, shareLocationLayout());
}
