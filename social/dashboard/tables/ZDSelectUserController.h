// ZDSelectUserController: the table inside a ZDSelectUserWidget. It lists the accounts used on this
// device (ZDUserService's device users, one page, no pagination) under a "Device Users" section
// unless the widget hides the header, tells the widget which user was tapped, and lets a row be
// swiped away (after a confirmation) unless the widget disallows editing: the removal is sent to
// the server unsigned and not waited for. Its loading screen covers its own view, as it sits in
// no page stack. Main thread.
#pragma once

#include <string>

#include "platform/ns/objects/Ref.h"
#include "social/dashboard/tables/ZDTableSequenceControllerHelper.h"

class ZDSelectUserWidget;

class ZDSelectUserController : public ZDTableSequenceControllerHelper {
 public:
  static constexpr const char* kSectionTitle = "Device Users";
  static constexpr const char* kHeaderViewName = "SelectUserWidgetHeader";
  static constexpr const char* kRemoveAction = "users/remove_from_device.xml";

  // The widget it reports to (not retained); null clears it.
  ZDSelectUserWidget* owner() const { return mOwner; }
  void setOwner(ZDSelectUserWidget* owner) { mOwner = owner; }
  // A list handed in by the widget's page, shown as a full load.
  void showUsers(ns::Ref<ZDPaginatedSeries> users) { onDataLoadedWrapper(std::move(users), false); }
  // The view covering the page while it loads; null when none.
  ui::View* loadingView() const { return mLoadingView.get(); }

  void doIndexActionOnSuccess(const ZDDelegate& onSuccess, const ZDDelegate& onFailure) override;
  bool allowPagination() override { return false; }
  void populateResourceMap(ZDResourceControllerMap& map) override;
  void onCellWasClicked(ns::Object* item, const ui::IndexPath& path) override;
  bool allowEditing() override;
  bool usePlainTableSectionHeaders() override;
  bool shouldConfirmResourceDeletion() override { return true; }
  std::string getResourceDeletePromptText(ns::Object* resource) override;
  std::string getResourceDeleteConfirmText() override { return "Remove"; }
  std::string getResourceDeleteCancelText() override { return "Cancel"; }
  void onResourceWasDeleted(ns::Object* resource) override;
  ns::Ref<ui::View> createPlainTableSectionHeader(int section) override;
  void onDataLoaded(ns::Ref<ZDPaginatedSeries> series, bool incremental) override;
  bool canReceiveCallbacksNow() override { return true; }
  void showLoadingScreen() override;
  void hideLoadingScreen() override;

  // The header's layout.
  static void registerInterfaceFile(const std::string& assetFileSuffix);

 protected:
  ~ZDSelectUserController() override = default;

 private:
  ZDSelectUserWidget* mOwner = nullptr;
  ns::Ref<ui::View> mLoadingView;
};
