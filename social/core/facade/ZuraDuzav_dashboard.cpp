// The facade's dashboard queries, the showing and dismissing of the root controller, and the error
// screens pushed inside the dashboard.
#include "platform/ns/data/UserDefaults.h"
#include "platform/ns/runloop/RunLoop.h"
#include "platform/ns/strings/Format.h"
#include "platform/ui/system/Screen.h"
#include "platform/ui/views/Animations.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/hooks/ZDFramedNavigationBase.h"
#include "social/core/hooks/ZDIntroNavigationBase.h"
#include "social/core/hooks/ZDRootControllerBase.h"
#include "social/core/hooks/ZDTabbedDashboardBase.h"
#include "social/core/hooks/ZDTableControllerHelperBase.h"
#include "social/core/hooks/ZDUserInterfaceHooks.h"
#include "social/core/serialization/ZDXmlDocument.h"
#include "social/core/views/ZDImageCache.h"
#include "social/foundation/common/ZDAssert.h"

namespace {

// How long a chosen error page waits before it is pushed. During the wait mPendingErrorTarget
// names the navigation controller it is bound for, which keeps further error pages out.
constexpr double kErrorPushDelay = 0.1;
// The dimming view behind an opaque overlay on a small screen.
constexpr int kOverlayDimmingTag = 489;
// The dimming view is black and fades from alpha 0 up to this value, so the screen behind it stays
// faintly visible.
constexpr double kOverlayDimmedAlpha = 0.85;
constexpr double kOverlayFadeSeconds = 0.5;

// Orientations 3 and 4 count as landscape. The fallback value 1 from getDashboardOrientation
// therefore does not.
bool isLandscape(int orientation) { return orientation == 3 || orientation == 4; }

// Looks at direct subviews only and returns the first match as a borrowed pointer, or null. One
// level is enough for the dimming view, because presentModalOverlay adds it straight to the root's
// view.
ui::View* findViewByTag(ui::View& parent, int tag) {
  for (const ns::Ref<ui::View>& subview : parent.subviews()) {
    if (subview->tag() == tag) return subview.get();
  }
  return nullptr;
}

}  // namespace

// Needs a root controller with content and no hide in progress. It turns false as soon as a
// dismissal begins, while the root still exists, so a second dismissal does nothing. A true result
// also proves that the shared instance exists, which callers rely on when they dereference it.
bool ZuraDuzav::isShowingFullScreen() {
  ZuraDuzav* instance = sharedInstance();
  return instance != nullptr && instance->mZDRootController && !instance->mIsDashboardDismissing &&
         instance->mZDRootController->contentController() != nullptr;
}

bool ZuraDuzav::isDashboardHubOpen() {
  return isShowingFullScreen() &&
         dynamic_cast<ZDTabbedDashboardBase*>(sharedInstance()->mZDRootController->contentController()) != nullptr;
}

ZDRootControllerBase* ZuraDuzav::getRootController() {
  return sharedInstance() != nullptr ? sharedInstance()->mZDRootController.get() : nullptr;
}

// Searches from the front backwards. A modal that is itself a navigation controller wins, then the
// content, then the controller inside an intro wrapper (modal before content), and last the
// selected tab of the hub. The result can be null, for instance when the selected tab is not a
// navigation controller.
ui::NavigationController* ZuraDuzav::getActiveNavigationController() {
  ZDRootControllerBase* root = getRootController();
  if (root == nullptr) return nullptr;
  ui::ViewController* modal = root->modalViewController();
  if (auto* navigation = dynamic_cast<ui::NavigationController*>(modal)) return navigation;
  ui::ViewController* content = root->contentController();
  if (auto* navigation = dynamic_cast<ui::NavigationController*>(content)) return navigation;
  // Either candidate may be null; dynamic_cast of a null pointer gives null, so no separate check
  // is needed.
  for (ui::ViewController* candidate : {modal, content}) {
    if (auto* intro = dynamic_cast<ZDIntroNavigationBase*>(candidate)) return intro->navController();
  }
  if (auto* tabs = dynamic_cast<ZDTabbedDashboardBase*>(content)) {
    return dynamic_cast<ui::NavigationController*>(tabs->selectedViewController());
  }
  return nullptr;
}

// Falls back to the root's own view while no content controller is set, and to null without a
// root.
ui::View* ZuraDuzav::getTopLevelView() {
  ZDRootControllerBase* root = getRootController();
  if (root == nullptr) return nullptr;
  if (ui::ViewController* content = root->contentController()) return &content->view();
  return &root->view();
}

// A large screen gets a fixed 640 by 480 panel at offset 3, 3. Otherwise the screen's bounds are
// used with width and height swapped in landscape, so 320 by 480 becomes 480 by 320. The swap
// counts on the screen reporting its portrait size.
ui::Rect ZuraDuzav::getDashboardBounds() {
  ui::Rect bounds = ui::Screen::mainScreen().bounds();
  if (isLargeScreen()) return ui::Rect::make(3, 3, 640, 480);
  if (isInLandscapeMode()) std::swap(bounds.size.width, bounds.size.height);
  return bounds;
}

// A large screen counts as landscape whatever the orientation. Code that needs the real
// orientation there must use isInLandscapeModeOniPad, which leaves out the size test.
bool ZuraDuzav::isInLandscapeMode() { return isLargeScreen() || isLandscape(getDashboardOrientation()); }

bool ZuraDuzav::isInLandscapeModeOniPad() { return isLandscape(getDashboardOrientation()); }

int ZuraDuzav::getDashboardOrientation() {
  return sharedInstance() != nullptr ? sharedInstance()->mDashboardOrientation : 1;
}

// Returns true once the root is on screen and ready for showController. False means either that
// the modal was queued, because a dashboard is up or still hiding, or that no root could be
// loaded. Callers must have checked the shared instance first, since it is dereferenced here
// unchecked.
bool ZuraDuzav::tryCreateDashboardWithModal(const ns::Ref<ui::ViewController>& modal) {
  ZuraDuzav* instance = sharedInstance();
  if (isShowingFullScreen() || (instance->mZDRootController && instance->mIsDashboardDismissing)) {
    // One slot: a later modal replaces (and releases) an earlier one.
    instance->mQueuedRootModal = modal;
    return false;
  }
  // A flag left set from an earlier dismissal would make isShowingFullScreen deny the new
  // dashboard, and animationDidStop would take the end of the slide in for the end of a hide and
  // destroy it.
  instance->mIsDashboardDismissing = false;
  dashboardWillAppear();
  if (!instance->mZDRootController) {
    ZDUserInterfaceHooks* hooks = ZDUserInterfaceHooks::installed();
    ns::Ref<ui::ViewController> root = hooks != nullptr ? hooks->loadController("Root") : nullptr;
    instance->mZDRootController = ns::Ref<ZDRootControllerBase>(dynamic_cast<ZDRootControllerBase*>(root.get()));
  }
  if (!instance->mZDRootController) return false;
  ZDRootControllerBase& root = *instance->mZDRootController;
  transformViewToDashboardOrientation(root.view());
  // The root's view is put straight into a window, so its appearance calls are made by hand on
  // either side of addSubview.
  root.viewWillAppear(true);
  if (ui::Window* window = getTopApplicationWindow()) window->addSubview(ns::Ref<ui::View>(&root.view()));
  root.viewDidAppear(true);
  return true;
}

void ZuraDuzav::presentRootControllerWithModal(ns::Ref<ui::ViewController> modal) {
  if (sharedInstance() == nullptr || isDisabled() || !modal) return;
  if (!tryCreateDashboardWithModal(modal)) {
    // Remembers which presenter the queued modal needs; animationDidStop reads this when the
    // current dashboard has gone.
    sharedInstance()->mIsQueuedModalAnOverlay = false;
    return;
  }
  ZuraDuzav* instance = sharedInstance();
  instance->mIsShowingOverlayModal = false;
  // A full-screen modal is stretched to the root's bounds, whereas an overlay keeps its own size.
  modal->view().setBounds(instance->mZDRootController->view().bounds());
  instance->mZDRootController->setTransitionIn(ZDRootControllerBase::Transition::FromTop);
  instance->mZDRootController->setTransitionOut(ZDRootControllerBase::Transition::FromBottom);
  instance->mZDRootController->showController(std::move(modal));
  instance->mApprovalIntroController = nullptr;
}

void ZuraDuzav::presentModalOverlay(ns::Ref<ui::ViewController> overlay) { presentModalOverlay(std::move(overlay), true); }

// Shows a controller at its own size over the application. With opaque set on a small screen, a
// dimming view goes in before the overlay; in the other cases the root's drop shadow is removed
// instead. The transitions run opposite to those of presentRootControllerWithModal.
void ZuraDuzav::presentModalOverlay(ns::Ref<ui::ViewController> overlay, bool opaque) {
  if (sharedInstance() == nullptr || isDisabled() || !overlay) return;
  if (!tryCreateDashboardWithModal(overlay)) {
    sharedInstance()->mIsQueuedModalAnOverlay = true;
    return;
  }
  ZuraDuzav* instance = sharedInstance();
  instance->mIsShowingOverlayModal = true;
  const ui::Rect bounds = getDashboardBounds();
  if (!isLargeScreen() && opaque) {
    auto dimming = ns::make<ui::View>(bounds);
    dimming->setTag(kOverlayDimmingTag);
    dimming->setBackgroundColour(ui::Colour::black());
    dimming->setAlpha(0.0);
    instance->mZDRootController->view().addSubview(dimming);
    ui::Animations::shared().animate("", kOverlayFadeSeconds, [&dimming] { dimming->setAlpha(kOverlayDimmedAlpha); });
  } else {
    instance->mZDRootController->removeDropShadow();
  }
  ui::Rect frame = overlay->view().frame();
  // Centres the overlay horizontally and leaves its y alone. A 300 wide overlay in 480 wide bounds
  // at x 0 lands at 90; in the large-screen panel it lands at 3 + (640 - 300) / 2 = 173.
  frame.origin.x = bounds.origin.x + (bounds.size.width - frame.size.width) / 2;
  overlay->view().setFrame(frame);
  instance->mZDRootController->setTransitionIn(ZDRootControllerBase::Transition::FromBottom);
  instance->mZDRootController->setTransitionOut(ZDRootControllerBase::Transition::FromTop);
  instance->mZDRootController->showController(std::move(overlay));
}

// Prefers the window the application set, then the key window, then the first in the list. With no
// window at all it asserts and returns null, so callers still have to test the result.
ui::Window* ZuraDuzav::getTopApplicationWindow() {
  ZuraDuzav* instance = sharedInstance();
  if (instance != nullptr && instance->mPresentationWindow) return instance->mPresentationWindow.get();
  if (ui::Window* key = ui::Window::keyWindow()) return key;
  const std::vector<ui::Window*>& windows = ui::Window::windows();
  ZD_ASSERT(!windows.empty(), "Your application must have a window before the ZuraDuzav dashboard can be shown.");
  return windows.empty() ? nullptr : windows.front();
}

void ZuraDuzav::dismissRootController() {
  if (!isShowingFullScreen()) return;
  ZuraDuzav* instance = sharedInstance();
  // Must be set before hideController, because animationDidStop uses this flag alone to tell the
  // end of a hide from the end of a show. It also makes modals presented meanwhile wait in the
  // queue.
  instance->mIsDashboardDismissing = true;
  // The end of the hide may destroy the dashboard before hideController returns.
  ns::Ref<ZDRootControllerBase> root = instance->mZDRootController;
  if (instance->mIsShowingOverlayModal) {
    // Overlays shown on a large screen or without opaque have no dimming view; the search then
    // returns null and the fade is skipped.
    if (ui::View* dimming = findViewByTag(root->view(), kOverlayDimmingTag)) {
      ui::Animations::shared().animate("", kOverlayFadeSeconds, [dimming] { dimming->setAlpha(0.0); });
    }
  }
  root->hideController();
  dashboardWillDisappear();
}

// Removes one layer per call: the root's modal if it has one, otherwise the whole dashboard. The
// login bookkeeping that follows runs even when nothing was showing.
void ZuraDuzav::dismissRootControllerOrItsModal() {
  ZuraDuzav* instance = sharedInstance();
  if (instance == nullptr) return;
  if (isShowingFullScreen()) {
    ns::Ref<ZDRootControllerBase> root = instance->mZDRootController;
    if (root->modalViewController() != nullptr) {
      root->dismissModalViewControllerAnimated(true);
    } else {
      dismissRootController();
    }
  }
  instance->setFlag(kIntroModalUp, false);
  if (instance->hasFlag(kLoggedInDelegatePending)) {
    // Cleared before the delegate is invoked, so a call back into this method from the delegate
    // cannot fire it twice.
    instance->setFlag(kLoggedInDelegatePending, false);
    instance->_invokeLoggedInDelegate();
  }
}

// Handles the end of both animations. After a show it only reports the appearance; after a hide it
// destroys the dashboard and then presents whatever was queued meanwhile.
void ZuraDuzav::animationDidStop(bool /*finished*/) {
  ZuraDuzav* instance = sharedInstance();
  if (instance == nullptr) return;
  if (!instance->mIsDashboardDismissing) {
    dashboardDidAppear();
    return;
  }
  instance->mIsDashboardDismissing = false;
  destroyDashboard();
  // The slot is emptied before presenting, so a modal queued during the presentation is not wiped
  // out afterwards.
  ns::Ref<ui::ViewController> queued = std::move(instance->mQueuedRootModal);
  instance->mQueuedRootModal = nullptr;
  if (!queued) return;
  if (instance->mIsQueuedModalAnOverlay) {
    presentModalOverlay(std::move(queued));
  } else {
    presentRootControllerWithModal(std::move(queued));
  }
}

// Also called directly when a launch finds itself offline, so it has to work without a root; the
// notification, the defaults and the image cache are handled either way. dashboardDidDisappear
// runs first, while the root and the launch delegate are still set.
void ZuraDuzav::destroyDashboard() {
  ZuraDuzav* instance = sharedInstance();
  if (instance == nullptr) return;
  dashboardDidDisappear();
  // Moving the root into a local keeps it alive through the cleanup calls and releases it at the
  // end of this block.
  if (ns::Ref<ZDRootControllerBase> root = std::move(instance->mZDRootController)) {
    root->cleanupSubviews();
    root->dismissModalViewControllerAnimated(false);
    root->view().removeFromSuperview();
  }
  instance->mZDRootController = nullptr;
  instance->mLaunchDelegate = nullptr;
  ns::UserDefaults::standardUserDefaults().synchronize();
  if (ZDImageCache* cache = ZDImageCache::sharedInstance()) cache->purge();
}

// Resets the tabs the user is not looking at. The selected tab keeps its stack of pages and only
// has its profile refreshed, if it is a framed one.
void ZuraDuzav::reloadInactiveTabBars() {
  ZDRootControllerBase* root = getRootController();
  auto* tabs = root != nullptr ? dynamic_cast<ZDTabbedDashboardBase*>(root->contentController()) : nullptr;
  if (tabs == nullptr) return;
  for (ui::ViewController* tab : tabs->tabViewControllers()) {
    auto* navigation = dynamic_cast<ui::NavigationController*>(tab);
    if (navigation == nullptr) continue;
    if (tab != tabs->selectedViewController()) {
      // Popping comes first, so that topViewController below is the tab's root page and the reload
      // goes to that.
      navigation->popToRootViewControllerAnimated(false);
      if (auto* table = dynamic_cast<ZDTableControllerHelperBase*>(navigation->topViewController())) {
        table->reloadDataFromServer();
      }
    }
    if (auto* framed = dynamic_cast<ZDFramedNavigationBase*>(navigation)) framed->refreshProfile();
  }
}

void ZuraDuzav::showErrorPage(ns::Ref<ui::ViewController> page) {
  // A null page is dropped here, which lets the callers pass on whatever the hooks returned.
  if (page) displayErrorMessage(std::move(page), getActiveNavigationController());
}

void ZuraDuzav::displayErrorMessage(const std::string& message) {
  ZDUserInterfaceHooks* hooks = ZDUserInterfaceHooks::installed();
  if (!isShowingFullScreen() || hooks == nullptr) return;
  // The second argument is the one displayErrorMessageAndOfflineButton sets to true. Here it
  // depends on the hub being open and the game server being out of reach.
  showErrorPage(hooks->deadEndError(message, isDashboardHubOpen() && !isGameServerReachable()));
}

void ZuraDuzav::displayErrorMessageAndOfflineButton(const std::string& message) {
  ZDUserInterfaceHooks* hooks = ZDUserInterfaceHooks::installed();
  if (!isShowingFullScreen() || hooks == nullptr) return;
  showErrorPage(hooks->deadEndError(message, true));
}

void ZuraDuzav::displayServerMaintenanceNotice(const ZDXmlDocument& html) {
  ZDUserInterfaceHooks* hooks = ZDUserInterfaceHooks::installed();
  if (!isShowingFullScreen() || hooks == nullptr) return;
  showErrorPage(hooks->maintenanceController(html));
}

void ZuraDuzav::displayUpgradeRequiredErrorMessage(const ZDXmlDocument& reply) {
  ZDUserInterfaceHooks* hooks = ZDUserInterfaceHooks::installed();
  if (!isShowingFullScreen() || hooks == nullptr) return;
  // The server's text names the game with one "%@"; it is filled by substitution, never used as a
  // format of its own.
  std::string message = reply.getElementValue("error_message");
  // Only the first marker is replaced: "%@ is out of date" with the name Chess becomes "Chess is
  // out of date". A text without the marker is shown unchanged.
  if (size_t at = message.find("%@"); at != std::string::npos) message.replace(at, 2, applicationDisplayName());
  ns::Ref<ui::ViewController> page = hooks->deadEndError(message, false);
  if (page) hooks->hideBackButton(*page);
  showErrorPage(std::move(page));
}

bool ZuraDuzav::isShowingErrorScreenInNavController(const ui::NavigationController& navController) {
  // A page that checks before pushing its own error page must not stack it under one already on
  // its way.
  if (sharedInstance() != nullptr && sharedInstance()->mPendingErrorTarget == &navController) return true;
  ZDUserInterfaceHooks* hooks = ZDUserInterfaceHooks::installed();
  ui::ViewController* top = navController.topViewController();
  return hooks != nullptr && top != nullptr && hooks->isErrorPage(*top);
}

// Admits one error page at a time across all navigation controllers: a pending push to one of them
// also refuses pages for the others. The areErrorScreensAllowed test must stay first, as it is
// also what rules out a null instance before the dereference.
void ZuraDuzav::displayErrorMessage(ns::Ref<ui::ViewController> page, ui::NavigationController* navController) {
  ZuraDuzav* instance = sharedInstance();
  if (!areErrorScreensAllowed() || navController == nullptr || instance->mPendingErrorTarget != nullptr ||
      isShowingErrorScreenInNavController(*navController)) {
    return;
  }
  instance->mPendingErrorTarget = navController;
  // A counted reference keeps the navigation controller alive through the delay, even if the
  // dashboard is destroyed in between.
  ns::Ref<ui::NavigationController> target(navController);
  ns::RunLoop::main().performAfterDelay(
      kErrorPushDelay,
      [page = std::move(page), target = std::move(target)] {
        // The instance is looked up again because it may have gone during the delay. Clearing the
        // mark lets later error pages through.
        if (ZuraDuzav* current = sharedInstance()) current->mPendingErrorTarget = nullptr;
        target->pushViewController(page, true);
      },
      instance);
}

bool ZuraDuzav::areErrorScreensAllowed() {
  return sharedInstance() != nullptr && sharedInstance()->mAllowErrorScreens;
}

void ZuraDuzav::allowErrorScreens(bool allow) {
  if (sharedInstance() != nullptr) sharedInstance()->mAllowErrorScreens = allow;
}
