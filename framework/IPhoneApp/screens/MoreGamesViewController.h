// MoreGamesViewController: the full-screen page that shows the maker's other games in a web view,
// falls back to an offline page when the online one cannot be loaded, and hands links to the store
// to the system after asking the player. One page for the process (sharedInstance), presented by
// the application's view controller, which it reaches through MoreGamesPresenter.
//
// Loading: online page --fails--> offline page (failedToLoad set) --fails too--> blank, logged;
// the next appearance retries the online page. Error 102 (a load the page itself interrupted, a
// refused redirect) is ignored.
//
// Store links (any URL containing "itunes") are never shown in the page:
//   link touched --no question showing--> question ("No" / "Yes"), initialURL kept
//   link touched --question showing--> refused, nothing asked
//   "Yes" --> openReferralURL: follow the link's redirects (itunesURL = each hop) --done--> the
//             last hop (or the link itself) is opened with the system;  --failure--> "Could not
//             connect to the App Store." alert, the page stays usable
//   "No"  --> initialURL cleared
//
// Main thread; creation and purge of the shared page are serialised on the class.
#pragma once

#include <optional>

#include "framework/IPhoneApp/screens/ActivityIndicatorView.h"
#include "framework/IPhoneApp/screens/MoreGamesPresenter.h"
#include "framework/IPhoneApp/screens/MoreGamesViewParams.h"
#include "platform/ns/net/URL.h"
#include "platform/ns/objects/Ref.h"
#include "platform/ui/alerts/AlertView.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/views/ViewController.h"
#include "platform/ui/webview/RedirectFollower.h"
#include "platform/ui/webview/WebView.h"

class MoreGamesViewController : public ui::ViewController,
                                public ui::WebViewDelegate,
                                public ui::AlertViewDelegate,
                                public ui::RedirectFollowerDelegate {
 public:
  static constexpr double kIndicatorSide = 96.0;

  // Keeps the game's description of the page (replacing any earlier one).
  static void setInitParams(ns::Ref<MoreGamesViewParams> params);
  static ns::Ref<MoreGamesViewParams> initParams();
  // The page, created on first use.
  static ns::Ref<MoreGamesViewController> sharedInstance();
  // Releases the shared page; the next sharedInstance() makes a new one.
  static void purgeSharedInstance();

  MoreGamesViewController();

  void showActivityIndicator();
  void hideActivityIndicator();
  // Follows the store link's redirects and opens where they end with the system.
  void openReferralURL(const ns::URL& url);
  // Asks the presenter to close the page.
  void backButtonPressed();

  ui::View* rootView() const { return rootView_.get(); }
  ui::WebView* webView() const { return webView_.get(); }
  ui::View* navView() const { return navView_.get(); }
  ui::Button* backButton() const { return backButton_.get(); }
  ActivityIndicatorView* activityView() const { return activityView_.get(); }
  ui::AlertView* alertView() const { return alertView_.get(); }
  const std::optional<ns::URL>& initialURL() const { return initialURL_; }
  const std::optional<ns::URL>& itunesURL() const { return itunesURL_; }
  bool createdFromNib() const { return createdFromNib_; }
  bool failedToLoad() const { return failedToLoad_; }

  // ui::WebViewDelegate
  bool webViewShouldStartLoadWithRequest(ui::WebView&, const ns::URLRequest& request,
                                         ui::WebViewNavigationType type) override;
  void webViewDidStartLoad(ui::WebView&) override;
  void webViewDidFinishLoad(ui::WebView&) override;
  void webViewDidFailLoadWithError(ui::WebView&, const ns::Error& error) override;
  // ui::AlertViewDelegate
  void alertViewClickedButtonAtIndex(ui::AlertView& alert, int buttonIndex) override;
  // ui::RedirectFollowerDelegate: the store link's connection
  bool redirectFollowerShouldFollow(ui::RedirectFollower&, const ns::URL& target) override;
  void redirectFollowerDidFinish(ui::RedirectFollower&) override;
  void redirectFollowerDidFail(ui::RedirectFollower&, const ns::Error& error) override;

 protected:
  ~MoreGamesViewController() override;
  void loadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

 private:
  // The presenter, when the parent is one.
  MoreGamesPresenter* presenter() const;
  // The rectangle and scale the page is laid out with (the whole screen at scale 1 without a presenter).
  ui::Rect viewBounds() const;
  void loadURL(const ns::URL& url, bool offline);
  void showAlert(const std::string& title, const std::string& message, std::optional<std::string> cancel,
                 std::vector<std::string> others);
  // The store link's connection ended: the indicator goes and the back button works again.
  void endReferral();

  ns::Ref<ui::View> rootView_;
  ns::Ref<ui::WebView> webView_;
  ns::Ref<ui::View> navView_;
  ns::Ref<ui::Button> backButton_;
  ns::Ref<ActivityIndicatorView> activityView_;
  ns::Ref<ui::AlertView> alertView_;
  std::optional<ns::URL> initialURL_;
  std::optional<ns::URL> itunesURL_;
  ns::Ref<ui::RedirectFollower> referral_;
  bool createdFromNib_ = false;
  bool failedToLoad_ = false;
  bool loadingOffline_ = false;
};
