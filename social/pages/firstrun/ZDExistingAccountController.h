// ZDExistingAccountController: the account the device belongs to, confirmed by the player. As
// "ExistingAccount" (one account, after its login) it shows the account's name, score and picture;
// as "ExistingAccountMultiple" (two or more accounts) its layout holds a ZDSelectUserWidget, and a
// chosen user is logged in before the flow goes on, or the dead-end page follows a failed login.
// Continuing goes to "LinkSocialNetworks" once a login has completed, else closes the flow; the
// complete callback runs once, when this page closes the flow, or travels on. Main thread.
#pragma once

#include <string>

#include "platform/ui/controls/Button.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/NavigationController.h"
#include "social/core/facade/ZDLoginFailureLog.h"
#include "social/dashboard/core/ZDViewController.h"
#include "social/dashboard/images/ZDImageView.h"
#include "social/dashboard/tables/ZDSelectUserWidget.h"
#include "social/foundation/common/ZDCallbackable.h"

class ZDExistingAccountController final : public ZDViewController,
                                          public ZDCallbackable,
                                          public ZDSelectUserWidgetDelegate {
 public:
  static constexpr int kContinueButtonTag = 1;
  static constexpr double kBarRestingY = 4;
  static constexpr double kBarSlideSeconds = 0.5;
  static constexpr const char* kLoginFailedMessage =
      "ZuraDuzav was unable to log you in at this time.  Some features will be unavailable until the next time "
      "you are online.";
  // The dead-end page's text for the cause: the fixed text above while offline or when nothing names
  // the cause, else what happened and what puts it right (ZDLoginFailureText).
  static std::string loginFailedMessage(ZDLoginFailure cause, const ns::Value& failure = ns::Value());

  // The single-account page ("ExistingAccount"), or the page with the named layout.
  ZDExistingAccountController() : ZDExistingAccountController("ExistingAccount") {}
  explicit ZDExistingAccountController(const char* layout);
  // The single-account page and the list page.
  static ns::Ref<ZDExistingAccountController> page();
  static ns::Ref<ZDExistingAccountController> multiplePage();
  // Slides the stack's bar in from above its resting place at y 4, or out above it.
  static void customAnimateNavigationController(ui::NavigationController& navigation, bool animateIn);

  void setCompleteDelegate(const ZDDelegate& complete) { complete_ = complete; }

  void setAppNameLabel(ns::Ref<ui::Label> label) { appNameLabel_ = std::move(label); }
  void setUsernameLabel(ns::Ref<ui::Label> label) { usernameLabel_ = std::move(label); }
  void setScoreLabel(ns::Ref<ui::Label> label) { scoreLabel_ = std::move(label); }
  void setProfileImageView(ns::Ref<ZDImageView> view) { profileImageView_ = std::move(view); }
  void setSelectUserWidget(ns::Ref<ZDSelectUserWidget> widget);
  void setEditButton(ns::Ref<ui::Button> button) { editButton_ = std::move(button); }
  ui::Label* appNameLabel() const { return appNameLabel_.get(); }
  ui::Label* usernameLabel() const { return usernameLabel_.get(); }
  ui::Label* scoreLabel() const { return scoreLabel_.get(); }
  ZDImageView* profileImageView() const { return profileImageView_.get(); }
  ZDSelectUserWidget* selectUserWidget() const { return selectUserWidget_.get(); }
  ui::Button* editButton() const { return editButton_.get(); }

  bool canReceiveCallbacksNow() override { return true; }
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;

  void selectUserWidget(ZDSelectUserWidget& widget, ZDUser& user) override;
  void _ok() { continueFlow(); }
  void _edit();
  void _thisIsntMe();
  void continueFlow(const ns::Value& = {}, const ns::Value& = {});
  // The dead-end page, telling why the chosen account's login failed (and logging it once).
  void onBootstrapFailure(const ns::Value& failure, const ns::Value&);
  void popBackToMe(const ns::Value&, const ns::Value&);

 protected:
  void viewDidLoad() override;
  ~ZDExistingAccountController() override = default;

 private:
  // Closes the flow and runs the complete callback, once.
  void dismiss();

  ns::Ref<ui::Label> appNameLabel_;
  ns::Ref<ui::Label> usernameLabel_;
  ns::Ref<ui::Label> scoreLabel_;
  ns::Ref<ZDImageView> profileImageView_;
  ns::Ref<ZDSelectUserWidget> selectUserWidget_;
  ns::Ref<ui::Button> editButton_;
  ZDDelegate complete_;
  bool hasBeenDismissed_ = false;
};
