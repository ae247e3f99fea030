// The web approval page: loading unseen, showing the flow, and falling back to the native page.
#include "social/pages/firstrun/ZDWebApprovalController.h"

#include <cctype>

#include "platform/ns/objects/Weak.h"
#include "platform/ns/runloop/RunLoop.h"
#include "platform/ns/strings/PercentEncoding.h"
#include "platform/ui/views/Animations.h"
#include "platform/ui/views/Window.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/foundation/common/ZDLog.h"
#include "social/foundation/common/ZDSettings.h"
#include "social/pages/firstrun/ZDIntroFlow.h"
#include "social/pages/firstrun/ZDIntroNavigationController.h"
#include "social/pages/firstrun/ZDUserRivezApprovalController.h"

namespace {

// Loads the approval page in a web view that stays transparent at the back of the top window, and
// moves it into the page once the load is judged good. Delayed calls and web view callbacks drive
// this: loadWebContent starts the timer for show, and show starts the one for the native page if
// nothing has loaded yet. isShown_ lets the flow be presented once. isLoaded_ means that the
// outcome is settled, by a good load or by the fall-back, so whichever callback comes later
// returns early.
constexpr double kPageGrey = 0.5;

constexpr const char* kWebApprovalSetting = "web-approval";

// Letters, digits and these four marks stay as they are. A space or a slash does not, so a display
// name such as "A/B" remains one path segment.
bool staysInPath(unsigned char byte) {
  return std::isalnum(byte) != 0 || byte == '-' || byte == '_' || byte == '.' || byte == '~';
}

// Runs the page's method later, unless the page is gone by then.
void later(ZDWebApprovalController* page, double seconds, void (ZDWebApprovalController::*method)()) {
  // A weak reference, so that a waiting call does not keep the page alive. The page is also given
  // as the request's target, which lets the destructor cancel whatever is still pending.
  ns::Weak<ZDWebApprovalController> weak(page);
  ns::RunLoop::main().performAfterDelay(
      seconds,
      [weak, method] {
        if (ns::Ref<ZDWebApprovalController> alive = weak.lock()) (alive.get()->*method)();
      },
      page);
}

}  // namespace

ns::Ref<ZDWebApprovalController> ZDWebApprovalController::webPage() { return ns::make<ZDWebApprovalController>(); }

ns::Ref<ui::ViewController> ZDWebApprovalController::approvalPage() {
  ZDSettings* settings = ZDSettings::Instance();
  // Without a settings object the native page is chosen.
  const bool web = settings != nullptr && settings->getSetting(kWebApprovalSetting).boolValue();
  if (web) return webPage();
  return ZDUserRivezApprovalController::page();
}

std::string ZDWebApprovalController::approvalPath(const std::string& displayName) {
  return "/web_views/simple_intro/" + ns::percentEscape(displayName, staysInPath);
}

ZDWebApprovalController::~ZDWebApprovalController() { ns::RunLoop::main().cancelPerformRequests(this); }

std::string ZDWebApprovalController::getAction() { return approvalPath(ZuraDuzav::applicationDisplayName()); }

void ZDWebApprovalController::setApprovedDelegate(const ZDDelegate& approved, const ZDDelegate& denied) {
  approved_ = approved;
  denied_ = denied;
}

ZDWebViewController::DispatchTable ZDWebApprovalController::getDispatchDictionary() {
  DispatchTable table = ZDWebViewController::getDispatchDictionary();
  table["approve"] = [this](const ZDWebLinks::LinkArguments&) {
    ZuraDuzav::userDidApproveRivez(true, approved_);
    zd_intro::setActiveContainerFullscreen(false);
    return true;
  };
  table["decline"] = [this](const ZDWebLinks::LinkArguments&) {
    // Closing the flow can release this page, while denied_ is still needed afterwards.
    ns::Ref<ZDWebApprovalController> keepAlive(this);
    ZuraDuzav::userDidApproveRivez(false);
    zd_intro::closeFlow();
    denied_.invoke();
    return true;
  };
  return table;
}

// Transparency and the place behind the window's other views both hide the web view while it
// loads. With no top window it stays where the base class left it, and the timer starts all the
// same.
void ZDWebApprovalController::loadWebContent() {
  ZDWebViewController::loadWebContent();
  const ui::Colour grey = ui::Colour::grey(kPageGrey, 1.0);
  view().setBackgroundColour(grey);
  ui::WebView& web = webView();
  web.setBackgroundColour(grey);
  web.setAlpha(0);
  const ui::Rect dashboard = ZuraDuzav::getDashboardBounds();
  web.setFrame(ui::Rect::make(0, 0, dashboard.size.width, dashboard.size.height));
  if (ui::Window* window = ZuraDuzav::getTopApplicationWindow()) {
    window->addSubview(ns::Ref<ui::View>(&web));
    window->sendSubviewToBack(&web);
  }
  // If the load succeeds first, show has already run and this later call returns at isShown_.
  later(this, kShowTimeoutSeconds, &ZDWebApprovalController::show);
}

void ZDWebApprovalController::viewWillAppear(bool animated) {
  ZDWebViewController::viewWillAppear(animated);
  view().sizeToFitContent();
  // The page can appear before its load is settled, for example when the show timeout fires, and
  // the web view must then stay unseen.
  webView().setAlpha(isLoaded_ ? 1 : 0);
}

void ZDWebApprovalController::viewDidAppear(bool animated) {
  ZDWebViewController::viewDidAppear(animated);
  webView().setAlpha(isLoaded_ ? 1 : 0);
}

// A finished load may still have brought a server's error text, so the body class decides. The
// match is exact: a body with two classes, such as "ipad landscape", counts as a failure. A load
// that ends after 4.5 seconds is accepted at 5.5, half a second after the timeout has shown the
// flow.
void ZDWebApprovalController::webViewDidFinishLoad(ui::WebView& webView) {
  const std::string bodyClass = webView.stringByEvaluatingJavaScriptFromString("document.body.className");
  if (bodyClass == "ipad" || bodyClass == "landscape" || bodyClass == "portrait") {
    later(this, kShowDelayAfterLoadSeconds, &ZDWebApprovalController::webViewDidFinishDelayedLoad);
  } else {
    webViewDidFailLoadWithError(webView, ns::Error{"ServerError", 0, "the page's body class is \"" + bodyClass + "\""});
  }
}

void ZDWebApprovalController::webViewDidFinishDelayedLoad() {
  if (isLoaded_) return;
  ZDWebViewController::webViewDidFinishLoad(webView());
  // Must be set before show runs, or show would start the native timeout for a page that has
  // already loaded.
  isLoaded_ = true;
  placeWebViewInPage();
  ui::Animations::shared().animate("", ui::Animations::kDefaultDuration, [this] { webView().setAlpha(1); });
  show();
}

void ZDWebApprovalController::placeWebViewInPage() {
  ui::View& page = view();
  page.addSubview(ns::Ref<ui::View>(&webView()));
  webView().setFrame(page.bounds());
}

void ZDWebApprovalController::show() {
  if (isShown_) return;
  ui::NavigationController* stack = navigationController();
  // Outside an intro container nothing is presented here, yet the page still counts as shown.
  if (ZDIntroNavigationController* intro = ZDIntroNavigationController::containerOf(stack))
    ZuraDuzav::presentRootControllerWithModal(ns::Ref<ui::ViewController>(intro));
  isShown_ = true;
  if (!isLoaded_) later(this, kNativeTimeoutSeconds, &ZDWebApprovalController::switchToNativeIfNotYetLoaded);
}

void ZDWebApprovalController::switchToNativeIfNotYetLoaded() {
  if (isLoaded_) return;
  ui::WebView& web = webView();
  // Stopping does not itself swap the pages: this branch relies on the web view reporting the stop
  // as a failed load. An idle web view has nothing to stop, so the failure is raised directly.
  if (web.isLoading()) {
    web.stopLoading();
  } else {
    webViewDidFailLoadWithError(web, ns::Error{"ServerError", 0, "the page did not load"});
  }
}

void ZDWebApprovalController::webViewDidFailLoadWithError(ui::WebView& /*webView*/, const ns::Error& error) {
  // Also keeps a late error from replacing a page that has already loaded, or from falling back
  // twice.
  if (isLoaded_) return;
  ZDLog("Error Loading Webview: %s (%s %d)", error.localizedDescription.c_str(), error.domain.c_str(), error.code);
  // For the rest of the run "UserRivezApproval" gives the native page.
  if (ZDSettings* settings = ZDSettings::Instance()) settings->setSetting(false, kWebApprovalSetting);
  // Popping this page from the stack may drop its last reference while this method is still
  // running.
  ns::Ref<ZDWebApprovalController> keepAlive(this);
  // Relies on the setting having been turned off just above, otherwise this would make another web
  // page.
  ns::Ref<ui::ViewController> native = approvalPage();
  if (auto* approval = dynamic_cast<ZDApprovalPageBase*>(native.get())) approval->setApprovedDelegate(approved_, denied_);
  ui::NavigationController* stack = navigationController();
  if (ZDIntroNavigationController* intro = ZDIntroNavigationController::containerOf(stack))
    intro->setFullscreenFrame(false, false);
  webView().removeFromSuperview();
  // The pop comes first, so the native page takes this page's place and going back does not return
  // here. The stack was fetched earlier because this page leaves it with the pop.
  if (stack != nullptr) {
    stack->popViewControllerAnimated(false);
    stack->pushViewController(native, false);
  }
  isLoaded_ = true;
  show();
}
