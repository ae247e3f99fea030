// ZDInviteService: the server calls of invites: an invite definition (by id or the game's primary
// one), the local player's received invites, sending an invite to platform users and address-book
// contacts, and ignoring one; and the invite-type page. Every call is request type 0 without a
// notice. One shared instance; the calls are class-level and need it (null without it). Main thread.
#pragma once

#include <string>
#include <vector>

#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"
#include "social/foundation/common/ZDDelegate.h"
#include "social/services/requests/ZDRequestHandle.h"
#include "social/services/requests/ZDService.h"

class ZDInviteDefinition;

class ZDInviteService : public ZDService {
 public:
  static void initializeService();
  static void shutdownService();
  static ZDInviteService* sharedInstance();

  // GET "invite_definitions/<id>.xml".
  static ns::Ref<ZDRequestHandle> getInviteDefinition(const std::string& definitionId, const ZDDelegate& onSuccess,
                                                      const ZDDelegate& onFailure);
  // GET "invite_definitions/primary".
  static ns::Ref<ZDRequestHandle> getDefaultInviteDefinitionForApplication(const ZDDelegate& onSuccess,
                                                                           const ZDDelegate& onFailure);
  // GET "invites.xml", always marking them viewed; the user id is not sent.
  static ns::Ref<ZDRequestHandle> getInvitesForUser(const std::string& userId, int page, const ZDDelegate& onSuccess,
                                                    const ZDDelegate& onFailure);
  // POST "invites.xml": the definition's id as "key", the message, then per receiver in order a
  // ZDUser's id, a ZDDeviceContact's number (text message) or else its e-mail; anything else adds
  // nothing.
  static ns::Ref<ZDRequestHandle> sendInvite(const ZDInviteDefinition& definition, const std::string& message,
                                             const std::vector<ns::Ref<ns::Object>>& receivers,
                                             const ZDDelegate& onSuccess, const ZDDelegate& onFailure);
  // PUT "invites/<id>/ignore" with no parameters.
  static ns::Ref<ZDRequestHandle> ignoreInvite(const std::string& inviteId, const ZDDelegate& onSuccess,
                                               const ZDDelegate& onFailure);
  // Opens the invite-type page for the definition's identifier modally.
  static void displaySendInviteModal(const std::string& inviteIdentifier);

 protected:
  void populateKnownResources(ZDResourceNameMap& map) override;

 private:
  friend class ZDService;
  ZDInviteService() = default;
  ~ZDInviteService() override = default;
};
