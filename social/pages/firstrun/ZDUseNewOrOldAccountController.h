// ZDUseNewOrOldAccountController: the dashboard's switch-user page ("UseNewOrOldAccount", title
// "Choose Account"): the accounts used on this device as "User" rows between the views
// "UseNewOrOldAccountHeader" and "UseNewOrOldAccountFooter" (whose button, outlet "footerButton",
// sends "clickedUseOld"). A row drops the local credentials and signs that user in; whether the
// login succeeds or fails, the signed-in page follows, returning to the stack's first page. The
// footer button opens the e-mail sign-in instead. Main thread.
#pragma once

#include "platform/ns/collections/Value.h"
#include "platform/ns/objects/Ref.h"
#include "platform/ui/controls/Button.h"
#include "social/dashboard/tables/ZDTableSequenceControllerHelper.h"

class ZDUseNewOrOldAccountController final : public ZDTableSequenceControllerHelper {
 public:
  static ns::Ref<ZDUseNewOrOldAccountController> page();

  ui::Button* footerButton() const { return mFooterButton.get(); }
  void setFooterButton(ns::Ref<ui::Button> button) { mFooterButton = std::move(button); }

  // Table hooks.
  void doIndexActionOnSuccess(const ZDDelegate& onSuccess, const ZDDelegate& onFailure) override;
  void populateResourceMap(ZDResourceControllerMap& map) override;
  void onCellWasClicked(ns::Object* item, const ui::IndexPath& path) override;
  bool usePlainTableSectionHeaders() override { return false; }
  bool allowPagination() override { return false; }
  bool canReceiveCallbacksNow() override { return true; }
  std::string getNoDataFoundMessage() override { return "No accounts were found on this device."; }

  // Opens the e-mail sign-in.
  void clickedUseOld();
  void _bootstrapSuccess(const ns::Value&, const ns::Value&);
  void _popBackToRoot(const ns::Value&, const ns::Value&);

  // Registers the class (outlet "footerButton", action "clickedUseOld") and the two views.
  static void registerClass(const std::string& assetFileSuffix);

 protected:
  // The header and footer views, at the page's width.
  void createAndDisplayTableHeader() override;

 private:
  ZDUseNewOrOldAccountController();
  ~ZDUseNewOrOldAccountController() override = default;

  ns::Ref<ui::Button> mFooterButton;
};
