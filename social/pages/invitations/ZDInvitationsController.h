// ZDInvitationsController: the invitations the player received (page "Invitations"), a page at a
// time; the download marks them viewed on the server and lowers the stored unread count. Rows can
// be deleted (the invitation is ignored) once any came; a row opens its invitation's web page. An
// invitation ignored elsewhere makes the list reload when it is next shown. Main thread.
#pragma once

#include <string>

#include "social/dashboard/navigation/ZDFramedNavigationProtocols.h"
#include "social/dashboard/tables/ZDTableSequenceControllerHelper.h"

class ZDInvitationsController final : public ZDTableSequenceControllerHelper,
                                      public ZDFramedNavigationControllerBehavior {
 public:
  static ns::Ref<ZDInvitationsController> page();

  void notifyInviteIgnored(const std::string& inviteId);
  bool reloadsOnAppear() const { return mReloadOnAppear; }

  bool shouldShowNavBar() override { return true; }
  bool canReceiveCallbacksNow() override { return true; }
  bool usePlainTableSectionHeaders() override { return true; }
  bool allowEditing() override { return true; }
  std::string getNoDataFoundMessage() override { return "You have no unviewed game invitations at this time."; }
  void doIndexActionOnSuccess(const ZDDelegate& onSuccess, const ZDDelegate& onFailure) override;
  void doIndexActionWithPage(int page, const ZDDelegate& onSuccess, const ZDDelegate& onFailure) override;
  void populateResourceMap(ZDResourceControllerMap& map) override;
  void onDataLoaded(ns::Ref<ZDPaginatedSeries> series, bool incremental) override;
  void onResourceWasDeleted(ns::Object* resource) override;
  void onCellWasClicked(ns::Object* item, const ui::IndexPath& path) override;
  void viewWillAppear(bool animated) override;

  void _ignored(const ns::Value&, const ns::Value&) {}

 protected:
  void viewDidLoad() override;

 private:
  ZDInvitationsController() = default;
  ~ZDInvitationsController() override = default;

  void updateEditButton();

  bool mReloadOnAppear = false;
};
