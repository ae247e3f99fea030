// ZDImageView: a picture that may have to be fetched over HTTP (profile pictures, game and notice
// icons). It shows the default image at once, the picture from the shared image cache when it is
// there, and otherwise downloads it, keeps it in the cache and fades it in. Around the picture it
// draws a rounded clip, a decorative frame and, when asked, a small social-network badge. A control,
// so a page can attach an action to a tap. Main thread.
//
//   idle (no URL) --URL in cache--> shown;  --URL not in cache--> downloading (default or spinner)
//   downloading --picture--> fading --> shown;  --failure, empty or unreadable reply--> default fades in
//   a new URL or setImage cancels the running download.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/ns/objects/Ref.h"
#include "platform/ns/runloop/Timer.h"
#include "platform/ui/controls/ActivityIndicatorView.h"
#include "platform/ui/controls/Control.h"
#include "platform/ui/drawing/Context.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/drawing/ImageView.h"
#include "social/core/requests/ZDHttpService.h"
#include "social/core/requests/ZDHttpServiceObserver.h"
#include "social/foundation/common/ZDCallbackable.h"
#include "social/foundation/common/ZDDelegate.h"
#include "social/foundation/common/ZDPointer.h"

class ZDUser;

class ZDImageView : public ui::Control, public ZDCallbackable {
 public:
  // Adds the clip's path, in the view's coordinates, to the context.
  using ClipPath = std::function<void(ui::Context&)>;

  static constexpr double kFadeTickInterval = 1.0 / 30.0;
  // Views narrower or lower than this never show the badge.
  static constexpr double kMinimumBadgeSide = 36.0;

  // Made in code: no spinner, no fade, pictures drawn at their own size.
  explicit ZDImageView(ui::Rect frame = {});

  // From an interface file: spinner on, a 0.25 s fade, pictures scaled to the view.
  void decoded() override;

  void setImageUrl(const std::optional<std::string>& url) { setImageUrl(url, false); }
  void setImageUrl(const std::optional<std::string>& url, bool crossFading);
  const std::optional<std::string>& imageUrl() const { return mImageUrl; }

  // Drops the URL and any download and shows the image (the default image when null).
  void setImage(ns::Ref<ui::Image> image);
  const ns::Ref<ui::Image>& image() const { return mImage; }
  // Keeps the default and shows it at once.
  void setDefaultImage(ns::Ref<ui::Image> image);
  const ns::Ref<ui::Image>& defaultImage() const { return mDefaultImage; }

  // The user's picture (null: another player's default and no URL).
  void useProfilePictureFromUser(const ZDUser* user);
  void useGameCenterProfilePicture();
  void useLocalPlayerProfilePictureDefault();
  void useOtherPlayerProfilePictureDefault();

  // Called with no parameter when a download ends, well or badly, or the picture came from the cache.
  void setImageDownloadFinishedDelegate(const ZDDelegate& delegate) { mDelegate = delegate; }

  // A clip of the caller's; an empty one brings the rounded clip back.
  void setCustomClippingPath(ClipPath path);
  bool hasClipPath() const { return static_cast<bool>(mBorderPath); }

  bool unframed() const { return mUnframed; }
  void setUnframed(bool unframed);
  bool useSharpCorners() const { return mUseSharpCorners; }
  void setUseSharpCorners(bool sharp);
  bool useFacebookOverlay() const { return mUseFacebookOverlay; }
  void setUseFacebookOverlay(bool use);

  bool shouldScaleImageToFillRect() const { return mShouldScaleImageToFillRect; }
  void setShouldScaleImageToFillRect(bool scale);
  bool shouldShowLoadingIndicator() const { return mShouldShowLoadingIndicator; }
  void setShouldShowLoadingIndicator(bool show) { mShouldShowLoadingIndicator = show; }
  float crossFadeDuration() const { return mCrossFadeDuration; }
  void setCrossFadeDuration(float seconds) { mCrossFadeDuration = seconds; }

  void addFacebookOverlay();
  void removeFacebookOverlay();
  void showLoadingIndicator();

  // What is shown around the picture, and the fade, for pages and checks.
  const ns::Ref<ui::ImageView>& facebookOverlay() const { return mFacebookOverlay; }
  const ns::Ref<ui::ImageView>& imageFrame() const { return mImageFrame; }
  const ns::Ref<ui::ActivityIndicatorView>& loadingView() const { return mLoadingView; }
  const ns::Ref<ui::Image>& imageFadingIn() const { return mImageFadingIn; }
  // The service of the running or last download, or null.
  const ZDPointer<ZDHttpService>& httpService() const { return mHttpService; }
  bool isFading() const { return static_cast<bool>(mFadingTimer); }
  float fadingImageAlpha() const { return mFadingImageAlpha; }

  bool canReceiveCallbacksNow() override { return true; }

  void setFrame(ui::Rect frame) override;
  void setHidden(bool hidden) override;
  void drawRect(ui::Context& context, const ui::Rect& rect) override;
  // An unscaled picture stands centred at its own size, past the bounds when larger.
  ui::Rect drawingArea() const override;

 protected:
  ~ZDImageView() override;

 private:
  void imageDownloaded(const ns::Value& image, const ns::Value& unused);
  void imageDownloadFailed(const ns::Value& unused, const ns::Value& unused2);
  void cancelDownload();
  void show(ns::Ref<ui::Image> image, bool crossFading);
  void resetView(ns::Ref<ui::Image> image);
  void fadeToNewImage(ns::Ref<ui::Image> image);
  void tickFading(ns::Timer& timer);
  void recreateBorderPath();
  void addImageFrame();
  void removeImageFrame();
  ui::Rect imageFrameRect() const;
  void removeLoadingIndicator();
  // A picture of its own size centred in an area of the size (from the area's top-left).
  static ui::Rect centredAtOwnSize(ui::Size area, ui::Size own);
  void drawImage(ui::Context& context, const ui::Rect& rect, const ui::Image& image, double alpha) const;

  ns::Ref<ui::Image> mDefaultImage;
  std::optional<std::string> mImageUrl;
  ns::Ref<ui::Image> mImage;
  bool mShouldScaleImageToFillRect = false;
  bool mShouldShowLoadingIndicator = false;
  float mCrossFadeDuration = 0.0f;
  ns::Ref<ui::Image> mImageFadingIn;
  float mFadingImageAlpha = 0.0f;
  ns::Ref<ns::Timer> mFadingTimer;
  ns::Ref<ui::ActivityIndicatorView> mLoadingView;
  ZDPointer<ZDHttpService> mHttpService;
  ZDPointer<ZDHttpServiceObserver> mHttpServiceObserver;
  ClipPath mBorderPath;
  bool mUseSharpCorners = false;
  bool mUsingCustomBorderPath = false;
  ZDDelegate mDelegate;
  bool mUseFacebookOverlay = false;
  ns::Ref<ui::ImageView> mFacebookOverlay;
  std::string mImageFrameFileName;
  bool mUnframed = false;
  ns::Ref<ui::ImageView> mImageFrame;
};
