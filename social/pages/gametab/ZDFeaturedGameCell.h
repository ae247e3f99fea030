// ZDFeaturedGameCell: the banner strip of the game's own tab. Online it shows the "now playing"
// banner and cross-fades, one after another and round again, through the featured games' pictures,
// each for its own seconds; offline it shows the offline banner. It follows the player going online
// or offline (going offline ends the cycle; the dashboard going online makes the tab's page anew).
// The page's stack tells it when it comes on and goes off screen: off screen the cycle stops and
// keeps the seconds left until its next step, which it takes that long after it is back.
//
//   made --online--> asks the featured games --reply--> on screen: step at once; off: on appearing
//   step --secondsToDisplay--> step ...;  disappear: stop, keep what was left; appear: step after it
//
// A link without a positive, finite time shows for the length of the fade. A failed request leaves
// the banner as it is. Main thread.
#pragma once

#include <string>
#include <vector>

#include "platform/ns/collections/Value.h"
#include "platform/ns/objects/Ref.h"
#include "platform/ns/runloop/Timer.h"
#include "platform/ui/drawing/ImageView.h"
#include "social/foundation/common/ZDCallbackable.h"
#include "social/pages/discovery/ZDGameDiscoveryImageHyperlinkCell.h"
#include "social/services/discovery/ZDGameDiscoveryImageHyperlink.h"

class ZDFeaturedGameCell : public ZDGameDiscoveryImageHyperlinkCell, public ZDCallbackable {
 public:
  static constexpr double kCrossFadeSeconds = 1.0;

  // "ZDNowPlayingBanner<IPad|Landscape|>.png", with "Offline" before ".png" when offline.
  static std::string bannerImageName(bool online);

  ZDFeaturedGameCell();

  // The loader's set-up: the banner, the picture view and, online, the featured games' request.
  void initWithShortName(const std::string& shortName) override;
  void viewDidAppear() override;
  void viewDidDisappear() override;
  // The links are the series' objects.
  void onFeaturedGamesDownloaded(const ns::Value& series, const ns::Value& unused);
  // The link the cell shows is its resource; the picture is loaded by the cycle.
  void onResourceChanged(ns::Object* /*resource*/) override {}
  bool canReceiveCallbacksNow() override { return true; }

  ui::ImageView* bgImageView() const { return mBgImageView.get(); }
  const std::vector<ns::Ref<ZDGameDiscoveryImageHyperlink>>& imageHyperlinks() const { return mImageHyperlinks; }
  size_t currentHyperlinkIndex() const { return mCurrentHyperlinkIndex; }
  // The next step's timer, or null while the cycle is stopped.
  ns::Timer* cyclingTimer() const { return mCyclingTimer.get(); }

 protected:
  ~ZDFeaturedGameCell() override;

 private:
  void showBanner(bool online);
  void fadeToNextGame();
  void scheduleNextStep(double seconds);
  void stopCycling();

  ns::Ref<ui::ImageView> mBgImageView;
  std::vector<ns::Ref<ZDGameDiscoveryImageHyperlink>> mImageHyperlinks;
  size_t mCurrentHyperlinkIndex = 0;
  ns::Ref<ns::Timer> mCyclingTimer;
  double mInProgressTransitionRemainingSeconds = 0;
  bool mViewIsAppeared = false;
  bool mHasDownloadedLinks = false;
};
