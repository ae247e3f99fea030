// The dead-end error page.
#include "social/dashboard/pages/ZDDeadEndErrorController.h"

#include "platform/ui/system/Screen.h"
#include "platform/ui/views/NavigationController.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/hooks/ZDUserInterfaceHooks.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/dashboard/navigation/ZDNavigationController.h"
#include "social/foundation/common/ZDLog.h"

namespace {

// Creates the dead-end error pages and handles their buttons. The static makers go through
// loadPage, which loads a page by short name, checks its type and stores the message; if the load
// gives no such page it logs and returns null, so callers must check the result. Message and
// offline flag are kept in the page and reach the views later, in viewWillAppear and viewDidLoad.
ns::Ref<ZDDeadEndErrorController> loadPage(const std::string& shortName, const std::string& message) {
  ns::Ref<ui::ViewController> loaded = ZDControllerLoader::load(shortName);
  ns::Ref<ZDDeadEndErrorController> page(dynamic_cast<ZDDeadEndErrorController*>(loaded.get()));
  if (!page) {
    ZDLog("no error page \"%s\"", shortName.c_str());
    return nullptr;
  }
  page->setMessage(message);
  return page;
}

}  // namespace

// The suffix completes the layout's name, as registerErrorPages files it.
ZDDeadEndErrorController::ZDDeadEndErrorController(const std::string& layout)
    : ZDViewController(layout + ZDUserInterfaceHooks::kAssetFileSuffix) {}

ns::Ref<ZDDeadEndErrorController> ZDDeadEndErrorController::deadEndErrorWithMessage(const std::string& message) {
  return loadPage("DeadEndError", message);
}

ns::Ref<ZDDeadEndErrorController> ZDDeadEndErrorController::deadEndErrorWithMessageAndOfflineButton(
    const std::string& message) {
  ns::Ref<ZDDeadEndErrorController> page = loadPage("DeadEndError", message);
  if (page) page->setShowsOfflineButton(true);
  return page;
}

ns::Ref<ZDDeadEndErrorController> ZDDeadEndErrorController::mustBeOnlineErrorWithMessage(const std::string& message) {
  return loadPage("MustBeOnlineError", message);
}

// Works before the view is loaded: without a button only the flag is kept, and viewDidLoad applies
// it.
void ZDDeadEndErrorController::setShowsOfflineButton(bool shows) {
  mShowsOfflineButton = shows;
  if (mOfflineButton) mOfflineButton->setHidden(!shows);
}

void ZDDeadEndErrorController::viewDidLoad() {
  ZDViewController::viewDidLoad();
  // The layout's button starts hidden; the page decides.
  setShowsOfflineButton(mShowsOfflineButton);
  ui::NavigationController* stack = navigationController();
  if (stack != nullptr && stack->modalViewController() != nullptr) {
    // The button's handler holds the page weakly, so it does not keep the page alive; a press
    // after the page is gone does nothing.
    ns::Weak<ZDDeadEndErrorController> weak(this);
    ZDNavigationController::addCloseButtonToViewController(
        *this,
        [weak](ui::BarButtonItem&) {
          if (ns::Ref<ZDDeadEndErrorController> page = weak.lock()) page->dismiss();
        },
        false, ui::BarButtonSystemItem::Done);
  }
  // Full screen width and a share of its height, measured once at load; the subviews follow by
  // their masks.
  const ui::Rect screen = ui::Screen::mainScreen().bounds();
  view().setFrame(ui::Rect::make(0, 0, screen.size.width, kScreenHeightShare * screen.size.height));
}

// The text is copied in at each appearance, so a message set beforehand shows.
void ZDDeadEndErrorController::viewWillAppear(bool animated) {
  ZDViewController::viewWillAppear(animated);
  setTitle("Error");
  if (mMessageView) mMessageView->setText(mMessage);
}

void ZDDeadEndErrorController::offlinePressed() {
  // The player gives up on the server until the next login: its session no longer counts, so the
  // offline pages read the device's data instead of asking the server again.
  ZuraDuzav::setSuccessfullyBootstrapped(false);
  ZuraDuzav::switchToOfflineDashboard();
}

void ZDDeadEndErrorController::dismiss() { ZuraDuzav::dismissDashboard(); }
