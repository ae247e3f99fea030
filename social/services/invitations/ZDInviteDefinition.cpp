// ZDInviteDefinition: its class object and field map, the definition fetches and the icon's
// delegate messages.
#include "social/services/invitations/ZDInviteDefinition.h"

#include "social/services/invitations/ZDInviteDefinitionDelegate.h"
#include "social/services/invitations/ZDInviteService.h"
#include "social/services/requests/ZDCallOutcome.h"
#include "social/services/requests/ZDRequestHandlesForModule.h"
#include "social/services/resources/ZDClassDelegate.h"
#include "social/services/resources/ZDResourceClassDefinition.h"

namespace {

using InviteDefinitionClassDelegate = ZDClassDelegate<ZDInviteDefinitionDelegate>;

using Found = void (ZDInviteDefinitionDelegate::*)(const ns::Ref<ZDInviteDefinition>&);
using Missed = void (ZDInviteDefinitionDelegate::*)();

// The delegates of a fetch: the first definition of the reply to found, an empty reply or a
// failure to missed.
std::pair<ZDDelegate, ZDDelegate> reporting(Found found, Missed missed) {
  // Shared by the failure callback and the empty-reply branch below, so both end in the same
  // delegate method. It holds the method pointer, not the delegate, which is looked up when the
  // outcome arrives; with none set nothing is called.
  const auto miss = [missed] {
    if (ZDInviteDefinitionDelegate* target = InviteDefinitionClassDelegate::get()) (target->*missed)();
  };
  return ZDCallOutcome::delegates(
      [found, miss](const ns::Ref<ZDPaginatedSeries>& series) {
        // Only the first definition is used, even when the series holds more. For a primary fetch,
        // an empty series gives null here, miss() runs and the delegate gets
        // didFailGetPrimaryInviteDefinition, though the request itself succeeded.
        const ns::Ref<ZDInviteDefinition> definition = ZDFirstObjectOf<ZDInviteDefinition>(series);
        if (!definition) return miss();
        if (ZDInviteDefinitionDelegate* target = InviteDefinitionClassDelegate::get())
          (target->*found)(definition);
      },
      miss);
}

// Files the handle under the class's module and returns the same handle, so the two fetches can
// wrap their service call in one expression.
ns::Ref<ZDRequestHandle> filedUnderInviteDefinition(ns::Ref<ZDRequestHandle> handle) {
  ZDRequestHandlesForModule::addHandle(handle, ns::Ref<ns::Object>(&InviteDefinitionClassDelegate::module()));
  return handle;
}

}  // namespace

const ZDResourceClass& ZDInviteDefinition::Class() {
  static const ZDResourceClassDefinition<ZDInviteDefinition> instance(
      "ZDInviteDefinition", "invite_definition", std::nullopt,
      [] { return static_cast<ZDService*>(ZDInviteService::sharedInstance()); },
      [](ZDResourceDataMap& map) {
        // The shared invite fields come from the base class; only the two fields special to a
        // definition are added here.
        addDescriptionFields(map);
        map.addField("sender_incentive_text", &ZDInviteDefinition::setSenderIncentiveText,
                     &ZDInviteDefinition::senderIncentiveText);
        // A ZDInvite made from this definition starts with this text as its user message.
        map.addField("suggested_sender_message", &ZDInviteDefinition::setSuggestedSenderMessage,
                     &ZDInviteDefinition::suggestedSenderMessage);
      });
  return instance;
}

void ZDInviteDefinition::setDelegate(ZDInviteDefinitionDelegate* delegate) {
  InviteDefinitionClassDelegate::set(delegate);
}

ns::Object& ZDInviteDefinition::module() { return InviteDefinitionClassDelegate::module(); }

// The two method pointers choose which delegate messages report this fetch, so a fetch by id and a
// primary fetch running together stay distinguishable.
ns::Ref<ZDRequestHandle> ZDInviteDefinition::getInviteDefinition(const std::string& definitionId) {
  auto [onSuccess, onFailure] = reporting(&ZDInviteDefinitionDelegate::didGetInviteDefinition,
                                          &ZDInviteDefinitionDelegate::didFailGetInviteDefinition);
  return filedUnderInviteDefinition(ZDInviteService::getInviteDefinition(definitionId, onSuccess, onFailure));
}

// Takes no id: the service call picks the application's default definition, and the outcome goes
// to the primary pair of messages.
ns::Ref<ZDRequestHandle> ZDInviteDefinition::getPrimaryInviteDefinition() {
  auto [onSuccess, onFailure] = reporting(&ZDInviteDefinitionDelegate::didGetPrimaryInviteDefinition,
                                          &ZDInviteDefinitionDelegate::didFailGetPrimaryInviteDefinition);
  return filedUnderInviteDefinition(
      ZDInviteService::getDefaultInviteDefinitionForApplication(onSuccess, onFailure));
}

// Hands over the definition itself as well, because the delegate belongs to the class and may be
// waiting for the icons of several definitions.
void ZDInviteDefinition::iconArrived(const ns::Ref<ui::Image>& icon) {
  if (ZDInviteDefinitionDelegate* target = InviteDefinitionClassDelegate::get())
    target->didGetInviteIcon(icon, *this);
}

void ZDInviteDefinition::iconFailed() {
  if (ZDInviteDefinitionDelegate* target = InviteDefinitionClassDelegate::get())
    target->didFailGetInviteIconZDInviteDefinition(*this);
}
