// ZDInvite: its class object and field map, sending, the invite-type page and the icon's delegate
// messages.
#include "social/services/invitations/ZDInvite.h"

#include "social/services/invitations/ZDInviteDelegate.h"
#include "social/services/invitations/ZDInviteService.h"
#include "social/services/requests/ZDCallOutcome.h"
#include "social/services/requests/ZDRequestHandlesForModule.h"
#include "social/services/resources/ZDClassDelegate.h"
#include "social/services/resources/ZDResourceClassDefinition.h"

namespace {

using InviteClassDelegate = ZDClassDelegate<ZDInviteDelegate>;

}  // namespace

// The class object is built on the first call and shared afterwards. The service is passed as a
// function, so sharedInstance() is called when that function runs, not while the definition's
// arguments are put together.
const ZDResourceClass& ZDInvite::Class() {
  static const ZDResourceClassDefinition<ZDInvite> instance(
      "ZDInvite", "invite", std::nullopt, [] { return static_cast<ZDService*>(ZDInviteService::sharedInstance()); },
      [](ZDResourceDataMap& map) {
        // The map takes the get forms, which return the Ref by value; senderUser() and
        // receiverUser() return references to the member.
        map.addNestedResourceField("sender", &ZDInvite::setSenderUser, &ZDInvite::getSenderUser, ZDUser::Class());
        map.addNestedResourceField("receiver", &ZDInvite::setReceiverUser, &ZDInvite::getReceiverUser,
                                   ZDUser::Class());
        addDescriptionFields(map);
        map.addField("user_message", &ZDInvite::setUserMessage, &ZDInvite::userMessage);
        map.addField("state", &ZDInvite::setState, &ZDInvite::state);
      });
  return instance;
}

ZDInvite::ZDInvite(ns::Ref<ZDInviteDefinition> definition) : inviteDefinition_(std::move(definition)) {
  // Tests the member because the parameter has already been moved from. The suggested text is
  // copied, so setUserMessage can replace it without changing the definition.
  if (inviteDefinition_) userMessage_ = inviteDefinition_->suggestedSenderMessage();
}

void ZDInvite::setDelegate(ZDInviteDelegate* delegate) { InviteClassDelegate::set(delegate); }

ns::Object& ZDInvite::module() { return InviteClassDelegate::module(); }

void ZDInvite::displayAndSendInviteScreen() {
  // Only the definition's identifier is handed on; a changed userMessage_ does not go with it.
  if (inviteDefinition_) ZDInviteService::displaySendInviteModal(inviteDefinition_->inviteIdentifier());
}

ns::Ref<ZDRequestHandle> ZDInvite::sendInviteToUsers(const std::vector<ns::Ref<ns::Object>>& receivers) {
  if (!inviteDefinition_) return nullptr;
  // Both callbacks hold this reference, so the invite outlives a caller that drops it before the
  // reply and can still be passed to the delegate.
  ns::Ref<ZDInvite> self(this);
  auto [onSuccess, onFailure] = ZDCallOutcome::delegates(
      [self](const ns::Ref<ZDPaginatedSeries>&) {
        // The delegate is looked up when the outcome arrives, not when the request starts: one
        // replaced meanwhile gets the message, and with none set the outcome is dropped.
        if (ZDInviteDelegate* target = InviteClassDelegate::get()) target->didSendInvite(*self);
      },
      [self] {
        if (ZDInviteDelegate* target = InviteClassDelegate::get()) target->didFailSendInvite(*self);
      });
  ns::Ref<ZDRequestHandle> handle =
      ZDInviteService::sendInvite(*inviteDefinition_, userMessage_, receivers, onSuccess, onFailure);
  ZDRequestHandlesForModule::addHandle(handle, ns::Ref<ns::Object>(&module()));
  return handle;
}

// Passes the invite along with the icon, since one delegate serves all invites and must tell them
// apart.
void ZDInvite::iconArrived(const ns::Ref<ui::Image>& icon) {
  if (ZDInviteDelegate* target = InviteClassDelegate::get()) target->didGetInviteIcon(icon, *this);
}

void ZDInvite::iconFailed() {
  if (ZDInviteDelegate* target = InviteClassDelegate::get()) target->didFailGetInviteIconZDInvite(*this);
}
