// ZDInvite: an invite from one player to another (element "invite"): sender, receiver, the shared
// invite fields, the personal message and the state; or, made from a definition, an invite about
// to be sent. The class keeps one delegate (not retained); requests it starts are filed under its
// module, and no delegate cancels them. Main thread.
#pragma once

#include <string>
#include <vector>

#include "platform/ns/objects/Ref.h"
#include "social/services/common/ZDUser.h"
#include "social/services/invitations/ZDInviteDefinition.h"
#include "social/services/invitations/ZDInviteDescription.h"

class ZDInviteDelegate;

class ZDInvite : public ZDInviteDescription {
 public:
  static const ZDResourceClass& Class();
  const ZDResourceClass& resourceClass() const override { return Class(); }

  ZDInvite() = default;
  // An invite to send, starting with the definition's suggested message (-initWithInviteDefinition:).
  explicit ZDInvite(ns::Ref<ZDInviteDefinition> definition);

  static void setDelegate(ZDInviteDelegate* delegate);
  static ns::Object& module();

  // Opens the invite-type page for the definition; nothing without one.
  void displayAndSendInviteScreen();
  // Sends the invite with userMessage to the receivers (ZDUser or ZDDeviceContact objects); the
  // delegate hears the outcome. Without a definition: null, nothing sent, no message.
  ns::Ref<ZDRequestHandle> sendInviteToUsers(const std::vector<ns::Ref<ns::Object>>& receivers);
  // The icon: at once through the delegate when cached (null returned), else its download's handle.
  ns::Ref<ZDRequestHandle> getInviteIcon() { return fetchInviteIcon(module()); }

  const ns::Ref<ZDInviteDefinition>& inviteDefinition() const { return inviteDefinition_; }
  const ns::Ref<ZDUser>& senderUser() const { return senderUser_; }
  ns::Ref<ZDUser> getSenderUser() const { return senderUser_; }
  void setSenderUser(ns::Ref<ZDUser> user) { senderUser_ = std::move(user); }
  const ns::Ref<ZDUser>& receiverUser() const { return receiverUser_; }
  ns::Ref<ZDUser> getReceiverUser() const { return receiverUser_; }
  void setReceiverUser(ns::Ref<ZDUser> user) { receiverUser_ = std::move(user); }
  const std::string& userMessage() const { return userMessage_; }
  void setUserMessage(const std::string& message) { userMessage_ = message; }
  const std::string& state() const { return state_; }
  void setState(const std::string& state) { state_ = state; }

 protected:
  void iconArrived(const ns::Ref<ui::Image>& icon) override;
  void iconFailed() override;

 private:
  ns::Ref<ZDInviteDefinition> inviteDefinition_;
  ns::Ref<ZDUser> senderUser_;
  ns::Ref<ZDUser> receiverUser_;
  std::string userMessage_;
  std::string state_;
};
