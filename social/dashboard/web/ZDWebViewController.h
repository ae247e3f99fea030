// ZDWebViewController: the base of the dashboard's server-rendered pages. It loads one server page,
// signed, in a web view on its first appearance and keeps it while it lives (memory warnings do not
// unload it). The page calls native actions through "zuraduzav:<action>?<arg>&<arg>" links, looked up
// in the link table a subclass may extend; only a document from the service may use them. Links to
// the store's host go to the system; links to the OAuth-redirect host from a document of the service
// have their path loaded signed from the service (from any other document they are refused); a failed
// load shows an error page. Subclasses name the server action, the title and their parameters.
// Main thread.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/ns/objects/Ref.h"
#include "platform/ui/controls/ActivityIndicatorView.h"
#include "platform/ui/webview/WebView.h"
#include "social/dashboard/core/ZDViewController.h"
#include "social/dashboard/web/ZDWebLinks.h"
#include "social/foundation/oauth/URLRequestParameter.h"

class ZDWebViewController : public ZDViewController, public ui::WebViewDelegate {
 public:
  // A link action: takes the link's arguments and answers whether it acted.
  using LinkAction = std::function<bool(const ZDWebLinks::LinkArguments& arguments)>;
  using DispatchTable = std::map<std::string, LinkAction>;

  // The web view, with the page's view made first when needed.
  ui::WebView& webView();
  ui::ActivityIndicatorView* loadingView() const { return mLoadingView.get(); }
  bool didFirstLoad() const { return mDidFirstLoad; }

  // A load that was cancelled (-999) or interrupted by a link handled natively (102): no failure.
  static bool isInterruptedLoad(const ns::Error& error);

  // Requests the page: "landscape", "orientation", then getParameters, signed as a GET of getAction.
  virtual void loadWebContent();

  void viewWillAppear(bool animated) override;
  // The page keeps its view.
  void didReceiveMemoryWarning() override {}

  bool webViewShouldStartLoadWithRequest(ui::WebView& webView, const ns::URLRequest& request,
                                         ui::WebViewNavigationType type) override;
  void webViewDidStartLoad(ui::WebView& webView) override;
  void webViewDidFinishLoad(ui::WebView& webView) override;
  void webViewDidFailLoadWithError(ui::WebView& webView, const ns::Error& error) override;

 protected:
  ZDWebViewController() = default;
  ~ZDWebViewController() override;

  // The server action (request path); reported and "" unless overridden.
  virtual std::string getAction();
  // The page title; reported and "" unless overridden.
  virtual std::string getTitle();
  virtual std::optional<URLRequestParameters> getParameters() { return std::nullopt; }
  // "push", "pop" and "ipurchase"; a subclass adds its own entries to these.
  virtual DispatchTable getDispatchDictionary();

  void loadView() override;

 private:
  void reportMissingOverride(const char* method) const;
  // Pushes the page named by the one argument; pops this page; pushes an application's description.
  bool webActionPushController(const ZDWebLinks::LinkArguments& arguments);
  bool webActionPopController(const ZDWebLinks::LinkArguments& arguments);
  bool webActionPushIPurchase(const ZDWebLinks::LinkArguments& arguments);
  // Whether a "zuraduzav" link should be loaded as an ordinary link.
  bool dispatchLink(const ns::URL& url);
  // Loads the OAuth redirect's path as a signed GET.
  void loadRedirect(const ns::URL& url);

  ns::Ref<ui::WebView> mWebView;
  ns::Ref<ui::ActivityIndicatorView> mLoadingView;
  std::optional<DispatchTable> mDispatch;
  bool mDidFirstLoad = false;
};
