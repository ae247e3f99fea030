// The segmented page header.
#include "social/dashboard/tables/ZDTabbedPageHeaderController.h"

#include "platform/ui/interface/ClassRegistry.h"
#include "platform/ui/interface/InterfaceFiles.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/dashboard/core/ZDLayoutValues.h"

namespace {

// The strip's segments overhang it (its negative paddings) by this much on the left and on the
// right; the strip sits that far inside the header so that they end on its edges.
constexpr double kSegmentOverhangLeft = 1;
constexpr double kSegmentOverhangRight = 4;

// The header's view with the segment strip across it; `owner` names the controller.
ui::InterfaceLayout headerLayout(bool largeScreen, const std::string& owner) {
  const double width = largeScreen ? 640 : 320;
  const double height = largeScreen ? 40 : 33;
  const ns::Value frame = zd_layout::rect(0, 0, width, height);
  // At a width of 320 the strip starts at x 1 and is 320 - 1 - 4 = 315 wide, so it ends at 316, 4
  // points inside the header's right edge.
  const ns::Value stripFrame =
      zd_layout::rect(kSegmentOverhangLeft, 0, width - kSegmentOverhangLeft - kSegmentOverhangRight, height);
  const int flexibleWidth = ui::kAutoresizingFlexibleWidth;
  ui::InterfaceObjectLayout strip{
      "tabBar", "ZDSegmentedView", {{"frame", stripFrame}, {"autoresizingMask", flexibleWidth}}, {}};
  ui::InterfaceObjectLayout view{"view",
                                 "UIView",
                                 {{"frame", frame},
                                  {"autoresizingMask", flexibleWidth},
                                  {"opaque", false},
                                  {"backgroundColor", zd_layout::clear()}},
                                 {std::move(strip)}};
  // Both outlets are set on whatever `owner` names: the "header" object in the registered layouts,
  // or the controller itself when loadView builds the view.
  return ui::InterfaceLayout{{std::move(view)}, {{owner, "view", "view"}, {owner, "tabBar", "tabBar"}}, {}};
}

}  // namespace

void ZDTabbedPageHeaderController::registerInterfaceFiles(const std::string& assetFileSuffix) {
  ui::ClassRegistry::registerClass<ZDTabbedPageHeaderController>("ZDTabbedPageHeaderController",
                                                                 "UIViewController")
      .outlets = {{"tabBar", zd_layout::outlet(&ZDTabbedPageHeaderController::setTabBar)}};
  // Both sizes are registered whatever the current screen is, and differ in name only by the
  // "IPad" part before the suffix.
  for (const bool largeScreen : {false, true}) {
    ui::InterfaceLayout layout = headerLayout(largeScreen, "header");
    // A registered layout has to create the controller itself, under the same "header" name that
    // its outlet connections refer to.
    layout.objects.insert(layout.objects.begin(),
                          ui::InterfaceObjectLayout{"header", "ZDTabbedPageHeaderController", {}, {}});
    ui::InterfaceFiles::registerLayout(
        std::string("TabbedPageHeaderController") + (largeScreen ? "IPad" : "") + assetFileSuffix,
        std::move(layout));
  }
}

void ZDTabbedPageHeaderController::loadView() {
  // Builds the same view straight onto this controller, with the size chosen by the current
  // screen, so no registered layout is needed here.
  ui::InterfaceFiles::build(headerLayout(ZuraDuzav::isLargeScreen(), ui::InterfaceFiles::kOwner), this);
}

ZDTabbedPageHeaderController::~ZDTabbedPageHeaderController() {
  // The bar is reference counted and may outlive this header, so it must not keep it as its
  // delegate.
  if (mTabBar) mTabBar->setDelegate(nullptr);
}

void ZDTabbedPageHeaderController::setTabBar(ns::Ref<ZDTabBar> bar) {
  // The old bar is detached before it is replaced, or it could go on reporting its selections
  // here. Setting the same bar again is fine, because the delegate is put back at the end.
  if (mTabBar) mTabBar->setDelegate(nullptr);
  mTabBar = std::move(bar);
  if (mTabBar) mTabBar->setDelegate(this);
}

void ZDTabbedPageHeaderController::addTab(const std::string& name, Callback selected) {
  if (!mTabBar) return;
  // Read before the insertion below, after which the map is no longer empty.
  const bool first = mTabCallbacks.empty();
  // Stored before the segment is added and shown, so that a selection reported during those calls
  // finds its callback. A name used again replaces the earlier callback.
  mTabCallbacks[name] = std::move(selected);
  mTabBar->addSegmentNamed(name, nullptr, nullptr, nullptr);
  if (first) mTabBar->showTabNamed(name, false, false);
}

void ZDTabbedPageHeaderController::showTab(const std::string& name) {
  if (mTabBar) mTabBar->showTabNamed(name, false, false);
}

void ZDTabbedPageHeaderController::setBadgeValue(int value, const std::string& tabName) {
  if (mTabBar) mTabBar->setBadgeValue(value, tabName);
}

void ZDTabbedPageHeaderController::tabBarDidSelectTabNamed(ZDTabBar&, const std::string& name) {
  const auto callback = mTabCallbacks.find(name);
  // The lock keeps the target alive during the callback. An unknown name, an empty callback or a
  // target that is gone ends the selection quietly; calling an empty std::function would throw.
  ns::Ref<ns::Object> target = mCallbackTarget.lock();
  if (callback != mTabCallbacks.end() && callback->second && target) callback->second(*target);
}

void ZDTabbedPageHeaderController::resizeView(ui::View& tableView) {
  ui::View& header = view();
  // Only the width comes from the table, and the header keeps its own height: a header 33 high
  // over a table 480 wide becomes 480 by 33 at the origin.
  header.setFrame(ui::Rect{{0, 0}, {tableView.frame().size.width, header.frame().size.height}});
}
