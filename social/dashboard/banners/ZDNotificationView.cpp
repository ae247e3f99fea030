// ZDNotificationView: loading, placement, the text and request banners, and the slide in and out.
#include "social/dashboard/banners/ZDNotificationView.h"

#include "platform/ns/runloop/RunLoop.h"
#include "platform/ns/runloop/Timer.h"
#include "platform/ui/system/Screen.h"
#include "platform/ui/system/StatusBar.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/views/ZDImageLoader.h"
#include "social/foundation/common/ZDDelegateChained.h"
#include "social/foundation/oauth/OAuthAPIRequestLoader.h"

namespace {

// The stretched background keeps this much of its right end (text banners) unstretched.
constexpr int kTextBackgroundRightCap = 50;

// Turns a right cap into the left cap that stretchableImage takes: a 320-point-wide image with a
// right cap of 50 gets a left cap of 270. The 0 means no cap from the top. A missing image stays
// null.
ns::Ref<ui::Image> stretched(const ns::Ref<ui::Image>& image, int rightCap) {
  if (!image) return nullptr;
  return image->stretchableImage(static_cast<int>(image->size().width) - rightCap, 0);
}

}  // namespace

std::string ZDNotificationView::backgroundImageName(unsigned position, bool largeScreen) {
  // Small screens tell only top from bottom, so positions 0 and 2 share one image and all others
  // share the second.
  if (!largeScreen) {
    return ZDNotificationPlacement::isTopPosition(position) ? "ZDNotificationBackgroundIPhoneTop.png"
                                                            : "ZDNotificationBackgroundIPhoneBottom.png";
  }
  switch (position) {
    case 0:
      return "ZDNotificationBackgroundIPadTopLeft.png";
    case 2:
      return "ZDNotificationBackgroundIPadTopRight.png";
    case 3:
      return "ZDNotificationBackgroundIPadBottomRight.png";
    // Takes position 1 and any value out of range, which agrees with placement treating every
    // position other than 0 and 2 as a bottom one.
    default:
      return "ZDNotificationBackgroundIPadBottomLeft.png";
  }
}

void ZDNotificationView::configureOnNextTurn(ns::Ref<ZDNotificationView> banner,
                                             std::function<void()> configure) {
  // A one-shot timer of zero delay runs the configuration after the caller has its banner back.
  // The closure's banner reference keeps the banner alive until then, which is why the configure
  // functions may hold a bare pointer to it.
  ns::Timer::scheduledTimer(
      0, false, [banner = std::move(banner), configure = std::move(configure)](ns::Timer&) { configure(); },
      ns::RunLoop::main());
}

ns::Ref<ZDNotificationView> ZDNotificationView::showNotificationWithText(
    const std::string& text, const std::optional<std::string>& imageName,
    const std::optional<std::string>& status, ui::View& view) {
  ns::Ref<ZDNotificationView> banner = load<ZDNotificationView>(notificationViewName());
  if (!banner) return nullptr;
  ZDNotificationView* self = banner.get();
  // The strings are copied and the view is held by reference count, because the caller's
  // references may be gone by the time this runs.
  configureOnNextTurn(banner, [self, text, imageName, status, window = ns::Ref<ui::View>(&view)] {
    self->configureWithText(text, imageName, status, *window);
  });
  return banner;
}

ns::Ref<ZDNotificationView> ZDNotificationView::showNotificationWithRequest(OAuthAPIRequestLoader& request,
                                                                            const std::string& text,
                                                                            ui::View& view) {
  ns::Ref<ZDNotificationView> banner = load<ZDNotificationView>(notificationViewName());
  if (!banner) return nullptr;
  ZDNotificationView* self = banner.get();
  // The loader is held as well, so the request survives until the banner has hooked into it and
  // started it.
  configureOnNextTurn(
      banner, [self, text, loader = ns::Ref<OAuthAPIRequestLoader>(&request),
               window = ns::Ref<ui::View>(&view)] { self->configureWithRequest(*loader, text, *window); });
  return banner;
}

// Works out the banner's place and remembers the window, but adds nothing to it;
// presentForDuration does that later. Call it once per banner, since the nudge below is added to
// the content's current frame.
void ZDNotificationView::setPresentationView(ui::View& view) {
  presentationView_ = ns::Ref<ui::View>(&view);
  const ui::Rect screen = ui::Screen::mainScreen().bounds();
  const ui::Rect statusBar = ui::StatusBar::shared().frame();
  // The height is the one the layout gave the banner, so it is read before the frame is set. The
  // facts are kept because the slides in and out need them again.
  facts_ = ZDNotificationPlacement::Facts{view.bounds().size,
                                          bounds().size.height,
                                          statusBar.size,
                                          ZuraDuzav::notificationPosition(),
                                          ZuraDuzav::getDashboardOrientation(),
                                          ZuraDuzav::isLargeScreen(),
                                          screen.size.width + screen.size.height};
  placement_ = ZDNotificationPlacement::calculate(facts_);
  // A frame has no dependable meaning under a transform, and the placement's frame is the unturned
  // one. So the transform is cleared, the frame set, and only then the turn applied.
  setTransform(ui::AffineTransform::identity());
  setFrame(placement_.frame);
  setTransform(placement_.transform);
  if (viewToMove_) {
    // Read after the banner's own frame is set, so the content already has its new width when it
    // is shifted.
    const ui::Rect inner = viewToMove_->frame();
    viewToMove_->setFrame(inner.offsetBy(placement_.nudge.x, placement_.nudge.y));
  }
}

void ZDNotificationView::setupDefaultImages() {
  if (backgroundImage_) {
    backgroundImage_->setUnframed(true);
    backgroundImage_->setUseSharpCorners(true);
    backgroundImage_->setDefaultImage(ZDImageLoader::loadImage(
        backgroundImageName(ZuraDuzav::notificationPosition(), ZuraDuzav::isLargeScreen())));
  }
  if (statusIndicator_) statusIndicator_->setUnframed(true);
}

void ZDNotificationView::buildViewWithText(const std::string& text) {
  if (statusIndicator_) statusIndicator_->setHidden(true);
  if (notice_) notice_->setText(text);
  // Stretches the image that setupDefaultImages put in, so that method has to run first.
  if (backgroundImage_) {
    backgroundImage_->setContentMode(ui::ContentMode::ScaleToFill);
    backgroundImage_->setDefaultImage(stretched(backgroundImage_->defaultImage(), kTextBackgroundRightCap));
  }
}

void ZDNotificationView::configureWithText(const std::string& text,
                                           const std::optional<std::string>& imageName,
                                           const std::optional<std::string>& status, ui::View& view) {
  setupDefaultImages();
  // Without a name the picture stays unset, and makeStatusIconActiveAndDismiss may then give its
  // room to the text.
  if (imageName && !imageName->empty() && notificationImage_) {
    notificationImage_->setDefaultImage(ZDImageLoader::loadImage(*imageName));
    notificationImage_->setUnframed(true);
    notificationImage_->setUseSharpCorners(true);
    notificationImage_->setShouldScaleImageToFillRect(false);
  }
  // Has to come before makeStatusIconActiveAndDismiss, because presentForDuration does nothing
  // without a stored window.
  setPresentationView(view);
  buildViewWithText(text);
  makeStatusIconActiveAndDismiss(status);
}

void ZDNotificationView::configureWithRequest(OAuthAPIRequestLoader& request, const std::string& text,
                                              ui::View& view) {
  // Everything is prepared here, but the banner stays out of the window until the request ends;
  // its success or failure handler is what slides it in.
  setupDefaultImages();
  setPresentationView(view);
  buildViewWithText(text);
  // The caller's own callbacks are read before they are replaced and passed along as the chained
  // ones, so the handlers below can still run them.
  const ZDDelegate onSuccess = request.getOnSuccess();
  const ZDDelegate onFailure = request.getOnFailure();
  request.setOnSuccess(ZDDelegate(this, &ZDNotificationView::requestSucceeded, onSuccess));
  request.setOnFailure(ZDDelegate(this, &ZDNotificationView::requestFailed, onFailure));
  // Started last, so that even a quick answer finds the banner's handlers in place.
  request.loadSynchronously(false);
}

// Success shows no status icon. The banner is presented first and then the loader is handed to the
// caller's original callback, if there was one.
void ZDNotificationView::requestSucceeded(const ns::Value& loader, const ns::Value& nextCall) {
  makeStatusIconActiveAndDismiss(std::nullopt);
  if (auto next = nextCall.objectAs<ZDDelegateChained>()) next->invokeWith(loader);
}

void ZDNotificationView::requestFailed(const ns::Value& loader, const ns::Value& nextCall) {
  // The text stays as it was; only the failure icon tells the player that the request failed.
  makeStatusIconActiveAndDismiss(std::string(kStatusFailureImage));
  if (auto next = nextCall.objectAs<ZDDelegateChained>()) next->invokeWith(loader);
}

void ZDNotificationView::makeStatusIconActiveAndDismiss(const std::optional<std::string>& status) {
  presentForDuration(kShortStaySeconds);
  if (!statusIndicator_) return;
  if (status) {
    statusIndicator_->setDefaultImage(ZDImageLoader::loadImage(*status));
    statusIndicator_->setHidden(false);
    return;
  }
  statusIndicator_->setHidden(true);
  // True only when the picture view exists and has neither an image nor a default image.
  const bool noPicture =
      notificationImage_ && !notificationImage_->image() && !notificationImage_->defaultImage();
  if (noPicture && notice_) {
    // The label grows left over the empty picture while its right edge stays put: at 320 wide, x
    // 48 and width 232 become x 16 and width 264, both ending at 280.
    const double pictureWidth = notificationImage_->frame().size.width;
    ui::Rect label = notice_->frame();
    label.origin.x -= pictureWidth;
    label.size.width += pictureWidth;
    notice_->setFrame(label);
  }
}

void ZDNotificationView::iconFinishedDownloading(const ns::Value&, const ns::Value&) {
  presentForDuration(kLongStaySeconds);
  // Clears the callback so that a later download into the same icon does not call back here.
  if (ZDImageView* icon = downloadingIcon()) icon->setImageDownloadFinishedDelegate(ZDDelegate());
}

void ZDNotificationView::presentForDuration(double seconds) {
  // The window is released as the banner goes into it: a banner slides in once.
  if (!presentationView_) return;
  // Marks the coming animation stop as the end of the slide in; animationDidStop reads it to
  // choose between waiting and removing.
  mPresenting = true;
  mNotificationDuration = seconds;
  // The banner's real position is already its resting place; the animation only shows it
  // travelling there. For a 44-point bottom banner in a 320 by 480 portrait window the centre is
  // (160, 458), and it slides up from (160, 502).
  const ui::Point onScreen = center();
  animatePosition(placement_.offScreenPoint(facts_, onScreen), onScreen, kSlideInSeconds, true,
                  ui::FillMode::Removed);
  // Dropping the stored window makes later calls return early. It also avoids a cycle in which the
  // banner holds the window that holds it.
  ns::Ref<ui::View> window = std::move(presentationView_);
  presentationView_ = nullptr;
  window->addSubview(ns::Ref<ui::View>(this));
}

void ZDNotificationView::animatePosition(ui::Point from, ui::Point to, double seconds,
                                         bool removeOnCompletion, ui::FillMode fillMode) {
  const std::pair<const char*, std::pair<double, double>> axes[] = {{"position.x", {from.x, to.x}},
                                                                    {"position.y", {from.y, to.y}}};
  for (const auto& [keyPath, values] : axes) {
    // The off-screen point differs from the resting one along a single axis, so skipping the still
    // axis leaves one animation per slide. A second would report its own stop and upset the
    // two-step logic in animationDidStop.
    if (values.first == values.second) continue;
    ns::Ref<ui::BasicAnimation> animation = ui::BasicAnimation::animationWithKeyPath(keyPath);
    animation->fromValue = values.first;
    animation->toValue = values.second;
    animation->duration = seconds;
    animation->curve = ui::AnimationCurve::EaseOut;
    animation->removedOnCompletion = removeOnCompletion;
    animation->fillMode = fillMode;
    // The animation holds the banner, so it is still alive when the stop is reported.
    animation->didStop = [self = ns::Ref<ZDNotificationView>(this)](ui::BasicAnimation& stopped, bool) {
      self->animationDidStop(stopped);
    };
    addAnimation(animation, keyPath);
  }
}

void ZDNotificationView::animationDidStop(ui::BasicAnimation& animation) {
  // The first stop ends the slide in: the flag is cleared and dismiss is set for after the stay,
  // with the banner held meanwhile. The next stop, from the slide out, falls through to the
  // removal.
  if (mPresenting) {
    mPresenting = false;
    ns::RunLoop::main().performAfterDelay(mNotificationDuration,
                                          [self = ns::Ref<ZDNotificationView>(this)] { self->dismiss(); });
    return;
  }
  // The slide-out animation is not removed on completion, so it is taken off here under the key
  // path it was added with. The banner leaves its window straight after, before it can be seen
  // back at its resting place.
  removeAnimationForKey(animation.keyPath());
  removeFromSuperview();
}

void ZDNotificationView::dismiss() {
  const ui::Point onScreen = center();
  // The real position stays on screen throughout, so the finished animation is kept and filled
  // forwards; otherwise the banner would jump back before animationDidStop removes it.
  animatePosition(onScreen, placement_.offScreenPoint(facts_, onScreen), kSlideOutSeconds, false,
                  ui::FillMode::Forwards);
}
