// FBDialog: a small framed window over the key window that shows a Facebook web page in a web view
// and watches its navigation for the callback scheme "fbconnect": "fbconnect:cancel" cancels, any
// other fbconnect URL is the subclass's success, but only when a page of the web host (FBHosts) sent
// it. Every navigation but a tapped link (a redirect, a refresh, a form) stays on the web host; a
// tapped link opens outside the application. It fits the status bar's orientation, makes room for
// the keyboard in landscape on a phone, and tells its delegate whether it succeeded, was cancelled or
// failed. Subclasses load their page (load) and read the success URL (dialogDidSucceed).
//
//   created --show--> shown (appears: scale 0.001, 1.1, 0.9, 1.0 over 0.2, 0.15, 0.15 s)
//   shown --dismissWithSuccess | dismissWithError | cancel--> dismissed (fades out 0.3 s when
//          animated, then leaves its window)
//
// The delegate is not retained; the session is. The window holds the dialog while it shows. Main
// thread only.
#pragma once

#include <optional>
#include <string>

#include "platform/ns/collections/Dictionary.h"
#include "platform/ns/net/URL.h"
#include "platform/ns/objects/Error.h"
#include "platform/ns/runloop/Notification.h"
#include "platform/ui/controls/ActivityIndicatorView.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/drawing/ImageView.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/webview/WebView.h"
#include "social/foundation/fbclient/FBSession.h"

class FBDialog;

// What a dialog tells its owner; every call is optional.
class FBDialogDelegate {
 public:
  virtual void dialogDidSucceed(FBDialog&) {}
  virtual void dialogDidCancel(FBDialog&) {}
  virtual void dialogDidFailWithError(FBDialog&, const ns::Error&) {}
  // False keeps a tapped link from opening outside the application.
  virtual bool dialogShouldOpenURLInExternalBrowser(FBDialog&, const ns::URL&) { return true; }

 protected:
  ~FBDialogDelegate() = default;
};

class FBDialog : public ui::View, public ui::WebViewDelegate {
 public:
  static constexpr const char* kDefaultTitle = "Connect to Facebook";
  static constexpr const char* kIconImage = "FBClient.bundle/images/fbicon.png";
  static constexpr const char* kCloseImage = "FBClient.bundle/images/close.png";
  static constexpr double kFadeOutSeconds = 0.3;
  // The rotation of the status bar's orientation change.
  static constexpr double kRotationSeconds = 0.3;

  // A dialog of the session (the shared one when none is given). Without a session it loads nothing.
  explicit FBDialog(FBSession* session = nullptr);

  // Loads the page, lays the dialog out for the orientation, adds it to the key window and lets it
  // appear.
  void show();
  void dismissWithSuccess(bool success, bool animated);
  void dismissWithError(const ns::Error& error, bool animated);
  // Dismisses without success, animated.
  void cancel();

  std::string title() const { return titleLabel_->text(); }
  void setTitle(std::string title) { titleLabel_->setText(std::move(title)); }
  FBDialogDelegate* delegate() const { return delegate_; }
  void setDelegate(FBDialogDelegate* delegate) { delegate_ = delegate; }
  const ns::Ref<FBSession>& session() const { return session_; }
  void setSession(ns::Ref<FBSession> session) { session_ = std::move(session); }

  ui::WebView& webView() const { return *webView_; }
  ui::Label& titleLabel() const { return *titleLabel_; }
  const std::optional<std::string>& loadingURL() const { return loadingURL_; }

  void drawRect(ui::Context& context, const ui::Rect& rect) override;

 protected:
  ~FBDialog() override;

  // The page: subclasses load theirs.
  virtual void load() {}
  virtual void dialogWillAppear() {}
  virtual void dialogWillDisappear() {}
  // A callback URL other than "fbconnect:cancel"; here: success.
  virtual void dialogDidSucceed(const ns::URL& url);
  // The keyboard's notifications.
  virtual void keyboardWillShow(const ns::Notification& notification);
  virtual void keyboardWillHide(const ns::Notification& notification);

  // Sets the test cookie and loads the URL with the query parameters (escaped) and, for POST, the
  // body parameters as a multipart body.
  void loadURL(const std::string& url, const std::string& method, const ns::Dictionary& get,
               const ns::Dictionary& post);

 private:
  bool webViewShouldStartLoadWithRequest(ui::WebView&, const ns::URLRequest& request,
                                         ui::WebViewNavigationType type) override;
  void webViewDidFinishLoad(ui::WebView&) override;
  void webViewDidFailLoadWithError(ui::WebView&, const ns::Error& error) override;

  void layoutForShow();
  void sizeToFitOrientation(bool transform);
  ui::AffineTransform transformForOrientation() const;
  // Tells the page the orientation: "orientation" 90 in landscape, none in portrait.
  void updateWebOrientation();
  void deviceOrientationDidChange();
  void bounce(int step);
  void addObservers();
  void removeObservers();
  void postDismissCleanup();
  void dismiss(bool animated);

  FBDialogDelegate* delegate_ = nullptr;
  ns::Ref<FBSession> session_;
  std::optional<std::string> loadingURL_;
  int orientation_ = 1;
  bool showingKeyboard_ = false;
  ns::Ref<ui::ImageView> iconView_;
  ns::Ref<ui::Label> titleLabel_;
  ns::Ref<ui::Button> closeButton_;
  ns::Ref<ui::WebView> webView_;
  ns::Ref<ui::ActivityIndicatorView> spinner_;
};
