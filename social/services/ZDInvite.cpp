// ZDInvite: its class object and field map, sending, the invite-type page and the icon's delegate
// messages.
#include "services/ZDInvite.h"

#include "services/ZDCallOutcome.h"
#include "services/ZDClassDelegate.h"
#include "services/ZDInviteDelegate.h"
#include "services/ZDInviteService.h"
#include "services/ZDRequestHandlesForModule.h"
#include "services/ZDResourceClassDefinition.h"

namespace {

using ClassDelegate = ZDClassDelegate<ZDInviteDelegate>;

}  // namespace

// Built on the first call; later calls return the same object. The service is handed over as a
// function rather than a pointer, so building the class object does not itself ask for the invite
// service. Sender and receiver are nested resources read through ZDUser's own class object, while
// the message and the state are plain fields of the invite.
const ZDResourceClass& ZDInvite::Class() {
  static const ZDResourceClassDefinition<ZDInvite> instance(
      "ZDInvite", "invite", std::nullopt, [] { return static_cast<ZDService*>(ZDInviteService::sharedInstance()); },
      [](ZDResourceDataMap& map) {
        map.addNestedResourceField("sender", &ZDInvite::setSenderUser, &ZDInvite::getSenderUser, ZDUser::Class());
        map.addNestedResourceField("receiver", &ZDInvite::setReceiverUser, &ZDInvite::getReceiverUser,
                                   ZDUser::Class());
        addDescriptionFields(map);
        map.addField("user_message", &ZDInvite::setUserMessage, &ZDInvite::userMessage);
        map.addField("state", &ZDInvite::setState, &ZDInvite::state);
      });
  return instance;
}

// A null definition is accepted: the message then keeps its default, and both ways of sending do
// nothing. The body tests the member because the parameter has already been moved from.
ZDInvite::ZDInvite(ns::Ref<ZDInviteDefinition> definition) : inviteDefinition_(std::move(definition)) {
  if (inviteDefinition_) userMessage_ = inviteDefinition_->suggestedSenderMessage();
}

void ZDInvite::setDelegate(ZDInviteDelegate* delegate) { ClassDelegate::set(delegate); }

ns::Object& ZDInvite::module() { return ClassDelegate::module(); }

// Hands over the definition's identifier only, so a message set on this invite does not travel to
// the modal.
void ZDInvite::displayAndSendInviteScreen() {
  if (inviteDefinition_) ZDInviteService::displaySendInviteModal(inviteDefinition_->inviteIdentifier());
}

// Without a definition this returns null and the delegate hears nothing, so a caller that waits
// for a message must check the handle.
ns::Ref<ZDRequestHandle> ZDInvite::sendInviteToUsers(const std::vector<ns::Ref<ns::Object>>& receivers) {
  if (!inviteDefinition_) return nullptr;
  // Both callbacks hold this reference, which keeps the invite alive until they are released, even
  // if the caller drops it while the request runs.
  ns::Ref<ZDInvite> self(this);
  auto [onSuccess, onFailure] = ZDCallOutcome::delegates(
      [self](const ns::Ref<ZDPaginatedSeries>&) {
        // The delegate is looked up when the answer arrives, not when the request starts, so one
        // replaced or cleared meanwhile is respected.
        if (ZDInviteDelegate* target = ClassDelegate::get()) target->didSendInvite(*self);
      },
      [self] {
        if (ZDInviteDelegate* target = ClassDelegate::get()) target->didFailSendInvite(*self);
      });
  ns::Ref<ZDRequestHandle> handle =
      ZDInviteService::sendInvite(*inviteDefinition_, userMessage_, receivers, onSuccess, onFailure);
  // Filed under the same module object that module() returns, which is the key for finding the
  // handle again.
  ZDRequestHandlesForModule::addHandle(handle, ns::Ref<ns::Object>(&module()));
  return handle;
}

// Passes the icon straight on without storing it in the invite; with no delegate set it is
// dropped.
void ZDInvite::iconArrived(const ns::Ref<ui::Image>& icon) {
  if (ZDInviteDelegate* target = ClassDelegate::get()) target->didGetInviteIcon(icon, *this);
}

void ZDInvite::iconFailed() {
  if (ZDInviteDelegate* target = ClassDelegate::get()) target->didFailGetInviteIconZDInvite(*this);
}
