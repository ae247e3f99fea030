// ZDRootController: the dashboard's root controller (page "Root"), laid over the game's window. It
// holds one content controller in its container view, moves it in and out with 0.5 s transitions
// while its overlay dims the game, and tells the facade (ZuraDuzav::animationDidStop) at the end of
// each. On a large screen it draws a shadow behind the container, keeps pages clear of the keyboard
// and shows modal pages inside the content. Its views come from its interface file (rootLayout),
// or, made from the class alone, from the same layout with the controller as owner. Main thread.
//
//   no content --showController--> moving in --transition ends--> shown (content did appear)
//   shown --hideController (container hidden)--> moving out --transition ends--> no content
#pragma once

#include <string>

#include "platform/ns/runloop/Notification.h"
#include "platform/ui/drawing/ImageView.h"
#include "platform/ui/interface/InterfaceFiles.h"
#include "platform/ui/views/BasicAnimation.h"
#include "social/core/hooks/ZDRootControllerBase.h"

// A page that moves up by its own height while the keyboard shows in landscape on a large screen.
class ZDKeyboardAdjustment {
 public:
  virtual double keyboardAdjustment() = 0;

 protected:
  ~ZDKeyboardAdjustment() = default;
};

class ZDRootController final : public ZDRootControllerBase {
 public:
  static constexpr double kTransitionSeconds = 0.5;
  // The large-screen container's centre: raised over the keyboard by this much below its bounds'
  // middle, and at rest in landscape and portrait.
  static constexpr double kKeyboardCentreOffset = 30.0;
  static constexpr double kLandscapeCentreY = 373.0;
  static constexpr double kPortraitCentreY = 491.0;
  static constexpr const char* kShadowImage = "ZDDashboardShadow.png";
  static constexpr int kShadowCap = 30;
  // The key the container's and the modal's transitions run under.
  static constexpr const char* kTransitionKey = "transition";

  static ns::Ref<ZDRootController> rootController();
  // The interface file: a root view holding the overlay and, in front, the container; the large
  // screen's container is the dashboard's frame in the middle. `owner` names the controller in its
  // connections: "owner", or the identifier of a controller object the file holds.
  static ui::InterfaceLayout rootLayout(bool largeScreen, const std::string& owner);
  // Files the class (with its two outlets) and its interface files under the loader's names for
  // the client's suffix, for the phone and the large screen.
  static void registerInterfaceFiles(const std::string& assetFileSuffix);

  void showController(ns::Ref<ui::ViewController> controller) override;
  void hideController() override;
  void setTransitionIn(Transition transition) override { transitionIn_ = transition; }
  void setTransitionOut(Transition transition) override { transitionOut_ = transition; }
  ui::ViewController* contentController() const override { return content_.get(); }
  void cleanupSubviews() override;
  void removeDropShadow() override;
  bool presentModalViewController(ns::Ref<ui::ViewController> child, bool animated) override;
  void dismissModalViewControllerAnimated(bool animated) override;
  ui::ViewController* modalViewController() const override;
  bool shouldAutorotateToInterfaceOrientation(ui::InterfaceOrientation orientation) const override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  // Built from the interface file: the view is there; set it up as viewDidLoad would.
  void awakeFromNib() override;

  Transition transitionIn() const { return transitionIn_; }
  Transition transitionOut() const { return transitionOut_; }
  ui::View* containerView() const { return containerView_.get(); }
  void setContainerView(ns::Ref<ui::View> view) { containerView_ = std::move(view); }
  ui::View* bgOverlay() const { return bgOverlay_.get(); }
  void setBgOverlay(ns::Ref<ui::View> view) { bgOverlay_ = std::move(view); }
  ui::ImageView* bgDropShadow() const { return bgDropShadow_.get(); }
  ui::ViewController* nonFullscreenModalController() const { return modal_.get(); }
  bool keyboardShowing() const { return keyboardShowing_; }

 protected:
  void loadView() override;
  void viewDidLoad() override;

 private:
  ZDRootController() = default;
  ~ZDRootController() override;

  // The end of either transition.
  void animationDidStop(bool finished);
  void addContainerTransition(ui::TransitionType type, Transition subtype);
  void keyboardWillShow();
  void keyboardWillHide();
  void dashboardWillRotate(const ns::Notification& notification);
  void adjustForKeyboard(int orientation);
  // A framed stack (or each tab's, under a tab bar) makes room for its top page's adjustment.
  static void adjustControllerForKeyboard(ui::ViewController* controller, bool compensate);

  ns::Ref<ui::View> containerView_;
  ns::Ref<ui::View> bgOverlay_;
  ns::Ref<ui::ImageView> bgDropShadow_;
  ns::Ref<ui::ViewController> content_;
  ns::Ref<ui::ViewController> modal_;
  Transition transitionIn_ = Transition::FromTop;
  Transition transitionOut_ = Transition::FromBottom;
  bool keyboardShowing_ = false;
  bool setUp_ = false;
};
