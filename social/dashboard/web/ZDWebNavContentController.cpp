// One page of a web navigation stack.
#include "social/dashboard/web/ZDWebNavContentController.h"

#include "platform/ui/drawing/ViewRenderer.h"
#include "platform/ui/system/Screen.h"

ns::Ref<ZDWebNavContentController> ZDWebNavContentController::controllerWithWebView(ns::Ref<ui::WebView> webView) {
  return ns::Ref<ZDWebNavContentController>::adopt(new ZDWebNavContentController(std::move(webView)));
}

ZDWebNavContentController::ZDWebNavContentController(ns::Ref<ui::WebView> webView) : mWebView(std::move(webView)) {
  // The new page takes the shared web view at once, so the page that held it has to be frozen
  // before this one is made.
  view().addSubview(mWebView);
}

void ZDWebNavContentController::viewDidLoad() {
  ZDViewController::viewDidLoad();
  mWebView->setFrame(view().bounds());
  mWebView->setBackgroundColour(ui::Colour::clear());
  mWebView->setOpaque(false);
  view().addSubview(mWebView);
}

void ZDWebNavContentController::freeze() {
  if (!mPicture) {
    mPicture = ns::make<ui::ImageView>();
    // The picture keeps its size and stays at the top left instead of stretching if the view's
    // size changes.
    mPicture->setContentMode(ui::ContentMode::TopLeft);
  }
  // The picture view is reused; its frame and image are taken anew at each freeze, while the web
  // view still shows this page.
  mPicture->setFrame(mWebView->frame());
  mPicture->setImage(ui::imageOfView(*mWebView, ui::Screen::mainScreen().scale()));
  view().addSubview(mPicture);
}

void ZDWebNavContentController::thaw() {
  mWebView->setFrame(view().bounds());
  // A picture still on this page must stay on top, to cover the web view until reveal.
  if (mPicture && mPicture->superview() == &view()) {
    view().insertSubviewBelow(mWebView, mPicture.get());
  } else {
    view().addSubview(mWebView);
  }
}

void ZDWebNavContentController::reveal() {
  // Only leaves the view: mPicture is kept for the next freeze.
  if (mPicture) mPicture->removeFromSuperview();
}
