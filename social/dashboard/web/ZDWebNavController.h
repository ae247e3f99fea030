// ZDWebNavController: a page stack driven by a web application: its pages (ZDWebNavContentController)
// share one web view, and the page script tells the stack through "zuraduzav://action/<name>?<options>"
// links when a page starts loading ("startLoading" pushes a page), has loaded ("domLoaded" reveals it
// and may add a bar button), goes back ("navPop"), shows an alert, sets a bar button or closes the
// stack; "zuraduzav://controller/<page>?<options>" pushes a native page from the loader's registry,
// which takes only the options its class registers. Only a document from the service may use these
// links. Going back freezes the page on top, thaws the one below and tells the script "ZD.goBack()".
// It is a framed stack without the content frame (its pages fill the area under the bar, which
// always shows); native pages pushed by name get the framed stack's banners, bottom views and
// context records. The tabbed dashboard presents one modally for the server's web content. Main thread.
//
//   loading (indicator) --startLoading--> a new page (top frozen, web view hidden)
//   --domLoaded--> shown (web view fades in) --navPop | Back--> the page below, thawed
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/ns/collections/Dictionary.h"
#include "platform/ns/net/URL.h"
#include "platform/ui/controls/BarButtonItem.h"
#include "platform/ui/webview/WebView.h"
#include "social/core/requests/ZDHttpService.h"
#include "social/core/requests/ZDHttpServiceObserver.h"
#include "social/core/views/ViewControllerZuraDuzav.h"
#include "social/dashboard/navigation/ZDFramedNavigationController.h"
#include "social/dashboard/web/ZDWebNavContentController.h"
#include "social/foundation/common/ZDCallbackable.h"
#include "social/foundation/common/ZDPointer.h"

class ZDWebNavController final : public ZDFramedNavigationController,
                                 public ZDWebNavigationMarker,
                                 public ZDCallbackable,
                                 public ui::WebViewDelegate {
 public:
  using Options = std::optional<ns::Dictionary>;
  using Action = std::function<void(const Options& options)>;

  static constexpr double kFixNavBarDelay = 0.05;
  static constexpr double kBarButtonDelay = 0.1;
  static constexpr double kBackgroundWhite = 0.8;

  // The stack for the start page's URL (only its path is used); content frames are never used.
  static ns::Ref<ZDWebNavController> controllerWithTitle(std::string title, const ns::URL& url,
                                                         bool useContentFrame);

  const ns::URL& url() const { return mUrl; }
  bool dismissOnPopToRoot() const { return mDismissOnPopToRoot; }
  void setDismissOnPopToRoot(bool dismiss) { mDismissOnPopToRoot = dismiss; }
  // The stack's one web view; null until the view loads.
  ui::WebView* webView() const { return mWebView.get(); }

  // Adds an action under "/" + name.
  void mapAction(const std::string& name, Action action);
  // Runs the action the link's path names with the link's options; logs an unknown one.
  void performAction(const ns::URL& url);
  // Pushes the page the link's path names, with the link's options as its parameters.
  void pushControllerURL(const ns::URL& url);
  void pushControllerName(const std::string& name, const ns::Dictionary& options);
  // Has the page script navigate to the string, resolved against the page shown.
  void pushURLString(const std::string& text);

  void actionStartLoading(const Options& options);
  void actionDomLoaded(const Options& options);
  void actionNavPop();
  void actionAlert(const Options& options);
  void actionAddBarButton(const Options& options);
  void actionDismissNavController();
  void didTapBarButton();

  ns::Ref<ui::ViewController> popViewControllerAnimated(bool animated) override;
  // Closes the stack instead when it dismisses at its root (and returns 0).
  size_t popToRootViewControllerAnimated(bool animated) override;
  // Always animated.
  bool pushViewController(ns::Ref<ui::ViewController> controller, bool animated) override;
  // The framed stack's, with the bar always shown.
  Visibility visibilityFlagsForController(ui::ViewController& page) override;

  bool canReceiveCallbacksNow() override { return true; }

  bool webViewShouldStartLoadWithRequest(ui::WebView& webView, const ns::URLRequest& request,
                                         ui::WebViewNavigationType type) override;
  void webViewDidFailLoadWithError(ui::WebView& webView, const ns::Error& error) override;

 protected:
  void viewDidLoad() override;

 private:
  ZDWebNavController(std::string title, ns::URL url);
  ~ZDWebNavController() override;

  // The content page on top, or null.
  ZDWebNavContentController* topContentPage() const;
  // The bar button as the options ask for it, 0.1 s later on the page then on top.
  void setBarButtonLater(ns::Ref<ui::BarButtonItem> button);
  void barButtonImageDownloaded(const ns::Value& image, const ns::Value& unused);
  void barButtonImageFailed(const ns::Value& unused, const ns::Value& unused2);
  void fixNavBar();

  ns::URL mUrl;
  std::map<std::string, Action> mActionMap;
  bool mDismissOnPopToRoot = false;
  ns::Ref<ui::WebView> mWebView;
  ZDPointer<ZDHttpService> mBarButtonImageService;
  ZDPointer<ZDHttpServiceObserver> mBarButtonImageObserver;
};
