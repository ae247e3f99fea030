// ZDInviteService: invite definitions, received invites, sending and ignoring, the invite-type page.
#include "social/services/invitations/ZDInviteService.h"

#include "social/core/hooks/ZDUserInterfaceHooks.h"
#include "social/core/requests/ZDPathSegment.h"
#include "social/foundation/common/ZDLog.h"
#include "social/services/common/ZDUser.h"
#include "social/services/invitations/ZDDeviceContact.h"
#include "social/services/invitations/ZDInvite.h"
#include "social/services/invitations/ZDInviteDefinition.h"
#include "social/services/invitations/ZDSelectInviteTypePage.h"
#include "social/services/resources/ZDResourceClass.h"

namespace {

// Turns the invite operations into HTTP requests on one shared service object, held in a
// function-local static reference. Each request method looks the instance up first and returns a
// null handle when there is none, so initializeService has to run before them. It then puts
// together a path and, where needed, parameters, and passes them with both delegates to the
// inherited GET, POST or PUT call, whose handle it returns. Opening the invite-type page is
// separate: it goes through the interface hooks and needs no service instance.
ns::Ref<ZDInviteService>& inviteServiceSlot() {
  static ns::Ref<ZDInviteService> sInstance;
  return sInstance;
}

// The receiver's parameter: a user by id, a contact by number or else by e-mail; none otherwise.
void addReceiver(ZDHttpNestedQueryStringWriter& parameters, const ns::Object& receiver) {
  // The receiver's runtime type picks the key. The keys end in [], the query-string convention for
  // a list, so several receivers can share one key.
  if (const auto* user = dynamic_cast<const ZDUser*>(&receiver)) {
    parameters.addAsciiParameter("invite[receivers][]", user->resourceId());
  } else if (const auto* contact = dynamic_cast<const ZDDeviceContact*>(&receiver)) {
    // The number wins when a contact has both: number "555" with an e-mail adds only
    // invite[sms_receivers][] = 555. A contact with neither adds nothing.
    if (!contact->number().empty()) {
      parameters.addAsciiParameter("invite[sms_receivers][]", contact->number());
    } else if (!contact->email().empty()) {
      parameters.addAsciiParameter("invite[email_receivers][]", contact->email());
    }
  }
}

}  // namespace

void ZDInviteService::initializeService() { initializeServiceIn(inviteServiceSlot()); }

// From here on sharedInstance returns null, and the request methods refuse until the slot is
// filled again.
void ZDInviteService::shutdownService() { inviteServiceSlot() = nullptr; }

ZDInviteService* ZDInviteService::sharedInstance() { return inviteServiceSlot().get(); }

void ZDInviteService::populateKnownResources(ZDResourceNameMap& map) {
  // The keys come from the classes themselves, so a renamed element needs no change here.
  map.addResource(ZDUser::Class().getResourceName(), ZDUser::Class());
  map.addResource(ZDInvite::Class().getResourceName(), ZDInvite::Class());
  map.addResource(ZDInviteDefinition::Class().getResourceName(), ZDInviteDefinition::Class());
}

ns::Ref<ZDRequestHandle> ZDInviteService::getInviteDefinition(const std::string& definitionId,
                                                              const ZDDelegate& onSuccess,
                                                              const ZDDelegate& onFailure) {
  ZDInviteService* service = sharedInstance();
  if (service == nullptr) return nullptr;
  // Only the id passes through ZDPathSegment; the fixed parts around it are joined as they stand,
  // so "42" gives invite_definitions/42.xml.
  return service->getAction("invite_definitions/" + ZDPathSegment(definitionId) + ".xml",
                            ZDService::newParameters(), onSuccess, onFailure, kPlainRequestType, nullptr);
}

ns::Ref<ZDRequestHandle> ZDInviteService::getDefaultInviteDefinitionForApplication(const ZDDelegate& onSuccess,
                                                                                   const ZDDelegate& onFailure) {
  ZDInviteService* service = sharedInstance();
  if (service == nullptr) return nullptr;
  return service->getAction("invite_definitions/primary", ZDService::newParameters(), onSuccess, onFailure,
                            kPlainRequestType, nullptr);
}

// The first parameter is unnamed because the body does not use it: two different user ids with the
// same page produce the same request.
ns::Ref<ZDRequestHandle> ZDInviteService::getInvitesForUser(const std::string&, int page, const ZDDelegate& onSuccess,
                                                            const ZDDelegate& onFailure) {
  ZDInviteService* service = sharedInstance();
  if (service == nullptr) return nullptr;
  Parameters parameters = ZDService::newParameters();
  parameters->io("page", page);
  // Sent with every page, so even a background refresh counts as the player having viewed the
  // invites.
  parameters->io("mark_viewed", "true");
  return service->getAction("invites.xml", parameters, onSuccess, onFailure, kPlainRequestType, nullptr);
}

ns::Ref<ZDRequestHandle> ZDInviteService::sendInvite(const ZDInviteDefinition& definition, const std::string& message,
                                                     const std::vector<ns::Ref<ns::Object>>& receivers,
                                                     const ZDDelegate& onSuccess, const ZDDelegate& onFailure) {
  ZDInviteService* service = sharedInstance();
  if (service == nullptr) return nullptr;
  Parameters parameters = ZDService::newParameters();
  parameters->addAsciiParameter("key", definition.resourceId());
  parameters->addAsciiParameter("invite[sender_message]", message);
  for (const ns::Ref<ns::Object>& receiver : receivers) {
    // Null entries are skipped here because addReceiver takes a reference and could not test for
    // them.
    if (receiver) addReceiver(*parameters, *receiver);
  }
  return service->postAction("invites.xml", parameters, onSuccess, onFailure, kPlainRequestType, nullptr);
}

ns::Ref<ZDRequestHandle> ZDInviteService::ignoreInvite(const std::string& inviteId, const ZDDelegate& onSuccess,
                                                       const ZDDelegate& onFailure) {
  ZDInviteService* service = sharedInstance();
  if (service == nullptr) return nullptr;
  // Parameters() holds no writer at all, unlike newParameters(), which the calls above use before
  // adding their values.
  return service->putAction("invites/" + ZDPathSegment(inviteId) + "/ignore", Parameters(), onSuccess,
                            onFailure, kPlainRequestType, nullptr);
}

void ZDInviteService::displaySendInviteModal(const std::string& inviteIdentifier) {
  ZDUserInterfaceHooks* hooks = ZDUserInterfaceHooks::installed();
  // Without installed hooks this stays null, and the cast below then gives null too, so one test
  // covers missing hooks, a missing page and a controller of another type.
  ns::Ref<ui::ViewController> loaded = hooks != nullptr ? hooks->loadController("SelectInviteType") : nullptr;
  // ZDSelectInviteTypePage does not derive from ViewController, so this casts across to a sibling
  // base: the loaded controller must inherit from both. The result is a borrowed pointer, and
  // loaded keeps its reference until the method ends.
  auto* page = dynamic_cast<ZDSelectInviteTypePage*>(loaded.get());
  if (page == nullptr) {
    ZDLog("ZDInviteService: no page \"SelectInviteType\" to open");
    return;
  }
  // Set before opening, so that the page already knows its definition when it is presented.
  page->setInviteIdentifier(inviteIdentifier);
  page->openAsModal();
}
