// FBDialog: the framed web dialog of the Facebook client.
#include "social/foundation/fbclient/FBDialog.h"

#include <cmath>
#include <numbers>

#include "platform/ns/net/HTTPCookieStorage.h"
#include "platform/ns/net/LoggableURL.h"
#include "platform/ns/runloop/NotificationCenter.h"
#include "platform/ns/strings/AsciiText.h"
#include "platform/plat/system/ExternalBrowser.h"
#include "platform/ui/drawing/Context.h"
#include "platform/ui/drawing/Shapes.h"
#include "platform/ui/system/Device.h"
#include "platform/ui/system/Screen.h"
#include "platform/ui/system/StatusBar.h"
#include "platform/ui/text/Keyboard.h"
#include "platform/ui/views/Animations.h"
#include "platform/ui/views/Window.h"
#include "social/foundation/common/ZDLog.h"
#include "social/foundation/common/ZDSettings.h"
#include "social/foundation/fbclient/FBHelpers.h"
#include "social/foundation/fbclient/FBHosts.h"
#include "social/foundation/fbclient/FBRequestBody.h"

namespace {

// Shows a web page in a framed overlay and turns what the page does into a result for the
// delegate. show() loads, sizes, lays out and animates the view, then starts observing rotation
// and the keyboard. The web view's callbacks decide which navigations may proceed and translate
// fbconnect: addresses into success or cancel. Success, cancel and failure all end in dismiss(),
// which cuts the web view off before the dialog leaves its parent. The frame is computed unrotated
// and a transform then turns it, so sizing and turning must use the same orientation.
constexpr double kPadding = 10;
constexpr double kBorderWidth = 10;
constexpr double kTitleMarginX = 8;
constexpr double kTitleMarginY = 4;
constexpr double kRadius = 10;
constexpr double kTabletScale = 0.6;
// Appearing: the scale after each step and the step's seconds.
constexpr double kBounceScales[] = {1.1, 0.9, 1.0};
constexpr double kBounceSeconds[] = {0.2, 0.15, 0.15};
constexpr double kAppearingScale = 0.001;

const ui::Colour kBorderGrey(0.3, 0.3, 0.3, 0.8);
const ui::Colour kTitleBarBlue(0.42578125, 0.515625, 0.703125, 1);
const ui::Colour kTitleLineBlue(0.23, 0.35, 0.6, 1);
const ui::Colour kFrameGrey(0.3, 0.3, 0.3, 1);

// These are the two values that transformForOrientation turns by a quarter, so sides are swapped
// exactly when the view lies sideways.
bool isLandscape(int orientation) { return orientation == 3 || orientation == 4; }

void drawLine(ui::Context& context, double x1, double y1, double x2, double y2, const ui::Colour& colour) {
  context.setStrokeColour(colour);
  context.setLineWidth(1);
  context.beginPath();
  context.moveToPoint(x1, y1);
  context.addLineToPoint(x2, y2);
  context.strokePath();
}

}  // namespace

// A null session is replaced by the one FBSession::session() gives. The subviews are made in the
// initializer list and live as long as the dialog, so the other methods use them without null
// checks.
FBDialog::FBDialog(FBSession* session)
    : session_(session != nullptr ? ns::Ref<FBSession>(session) : FBSession::session()),
      iconView_(ns::make<ui::ImageView>(ui::Image::imageNamed(kIconImage))),
      titleLabel_(ns::make<ui::Label>()),
      closeButton_(ns::make<ui::Button>()),
      webView_(ns::make<ui::WebView>()),
      spinner_(ns::make<ui::ActivityIndicatorView>(ui::ActivityIndicatorStyle::WhiteLarge)) {
  setBackgroundColour(ui::Colour::clear());
  setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  // drawRect works out the frame from the bounds, so a change of size needs a new drawing, not a
  // stretched old one.
  setContentMode(ui::ContentMode::Redraw);
  addSubview(iconView_);

  closeButton_->setImage(ui::Image::imageNamed(kCloseImage), ui::ControlState::Normal);
  closeButton_->setTitleColour(ui::Colour(167.0 / 255, 184.0 / 255, 216.0 / 255, 1),
                               ui::ControlState::Normal);
  closeButton_->setTitleColour(ui::Colour::white(), ui::ControlState::Highlighted);
  closeButton_->titleLabel().setFont(ui::Font::boldSystemFont(12));
  closeButton_->setAutoresizingMask(ui::kAutoresizingFlexibleLeftMargin |
                                    ui::kAutoresizingFlexibleBottomMargin);
  // The dialog owns the button and the button owns the action, so a strong reference here would
  // form a cycle and keep the dialog alive.
  ns::Weak<FBDialog> weak(this);
  closeButton_->addAction(
      [weak](ui::Control&, unsigned) {
        if (ns::Ref<FBDialog> dialog = weak.lock()) dialog->cancel();
      },
      ui::kControlEventTouchUpInside);
  addSubview(closeButton_);

  titleLabel_->setText(kDefaultTitle);
  titleLabel_->setBackgroundColour(ui::Colour::clear());
  titleLabel_->setTextColour(ui::Colour::white());
  titleLabel_->setFont(ui::Font::boldSystemFont(FBIsDeviceIPad() ? 18 : 14));
  titleLabel_->setAutoresizingMask(ui::kAutoresizingFlexibleRightMargin |
                                   ui::kAutoresizingFlexibleBottomMargin);
  addSubview(titleLabel_);

  webView_->setDelegate(this);
  webView_->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  if (const ZDSettings* settings = ZDSettings::Instance())
    webView_->setRequestDeadline(settings->requestDeadline());
  addSubview(webView_);

  spinner_->setAutoresizingMask(ui::kAutoresizingFlexibleTopMargin | ui::kAutoresizingFlexibleRightMargin |
                                ui::kAutoresizingFlexibleBottomMargin | ui::kAutoresizingFlexibleLeftMargin);
  // Added last, so that it lies above the web view it is centred on.
  addSubview(spinner_);
}

// The web view can be held elsewhere and outlive the dialog, and the observers capture a plain
// this, so both links are cut before the members are destroyed.
FBDialog::~FBDialog() {
  webView_->setDelegate(nullptr);
  removeObservers();
}

void FBDialog::show() {
  // Holds the dialog to the end of show(), so a reference dropped during load() or
  // dialogWillAppear() cannot destroy it midway.
  ns::Ref<FBDialog> keep(this);
  load();
  // Must precede layoutForShow, which derives the subviews' frames from the bounds. The
  // orientation transform is left out here because it is set below together with the appearing
  // scale.
  sizeToFitOrientation(false);
  layoutForShow();
  ui::Window* window = ui::Window::keyWindow();
  // Without a key window the first window serves. With no window at all, the remaining steps still
  // run, on a view that has no parent.
  if (window == nullptr && !ui::Window::windows().empty()) window = ui::Window::windows().front();
  if (window == nullptr) {
    ZDLog("FBDialog: no window to show the dialog in");
  } else {
    window->addSubview(ns::Ref<ui::View>(this));
  }
  dialogWillAppear();
  // Starts the view at a thousandth of its size, so that the first bounce step grows it from a
  // point.
  setTransform(transformForOrientation().scaled(kAppearingScale, kAppearingScale));
  bounce(0);
  addObservers();
}

// Runs one step and starts the next from its stop handler: steps 0, 1 and 2 scale to 1.1, 0.9 and
// 1.0 in 0.5 seconds altogether, and the call with 3 ends the chain. The handler's weak reference
// ends it early when the dialog has gone.
void FBDialog::bounce(int step) {
  if (step >= 3) return;
  ns::Weak<FBDialog> weak(this);
  ui::Animations& animations = ui::Animations::shared();
  animations.beginAnimations("FBDialogBounce" + std::to_string(step + 1));
  animations.setAnimationDuration(kBounceSeconds[step]);
  animations.setAnimationDidStop([weak, step](const std::string&, bool, void*) {
    if (ns::Ref<FBDialog> dialog = weak.lock()) dialog->bounce(step + 1);
  });
  // Scales a fresh orientation transform, not the current one, so the factors do not multiply and
  // the last step leaves the plain orientation transform.
  setTransform(transformForOrientation().scaled(kBounceScales[step], kBounceScales[step]));
  animations.commitAnimations();
}

void FBDialog::layoutForShow() {
  const double width = bounds().size.width;
  const double height = bounds().size.height;
  // The contents are measured first, since the frames below are built from these sizes.
  iconView_->sizeToFitContent();
  titleLabel_->sizeToFitContent();
  closeButton_->sizeToFitContent();
  const ui::Size icon = iconView_->bounds().size;
  const ui::Size close = closeButton_->bounds().size;
  // With an icon 16 wide the title starts at 10 + 8 + 16 + 8 = 42. In bounds 300 wide with a close
  // button of 20, it gets 300 - 42 - 20 - 10 = 228.
  const double titleX = kBorderWidth + kTitleMarginX + icon.width + kTitleMarginX;
  const double titleHeight = titleLabel_->bounds().size.height + kTitleMarginY * 2;
  titleLabel_->setFrame(
      ui::Rect::make(titleX, kBorderWidth, width - titleX - close.width - kBorderWidth, titleHeight));
  iconView_->setFrame(ui::Rect::make(
      kBorderWidth + kTitleMarginX, kBorderWidth + (titleHeight - icon.height) / 2, icon.width, icon.height));
  closeButton_->setFrame(
      ui::Rect::make(width - close.width - kBorderWidth, kBorderWidth, close.width, close.height));
  // For bounds of 300 by 440 and a title height of 26, the page gets x 11, y 36, width 278 and
  // height 393. It ends at 429, 11 above the bottom edge: the border of 10 and one unit for the
  // frame line that drawRect puts there.
  webView_->setFrame(ui::Rect::make(kBorderWidth + 1, kBorderWidth + titleHeight,
                                    width - (kBorderWidth + 1) * 2,
                                    height - (titleHeight + 1 + kBorderWidth * 2)));
  spinner_->sizeToFitContent();
  spinner_->setCenter(webView_->center());
  spinner_->startAnimating();
}

// Orientation 3 turns the view by 270 degrees, 4 by 90 and 2 by 180; any other value leaves it
// upright.
ui::AffineTransform FBDialog::transformForOrientation() const {
  switch (ui::StatusBar::shared().orientation()) {
    case 3:
      return ui::AffineTransform::makeRotation(std::numbers::pi * 1.5);
    case 4:
      return ui::AffineTransform::makeRotation(std::numbers::pi / 2);
    case 2:
      return ui::AffineTransform::makeRotation(-std::numbers::pi);
    default:
      return ui::AffineTransform::identity();
  }
}

void FBDialog::sizeToFitOrientation(bool transform) {
  // A frame describes the box after the transform, so the old rotation is taken off before the new
  // size is set and the new one is applied last.
  if (transform) setTransform(ui::AffineTransform::identity());
  const ui::Rect frame = ui::Screen::mainScreen().applicationFrame();
  const ui::Point center{frame.origin.x + std::ceil(frame.size.width / 2),
                         frame.origin.y + std::ceil(frame.size.height / 2)};
  const double scale = FBIsDeviceIPad() ? kTabletScale : 1.0;
  // A phone frame of 320 by 460 gives 300 by 440. A tablet frame of 768 by 1004 is first scaled to
  // 460 by 602 and gives 440 by 582.
  const double width = std::floor(scale * frame.size.width) - kPadding * 2;
  const double height = std::floor(scale * frame.size.height) - kPadding * 2;
  // Remembers the orientation the view was sized for; the rotation check and the keyboard handlers
  // go by it.
  orientation_ = ui::StatusBar::shared().orientation();
  if (isLandscape(orientation_)) {
    // The sides are swapped because the quarter turn swaps them back: an application frame of 300
    // by 480 gives a view of 460 by 280, which covers 280 by 460 once turned.
    setFrame(ui::Rect::make(kPadding, kPadding, height, width));
  } else {
    setFrame(ui::Rect::make(kPadding, kPadding, width, height));
  }
  // Replaces the origin given above; only the size of that frame lasts.
  setCenter(center);
  if (transform) setTransform(transformForOrientation());
}

// The attribute belongs to the document, so it has to be set again after each load as well as
// after a rotation.
void FBDialog::updateWebOrientation() {
  webView_->stringByEvaluatingJavaScriptFromString(isLandscape(ui::StatusBar::shared().orientation())
                                                       ? "document.body.setAttribute('orientation', 90);"
                                                       : "document.body.removeAttribute('orientation');");
}

void FBDialog::deviceOrientationDidChange() {
  const int orientation = ui::StatusBar::shared().orientation();
  // A device can move without the status bar turning, and such notifications end here. Nothing
  // turns while the keyboard is up, so keyboardWillHide finds the orientation_ that
  // keyboardWillShow used.
  if (showingKeyboard_ || orientation == orientation_) return;
  updateWebOrientation();
  ui::Animations& animations = ui::Animations::shared();
  animations.beginAnimations("FBDialogRotate");
  animations.setAnimationDuration(kRotationSeconds);
  sizeToFitOrientation(true);
  animations.commitAnimations();
}

void FBDialog::keyboardWillShow(const ns::Notification&) {
  if (FBIsDeviceIPad()) return;
  if (isLandscape(orientation_)) {
    // Lets the page cover title and border while typing in landscape. With a title height of 26,
    // dy is 46, and a page at (11, 36) of 438 by 233 becomes one at (-9, -10) of 478 by 325.
    const double dy = kPadding + kBorderWidth + titleLabel_->frame().size.height;
    const ui::Rect frame = webView_->frame();
    webView_->setFrame(ui::Rect::make(frame.origin.x - 20, frame.origin.y - dy, frame.size.width + 40,
                                      frame.size.height + dy * 2));
  }
  showingKeyboard_ = true;
}

void FBDialog::keyboardWillHide(const ns::Notification&) {
  if (FBIsDeviceIPad()) return;
  if (isLandscape(orientation_)) {
    // The exact inverse of keyboardWillShow; a change to the offsets there must be made here too,
    // or the page does not return to its place.
    const double dy = kPadding + kBorderWidth + titleLabel_->frame().size.height;
    const ui::Rect frame = webView_->frame();
    webView_->setFrame(ui::Rect::make(frame.origin.x + 20, frame.origin.y + dy, frame.size.width - 40,
                                      frame.size.height - dy * 2));
  }
  showingKeyboard_ = false;
}

// The blocks hold a plain this, so removeObservers must run before the object's memory goes.
void FBDialog::addObservers() {
  ns::NotificationCenter& center = ns::NotificationCenter::defaultCenter();
  center.addObserver(this, ui::kDeviceOrientationDidChangeNotification, nullptr,
                     [this](const ns::Notification&) { deviceOrientationDidChange(); });
  center.addObserver(this, ui::Keyboard::kWillShowNotification, nullptr,
                     [this](const ns::Notification& notification) { keyboardWillShow(notification); });
  center.addObserver(this, ui::Keyboard::kWillHideNotification, nullptr,
                     [this](const ns::Notification& notification) { keyboardWillHide(notification); });
}

void FBDialog::removeObservers() { ns::NotificationCenter::defaultCenter().removeObserver(this); }

void FBDialog::postDismissCleanup() {
  removeObservers();
  // Comes last because the parent may hold the last lasting reference; both callers keep one of
  // their own during the call.
  removeFromSuperview();
}

void FBDialog::dismiss(bool animated) {
  ns::Ref<FBDialog> keep(this);
  dialogWillDisappear();
  // With no address stored, no later request can pass as the dialog's own page.
  loadingURL_.reset();
  // A dismissed dialog hears nothing more of its page: a load still under way ends unreported.
  webView_->setDelegate(nullptr);
  webView_->stopLoading();
  if (!animated) {
    postDismissCleanup();
    return;
  }
  // During the fade the dialog stays in its parent and keeps its observers; postDismissCleanup
  // ends both when the animation stops.
  ns::Weak<FBDialog> weak(this);
  ui::Animations& animations = ui::Animations::shared();
  animations.beginAnimations("FBDialogFadeOut");
  animations.setAnimationDuration(kFadeOutSeconds);
  animations.setAnimationDidStop([weak](const std::string&, bool, void*) {
    if (ns::Ref<FBDialog> dialog = weak.lock()) dialog->postDismissCleanup();
  });
  setAlpha(0);
  animations.commitAnimations();
}

// The delegate is told first, while the dialog still has its page and its place on screen. The
// local reference carries the dialog through to dismiss() even if the delegate lets go of it in
// the callback.
void FBDialog::dismissWithSuccess(bool success, bool animated) {
  ns::Ref<FBDialog> keep(this);
  if (delegate_ != nullptr) {
    if (success) {
      delegate_->dialogDidSucceed(*this);
    } else {
      delegate_->dialogDidCancel(*this);
    }
  }
  dismiss(animated);
}

void FBDialog::dismissWithError(const ns::Error& error, bool animated) {
  ns::Ref<FBDialog> keep(this);
  if (delegate_ != nullptr) delegate_->dialogDidFailWithError(*this, error);
  dismiss(animated);
}

void FBDialog::cancel() { dismissWithSuccess(false, true); }

// The address is not used here: reaching this method is enough to count as success.
void FBDialog::dialogDidSucceed(const ns::URL&) { dismissWithSuccess(true, true); }

void FBDialog::loadURL(const std::string& url, const std::string& method, const ns::Dictionary& get,
                       const ns::Dictionary& post) {
  ns::HTTPCookie cookie;
  cookie.name = "test_cookie";
  cookie.value = "1";
  cookie.domain = FBHosts::cookieDomain();
  // Together with the path "/", this sends the cookie to every host under the domain and every
  // path on it.
  cookie.hostOnly = false;
  cookie.path = "/";
  ns::HTTPCookieStorage::sharedHTTPCookieStorage().setCookies({cookie});

  // Kept so that webViewShouldStartLoadWithRequest can recognise this load by its exact text and
  // let it through whatever its host.
  loadingURL_ = FBRequestBody::urlWithParams(url, get);
  ns::URLRequest request(ns::URL::URLWithString(*loadingURL_));
  const std::string upper = ns::asciiUppercase(method);
  request.setHTTPMethod(upper);
  // The method is compared in upper case, so "post" gets a body too. For any other method the post
  // values are not sent, while the get values are in the address either way.
  if (upper == "POST") {
    request.setValue(FBRequestBody::multipartContentType(), "Content-Type");
    request.setHTTPBody(FBRequestBody::multipartBody(post, {}));
  }
  webView_->loadRequest(request);
}

// The order of the tests matters: fbconnect: addresses are signals and never load, the dialog's
// own address loads whatever its host, other navigation must stay on the web host, and clicked
// links go to the external browser.
bool FBDialog::webViewShouldStartLoadWithRequest(ui::WebView& webView, const ns::URLRequest& request,
                                                 ui::WebViewNavigationType type) {
  if (!request.url()) return false;
  const ns::URL& url = *request.url();
  if (url.hasScheme("fbconnect")) {
    // Drops the 10 characters of the scheme and colon, so "fbconnect:cancel" leaves "cancel".
    const std::string rest = url.absoluteString().substr(std::string("fbconnect:").size());
    // Any page may cancel, but a success counts only when the document that asked for it is on the
    // web host.
    if (rest == "cancel") {
      dismissWithSuccess(false, true);
    } else if (FBHosts::isOnWebHost(webView.requestingDocumentURL())) {
      dialogDidSucceed(url);
    } else {
      // Another host's page would log the player in to a session of its choosing.
      ZDLog("FBDialog: a page not of the web host sent %s; ignored", ns::loggableURL(url).c_str());
    }
    return false;
  }
  if (url.absoluteString() == loadingURL_) return true;
  if (type != ui::WebViewNavigationType::LinkClicked) {
    if (FBHosts::isOnWebHost(url)) return true;
    ZDLog("FBDialog: the page may not take the dialog to %s; refused", ns::loggableURL(url).c_str());
    return false;
  }
  // Applies even to links on the web host. The delegate can keep the browser closed by answering
  // false; without a delegate the link opens.
  if (delegate_ == nullptr || delegate_->dialogShouldOpenURLInExternalBrowser(*this, url))
    plat::ExternalBrowser::open(url.absoluteString());
  return false;
}

void FBDialog::webViewDidFinishLoad(ui::WebView&) {
  spinner_->stopAnimating();
  spinner_->setHidden(true);
  setTitle(webView_->stringByEvaluatingJavaScriptFromString("document.title"));
  updateWebOrientation();
}

void FBDialog::webViewDidFailLoadWithError(ui::WebView&, const ns::Error& error) {
  // A load that is cut short, as by a refused navigation, reports this error; dismissing on it
  // would close the dialog over a mere refusal.
  if (error.domain == ui::WebView::kErrorDomain && error.code == ui::WebView::kErrorFrameLoadInterrupted)
    return;
  dismissWithError(error, true);
}

void FBDialog::drawRect(ui::Context& context, const ui::Rect& rect) {
  const ui::Rect all = bounds();
  // Fills the whole bounds in translucent grey; title bar and page then cover all but the outer
  // band, which remains as the border.
  context.setFillColour(kBorderGrey);
  ui::addRoundedRect(context,
                     ui::Rect::make(all.origin.x - 0.5, all.origin.y - 0.5, all.size.width, all.size.height),
                     kRadius);
  context.fillPath();
  // This is the label's height with its margins, as layoutForShow set it, so the bar ends where
  // the page begins.
  const double titleHeight = titleLabel_->frame().size.height;
  const ui::Rect titleBar =
      ui::Rect::make(std::ceil(rect.origin.x + kBorderWidth), std::ceil(rect.origin.y + kBorderWidth),
                     all.size.width - kBorderWidth * 2, titleHeight);
  context.setFillColour(kTitleBarBlue);
  context.fillRect(titleBar);
  // A stroke of width 1 reaches half a unit to each side, so the 0.5 offset makes it fill one row
  // instead of straddling two.
  drawLine(context, titleBar.minX(), titleBar.minY() + 0.5, titleBar.maxX(), titleBar.minY() + 0.5,
           kTitleLineBlue);
  drawLine(context, titleBar.minX(), titleBar.maxY() - 0.5, titleBar.maxX(), titleBar.maxY() - 0.5,
           kTitleLineBlue);
  const double top = titleBar.maxY();
  // With the bar ending at 36 and a page height of 393 this is 430, so the lower line fills the
  // row from 429 to 430, just below the page.
  const double bottom = top + webView_->frame().size.height + 1;
  drawLine(context, titleBar.minX(), top + 0.5, titleBar.maxX(), top + 0.5, kFrameGrey);
  drawLine(context, titleBar.minX(), bottom - 0.5, titleBar.maxX(), bottom - 0.5, kFrameGrey);
}
