// ZDInviteFriendsController: the compose page of the invite flow (page "InviteFriends", titled
// "Compose Invite", under the "InviteFriendsHeader"): the chosen recipients (platform users and
// address-book contacts) in one section, the invitation's text in the header, and "Send", which
// posts the invitation and goes on to the confirmation page. A failed send keeps the page and
// enables "Send" again. The close invocation leaves the flow. Main thread.
#pragma once

#include <functional>
#include <vector>

#include "platform/ns/objects/Ref.h"
#include "platform/ui/controls/BarButtonItem.h"
#include "social/dashboard/navigation/ZDFramedNavigationProtocols.h"
#include "social/dashboard/tables/ZDTableSequenceControllerHelper.h"
#include "social/services/invitations/ZDInviteDefinition.h"

class ZDInviteFriendsController final : public ZDTableSequenceControllerHelper,
                                        public ZDFramedNavigationControllerBehavior {
 public:
  using Invocation = std::function<void()>;

  static ns::Ref<ZDInviteFriendsController> page();

  const std::vector<ns::Ref<ns::Object>>& selectedUsers() const { return mSelectedUsers; }
  void setSelectedUsers(std::vector<ns::Ref<ns::Object>> users) { mSelectedUsers = std::move(users); }
  const ns::Ref<ZDInviteDefinition>& definition() const { return mDefinition; }
  void setDefinition(ns::Ref<ZDInviteDefinition> definition) { mDefinition = std::move(definition); }
  void setCloseInvocation(Invocation invocation) { mCloseInvocation = std::move(invocation); }
  ui::BarButtonItem* sendButton() const { return mSendButton.get(); }

  // "Send".
  void inviteFriends();
  void cancel();

  bool shouldShowNavBar() override { return true; }
  bool canReceiveCallbacksNow() override { return true; }
  bool usePlainTableSectionHeaders() override { return true; }
  std::optional<std::string> getTableHeaderControllerName() override { return std::string("InviteFriendsHeader"); }
  void onTableHeaderCreated(ui::ViewController* header) override;
  void doIndexActionOnSuccess(const ZDDelegate& onSuccess, const ZDDelegate& onFailure) override;
  void populateResourceMap(ZDResourceControllerMap& map) override;
  std::string getNoDataFoundMessage() override;
  ns::Ref<ui::ViewController> getNoDataFoundViewController() override;
  std::optional<ui::IndexPath> tableViewWillSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override {
    return std::nullopt;
  }

  void _sent(const ns::Value& reply, const ns::Value& unused);
  void _sendFailed(const ns::Value& failure, const ns::Value& unused);

 protected:
  void viewDidLoad() override;

 private:
  ZDInviteFriendsController() = default;
  ~ZDInviteFriendsController() override = default;

  std::vector<ns::Ref<ns::Object>> mSelectedUsers;
  ns::Ref<ZDInviteDefinition> mDefinition;
  Invocation mCloseInvocation;
  ns::Ref<ui::BarButtonItem> mSendButton;
};
