// ZDUserSettingController: the player's settings (page "UserSetting"): the server's list of on/off
// settings (cell "UserSetting") and of rows that open another page (cell "UserSettingAction"), read
// again each time the page shows, and a logout button. A row's page is the one the server names;
// the credential pages open to add a credential to the signed-in account, the e-mail sign-in page
// without the intro flow's spacer.
//
// Logout asks first with a sheet over the dashboard:
//   no sheet --logout--> asking --"Logout"--> logged out, dashboard closed
//                        asking --"Cancel" or the dashboard turned--> no sheet
// Main thread.
#pragma once

#include "platform/ns/objects/Ref.h"
#include "platform/ns/runloop/Notification.h"
#include "platform/ui/alerts/ActionSheet.h"
#include "social/dashboard/tables/ZDTableSequenceControllerHelper.h"

class ZDUserSettingController final : public ZDTableSequenceControllerHelper {
 public:
  static constexpr const char* kLogoutTitle = "Logging out will disable all Rivez features.  Are you sure?";

  static ns::Ref<ZDUserSettingController> page();

  void doIndexActionOnSuccess(const ZDDelegate& onSuccess, const ZDDelegate& onFailure) override;
  void populateResourceMap(ZDResourceControllerMap& map) override;
  std::string getNoDataFoundMessage() override { return "There are no settings available right now"; }
  bool usePlainTableSectionHeaders() override { return true; }
  bool shouldAlwaysRefreshWhenShown() override { return true; }
  void onCellWasClicked(ns::Object* item, const ui::IndexPath& path) override;

  // Asks whether to log out (the logout button's action).
  void logout();
  // The logout sheet being shown; null when none is.
  ui::ActionSheet* logoutSheet() const { return mLogoutSheet.get(); }
  void actionSheetDidDismissWithButtonIndex(ui::ActionSheet& sheet, int buttonIndex) override;

  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

 private:
  ZDUserSettingController();
  ~ZDUserSettingController() override;
  void viewDidLoad() override;

  void orientationDidChange(const ns::Notification& notification);
  void _logoutNow();

  ns::Ref<ui::ActionSheet> mLogoutSheet;
};
