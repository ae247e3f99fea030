// The existing account page: confirming the account, choosing among several, and going on.
#include "social/pages/firstrun/ZDExistingAccountController.h"

#include <string>

#include "platform/ui/views/Animations.h"
#include "platform/ui/views/NavigationBar.h"
#include "social/core/facade/ZDLoginFailureLog.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/hooks/ZDUserInterfaceHooks.h"
#include "social/dashboard/pages/ZDDeadEndErrorController.h"
#include "social/pages/firstrun/ZDIntroFlow.h"

// Shows the account found on the device and moves the first-run flow on; whether a select-user
// widget is set tells the list page from the single-account one. A user chosen in the list becomes
// the local user and is logged in, which ends in continueFlow or, on failure, in
// onBootstrapFailure and its dead-end page. continueFlow is where the OK action, that login and
// the separate login page meet: it either passes complete_ on to the next page or calls dismiss.
// The navigation bar slides away once this page is on screen and comes back when it has gone.
ns::Ref<ZDExistingAccountController> ZDExistingAccountController::page() {
  return ns::Ref<ZDExistingAccountController>::adopt(new ZDExistingAccountController("ExistingAccount"));
}

ns::Ref<ZDExistingAccountController> ZDExistingAccountController::multiplePage() {
  return ns::Ref<ZDExistingAccountController>::adopt(new ZDExistingAccountController("ExistingAccountMultiple"));
}

ZDExistingAccountController::ZDExistingAccountController(const char* layout)
    : ZDViewController(std::string(layout) + ZDUserInterfaceHooks::kAssetFileSuffix) {}

// The widget reports a choice through its delegate, selectUserWidget below. Null is accepted, and
// viewWillAppear then fills the page as a single account.
void ZDExistingAccountController::setSelectUserWidget(ns::Ref<ZDSelectUserWidget> widget) {
  selectUserWidget_ = std::move(widget);
  if (selectUserWidget_) selectUserWidget_->setDelegate(this);
}

void ZDExistingAccountController::customAnimateNavigationController(ui::NavigationController& navigation,
                                                                    bool animateIn) {
  ui::NavigationBar& bar = navigation.navigationBar();
  navigation.setNavigationBarHidden(!animateIn, false);
  ui::Rect frame = bar.frame();
  // Just above the resting place by the bar's own height: a bar 44 high rests at 4 and hides at 4
  // - 44 = -40. Sliding in runs from -40 to 4, sliding out from 4 to -40.
  const double hiddenY = kBarRestingY - frame.size.height;
  frame.origin.y = animateIn ? hiddenY : kBarRestingY;
  // The start is set outside the animation, so the slide begins there wherever the bar stood
  // before.
  bar.setFrame(frame);
  frame.origin.y = animateIn ? kBarRestingY : hiddenY;
  // The block captures locals by reference, so it must run before this call returns.
  ui::Animations::shared().animate("", kBarSlideSeconds, [&] { bar.setFrame(frame); });
}

void ZDExistingAccountController::viewDidLoad() {
  ZDViewController::viewDidLoad();
  if (ZuraDuzav::isLargeScreen()) view().setBackgroundColour(ui::Colour::clear());
}

void ZDExistingAccountController::viewWillAppear(bool animated) {
  ZDViewController::viewWillAppear(animated);
  navigationItem().setHidesBackButton(true);
  zd_intro::stretchButtonBackground(view(), kContinueButtonTag);
  if (appNameLabel_) appNameLabel_->setText(zd_intro::nowPlayingText());
  // The list page shows its accounts in the widget; the name, score and picture below belong to
  // the single-account layout.
  if (selectUserWidget_) return;
  if (usernameLabel_) usernameLabel_->setText(ZuraDuzav::lastLoggedInUserName());
  ns::Ref<ZDUser> local = ZuraDuzav::localUser();
  if (scoreLabel_) scoreLabel_->setText(std::to_string(local ? static_cast<int>(local->gamerScore()) : 0));
  if (profileImageView_) {
    profileImageView_->useLocalPlayerProfilePictureDefault();
    profileImageView_->setImageUrl(ZuraDuzav::lastLoggedInUserProfilePictureUrl());
  }
}

void ZDExistingAccountController::viewDidAppear(bool animated) {
  ZDViewController::viewDidAppear(animated);
  if (ui::NavigationController* stack = navigationController()) customAnimateNavigationController(*stack, false);
}

void ZDExistingAccountController::viewDidDisappear(bool animated) {
  ZDViewController::viewDidDisappear(animated);
  if (ui::NavigationController* stack = navigationController()) customAnimateNavigationController(*stack, true);
}

void ZDExistingAccountController::continueFlow(const ns::Value&, const ns::Value&) {
  // Also reached from _ok(), where this page has put up no loading screen.
  hideLoadingScreen();
  if (!ZuraDuzav::hasBootstrapCompleted()) {
    dismiss();
    return;
  }
  // Once the next page is pushed, it carries complete_; dismissing here too would run the callback
  // a second time. Only when nothing was pushed does this page close the flow itself.
  if (!zd_intro::pushLinkSocialNetworks(*this, complete_)) dismiss();
}

void ZDExistingAccountController::selectUserWidget(ZDSelectUserWidget&, ZDUser& user) {
  ZuraDuzav::setLocalUser(ns::Ref<ZDUser>(&user));
  ZuraDuzav::doBootstrap(false, user.resourceId(),
                         ZDDelegate(this, &ZDExistingAccountController::continueFlow),
                         ZDDelegate(this, &ZDExistingAccountController::onBootstrapFailure));
  // onBootstrapFailure shows this login's failure on the page and reports that with
  // loginFailureToldOnPage.
  ZuraDuzav::loginFailureToldByPage();
  showLoadingScreen();
}

void ZDExistingAccountController::_edit() {
  if (!editButton_) return;
  // The button's title is the only record of the editing state: "Edit" starts editing, and any
  // other title ends it.
  const bool startEditing = editButton_->titleForState(ui::ControlState::Normal) == "Edit";
  const char* title = startEditing ? "Done" : "Edit";
  editButton_->setTitle(title, ui::ControlState::Normal);
  // The highlighted title has to follow, or the old word would show while the button is pressed.
  editButton_->setTitle(title, ui::ControlState::Highlighted);
  if (selectUserWidget_) selectUserWidget_->setEditing(startEditing);
}

void ZDExistingAccountController::_thisIsntMe() {
  zd_intro::pushLoginPage(*this, "ZuraDuzavAccountLogin", ZDDelegate(this, &ZDExistingAccountController::continueFlow),
                          ZDDelegate(this, &ZDExistingAccountController::popBackToMe));
}

void ZDExistingAccountController::popBackToMe(const ns::Value&, const ns::Value&) {
  // Takes off every page above this one, however many the login has pushed.
  if (ui::NavigationController* stack = navigationController()) stack->popToViewController(this, true);
}

std::string ZDExistingAccountController::loginFailedMessage(ZDLoginFailure cause, const ns::Value& failure) {
  switch (cause) {
    case ZDLoginFailure::None:
    case ZDLoginFailure::Offline:
    case ZDLoginFailure::Other:
      return kLoginFailedMessage;
    // A cause added to the enum lands here, so ZDLoginFailureText must have words for it.
    default:
      return ZDLoginFailureText(cause, failure);
  }
}

void ZDExistingAccountController::onBootstrapFailure(const ns::Value& failure, const ns::Value&) {
  const ZDLoginFailure cause = ZDLoginFailureOf(failure);
  // Made once and used for both the log and the dead-end page, so the two agree.
  const std::string message = loginFailedMessage(cause, failure);
  ZDLogLoginFailure(cause, failure, message);
  ZuraDuzav::loginFailureToldOnPage(cause, failure);
  ns::Ref<ZDDeadEndErrorController> deadEnd = ZDDeadEndErrorController::deadEndErrorWithMessage(message);
  hideLoadingScreen();
  ui::NavigationController* stack = navigationController();
  if (deadEnd && stack != nullptr) stack->pushViewController(deadEnd, true);
}

void ZDExistingAccountController::dismiss() {
  if (hasBeenDismissed_) return;
  // Closing the flow can let go of the last hold on this page, while the flag and complete_ are
  // still needed afterwards.
  ns::Ref<ZDExistingAccountController> keepAlive(this);
  zd_intro::closeFlow();
  hasBeenDismissed_ = true;
  complete_.invoke();
}
