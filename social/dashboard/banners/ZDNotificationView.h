// ZDNotificationView: a notice banner that slides in over the game at the notice position, stays a
// moment and slides out. Banners come from layouts by name (notificationViewName) through the
// controller loader; a show method loads one at once and configures it on the next turn of the main
// run loop, with the window it is to appear in. Nothing keeps a list of banners: until it is in its
// window, the pending configuration, a request or a download holds the banner; then the window
// does, until the slide-out ends and it leaves. A second notice slides in over the first.
//
//   loaded --next turn--> configured (placed, not in the window) --request or picture--> waiting
//   configured/waiting --presentForDuration--> sliding in (in the window) --0.25 s--> holding
//   holding --the duration--> sliding out --0.5 s--> removed
//
// Main thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/ns/collections/Value.h"
#include "platform/ns/objects/Ref.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/BasicAnimation.h"
#include "platform/ui/views/View.h"
#include "social/dashboard/banners/ZDNotificationPlacement.h"
#include "social/dashboard/images/ZDImageView.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/foundation/common/ZDCallbackable.h"
#include "social/foundation/common/ZDLog.h"

class OAuthAPIRequestLoader;

class ZDNotificationView : public ui::View, public ZDCallbackable {
 public:
  static constexpr double kSlideInSeconds = 0.25;
  static constexpr double kSlideOutSeconds = 0.5;
  // How long a text or request banner stays, and an achievement, challenge or server banner.
  static constexpr double kShortStaySeconds = 2.0;
  static constexpr double kLongStaySeconds = 4.0;
  // The status image of a failure; a success has none.
  static constexpr const char* kStatusFailureImage = "ZuraDuzavStatusIconNotificationFailure.png";

  static std::string notificationViewName() { return "NotificationView"; }

  // Made by name from its layout.
  ZDNotificationView() = default;

  // A text banner with an optional picture (a packaged image name) and status image name, in the
  // view. Returns the loaded banner, or null when its layout is missing.
  static ns::Ref<ZDNotificationView> showNotificationWithText(const std::string& text,
                                                              const std::optional<std::string>& imageName,
                                                              const std::optional<std::string>& status,
                                                              ui::View& view);
  // A banner that starts the request and shows when it ends, with the failure icon when it failed;
  // the request's own callbacks run after.
  static ns::Ref<ZDNotificationView> showNotificationWithRequest(OAuthAPIRequestLoader& request,
                                                                 const std::string& text, ui::View& view);

  // Outlets.
  ui::Label* notice() const { return notice_.get(); }
  ZDImageView* statusIndicator() const { return statusIndicator_.get(); }
  ZDImageView* backgroundImage() const { return backgroundImage_.get(); }
  ZDImageView* notificationImage() const { return notificationImage_.get(); }
  ui::View* viewToMove() const { return viewToMove_.get(); }
  void setNotice(ns::Ref<ui::Label> label) { notice_ = std::move(label); }
  void setStatusIndicator(ns::Ref<ZDImageView> view) { statusIndicator_ = std::move(view); }
  void setBackgroundImage(ns::Ref<ZDImageView> view) { backgroundImage_ = std::move(view); }
  void setNotificationImage(ns::Ref<ZDImageView> view) { notificationImage_ = std::move(view); }
  void setViewToMove(ns::Ref<ui::View> view) { viewToMove_ = std::move(view); }

  bool isParentViewRotatedInternally() const { return placement_.rotatedInternally; }
  bool isPresenting() const { return mPresenting; }
  double notificationDuration() const { return mNotificationDuration; }
  const ZDNotificationPlacement& placement() const { return placement_; }
  const ZDNotificationPlacement::Facts& placementFacts() const { return facts_; }

  bool canReceiveCallbacksNow() override { return true; }

  // The background image's name for the position on a phone or a large screen.
  static std::string backgroundImageName(unsigned position, bool largeScreen);

 protected:
  ~ZDNotificationView() override = default;

  // The banner of the layout, of class T, or null (logged) when the layout is missing.
  template <typename T>
  static ns::Ref<T> load(const std::string& layoutName);
  // Runs the configuration on the next turn of the main run loop; the task holds the banner.
  static void configureOnNextTurn(ns::Ref<ZDNotificationView> banner, std::function<void()> configure);

  // Keeps the window and places the banner in it.
  void setPresentationView(ui::View& view);
  void setupDefaultImages();
  // Shows the text in the one-line label over a stretched background.
  void buildViewWithText(const std::string& text);
  // Presents for the short stay, then shows the status image or, without one, hides the status icon
  // (widening the label over an empty picture).
  void makeStatusIconActiveAndDismiss(const std::optional<std::string>& status);
  // Slides in and stays for the duration; a banner is presented once.
  void presentForDuration(double seconds);
  // Presents for the long stay and stops listening to the picture's downloads.
  void iconFinishedDownloading(const ns::Value& unused, const ns::Value& unused2);
  // The image view whose download-finished callback presents the banner.
  virtual ZDImageView* downloadingIcon() const { return notificationImage_.get(); }

 private:
  void configureWithText(const std::string& text, const std::optional<std::string>& imageName,
                         const std::optional<std::string>& status, ui::View& view);
  void configureWithRequest(OAuthAPIRequestLoader& request, const std::string& text, ui::View& view);
  void requestSucceeded(const ns::Value& loader, const ns::Value& nextCall);
  void requestFailed(const ns::Value& loader, const ns::Value& nextCall);
  void animatePosition(ui::Point from, ui::Point to, double seconds, bool removeOnCompletion,
                       ui::FillMode fillMode);
  void animationDidStop(ui::BasicAnimation& animation);
  void dismiss();

  ns::Ref<ui::Label> notice_;
  ns::Ref<ZDImageView> statusIndicator_;
  ns::Ref<ZDImageView> backgroundImage_;
  ns::Ref<ZDImageView> notificationImage_;
  ns::Ref<ui::View> viewToMove_;
  ns::Ref<ui::View> presentationView_;
  ZDNotificationPlacement::Facts facts_;
  ZDNotificationPlacement placement_;
  bool mPresenting = false;
  double mNotificationDuration = 0;
};

template <typename T>
ns::Ref<T> ZDNotificationView::load(const std::string& layoutName) {
  ns::Ref<ui::View> view = ZDControllerLoader::loadView(layoutName);
  ns::Ref<T> banner(dynamic_cast<T*>(view.get()));
  if (!banner) ZDLog("ZDNotificationView: no banner layout \"%s\"", layoutName.c_str());
  return banner;
}
