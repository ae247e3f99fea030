// The page stack driven by a web application.
#include "social/dashboard/web/ZDWebNavController.h"

#include "platform/ns/net/LoggableURL.h"
#include "platform/ns/runloop/RunLoop.h"
#include "platform/plat/system/ExternalBrowser.h"
#include "platform/ui/alerts/AlertView.h"
#include "platform/ui/views/Animations.h"
#include "platform/ui/views/NavigationBar.h"
#include "platform/ui/views/NavigationItem.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/hooks/ZDRootControllerBase.h"
#include "social/dashboard/images/ZDImageView.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/dashboard/web/ZDSignedWebRequest.h"
#include "social/dashboard/web/ZDWebLinks.h"
#include "social/dashboard/web/ZDWebViewController.h"
#include "social/foundation/common/ZDLog.h"
#include "social/foundation/common/ZDSettings.h"

namespace {

constexpr const char* kActionHost = "action";
constexpr const char* kControllerHost = "controller";

// The option's text, or nothing when absent.
std::optional<std::string> option(const ZDWebNavController::Options& options, const char* key) {
  // Absent options, an absent key and a null value all read as nothing, so callers need only one
  // test.
  if (!options) return std::nullopt;
  const ns::Value value = options->objectForKey(key);
  if (value.isNull()) return std::nullopt;
  return value.stringValue();
}

}  // namespace

ns::Ref<ZDWebNavController> ZDWebNavController::controllerWithTitle(std::string title, const ns::URL& url,
                                                                    bool /*useContentFrame*/) {
  return ns::Ref<ZDWebNavController>::adopt(new ZDWebNavController(std::move(title), url));
}

ZDWebNavController::ZDWebNavController(std::string title, ns::URL url)
    : ZDFramedNavigationController(nullptr, false), mUrl(std::move(url)) {
  setTitle(std::move(title));
  // The actions may capture a bare this because the map that holds them is a member and goes with
  // the stack. They are registered here, before the view loads, so that the first page's links
  // already find them.
  mapAction("startLoading", [this](const Options& options) { actionStartLoading(options); });
  mapAction("domLoaded", [this](const Options& options) { actionDomLoaded(options); });
  mapAction("navPop", [this](const Options&) { actionNavPop(); });
  mapAction("alert", [this](const Options& options) { actionAlert(options); });
  mapAction("addBarButton", [this](const Options& options) { actionAddBarButton(options); });
  mapAction("dismissNavController", [this](const Options&) { actionDismissNavController(); });
}

// Each content page holds a reference to the web view, so it can outlive the stack; its delegate
// is a plain pointer to the stack and has to be cleared here. The delayed calls were scheduled
// with this as their target, which is what the cancel finds them by.
ZDWebNavController::~ZDWebNavController() {
  ns::RunLoop::main().cancelPerformRequests(this);
  if (mWebView) {
    mWebView->stopLoading();
    mWebView->setDelegate(nullptr);
  }
}

void ZDWebNavController::mapAction(const std::string& name, Action action) {
  // The key carries the slash because performAction looks up the link's path as it stands:
  // "navPop" is stored as "/navPop". A name mapped again replaces its earlier action.
  mActionMap["/" + name] = std::move(action);
}

// Builds the web view, starts the signed load of the start page and pushes the first content page.
// The order matters: the page needs the web view, and the Close button needs the page, since it is
// set on whatever controller is on top.
void ZDWebNavController::viewDidLoad() {
  ZDFramedNavigationController::viewDidLoad();
  ui::View& page = view();
  page.setClipsToBounds(true);
  page.setBackgroundColour(ui::Colour::grey(kBackgroundWhite, 1.0));
  page.setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  // Both the delayed call and the Close button hold the stack weakly, so neither keeps it alive,
  // and each does nothing once it is gone.
  ns::Weak<ZDWebNavController> weak(this);
  ns::RunLoop::main().performAfterDelay(
      kFixNavBarDelay,
      [weak] {
        if (ns::Ref<ZDWebNavController> self = weak.lock()) self->fixNavBar();
      },
      this);

  ui::Rect frame = page.frame();
  // In landscape the sides are exchanged before the web area is worked out: a frame of 320 by 480
  // becomes 480 by 320, and with a bar 44 high the web area is 480 by 276.
  if (ZuraDuzav::isInLandscapeMode()) std::swap(frame.size.width, frame.size.height);
  page.setFrame(frame);
  const ui::Rect webArea = ui::Rect::make(frame.origin.x, frame.origin.y, frame.size.width,
                                          frame.size.height - navigationBar().frame().size.height);
  mWebView = ns::make<ui::WebView>(webArea);
  mWebView->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  mWebView->setDelegate(this);
  if (const ZDSettings* settings = ZDSettings::Instance())
    mWebView->setRequestDeadline(settings->requestDeadline());
  // Hidden until actionDomLoaded fades it in, so that a half-built page does not show under the
  // indicator.
  mWebView->setAlpha(0.0);

  URLRequestParameters parameters = {
      URLRequestParameter::parameterWithName("landscape", ZuraDuzav::isInLandscapeMode() ? "1" : "0"),
      URLRequestParameter::parameterWithName("orientation",
                                             std::to_string(ZuraDuzav::getDashboardOrientation()))};
  // Only the path of mUrl goes into the request; the host comes from "server-url". Without a
  // provider there is no request and nothing is loaded.
  if (std::optional<ns::URLRequest> request = ZDSignedWebRequest(mUrl.path(), parameters)) {
    mWebView->loadRequest(*request);
  }
  showLoadingIndicator();
  pushViewController(ZDWebNavContentController::controllerWithWebView(mWebView), true);

  auto close = ns::make<ui::BarButtonItem>("Close", ui::BarButtonItemStyle::Bordered);
  close->setAction(
      [weak](ui::BarButtonItem&) {
        if (ns::Ref<ZDWebNavController> self = weak.lock()) self->actionDismissNavController();
      },
      this);
  // Set on the first page alone; later pages get their buttons from the script's options or, for
  // native pages, from pushControllerName.
  topViewController()->navigationItem().setRightBarButtonItem(close);
}

void ZDWebNavController::fixNavBar() {
  ui::NavigationBar& bar = navigationBar();
  ui::Rect frame = bar.frame();
  // Moves the bar back to the top left corner and keeps its size.
  frame.origin = {0, 0};
  bar.setFrame(frame);
}

// Null also when a native page is on top; the callers use that to tell whether the web view
// belongs to the page shown.
ZDWebNavContentController* ZDWebNavController::topContentPage() const {
  return dynamic_cast<ZDWebNavContentController*>(topViewController());
}

// Returning false keeps the web view on its document. Every "zuraduzav" link ends that way,
// whether it acted, was refused or names an unknown host, because the web view itself has nothing
// to load for it. Store and affiliate links leave for the external browser, and all other requests
// load in place.
bool ZDWebNavController::webViewShouldStartLoadWithRequest(ui::WebView& webView,
                                                           const ns::URLRequest& request,
                                                           ui::WebViewNavigationType /*type*/) {
  const std::optional<ns::URL>& url = request.url();
  if (!url) return true;
  if (ZDWebLinks::isZuraDuzavLink(*url)) {
    // The check comes before the link's host is looked at, so a document from elsewhere can
    // neither run an action nor push a page.
    if (!ZDWebLinks::mayAct(*url, webView.requestingDocumentURL())) return false;
    if (url->host() == kActionHost) {
      performAction(*url);
    } else if (url->host() == kControllerHost) {
      pushControllerURL(*url);
    }
    return false;
  }
  if (ZDWebLinks::hasHostOfSetting(*url, ZDWebLinks::kStoreHostSetting) ||
      ZDWebLinks::hasHostOfSetting(*url, ZDWebLinks::kAffiliateHostSetting)) {
    plat::ExternalBrowser::open(url->absoluteString());
    return false;
  }
  return true;
}

void ZDWebNavController::performAction(const ns::URL& url) {
  const std::string logged = ns::loggableURL(url);
  ZDLogInfo("Performing action: %s", logged.c_str());
  const auto found = mActionMap.find(url.path());
  if (found == mActionMap.end()) {
    ZDLog("Unhandled action! %s", logged.c_str());
    return;
  }
  // An action may close the stack and so drop the last outside reference to it; this one keeps the
  // stack, and the map holding the running action, alive until the call returns.
  ns::Ref<ZDWebNavController> keepAlive(this);
  found->second(ZDWebLinks::optionsForAction(url));
}

void ZDWebNavController::pushControllerURL(const ns::URL& url) {
  std::string name = url.path();
  // Every slash goes, not just the leading one: "/Friends" and "/Friends/" both name "Friends".
  std::erase(name, '/');
  // A link without a query still pushes its page, with an empty dictionary.
  pushControllerName(name, ZDWebLinks::optionsForAction(url).value_or(ns::Dictionary()));
}

void ZDWebNavController::pushControllerName(const std::string& name, const ns::Dictionary& options) {
  ns::Ref<ui::ViewController> page = ZDControllerLoader::loadWithParamsDictionary(name, options);
  if (!page) {
    ZDLog("The web navigation has no page %s", name.c_str());
    return;
  }
  // The flag is read from the script of the page in the web view. When it gives any text, a native
  // page that has no right button of its own takes over the one of the page now on top.
  const std::string globalBarButton =
      mWebView ? mWebView->stringByEvaluatingJavaScriptFromString("ZD.flags.globalBarButton") : std::string();
  // Has to be read before the push, after which the new page itself is on top.
  ui::ViewController* top = topViewController();
  if (page->navigationItem().rightBarButtonItem() == nullptr && !globalBarButton.empty() && top != nullptr) {
    page->navigationItem().setRightBarButtonItem(
        ns::Ref<ui::BarButtonItem>(top->navigationItem().rightBarButtonItem()));
  }
  pushViewController(page, true);
}

void ZDWebNavController::pushURLString(const std::string& text) {
  // Without a page there is nothing to resolve the text against and no script to carry out the
  // move.
  if (!mWebView || !mWebView->pageURL()) return;
  const std::optional<ns::URL> target = ns::URL::URLWithStringRelativeToURL(text, *mWebView->pageURL());
  if (!target) {
    ZDLog("The web navigation cannot go to a string that is not a URL");
    return;
  }
  // The script does the navigating, so its own history stays in step with the stack. The URL is
  // escaped because it stands between single quotes in the script.
  mWebView->stringByEvaluatingJavaScriptFromString(
      "ZD.navigateToUrl('" + ZDWebLinks::scriptStringLiteral(target->absoluteString()) + "', {})");
}

// Freezes the page on top before the new one is made, because making it moves the web view into
// the new page. With a native page on top there is no picture to take, and the new page is pushed
// all the same.
void ZDWebNavController::actionStartLoading(const Options& options) {
  if (ZDWebNavContentController* top = topContentPage()) {
    showLoadingIndicator();
    top->freeze();
    mWebView->setAlpha(0.0);
  }
  ns::Ref<ZDWebNavContentController> page = ZDWebNavContentController::controllerWithWebView(mWebView);
  // Without a title the page starts with an empty one, which actionDomLoaded may still fill.
  page->setTitle(option(options, "title").value_or(""));
  pushViewController(page, true);
}

// Shows the loaded page and fills in what its navigation item still lacks. A button, title or
// title view already set is kept, so the options of a page loaded again after going back do not
// overwrite them.
void ZDWebNavController::actionDomLoaded(const Options& options) {
  hideLoadingIndicator();
  // After a pop the page still wears its frozen picture. It comes off just before the web view is
  // made transparent and faded in, so the fade is not hidden behind it.
  if (ZDWebNavContentController* top = topContentPage()) top->reveal();
  mWebView->setAlpha(0.0);
  ui::Animations::shared().animate("fadeIn", ui::Animations::kDefaultDuration,
                                   [this] { mWebView->setAlpha(1.0); });
  ui::ViewController* top = topViewController();
  if (top == nullptr) return;
  ui::NavigationItem& item = top->navigationItem();
  // Asked only when one of the two options is there: actionAddBarButton without either would set
  // an empty button.
  if (item.rightBarButtonItem() == nullptr &&
      (option(options, "barButton") || option(options, "barButtonImage"))) {
    actionAddBarButton(options);
  }
  const std::optional<std::string> title = option(options, "title");
  if (top->title().empty() && title && !title->empty()) top->setTitle(*title);
  const std::optional<std::string> titleImage = option(options, "titleImage");
  // The text "null" counts as no image. A relative address is resolved against the page shown, so
  // the page's URL is needed too.
  if (item.titleView() == nullptr && titleImage && *titleImage != "null" && mWebView->pageURL()) {
    const std::optional<ns::URL> imageUrl =
        ns::URL::URLWithStringRelativeToURL(*titleImage, *mWebView->pageURL());
    if (imageUrl) {
      const ui::Rect bar = navigationBar().frame();
      // Half the bar's width and its full height: a bar of 320 by 44 gives a title view of 160 by
      // 44.
      auto titleView = ns::make<ZDImageView>(ui::Rect::make(0, 0, bar.size.width / 2, bar.size.height));
      titleView->setOpaque(false);
      titleView->setUseSharpCorners(true);
      titleView->setImageUrl(imageUrl->absoluteString(), true);
      item.setTitleView(titleView);
    }
  }
}

// Goes through the override below, so the script's pop and the Back button freeze and thaw in the
// same way.
void ZDWebNavController::actionNavPop() { popViewControllerAnimated(true); }

void ZDWebNavController::actionAlert(const Options& options) {
  auto alert =
      ns::make<ui::AlertView>(option(options, "title").value_or(""), option(options, "message").value_or(""),
                              nullptr, "OK", std::vector<std::string>());
  alert->show();
}

void ZDWebNavController::actionAddBarButton(const Options& options) {
  // An image takes precedence over a title. With neither option a null button goes to
  // setBarButtonLater, which clears the right button of the page on top.
  if (const std::optional<std::string> image = option(options, "barButtonImage")) {
    const std::optional<ns::URL> url = ns::URL::URLWithString(*image);
    if (!url) {
      ZDLog("A bar button's image is not a URL");
      return;
    }
    ZuraDuzav::downloadImageFromUrl(url->absoluteString(), mBarButtonImageService, mBarButtonImageObserver,
                                    ZDDelegate(this, &ZDWebNavController::barButtonImageDownloaded),
                                    ZDDelegate(this, &ZDWebNavController::barButtonImageFailed));
    return;
  }
  ns::Ref<ui::BarButtonItem> button;
  if (const std::optional<std::string> title = option(options, "barButton")) {
    button = ns::make<ui::BarButtonItem>(*title, ui::BarButtonItemStyle::Bordered);
  }
  setBarButtonLater(std::move(button));
}

void ZDWebNavController::barButtonImageDownloaded(const ns::Value& image, const ns::Value& /*unused*/) {
  mBarButtonImageObserver = nullptr;
  ns::Ref<ui::Image> picture = image.objectAs<ui::Image>();
  // A download that yields something other than an image ends like a failed one: logged, with the
  // present button left as it is.
  if (!picture) return barButtonImageFailed(ns::Value(), ns::Value());
  setBarButtonLater(ns::make<ui::BarButtonItem>(std::move(picture), ui::BarButtonItemStyle::Plain));
}

void ZDWebNavController::barButtonImageFailed(const ns::Value& /*unused*/, const ns::Value& /*unused2*/) {
  mBarButtonImageObserver = nullptr;
  ZDLog("A bar button's image did not download; no button is added");
}

// The button belongs to a page and the page to the stack, so a strong reference in the button's
// action would close a cycle and keep the stack alive; hence the weak one. A null button needs no
// action but is still scheduled, as it clears the one shown.
void ZDWebNavController::setBarButtonLater(ns::Ref<ui::BarButtonItem> button) {
  ns::Weak<ZDWebNavController> weak(this);
  if (button) {
    button->setAction(
        [weak](ui::BarButtonItem&) {
          if (ns::Ref<ZDWebNavController> self = weak.lock()) self->didTapBarButton();
        },
        this);
  }
  ns::RunLoop::main().performAfterDelay(
      kBarButtonDelay,
      [weak, button] {
        ns::Ref<ZDWebNavController> self = weak.lock();
        // The top page is looked up when the delay ends, not when the button was asked for: if a
        // page was pushed in between, the button lands on that page.
        if (!self || self->topViewController() == nullptr) return;
        self->topViewController()->navigationItem().setRightBarButtonItem(button);
      },
      this);
}

// The stack is presented modally, so the root controller takes it down; without one the stack
// stays and the log says so.
void ZDWebNavController::actionDismissNavController() {
  ZDRootControllerBase* root = ZuraDuzav::getRootController();
  if (root == nullptr) {
    ZDLog("The web navigation cannot close: there is no root controller");
    return;
  }
  root->dismissModalViewControllerAnimated(true);
}

void ZDWebNavController::didTapBarButton() {
  // The script hears of every tap, whatever the button's title. Only "Edit" and "Done" change
  // here, each into the other; image buttons have no title and stay as they are.
  if (mWebView) mWebView->stringByEvaluatingJavaScriptFromString("ZD.tappedBarButton()");
  ui::ViewController* top = topViewController();
  ui::BarButtonItem* button = top != nullptr ? top->navigationItem().rightBarButtonItem() : nullptr;
  if (button == nullptr || !button->title()) return;
  if (*button->title() == "Edit") {
    button->setTitle("Done");
    button->setStyle(ui::BarButtonItemStyle::Done);
  } else if (*button->title() == "Done") {
    button->setTitle("Edit");
    button->setStyle(ui::BarButtonItemStyle::Bordered);
  }
}

// The order carries the web view over: the top page is pictured while it still holds the view, the
// page below takes the view back under its old picture, and only then does the framed stack pop.
// With pages A and B, B is frozen, A is thawed, and A's picture stays until "domLoaded" reveals
// it.
ns::Ref<ui::ViewController> ZDWebNavController::popViewControllerAnimated(bool animated) {
  ZDWebNavContentController* top = topContentPage();
  if (top != nullptr) top->freeze();
  const auto& stack = viewControllers();
  // With fewer than two pages the index size() - 2 would wrap around.
  if (stack.size() >= 2) {
    if (auto* below = dynamic_cast<ZDWebNavContentController*>(stack[stack.size() - 2].get())) {
      below->thaw();
      // Leaving a native page takes no step back in the script: the web view already shows the
      // page below, so it stays visible and "ZD.goBack()" is not sent.
      if (top != nullptr) {
        mWebView->setAlpha(0.0);
        mWebView->stringByEvaluatingJavaScriptFromString("ZD.goBack()");
      }
    }
  }
  return ZDFramedNavigationController::popViewControllerAnimated(animated);
}

size_t ZDWebNavController::popToRootViewControllerAnimated(bool /*animated*/) {
  // Nothing is popped in this case: the whole stack closes, pages and all, which is why the count
  // is 0.
  if (mDismissOnPopToRoot) {
    actionDismissNavController();
    return 0;
  }
  return ZDFramedNavigationController::popToRootViewControllerAnimated(true);
}

bool ZDWebNavController::pushViewController(ns::Ref<ui::ViewController> controller, bool /*animated*/) {
  return ZDFramedNavigationController::pushViewController(std::move(controller), true);
}

ZDFramedNavigationController::Visibility ZDWebNavController::visibilityFlagsForController(
    ui::ViewController& page) {
  Visibility flags = ZDFramedNavigationController::visibilityFlagsForController(page);
  // Changed after the framed stack has decided its flags, so only the bar is forced and the rest
  // stays as it chose.
  flags.showNavBar = true;
  return flags;
}

void ZDWebNavController::webViewDidFailLoadWithError(ui::WebView& /*webView*/, const ns::Error& error) {
  // Back and a new navigation cancel the load under way: that is no failure to report.
  if (ZDWebViewController::isInterruptedLoad(error)) return;
  auto alert = ns::make<ui::AlertView>(
      "Failed to load", "Sorry, but we had a problem displaying this screen.  Please try again soon.",
      nullptr, "OK", std::vector<std::string>());
  alert->show();
  ZDLog("ZDWebNavController load error: %s %d %s", error.domain.c_str(), error.code,
        error.localizedDescription.c_str());
  hideLoadingIndicator();
  // With at most one page there is nothing to go back to, so a stack that dismisses at its root
  // closes; otherwise it stays open behind the alert.
  if (viewControllers().size() < 2 && mDismissOnPopToRoot) actionDismissNavController();
}
