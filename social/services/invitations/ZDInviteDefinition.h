// ZDInviteDefinition: an invite the game set up on the server (element "invite_definition"): the
// shared invite fields, what the sender gets for inviting and the suggested personal message; with
// the class calls that fetch one by id or the game's primary one, and the icon download. The class
// keeps one delegate (not retained); requests it starts are filed under its module, and no delegate
// cancels them. Main thread.
#pragma once

#include <string>

#include "social/services/invitations/ZDInviteDescription.h"

class ZDInviteDefinitionDelegate;

class ZDInviteDefinition : public ZDInviteDescription {
 public:
  static const ZDResourceClass& Class();
  const ZDResourceClass& resourceClass() const override { return Class(); }

  static void setDelegate(ZDInviteDefinitionDelegate* delegate);
  static ns::Object& module();

  // The definition with that id; the delegate hears it.
  static ns::Ref<ZDRequestHandle> getInviteDefinition(const std::string& definitionId);
  // The game's primary definition; the delegate hears it.
  static ns::Ref<ZDRequestHandle> getPrimaryInviteDefinition();
  // The icon: at once through the delegate when cached (null returned), else its download's handle.
  ns::Ref<ZDRequestHandle> getInviteIcon() { return fetchInviteIcon(module()); }

  const std::string& senderIncentiveText() const { return senderIncentiveText_; }
  void setSenderIncentiveText(const std::string& text) { senderIncentiveText_ = text; }
  const std::string& suggestedSenderMessage() const { return suggestedSenderMessage_; }
  void setSuggestedSenderMessage(const std::string& text) { suggestedSenderMessage_ = text; }

 protected:
  void iconArrived(const ns::Ref<ui::Image>& icon) override;
  void iconFailed() override;

 private:
  std::string senderIncentiveText_;
  std::string suggestedSenderMessage_;
};
