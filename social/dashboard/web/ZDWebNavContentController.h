// ZDWebNavContentController: one page of a web navigation stack. The stack's pages share one web view:
// the page on screen holds it, the pages below keep the last picture of it that freeze took. The
// picture stays over the page when thaw gives the web view back, until reveal: the web view loads the
// page's document again meanwhile. Main thread.
#pragma once

#include "platform/ns/objects/Ref.h"
#include "platform/ui/drawing/ImageView.h"
#include "platform/ui/webview/WebView.h"
#include "social/dashboard/core/ZDViewController.h"

class ZDWebNavContentController final : public ZDViewController {
 public:
  static ns::Ref<ZDWebNavContentController> controllerWithWebView(ns::Ref<ui::WebView> webView);

  ui::WebView* webView() const { return mWebView.get(); }
  // The picture freeze took, shown over the page until reveal; null before the first freeze.
  ui::ImageView* frozenPicture() const { return mPicture.get(); }

  // Covers the page with a picture of the web view.
  void freeze();
  // The web view comes back to the page, under the picture.
  void thaw();
  // Takes the picture away.
  void reveal();

 protected:
  void viewDidLoad() override;

 private:
  explicit ZDWebNavContentController(ns::Ref<ui::WebView> webView);
  ~ZDWebNavContentController() override = default;

  ns::Ref<ui::WebView> mWebView;
  ns::Ref<ui::ImageView> mPicture;
};
