// The base of the server-rendered pages.
#include "social/dashboard/web/ZDWebViewController.h"

#include <cmath>
#include <typeinfo>

#include "platform/ns/net/URLError.h"
#include "platform/plat/system/ExternalBrowser.h"
#include "platform/ui/interface/ClassRegistry.h"
#include "platform/ui/system/Screen.h"
#include "platform/ui/views/NavigationController.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/hooks/ZDPageHooks.h"
#include "social/core/requests/ZDPathSegment.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/dashboard/web/ZDSignedWebRequest.h"
#include "social/foundation/common/ZDAssert.h"
#include "social/foundation/common/ZDLog.h"
#include "social/foundation/common/ZDSettings.h"

namespace {

// Runs a dashboard page whose content is a web view filled by signed server requests. Appearing
// builds the views if needed, lays them out and triggers the first load, which asks the subclass
// for action and parameters. From then on the web view drives the code through its delegate calls:
// each request is allowed, handed to a native action, sent to the system browser or reissued
// signed. The spinner follows load start, finish and failure, and a real failure replaces the
// content with a built-in error page.
constexpr double kIndicatorSide = 40.0;
constexpr const char* kBannerPlacement = "dedicatedClient";

constexpr const char* kOfflineMessage =
    "You must be connected to the Internet.<br /><br /><i style=\"color: gray\">Try again once you're "
    "online.</i>";

// The message goes into the markup as it is, because callers pass tags of their own; any text from
// outside must be escaped before it gets here, as failureMessage does.
std::string errorPage(const std::string& message) {
  return "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\" />"
         "<meta name=\"viewport\" content=\"width=device-width, user-scalable=no\" /></head>"
         "<body style=\"background-color: black; width: 320px; height: 480px; margin: 0; padding: 0; "
         "color: white; font-family: Helvetica;\">"
         "<table style=\"width: 100%; height: 100%;\"><tr><td style=\"text-align: center; vertical-align: "
         "middle;\">" +
         message + "</td></tr></table></body></html>";
}

std::string failureMessage(const ns::Error& error) {
  // Error codes are unique only within their domain, so both are compared before the offline text
  // is chosen.
  if (error.domain == ns::kURLErrorDomain && error.code == ns::URLErrorNotConnectedToInternet)
    return kOfflineMessage;
  return "Oops! An Error Occurred. Press the Back button to return to the previous screen.<br /><br />"
         "<i style=\"color: gray\">" +
         ZDWebLinks::htmlEscaped(error.localizedDescription) + "</i>";
}

// The screen in the dashboard's orientation.
ui::Size dashboardScreenSize() {
  // The swap takes the screen bounds as portrait whatever the dashboard's orientation: 320 x 480
  // stays so in portrait and becomes 480 x 320 in landscape.
  const ui::Size screen = ui::Screen::mainScreen().bounds().size;
  return ZuraDuzav::isInLandscapeMode() ? ui::Size{screen.height, screen.width} : screen;
}

}  // namespace

// The web view is reference counted and holds this controller as its delegate, so it could outlive
// the controller and call back into a destroyed object; the link is cut here.
ZDWebViewController::~ZDWebViewController() {
  if (mWebView) {
    mWebView->stopLoading();
    mWebView->setDelegate(nullptr);
  }
}

std::string ZDWebViewController::getAction() {
  reportMissingOverride("getAction");
  return "";
}

std::string ZDWebViewController::getTitle() {
  reportMissingOverride("getTitle");
  return "";
}

// Names the concrete subclass, not this base: the registry's name if there is one, else typeid,
// which gives the dynamic type of a polymorphic object. The assertion reports and returns, so the
// caller still answers "".
void ZDWebViewController::reportMissingOverride(const char* method) const {
  const ui::ClassDescription* description = ui::ClassRegistry::classOf(*this);
  const std::string className = description != nullptr ? description->name : typeid(*this).name();
  ZD_ASSERT(false, "Controller '%s' forgot to override '%s'", className.c_str(), method);
}

// The lambdas capture this without retaining it. That holds as long as the table stays in
// mDispatch, which dies with the controller; a copy kept elsewhere could dangle.
ZDWebViewController::DispatchTable ZDWebViewController::getDispatchDictionary() {
  return {{"push",
           [this](const ZDWebLinks::LinkArguments& arguments) { return webActionPushController(arguments); }},
          {"pop",
           [this](const ZDWebLinks::LinkArguments& arguments) { return webActionPopController(arguments); }},
          {"ipurchase",
           [this](const ZDWebLinks::LinkArguments& arguments) { return webActionPushIPurchase(arguments); }}};
}

ui::WebView& ZDWebViewController::webView() {
  // Called for its side effect: making the view runs loadView, which sets mWebView. Without it the
  // dereference below could hit a null reference.
  view();
  return *mWebView;
}

void ZDWebViewController::loadView() {
  auto page = ns::make<ui::View>(ui::Rect{{0, 0}, dashboardScreenSize()});
  page->setBackgroundColour(ui::Colour::clear());
  page->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  page->setAutoresizesSubviews(true);
  setView(page);
  // If the view is built a second time, the earlier web view must stop reporting here, or its late
  // callbacks would drive the new spinner and content.
  if (mWebView) {
    mWebView->stopLoading();
    mWebView->setDelegate(nullptr);
  }
  mWebView = ns::make<ui::WebView>(page->bounds());
  mWebView->setDelegate(this);
  // Without settings the web view keeps its own deadline.
  if (const ZDSettings* settings = ZDSettings::Instance())
    mWebView->setRequestDeadline(settings->requestDeadline());
  mWebView->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  mWebView->setAutoresizesSubviews(true);
  mWebView->setBackgroundColour(ui::Colour::clear());
  page->addSubview(mWebView);
  mLoadingView = ns::make<ui::ActivityIndicatorView>(ui::ActivityIndicatorStyle::WhiteLarge);
  const ui::Size screen = dashboardScreenSize();
  // Centres the spinner by its top left corner: on a 320 x 480 screen, (320 - 40) / 2 = 140 and
  // (480 - 40) / 2 = 220.
  mLoadingView->setFrame(ui::Rect::make((screen.width - kIndicatorSide) / 2,
                                        (screen.height - kIndicatorSide) / 2, kIndicatorSide,
                                        kIndicatorSide));
  mLoadingView->setHidesWhenStopped(true);
  mLoadingView->stopAnimating();
  page->addSubview(mLoadingView);
}

void ZDWebViewController::viewWillAppear(bool animated) {
  ZDViewController::viewWillAppear(animated);
  setTitle(getTitle());
  // Must come before any use of mWebView or mLoadingView, since asking for the view is what
  // creates them.
  ui::View& page = view();
  page.sizeToFitContent();
  page.addSubview(mWebView);
  mWebView->setFrame(page.bounds());
  mWebView->setAlpha(1.0);
  mWebView->setNeedsLayout();
  const ui::Size size = page.bounds().size;
  // Rounded so that the 40-point spinner sits on whole points: a height of 455 gives 227.5,
  // rounded to 228, and a top edge at 208.
  mLoadingView->setCenter({std::round(size.width / 2), std::round(size.height / 2)});
  // Repeated on every appearance, because a page that stays loaded may have been hidden while the
  // orientation changed. Large screens skip it; they are described as "ipad" in either
  // orientation.
  if (!ZuraDuzav::isLargeScreen()) {
    const char* orientation = ZuraDuzav::isInLandscapeMode() ? "landscape" : "portrait";
    mWebView->stringByEvaluatingJavaScriptFromString("setOrientation('" +
                                                     ZDWebLinks::scriptStringLiteral(orientation) + "')");
  }
  // Done after the web view was added again above, which can place it over the spinner.
  page.bringSubviewToFront(mLoadingView.get());
  if (!mDidFirstLoad) loadWebContent();
}

void ZDWebViewController::loadWebContent() {
  view();
  // Set before the request is attempted, so a load that ends early below still counts as the
  // first; later appearances do not retry, and a new attempt needs another call to this method.
  mDidFirstLoad = true;
  const bool landscape = ZuraDuzav::isInLandscapeMode();
  // A small screen in portrait sends landscape=0 and orientation=Portrait; a large one in
  // landscape sends landscape=1 and orientation=ipad.
  URLRequestParameters parameters = {
      URLRequestParameter::parameterWithName("landscape", landscape ? "1" : "0"),
      URLRequestParameter::parameterWithName("orientation", ZuraDuzav::isLargeScreen() ? "ipad"
                                                            : landscape                ? "landscape"
                                                                                       : "Portrait")};
  if (std::optional<URLRequestParameters> own = getParameters()) {
    parameters.insert(parameters.end(), own->begin(), own->end());
  }
  const std::string action = getAction();
  if (ZDPathLacksASegment(action)) {
    ZDLog("A web page was not requested: an id in its path %s is empty (not known yet)", action.c_str());
    return;
  }
  // When no signed request can be made, nothing is loaded and the current content stays.
  if (std::optional<ns::URLRequest> request = ZDSignedWebRequest(action, parameters)) {
    mWebView->loadRequest(*request);
  }
}

// True lets the web view load the request itself; false cancels it. The order matters: native
// links are settled first, and a native link from a document that may not act is dropped without
// reaching dispatchLink.
bool ZDWebViewController::webViewShouldStartLoadWithRequest(ui::WebView& webView,
                                                            const ns::URLRequest& request,
                                                            ui::WebViewNavigationType /*type*/) {
  const std::optional<ns::URL>& url = request.url();
  if (!url) return true;
  if (ZDWebLinks::isZuraDuzavLink(*url))
    return ZDWebLinks::mayAct(*url, webView.requestingDocumentURL()) && dispatchLink(*url);
  if (ZDWebLinks::hasHostOfSetting(*url, ZDWebLinks::kStoreHostSetting)) {
    plat::ExternalBrowser::open(url->absoluteString());
    return false;
  }
  if (ZDWebLinks::hasHostOfSetting(*url, ZDWebLinks::kOAuthRedirectHostSetting)) {
    // Only the service's own documents may have a path loaded signed.
    if (ZDWebLinks::mayAct(*url, webView.requestingDocumentURL())) loadRedirect(*url);
    return false;
  }
  return true;
}

bool ZDWebViewController::dispatchLink(const ns::URL& url) {
  const std::optional<ZDWebLinks::PageLink> link = ZDWebLinks::readPageLink(url);
  if (!link) return true;
  // Built on the first link and then kept. By that time the object is fully constructed, so the
  // virtual call reaches the subclass's table.
  if (!mDispatch) mDispatch = getDispatchDictionary();
  const auto found = mDispatch->find(link->action);
  if (found == mDispatch->end()) return true;
  // The action's answer is not passed on: once a name is found the link counts as handled, even if
  // the action declined, for example over a wrong argument count.
  found->second(link->arguments);
  return false;
}

void ZDWebViewController::loadRedirect(const ns::URL& url) {
  // Only the path is taken from the link, and no parameters are added.
  if (std::optional<ns::URLRequest> request = ZDSignedWebRequest(url.path(), std::nullopt)) {
    mWebView->loadRequest(*request);
  }
}

bool ZDWebViewController::webActionPushController(const ZDWebLinks::LinkArguments& arguments) {
  if (!arguments || arguments->size() != 1 || navigationController() == nullptr) return false;
  ns::Ref<ui::ViewController> page = ZDControllerLoader::load(arguments->front());
  if (!page) return false;
  return navigationController()->pushViewController(page, true);
}

bool ZDWebViewController::webActionPopController(const ZDWebLinks::LinkArguments& /*arguments*/) {
  if (navigationController() == nullptr) return false;
  // A null result means that nothing was popped, which is answered as not acted.
  return navigationController()->popViewControllerAnimated(true) != nullptr;
}

bool ZDWebViewController::webActionPushIPurchase(const ZDWebLinks::LinkArguments& arguments) {
  ZDPageHooks* hooks = ZDPageHooks::installed();
  if (!arguments || arguments->size() != 1 || hooks == nullptr || navigationController() == nullptr)
    return false;
  ns::Ref<ui::ViewController> page = hooks->applicationDescriptionPage(arguments->front(), kBannerPlacement);
  if (!page) return false;
  return navigationController()->pushViewController(page, true);
}

void ZDWebViewController::webViewDidStartLoad(ui::WebView& /*webView*/) { mLoadingView->startAnimating(); }

void ZDWebViewController::webViewDidFinishLoad(ui::WebView& /*webView*/) { mLoadingView->stopAnimating(); }

bool ZDWebViewController::isInterruptedLoad(const ns::Error& error) {
  return error.code == ns::URLErrorCancelled || error.code == ui::WebView::kErrorFrameLoadInterrupted;
}

void ZDWebViewController::webViewDidFailLoadWithError(ui::WebView& webView, const ns::Error& error) {
  // Leaves the content alone, since the error page would otherwise replace a page the user is
  // still on when a tapped link was handled natively.
  if (isInterruptedLoad(error)) return;
  mLoadingView->stopAnimating();
  webView.loadHTMLString(errorPage(failureMessage(error)), std::nullopt);
}
