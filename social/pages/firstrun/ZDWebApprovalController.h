// ZDWebApprovalController: the approval page in its web form (page "UserRivezApproval" while the
// setting "web-approval" is on, until a fall-back in this run). The service's page
// "/web_views/simple_intro/<display name>" loads unseen behind the game; its links "approve" and
// "decline" answer as the native page's buttons do. The flow is shown (show, once) when the page has
// loaded with a known body class ("ipad", "landscape", "portrait") and a second has passed, or 5
// seconds after the load began; 4 seconds after being shown without a load, after a failed load or
// another body class, the native page takes this page's place. Main thread.
#pragma once

#include <string>

#include "social/core/hooks/ZDApprovalPageBase.h"
#include "social/core/hooks/ZDWebApprovalPageBase.h"
#include "social/dashboard/web/ZDWebViewController.h"

class ZDWebApprovalController final : public ZDWebViewController,
                                      public ZDApprovalPageBase,
                                      public ZDWebApprovalPageBase {
 public:
  static constexpr double kShowTimeoutSeconds = 5.0;
  static constexpr double kNativeTimeoutSeconds = 4.0;
  static constexpr double kShowDelayAfterLoadSeconds = 1.0;

  ZDWebApprovalController() = default;
  static ns::Ref<ZDWebApprovalController> webPage();
  // The page "UserRivezApproval" gives: the web page while the setting is on and no web page fell
  // back in this run, else the native page.
  static ns::Ref<ui::ViewController> approvalPage();
  // The service path for the display name, escaped byte by byte from its UTF-8 text.
  static std::string approvalPath(const std::string& displayName);

  void setApprovedDelegate(const ZDDelegate& approved, const ZDDelegate& denied) override;
  void show() override;
  bool isShown() const { return isShown_; }
  bool isLoaded() const { return isLoaded_; }

  void loadWebContent() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void webViewDidFinishLoad(ui::WebView& webView) override;
  void webViewDidFailLoadWithError(ui::WebView& webView, const ns::Error& error) override;

 protected:
  ~ZDWebApprovalController() override;
  std::string getAction() override;
  std::string getTitle() override { return "Approve OF"; }
  DispatchTable getDispatchDictionary() override;

 private:
  void webViewDidFinishDelayedLoad();
  void switchToNativeIfNotYetLoaded();
  // The web view back in the page, seen when loaded.
  void placeWebViewInPage();

  ZDDelegate approved_;
  ZDDelegate denied_;
  bool isShown_ = false;
  bool isLoaded_ = false;
};
