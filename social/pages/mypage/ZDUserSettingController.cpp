// The settings page.
#include "social/pages/mypage/ZDUserSettingController.h"

#include <vector>

#include "platform/ns/objects/Weak.h"
#include "platform/ns/runloop/NotificationCenter.h"
#include "platform/ui/controls/BarButtonItem.h"
#include "platform/ui/views/NavigationController.h"
#include "platform/ui/views/NavigationItem.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/facade/ZuraDuzavNotificationNames.h"
#include "social/pages/account/ZDHttpCredentialsCreateController.h"
#include "social/pages/firstrun/ZDFacebookAccountLoginController.h"
#include "social/pages/firstrun/ZDTwitterAccountLoginController.h"
#include "social/pages/firstrun/ZDZuraDuzavAccountLoginController.h"
#include "social/services/mypage/ZDUserSetting.h"
#include "social/services/mypage/ZDUserSettingPushController.h"
#include "social/services/mypage/ZDUserSettingService.h"

namespace {

// Makes a page the server named ready to be pushed from the settings.
void prepareOpenedPage(ui::ViewController& page) {
  // These three pages add a credential to the account that is already signed in. A page of a type
  // not named in this function is pushed unchanged.
  if (dynamic_cast<ZDFacebookAccountLoginController*>(&page) != nullptr ||
      dynamic_cast<ZDTwitterAccountLoginController*>(&page) != nullptr ||
      dynamic_cast<ZDHttpCredentialsCreateController*>(&page) != nullptr) {
    // The cast to a reference throws if it fails, so a type added to the test above must derive
    // from ZDAccountSetupBaseController.
    dynamic_cast<ZDAccountSetupBaseController&>(page).setAddingAdditionalCredential(true);
  } else if (auto* login = dynamic_cast<ZDZuraDuzavAccountLoginController*>(&page)) {
    login->setHideIntroFlowSpacer(true);
  }
}

}  // namespace

// The constructor is private, so this is the way to make the page; the returned reference takes
// over the new object.
ns::Ref<ZDUserSettingController> ZDUserSettingController::page() {
  return ns::Ref<ZDUserSettingController>::adopt(new ZDUserSettingController());
}

ZDUserSettingController::ZDUserSettingController() { setTitle("Settings"); }

ZDUserSettingController::~ZDUserSettingController() {
  // The notification handler and the sheet both point at this page without owning it, so both
  // links are cut before it goes away.
  ns::NotificationCenter::defaultCenter().removeObserver(this);
  if (mLogoutSheet) mLogoutSheet->setDelegate(nullptr);
}

void ZDUserSettingController::viewDidLoad() {
  ZDTableSequenceControllerHelper::viewDidLoad();
  auto button = ns::make<ui::BarButtonItem>("Logout", ui::BarButtonItemStyle::Bordered);
  // Held weakly so that the button, which the page's navigation item keeps, does not keep the page
  // alive in turn.
  ns::Weak<ZDUserSettingController> weak(this);
  button->setAction(
      [weak](ui::BarButtonItem&) {
        if (ns::Ref<ZDUserSettingController> settings = weak.lock()) settings->logout();
      },
      this);
  navigationItem().setRightBarButtonItem(button);
}

void ZDUserSettingController::doIndexActionOnSuccess(const ZDDelegate& onSuccess, const ZDDelegate& onFailure) {
  ZDUserSettingService::getIndex(onSuccess, onFailure);
}

void ZDUserSettingController::populateResourceMap(ZDResourceControllerMap& map) {
  // The type of each item in the server's list picks its cell, and the names must match the
  // identifiers the cells' layouts are registered with.
  map.addResource(ZDUserSetting::Class(), "UserSetting");
  map.addResource(ZDUserSettingPushController::Class(), "UserSettingAction");
}

void ZDUserSettingController::onCellWasClicked(ns::Object* item, const ui::IndexPath&) {
  auto* row = dynamic_cast<ZDUserSettingPushController*>(item);
  // Switch rows end here: their items are of another type, and they react through the switch
  // alone.
  if (row == nullptr) return;
  ns::Ref<ui::ViewController> opened = row->getController();
  ui::NavigationController* stack = navigationController();
  if (!opened || stack == nullptr) return;
  // Done before the push, so that the page already has its flags when it comes on screen.
  prepareOpenedPage(*opened);
  stack->pushViewController(opened, true);
}

void ZDUserSettingController::logout() {
  // A sheet left from an earlier tap is cut off first, so that its late dismissal cannot reach
  // this page as an answer.
  if (mLogoutSheet) mLogoutSheet->setDelegate(nullptr);
  mLogoutSheet = ns::make<ui::ActionSheet>(kLogoutTitle, this, "Cancel", "Logout", std::vector<std::string>{});
  mLogoutSheet->showInView(ZuraDuzav::getTopLevelView());
}

void ZDUserSettingController::actionSheetDidDismissWithButtonIndex(ui::ActionSheet& sheet, int buttonIndex) {
  // Decided while the sheet is surely alive. The second test makes cancel win should both roles
  // ever share one index.
  const bool loggingOut = buttonIndex == sheet.destructiveButtonIndex() && buttonIndex != sheet.cancelButtonIndex();
  sheet.setDelegate(nullptr);
  // Only the current sheet is forgotten, not a newer one that replaced it. This may drop the last
  // reference, so the sheet must not be used after this line.
  if (&sheet == mLogoutSheet.get()) mLogoutSheet = nullptr;
  if (loggingOut) _logoutNow();
}

// Runs last in the sheet's handler, after the sheet is released, because closing the dashboard may
// take this page down with it.
void ZDUserSettingController::_logoutNow() {
  ZuraDuzav::logoutUser();
  ZuraDuzav::dismissDashboard();
}

void ZDUserSettingController::viewWillAppear(bool animated) {
  // The handler captures a plain pointer to the page, so each registration relies on its removal
  // in viewWillDisappear or in the destructor.
  ns::NotificationCenter::defaultCenter().addObserver(
      this, ZDNSNotificationDashboardOrientationChanged, nullptr,
      [this](const ns::Notification& notification) { orientationDidChange(notification); });
  ZDTableSequenceControllerHelper::viewWillAppear(animated);
}

void ZDUserSettingController::viewWillDisappear(bool animated) {
  ns::NotificationCenter::defaultCenter().removeObserver(this, ZDNSNotificationDashboardOrientationChanged, nullptr);
  ZDTableSequenceControllerHelper::viewWillDisappear(animated);
}

void ZDUserSettingController::orientationDidChange(const ns::Notification&) {
  // Dismissed with the cancel index, so that turning the dashboard can never count as agreeing to
  // log out.
  if (mLogoutSheet) mLogoutSheet->dismissWithClickedButtonIndex(mLogoutSheet->cancelButtonIndex(), false);
}
