// The walk through the dashboard: launcher, tabs, taps by text and rest.
#include "tests/game/bridge/standin/DashboardPageWalk.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "framework/IPhoneApp/shell/UIWindowOverlay.h"
#include "game/bridge/VyrZuraDuzav.h"
#include "platform/ui/alerts/AlertView.h"
#include "platform/ui/controls/BarItemButton.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/core/TestDriver.h"
#include "platform/ui/drawing/Compositor.h"
#include "platform/ui/system/NetworkActivityIndicator.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/NavigationBar.h"
#include "platform/ui/views/Window.h"
#include "platform/ui/webview/WebView.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/hooks/ZDRootControllerBase.h"
#include "social/dashboard/banners/ZDNotificationView.h"
#include "social/dashboard/tabs/ZDTabbedDashboardController.h"
#include "tests/game/bridge/standin/RealClientEnvironment.h"
#include "tests/game/context/GameTestContext.h"

namespace page_walk {
namespace {

// The composed window must hold still this many frames in a row; a page gets this many to settle.
constexpr int kStillFrames = 60;
constexpr int kMostFrames = 1800;
constexpr int kFramesAStep = 10;

ZDTabbedDashboardController* hub() {
  ZDRootControllerBase* root = ZuraDuzav::getRootController();
  return root != nullptr ? dynamic_cast<ZDTabbedDashboardController*>(root->contentController()) : nullptr;
}

bool shows(const ui::View& view) {
  for (const ui::View* at = &view; at != nullptr; at = at->superview())
    if (at->isHidden() || at->alpha() <= 0.01) return false;
  return true;
}

std::string textOf(ui::View& view) {
  if (auto* label = dynamic_cast<ui::Label*>(&view)) return label->text();
  if (auto* button = dynamic_cast<ui::Button*>(&view)) return button->title();
  return "";
}

// Visits the view and the views inside it, in drawing order, but for hidden or invisible ones.
void forEachShowing(ui::View& view, const std::function<void(ui::View&)>& visit) {
  if (view.isHidden() || view.alpha() <= 0.01) return;
  visit(view);
  for (const ns::Ref<ui::View>& subview : std::vector<ns::Ref<ui::View>>(view.subviews())) forEachShowing(*subview, visit);
}

// The last view in drawing order that shows the text.
ui::View* lastShowing(ui::View& view, const std::string& text) {
  ui::View* found = nullptr;
  forEachShowing(view, [&](ui::View& shown) {
    if (textOf(shown) == text) found = &shown;
  });
  return found;
}

// Whether anything still moves or waits: a request, a web page loading, a banner over the game.
bool busy(ui::View& view) {
  if (dynamic_cast<ZDNotificationView*>(&view) != nullptr) return true;
  if (auto* web = dynamic_cast<ui::WebView*>(&view); web != nullptr && web->isLoading()) return true;
  for (const ns::Ref<ui::View>& subview : view.subviews()) {
    if (busy(*subview)) return true;
  }
  return false;
}

// The window as the last frame laid it over the game (composing it afresh every frame would cost
// the suite a fifth of its time); afresh before the game's first frame. Copied into `pixels`, whose
// storage the callers keep from frame to frame: under the sanitizers a fresh buffer of this size is a
// fresh mapping, and its page faults cost more than the copy.
void compose(std::vector<std::uint8_t>& pixels) {
  if (const UIWindowOverlay* overlay = GameTestContext::Get().controller().windowOverlay()) {
    pixels = overlay->compositor().pixels();
    return;
  }
  ui::Compositor compositor(320, 480, 1.0);
  compositor.compose(&window());
  pixels = compositor.pixels();
}

}  // namespace

ui::Window& window() { return *ui::Window::keyWindow(); }

ZDTabbedDashboardController* openDashboard() {
  VyrZuraDuzav::LaunchDashboard();
  RealClientEnvironment::pumpUntil([] { return hub() != nullptr; }, [] { GameTestContext::Get().RunFrames(1); });
  return hub();
}

void showTab(int index) {
  if (ZDTabbedDashboardController* dashboard = hub()) dashboard->showTabAtIndex(static_cast<std::size_t>(index), true);
}

bool tap(const std::string& text) {
  ui::View* view = lastShowing(window(), text);
  return view != nullptr && ui::TestDriver(window()).tapView(*view);
}

bool tapRightBarButton() {
  ui::NavigationBar* bar = nullptr;
  forEachShowing(window(), [&](ui::View& view) {
    if (auto* found = dynamic_cast<ui::NavigationBar*>(&view)) bar = found;
  });
  ui::View* right = nullptr;
  if (bar != nullptr) {
    for (const ns::Ref<ui::View>& item : bar->subviews()) {
      if (dynamic_cast<ui::BarItemButton*>(item.get()) == nullptr || item.get() == bar->backButton() || !shows(*item))
        continue;
      if (right == nullptr || item->frame().origin.x > right->frame().origin.x) right = item.get();
    }
  }
  return right != nullptr && ui::TestDriver(window()).tapView(*right);
}

bool rest(page_check::Picture& picture) {
  GameTestContext& game = GameTestContext::Get();
  std::vector<std::uint8_t> last;
  std::vector<std::uint8_t> now;
  int still = 0;
  for (int frames = 0; frames < kMostFrames && still < kStillFrames; frames += kFramesAStep) {
    game.RunFrames(kFramesAStep);
    compose(now);
    const bool quiet = !ui::NetworkActivityIndicator::shared().isVisible() && !busy(window());
    still = quiet && now == last ? still + kFramesAStep : 0;
    last.swap(now);
  }
  picture = page_check::Picture{320, 480, last};
  return still >= kStillFrames;
}

int framesToRest() {
  GameTestContext& game = GameTestContext::Get();
  const auto quiet = [] { return !ui::NetworkActivityIndicator::shared().isVisible(); };
  RealClientEnvironment::pumpUntil(quiet);
  std::vector<std::uint8_t> last;
  std::vector<std::uint8_t> now;
  compose(last);
  int lastChange = 0;
  for (int frame = 1; frame <= kMostFrames; ++frame) {
    game.RunFrames(1);
    RealClientEnvironment::pumpUntil(quiet);
    compose(now);
    if (now != last || busy(window())) lastChange = frame;
    last.swap(now);
    if (frame - lastChange >= kStillFrames) return lastChange;
  }
  return -1;
}

void close() {
  for (const ns::Ref<ui::AlertView>& alert : ui::AlertView::visibleAlerts())
    alert->dismissWithClickedButtonIndex(std::max(0, alert->cancelButtonIndex()), false);
  if (ZuraDuzav::sharedInstance() != nullptr) ZuraDuzav::destroyDashboard();
  GameTestContext::Get().RunFrames(2);
}

}  // namespace page_walk
