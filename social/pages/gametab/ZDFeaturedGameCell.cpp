// The game tab's featured-games banner.
#include "social/pages/gametab/ZDFeaturedGameCell.h"

#include <algorithm>
#include <cmath>

#include "platform/ns/objects/Weak.h"
#include "platform/ns/runloop/NotificationCenter.h"
#include "platform/ns/runloop/RunLoop.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/facade/ZuraDuzavNotificationNames.h"
#include "social/core/views/ZDImageLoader.h"
#include "social/services/discovery/ZDGameDiscoveryService.h"
#include "social/services/resources/ZDPaginatedSeries.h"

namespace {

// Shows a banner in the game tab and, while online, fades through the pictures of featured games
// over it. Initialisation builds the views, listens for online and offline notices and requests
// the games; the reply fills the list that fadeToNextGame walks. Each step shows one game and sets
// a one-shot timer for the next, so the cycle drives itself. Leaving the screen stops the timer
// but keeps its remaining seconds for the return, and going offline empties the list.
ui::Rect bannerFrame() { return ui::Rect::make(0, 0, 320, ZuraDuzav::isLargeScreen() ? 62 : 42); }

constexpr unsigned kFollowsWidth =
    ui::kAutoresizingFlexibleLeftMargin | ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleRightMargin;

}  // namespace

// A large screen takes precedence over landscape. Examples: "ZDNowPlayingBannerIPadOffline.png" on
// a large screen offline, "ZDNowPlayingBannerLandscape.png" on a small one in landscape online.
std::string ZDFeaturedGameCell::bannerImageName(bool online) {
  const char* screen = ZuraDuzav::isLargeScreen() ? "IPad" : ZuraDuzav::isInLandscapeMode() ? "Landscape" : "";
  return std::string("ZDNowPlayingBanner") + screen + (online ? "" : "Offline") + ".png";
}

ZDFeaturedGameCell::ZDFeaturedGameCell() = default;

ZDFeaturedGameCell::~ZDFeaturedGameCell() {
  // The observers capture a bare this, so they must be gone before the cell is.
  ns::NotificationCenter::defaultCenter().removeObserver(this);
  stopCycling();
}

void ZDFeaturedGameCell::initWithShortName(const std::string& shortName) {
  ZDGameDiscoveryImageHyperlinkCell::initWithShortName(shortName);
  ns::NotificationCenter& centre = ns::NotificationCenter::defaultCenter();
  centre.addObserver(this, ZDNSNotificationUserOnline, nullptr, [this](const ns::Notification&) { showBanner(true); });
  centre.addObserver(this, ZDNSNotificationUserOffline, nullptr,
                     [this](const ns::Notification&) { showBanner(false); });

  mBgImageView = ns::make<ui::ImageView>(bannerFrame());
  mBgImageView->setUserInteractionEnabled(false);
  mBgImageView->setAutoresizingMask(kFollowsWidth);
  mBgImageView->setContentMode(ui::ContentMode::Center);
  mBgImageView->setBackgroundColour(ui::Colour::clear());
  // Added before the game picture, so the banner lies beneath it.
  contentView().addSubview(mBgImageView);
  contentView().setContentMode(ui::ContentMode::ScaleToFill);
  contentView().setAutoresizesSubviews(true);

  auto picture = ns::make<ZDImageView>(bannerFrame());
  picture->setUnframed(true);
  picture->setUseSharpCorners(true);
  picture->setUserInteractionEnabled(false);
  picture->setContentMode(ui::ContentMode::ScaleToFill);
  picture->setAutoresizingMask(kFollowsWidth);
  picture->setShouldShowLoadingIndicator(false);
  picture->setShouldScaleImageToFillRect(false);
  picture->setCrossFadeDuration(static_cast<float>(kCrossFadeSeconds));
  picture->setBackgroundColour(ui::Colour::clear());
  contentView().addSubview(picture);
  setImageView(picture);

  const bool online = ZuraDuzav::isOnline();
  // showBanner uses both image views without a check, so it has to come after they are created and
  // set.
  showBanner(online);
  if (online) {
    // The failure delegate is empty: if the request fails, the banner simply stays.
    ZDGameDiscoveryService::getNowPlayingFeaturedPlacement(
        ZDDelegate(this, &ZDFeaturedGameCell::onFeaturedGamesDownloaded), ZDDelegate());
  }
}

void ZDFeaturedGameCell::showBanner(bool online) {
  ns::Ref<ui::Image> banner = ZDImageLoader::loadImage(bannerImageName(online));
  mBgImageView->setImage(banner);
  // As the default image, the banner stands in while the picture view has no game picture.
  imageView()->setDefaultImage(banner);
  if (online) return;
  // Offline no game is featured: the offline banner shows and a tap opens nothing.
  stopCycling();
  mImageHyperlinks.clear();
  // Keeps viewDidAppear from starting a timer for a list that is now empty.
  mHasDownloadedLinks = false;
  imageView()->setImage(nullptr);
  changeResource(nullptr);
}

void ZDFeaturedGameCell::onFeaturedGamesDownloaded(const ns::Value& series, const ns::Value&) {
  mImageHyperlinks.clear();
  if (const auto page = series.objectAs<ZDPaginatedSeries>()) {
    for (const ns::Ref<ns::Object>& object : page->objects()) {
      if (auto* link = dynamic_cast<ZDGameDiscoveryImageHyperlink*>(object.get()))
        mImageHyperlinks.emplace_back(link);
    }
  }
  // One past the end makes the next step wrap to the first game: with 3 links, 3 + 1 is not below
  // 3, so the index becomes 0.
  mCurrentHyperlinkIndex = mImageHyperlinks.size();
  // Off screen the list is just stored, and viewDidAppear starts the cycle later.
  if (mViewIsAppeared) fadeToNextGame();
  mHasDownloadedLinks = true;
}

void ZDFeaturedGameCell::fadeToNextGame() {
  if (mImageHyperlinks.empty()) return;
  // Three links go 0, 1, 2, 0; a single link is shown again each time.
  mCurrentHyperlinkIndex = mCurrentHyperlinkIndex + 1 < mImageHyperlinks.size() ? mCurrentHyperlinkIndex + 1 : 0;
  const ns::Ref<ZDGameDiscoveryImageHyperlink> link = mImageHyperlinks[mCurrentHyperlinkIndex];
  imageView()->setImageUrl(link->imageUrl(), true);
  // A reply without a usable time would step on every pass of the loop: such a picture shows for
  // the length of its fade.
  const double seconds = link->secondsToDisplay();
  scheduleNextStep(std::isfinite(seconds) && seconds > 0 ? seconds : kCrossFadeSeconds);
  changeResource(link);
}

// Stops the earlier timer first, so at most one is pending. It does not repeat, because each game
// brings its own display time. The weak reference keeps a pending timer from holding the cell
// alive.
void ZDFeaturedGameCell::scheduleNextStep(double seconds) {
  stopCycling();
  ns::Weak<ZDFeaturedGameCell> weak(this);
  mCyclingTimer = ns::Timer::scheduledTimer(seconds, false, [weak](ns::Timer&) {
    if (ns::Ref<ZDFeaturedGameCell> cell = weak.lock()) cell->fadeToNextGame();
  });
}

void ZDFeaturedGameCell::stopCycling() {
  if (mCyclingTimer) mCyclingTimer->invalidate();
  mCyclingTimer = nullptr;
}

void ZDFeaturedGameCell::viewDidDisappear() {
  // The stack may say so twice: only a running cycle has seconds left to keep.
  if (mCyclingTimer && mCyclingTimer->isValid())
    mInProgressTransitionRemainingSeconds = std::max(0.0, mCyclingTimer->fireDate() - ns::RunLoop::current().now());
  // Must follow the calculation above, since it drops the timer the remaining time is read from. A
  // timer due at 12.0 when the clock says 9.5 leaves 2.5 seconds.
  stopCycling();
  mViewIsAppeared = false;
}

void ZDFeaturedGameCell::viewDidAppear() {
  // A second word while on screen would cut the running picture short.
  if (mViewIsAppeared) return;
  mViewIsAppeared = true;
  // Waits out the kept seconds instead of fading at once, so the picture interrupted by leaving
  // gets the rest of its time.
  if (mHasDownloadedLinks) scheduleNextStep(mInProgressTransitionRemainingSeconds);
}
