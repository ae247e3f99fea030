// The picture view: cache, download, fade, clip, frame and badge.
#include "social/dashboard/images/ZDImageView.h"

#include <utility>

#include "platform/ns/objects/Weak.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/views/ZDImageCache.h"
#include "social/core/views/ZDImageLoader.h"
#include "social/services/common/ZDUser.h"

namespace {

constexpr double kCornerRadius = 5.0;
// The fade's step per tick is this over its duration.
constexpr float kFadeStep = 0.033333335f;
constexpr const char* kDefaultFrameName = "ZDProfilePhotoFrame.png";

}  // namespace

ZDImageView::ZDImageView(ui::Rect frame) : ui::Control(frame) { recreateBorderPath(); }

// The timer's callback holds the view only weakly, so a running fade does not keep the view from
// getting here.
ZDImageView::~ZDImageView() {
  if (mFadingTimer) mFadingTimer->invalidate();
  cancelDownload();
}

void ZDImageView::decoded() {
  ui::Control::decoded();
  mShouldShowLoadingIndicator = true;
  mCrossFadeDuration = 0.25f;
  mShouldScaleImageToFillRect = true;
}

// Starts from the cached picture or from nothing, then falls back to the default image, or the
// spinner if there is none, while a download runs. The finish delegate is called before this
// returns on a cache hit, later for a download, and not at all for a missing or empty URL.
void ZDImageView::setImageUrl(const std::optional<std::string>& url, bool crossFading) {
  mImageUrl = url;
  ns::Ref<ui::Image> cached;
  if (ZDImageCache* cache = ZDImageCache::sharedInstance(); cache != nullptr && url) cached = cache->fetch(*url);
  cancelDownload();
  const bool found = static_cast<bool>(cached);
  // On a cache miss this passes null, so without a fade the previous URL's picture is gone at
  // once.
  show(std::move(cached), crossFading);
  if (!url || url->empty()) {
    if (mDefaultImage) show(mDefaultImage, crossFading);
    return;
  }
  if (found) {
    mDelegate.invoke();
    return;
  }
  if (mDefaultImage) {
    show(mDefaultImage, crossFading);
  } else {
    showLoadingIndicator();
  }
  ZuraDuzav::downloadImageFromUrl(*url, mHttpService, mHttpServiceObserver,
                                  ZDDelegate(this, &ZDImageView::imageDownloaded),
                                  ZDDelegate(this, &ZDImageView::imageDownloadFailed));
}

void ZDImageView::setImage(ns::Ref<ui::Image> image) {
  mImageUrl.reset();
  cancelDownload();
  // resetView also ends a running fade, which would otherwise replace this image at its last tick.
  resetView(image ? std::move(image) : mDefaultImage);
  setNeedsDisplay();
}

// A running download is left alone here, and its picture will still fade in over the default.
void ZDImageView::setDefaultImage(ns::Ref<ui::Image> image) {
  mDefaultImage = std::move(image);
  resetView(mDefaultImage);
  setNeedsDisplay();
}

void ZDImageView::useProfilePictureFromUser(const ZDUser* user) {
  // Cleared first, because setting the default image below rebuilds the frame from this name;
  // empty means the default frame.
  mImageFrameFileName.clear();
  if (user == nullptr) {
    useOtherPlayerProfilePictureDefault();
    setImageUrl(std::nullopt);
    return;
  }
  if (user->isLocalUser()) {
    useLocalPlayerProfilePictureDefault();
  } else {
    useOtherPlayerProfilePictureDefault();
  }
  // The default image is on show at this point, so the badge normally waits until setImageUrl
  // brings the user's own picture.
  setUseFacebookOverlay(user->usesFacebookProfilePicture());
  setImageUrl(user->profilePictureUrl());
}

void ZDImageView::useGameCenterProfilePicture() {
  mImageFrameFileName = "ZDGameCenterProfileFrame.png";
  addImageFrame();
  setDefaultImage(ZDImageLoader::loadImage("ZDProfileIconDefault.png"));
}

void ZDImageView::useLocalPlayerProfilePictureDefault() {
  setDefaultImage(ZDImageLoader::loadImage("ZDProfileIconDefaultSelf.png"));
}

void ZDImageView::useOtherPlayerProfilePictureDefault() {
  setDefaultImage(ZDImageLoader::loadImage("ZDProfileIconDefault.png"));
}

// A custom path stays through frame and corner changes, since recreateBorderPath returns early
// while the flag is set. That is also why the flag is cleared before the rounded path is rebuilt.
void ZDImageView::setCustomClippingPath(ClipPath path) {
  if (path) {
    mBorderPath = std::move(path);
    mUsingCustomBorderPath = true;
  } else {
    mUsingCustomBorderPath = false;
    recreateBorderPath();
  }
  setNeedsDisplay();
}

void ZDImageView::setUnframed(bool unframed) {
  if (unframed == mUnframed) return;
  mUnframed = unframed;
  addImageFrame();
}

void ZDImageView::setUseSharpCorners(bool sharp) {
  mUseSharpCorners = sharp;
  recreateBorderPath();
  addImageFrame();
  setNeedsDisplay();
}

void ZDImageView::setUseFacebookOverlay(bool use) {
  mUseFacebookOverlay = use;
  removeFacebookOverlay();
  // The default image alone gets no badge, but during a fade the badge may already show for the
  // incoming picture.
  if (use && mImage && (mImage != mDefaultImage || mFadingTimer)) addFacebookOverlay();
}

void ZDImageView::addFacebookOverlay() {
  removeFacebookOverlay();
  const ui::Size size = bounds().size;
  if (size.width < kMinimumBadgeSide || size.height < kMinimumBadgeSide) return;
  ns::Ref<ui::Image> badge = ZDImageLoader::loadImage("ZDProfilePictureFacebookIcon.png");
  const ui::Size badgeSize = badge ? badge->size() : ui::Size{};
  // The badge sits one point in from the bottom right corner: a 16 by 16 badge in a 50 by 50 view
  // would start at 33, 33.
  mFacebookOverlay = ns::make<ui::ImageView>(
      ui::Rect{{size.width - badgeSize.width - 1, size.height - badgeSize.height - 1}, badgeSize});
  mFacebookOverlay->setImage(std::move(badge));
  addSubview(mFacebookOverlay);
}

void ZDImageView::removeFacebookOverlay() {
  if (!mFacebookOverlay) return;
  mFacebookOverlay->removeFromSuperview();
  mFacebookOverlay = nullptr;
}

void ZDImageView::showLoadingIndicator() {
  if (!mShouldShowLoadingIndicator) return;
  removeLoadingIndicator();
  mLoadingView = ns::make<ui::ActivityIndicatorView>(ui::ActivityIndicatorStyle::Gray);
  mLoadingView->setHidesWhenStopped(true);
  const ui::Size own = mLoadingView->frame().size;
  const ui::Size size = bounds().size;
  mLoadingView->setFrame(ui::Rect{{(size.width - own.width) / 2, (size.height - own.height) / 2}, own});
  mLoadingView->startAnimating();
  addSubview(mLoadingView);
}

void ZDImageView::setFrame(ui::Rect frame) {
  ui::Control::setFrame(frame);
  recreateBorderPath();
  if (mImageFrame) mImageFrame->setFrame(imageFrameRect());
  // Setting the same value again removes the badge and, where it still applies, adds it at the new
  // corner or drops it if the view is now too small.
  setUseFacebookOverlay(mUseFacebookOverlay);
}

void ZDImageView::setHidden(bool hidden) {
  const bool wasHidden = isHidden();
  ui::Control::setHidden(hidden);
  if (wasHidden && !hidden) setNeedsDisplay();
}

ui::Rect ZDImageView::centredAtOwnSize(ui::Size area, ui::Size own) {
  return ui::Rect{{(area.width - own.width) / 2, (area.height - own.height) / 2}, own};
}

void ZDImageView::setShouldScaleImageToFillRect(bool scale) {
  mShouldScaleImageToFillRect = scale;
  setNeedsDisplay();
}

ui::Rect ZDImageView::drawingArea() const {
  ui::Rect area = bounds();
  if (mShouldScaleImageToFillRect) return area;
  for (const ns::Ref<ui::Image>& image : {mImage, mImageFadingIn}) {
    if (!image) continue;
    // With bounds of 100 by 60 and a single picture of 120 by 40, the picture's rectangle starts
    // at -10, 10 and the union is 120 by 60 starting at -10, 0.
    area = area.unionWith(centredAtOwnSize(area.size, image->size()));
  }
  return area;
}

void ZDImageView::drawRect(ui::Context& context, const ui::Rect& rect) {
  // Without a picture the view's own drawing is clear; every view here draws into one shared
  // surface, so clearing the rectangle would wipe the views drawn below it as well.
  if (mImage) drawImage(context, rect, *mImage, 1.0);
  // The old picture stays fully opaque beneath, and only the new one changes its alpha.
  if (mImageFadingIn) drawImage(context, rect, *mImageFadingIn, mFadingImageAlpha);
}

void ZDImageView::imageDownloaded(const ns::Value& image, const ns::Value&) {
  // The observer decoded the bytes and keyed the picture in the cache under the URL asked for.
  ns::Ref<ui::Image> picture = image.objectAs<ui::Image>();
  // A reply that gave no image ends like a failed request.
  if (!picture) return imageDownloadFailed(ns::Value(), ns::Value());
  fadeToNewImage(std::move(picture));
  setNeedsDisplay();
  mDelegate.invoke();
  mHttpServiceObserver = nullptr;
}

void ZDImageView::imageDownloadFailed(const ns::Value&, const ns::Value&) {
  // With no default image this fades to null, and the view ends up without a picture.
  fadeToNewImage(mDefaultImage);
  setNeedsDisplay();
  mDelegate.invoke();
  mHttpServiceObserver = nullptr;
}

void ZDImageView::cancelDownload() {
  ZuraDuzav::destroyHttpService(mHttpService);
  // Its delegates hold this view: kept, they would keep it for good.
  mHttpServiceObserver = nullptr;
}

void ZDImageView::show(ns::Ref<ui::Image> image, bool crossFading) {
  if (crossFading) {
    fadeToNewImage(std::move(image));
  } else {
    resetView(std::move(image));
  }
  setNeedsDisplay();
}

// Makes the image current at once and rebuilds everything that depends on it. The old decorations
// go first, mImage changes next, and only then are badge and frame added, because both depend on
// the new mImage. The frame comes last so that it lies in front.
void ZDImageView::resetView(ns::Ref<ui::Image> image) {
  removeFacebookOverlay();
  removeImageFrame();
  removeLoadingIndicator();
  mImage = std::move(image);
  if (mUseFacebookOverlay && mImage && mImage != mDefaultImage) addFacebookOverlay();
  addImageFrame();
  mImageFadingIn = nullptr;
  mFadingImageAlpha = 0.0f;
  // A timer left running would go on to replace the image just set.
  if (mFadingTimer) {
    mFadingTimer->invalidate();
    mFadingTimer = nullptr;
  }
}

// mImage stays the old picture until the last tick hands the new one to resetView. Until then
// image() returns the old one.
void ZDImageView::fadeToNewImage(ns::Ref<ui::Image> image) {
  mImageFadingIn = std::move(image);
  mFadingImageAlpha = 0.0f;
  // A fade already running is left to stop itself at its next tick.
  ns::Weak<ZDImageView> self(this);
  mFadingTimer = ns::Timer::scheduledTimer(kFadeTickInterval, true, [self](ns::Timer& timer) {
    if (ns::Ref<ZDImageView> view = self.lock()) {
      view->tickFading(timer);
    } else {
      timer.invalidate();
    }
  });
  if (mUseFacebookOverlay) addFacebookOverlay();
}

// Only the timer held in mFadingTimer may advance the fade. When a second fade starts before the
// first ends, the older timer no longer matches and stops here, so the alpha is not stepped twice
// per tick.
void ZDImageView::tickFading(ns::Timer& timer) {
  if (&timer != mFadingTimer.get()) {
    timer.invalidate();
    return;
  }
  // At 0.25 s each tick adds about 0.133, so the alpha is about 0.93 after seven ticks and passes
  // 1 on the eighth. A duration of zero or less finishes on the first tick.
  mFadingImageAlpha = mCrossFadeDuration > 0.0f ? mFadingImageAlpha + kFadeStep / mCrossFadeDuration : 1.0f;
  if (mFadingImageAlpha < 1.0f) {
    setNeedsDisplay();
    return;
  }
  mFadingImageAlpha = 0.0f;
  // Moving the timer to a local keeps it alive until it is invalidated below, and leaves resetView
  // no running fade to stop.
  ns::Ref<ns::Timer> ended = std::move(mFadingTimer);
  ns::Ref<ui::Image> faded = std::move(mImageFadingIn);
  resetView(std::move(faded));
  setNeedsDisplay();
  ended->invalidate();
}

// The lambda captures width and height by value, so the path must be rebuilt whenever the size
// changes. With sharp corners it stays empty, and drawImage then does not clip.
void ZDImageView::recreateBorderPath() {
  if (mUsingCustomBorderPath) return;
  mBorderPath = nullptr;
  if (mUseSharpCorners) return;
  const double w = bounds().size.width;
  const double h = bounds().size.height;
  mBorderPath = [w, h](ui::Context& context) {
    context.moveToPoint(0, h / 2);
    context.addArcToPoint(0, 0, w / 2, 0, kCornerRadius);
    context.addArcToPoint(w, 0, w, h / 2, kCornerRadius);
    context.addArcToPoint(w, h, w / 2, h, kCornerRadius);
    context.addArcToPoint(0, h, 0, h / 2, kCornerRadius);
  };
}

void ZDImageView::addImageFrame() {
  removeImageFrame();
  // Sharp corners and the unframed setting each rule out the frame, and so does having no picture.
  if (!mImage || mUseSharpCorners || mUnframed) return;
  mImageFrame = ns::make<ui::ImageView>(imageFrameRect());
  mImageFrame->setContentMode(ui::ContentMode::ScaleToFill);
  mImageFrame->setImage(
      ZDImageLoader::loadImage(mImageFrameFileName.empty() ? std::string(kDefaultFrameName) : mImageFrameFileName));
  addSubview(mImageFrame);
  bringSubviewToFront(mImageFrame.get());
}

void ZDImageView::removeImageFrame() {
  if (!mImageFrame) return;
  mImageFrame->removeFromSuperview();
  mImageFrame = nullptr;
}

ui::Rect ZDImageView::imageFrameRect() const {
  const ui::Size size = bounds().size;
  // The frame reaches past the view by 7 on the left, 5 above, 5 on the right and 9 below. A 50 by
  // 50 view gets a 62 by 64 frame from -7, -5 to 55, 59.
  return ui::Rect{{-7, -5}, {size.width + 12, size.height + 14}};
}

void ZDImageView::removeLoadingIndicator() {
  if (!mLoadingView) return;
  mLoadingView->stopAnimating();
  mLoadingView->removeFromSuperview();
  mLoadingView = nullptr;
}

// The given rectangle sets the size a scaled picture is stretched to, and an unscaled one is
// centred in that size.
void ZDImageView::drawImage(ui::Context& context, const ui::Rect& rect, const ui::Image& image, double alpha) const {
  // The saved state takes the clip and blend mode away again, so the second picture of a fade
  // starts from a clean context.
  context.saveGState();
  if (mBorderPath) {
    context.beginPath();
    mBorderPath(context);
    context.closePath();
    context.clip();
  }
  context.setBlendMode(ui::BlendMode::Normal);
  if (mShouldScaleImageToFillRect) {
    image.drawInRect(context, rect, alpha);
  } else {
    image.drawInRect(context, centredAtOwnSize(rect.size, image.size()), alpha);
  }
  context.restoreGState();
}
