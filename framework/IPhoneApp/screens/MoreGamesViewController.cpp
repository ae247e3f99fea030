// Building the more-games page, loading with the offline fallback, and leaving for the store.
#include "framework/IPhoneApp/screens/MoreGamesViewController.h"

#include <mutex>

#include "engine/VyrCore/common/VyrLog.h"
#include "platform/ns/objects/Weak.h"
#include "platform/plat/system/ExternalBrowser.h"
#include "platform/ui/system/Screen.h"

namespace {
// Runs the page in flows that share the views built by loadView. Loading goes from viewDidLoad
// through loadURL to the web view's callbacks, which drive the indicator and choose the offline
// page on failure. A store link is stopped in webViewShouldStartLoadWithRequest, kept in
// initialURL_ while the alert asks, then followed to its last hop, which goes to the external
// browser. The parameters must be set before the view loads, because loadView and viewDidLoad read
// them at that point.
std::mutex& ClassLock() {
  static std::mutex lock;
  return lock;
}
ns::Ref<MoreGamesViewParams>& Params() {
  static ns::Ref<MoreGamesViewParams> params;
  return params;
}
ns::Ref<MoreGamesViewController>& Shared() {
  static ns::Ref<MoreGamesViewController> page;
  return page;
}
}  // namespace

void MoreGamesViewController::setInitParams(ns::Ref<MoreGamesViewParams> params) {
  Params() = std::move(params);
}

ns::Ref<MoreGamesViewParams> MoreGamesViewController::initParams() { return Params(); }

ns::Ref<MoreGamesViewController> MoreGamesViewController::sharedInstance() {
  // The lock covers both the test and the creation, so two callers cannot each make a page.
  std::lock_guard<std::mutex> guard(ClassLock());
  if (!Shared()) Shared() = ns::make<MoreGamesViewController>();
  return Shared();
}

void MoreGamesViewController::purgeSharedInstance() {
  // Declared outside the locked block, so the page is released after the mutex is unlocked and its
  // destructor does not run under the lock.
  ns::Ref<MoreGamesViewController> page;
  {
    std::lock_guard<std::mutex> guard(ClassLock());
    page = std::move(Shared());
  }
}

MoreGamesViewController::MoreGamesViewController() { setTitle("More games"); }

MoreGamesViewController::~MoreGamesViewController() {
  // Callbacks must not reach a destroyed page: the follower is cancelled and the delegates are
  // cleared, the web view's before stopLoading so that stopping reports nothing here.
  if (referral_) referral_->cancel();
  if (webView_) {
    webView_->setDelegate(nullptr);
    webView_->stopLoading();
  }
  if (alertView_) alertView_->setDelegate(nullptr);
}

MoreGamesPresenter* MoreGamesViewController::presenter() const {
  // Looked up afresh on each call; null without a parent or when the parent is of another kind, so
  // callers test it.
  return dynamic_cast<MoreGamesPresenter*>(parentViewController());
}

ui::Rect MoreGamesViewController::viewBounds() const {
  if (MoreGamesPresenter* shell = presenter()) return shell->calculateViewBounds();
  return ui::Screen::mainScreen().applicationFrame();
}

void MoreGamesViewController::loadView() {
  failedToLoad_ = false;
  const ns::Ref<MoreGamesViewParams> params = Params() ? Params() : ns::make<MoreGamesViewParams>();
  const ui::Rect bounds = viewBounds();
  const double scale = presenter() != nullptr ? presenter()->contentScale() : 1.0;

  auto page = ns::make<ui::View>(ui::Screen::mainScreen().applicationFrame());
  page->setBackgroundColour(ui::Colour::black());
  rootView_ = ns::make<ui::View>(bounds);
  rootView_->setBackgroundColour(params->background_colour);
  page->addSubview(rootView_);

  navView_ = params->navigation_bar;
  backButton_ = params->back_button;
  // A button from the parameters is not placed or added here; just its action is set below. The
  // default one goes to the bottom left: on a page 480 points high, a 40-point button starts at y
  // = 440.
  if (!backButton_) {
    backButton_ = ns::make<ui::Button>("Back");
    backButton_->sizeToFit();
    backButton_->setFrame(ui::Rect{ui::Point{0, bounds.size.height - backButton_->frame().size.height},
                                   backButton_->frame().size});
    rootView_->addSubview(backButton_);
  }

  webView_ = ns::make<ui::WebView>(bounds);
  // Stays hidden until a load finishes, so the background colour shows instead of a half-loaded
  // page.
  webView_->setHidden(true);
  webView_->setDelegate(this);
  webView_->setBackgroundColour(params->background_colour);
  rootView_->addSubview(webView_);
  // The page holds the button and the button holds this action, so a strong reference here would
  // form a cycle and keep the page alive.
  ns::Weak<MoreGamesViewController> weak(this);
  backButton_->setTouchUpInsideAction([weak] {
    if (ns::Ref<MoreGamesViewController> self = weak.lock()) self->backButtonPressed();
  });

  if (navView_) {
    // Scaled about the root view's centre, then moved down until its bottom meets the root's.
    const ui::Size size = navView_->frame().size;
    const ui::Size scaled{size.width * scale, size.height * scale};
    const ui::Point centre = rootView_->bounds().center();
    navView_->setFrame(ui::Rect{ui::Point{}, scaled});
    // For a 480-point page with its origin at zero, a 50-point bar and scale 2: the bar becomes
    // 100 high and its centre moves from 240 down by (480 - 100) / 2 = 190 to 430, so it covers
    // 380 to 480.
    navView_->setCenter(ui::Point{centre.x, centre.y + (bounds.size.height - scaled.height) / 2});
    rootView_->addSubview(navView_);
  }

  activityView_ = ns::make<ActivityIndicatorView>(ui::Rect::make(0, 0, kIndicatorSide, kIndicatorSide));
  activityView_->setCenter(rootView_->bounds().center());
  activityView_->setAlpha(0.0);
  // Added last so that it lies above the web view and the navigation bar.
  rootView_->addSubview(activityView_);
  setView(page);
}

void MoreGamesViewController::viewDidLoad() {
  // May be null even after loadView, whose default parameters are not stored here; nothing is
  // loaded then.
  const ns::Ref<MoreGamesViewParams> params = Params();
  if (params && params->online_url) loadURL(*params->online_url, false);
}

void MoreGamesViewController::viewWillAppear(bool) {
  // Called directly to request the online page again with the views already built.
  if (failedToLoad_) viewDidLoad();
  if (rootView_) rootView_->setBounds(viewBounds());
  failedToLoad_ = false;
}

void MoreGamesViewController::loadURL(const ns::URL& url, bool offline) {
  // Set before the request, so the failure callback can tell which page failed.
  loadingOffline_ = offline;
  webView_->loadRequest(ns::URLRequest(url));
}

void MoreGamesViewController::webViewDidStartLoad(ui::WebView&) {
  showActivityIndicator();
  webView_->setHidden(true);
}

void MoreGamesViewController::webViewDidFinishLoad(ui::WebView&) {
  hideActivityIndicator();
  webView_->setHidden(false);
}

void MoreGamesViewController::webViewDidFailLoadWithError(ui::WebView&, const ns::Error& error) {
  // Leaving before failedToLoad_ is set keeps a refused store link from bringing up the offline
  // page.
  if (error.code == ui::WebView::kErrorFrameLoadInterrupted) return;
  VyrLog::Debug("Webview error: %s, %d", error.localizedDescription.c_str(), error.code);
  // Set even if the offline page then loads, so the next appearance tries the online page again.
  failedToLoad_ = true;
  const ns::Ref<MoreGamesViewParams> params = Params();
  // The offline page is the last resort: when it fails as well, the page stays blank.
  if (!loadingOffline_ && params && params->offline_url) {
    loadURL(*params->offline_url, true);
  } else {
    hideActivityIndicator();
  }
}

bool MoreGamesViewController::webViewShouldStartLoadWithRequest(ui::WebView&, const ns::URLRequest& request,
                                                                ui::WebViewNavigationType) {
  // The search is case-sensitive and covers the whole address, so a match in the path or query
  // counts too; a request without a URL is let through.
  if (!request.url() || request.url()->absoluteString().find("itunes") == std::string::npos) return true;
  // A set alertView_ also means that an alert is open; further links are then refused and
  // initialURL_ keeps its value.
  if (!alertView_) {
    showAlert("Taking you to the App Store", "Are you sure you want to leave the app?", "No", {"Yes"});
    initialURL_ = request.url();
  }
  return false;
}

void MoreGamesViewController::showAlert(const std::string& title, const std::string& message,
                                        std::optional<std::string> cancel, std::vector<std::string> others) {
  alertView_ = ns::make<ui::AlertView>(title, message, this, std::move(cancel), std::move(others));
  alertView_->show();
}

void MoreGamesViewController::alertViewClickedButtonAtIndex(ui::AlertView&, int buttonIndex) {
  // Cleared first so that a later link can ask again. The failure alert also arrives here; its
  // single "OK" is index 0.
  alertView_.reset();
  if (buttonIndex != 0) {
    std::optional<ns::URL> link = std::move(initialURL_);
    // A moved-from optional still counts as holding a value, so this reset is what empties it.
    initialURL_.reset();
    if (link) openReferralURL(*link);
  } else {
    initialURL_.reset();
    hideActivityIndicator();
  }
}

void MoreGamesViewController::openReferralURL(const ns::URL& url) {
  showActivityIndicator();
  if (backButton_) backButton_->setEnabled(false);
  itunesURL_.reset();
  // One referral runs at a time, so an earlier follower is cancelled before its reference is
  // replaced.
  if (referral_) referral_->cancel();
  referral_ = ui::RedirectFollower::start(ns::URLRequest(url), this);
}

bool MoreGamesViewController::redirectFollowerShouldFollow(ui::RedirectFollower&, const ns::URL& target) {
  // Each hop overwrites the one before: a link A that redirects to B and then C leaves C here,
  // while a link without redirects leaves it empty and the follower's current URL is used.
  itunesURL_ = target;
  return true;
}

void MoreGamesViewController::endReferral() {
  referral_.reset();
  hideActivityIndicator();
  if (backButton_) backButton_->setEnabled(true);
}

void MoreGamesViewController::redirectFollowerDidFinish(ui::RedirectFollower& follower) {
  endReferral();
  const std::optional<ns::URL> target = itunesURL_ ? itunesURL_ : follower.currentURL();
  // The player leaves the game for the store.
  if (target) plat::ExternalBrowser::open(target->absoluteString());
}

void MoreGamesViewController::redirectFollowerDidFail(ui::RedirectFollower&, const ns::Error& error) {
  VyrLog::Debug("Store link error: %s, %d", error.localizedDescription.c_str(), error.code);
  endReferral();
  // Closes an alert still open before the failure alert takes its place; the local reference keeps
  // it alive through the dismissal.
  if (ns::Ref<ui::AlertView> open = std::move(alertView_)) open->dismissWithClickedButtonIndex(0, true);
  showAlert("", "Could not connect to the App Store.", "OK", {});
}

void MoreGamesViewController::showActivityIndicator() {
  if (!activityView_) return;
  activityView_->activityView().startAnimating();
  activityView_->setAlpha(1.0);
  // Blocks touches on the page while it is busy, so no second link can be pressed;
  // hideActivityIndicator allows them again.
  if (webView_) webView_->setUserInteractionEnabled(false);
}

void MoreGamesViewController::hideActivityIndicator() {
  if (!activityView_) return;
  if (webView_) webView_->setUserInteractionEnabled(true);
  activityView_->activityView().stopAnimating();
  activityView_->setAlpha(0.0);
}

void MoreGamesViewController::backButtonPressed() {
  if (MoreGamesPresenter* shell = presenter()) shell->hideMoreGamesBrowser();
}
