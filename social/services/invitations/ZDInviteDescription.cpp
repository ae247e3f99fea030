// ZDInviteDescription: the shared field-map entries.
#include "social/services/invitations/ZDInviteDescription.h"

#include "social/services/resources/ZDResourceDataMap.h"

// Registers the nine fields that invites and invite definitions have in common. ZDInvite and
// ZDInviteDefinition call it while filling their own maps, then add their own entries, so a field
// added here is read for both elements. The setters and getters are this base class's, which both
// types inherit.
void ZDInviteDescription::addDescriptionFields(ZDResourceDataMap& map) {
  using D = ZDInviteDescription;
  map.addField("client_application_name", &D::setClientApplicationName, &D::clientApplicationName);
  map.addField("client_application_id", &D::setClientApplicationID, &D::clientApplicationID);
  map.addField("invite_identifier", &D::setInviteIdentifier, &D::inviteIdentifier);
  map.addField("sender_parameter", &D::setSenderParameter, &D::senderParameter);
  map.addField("receiver_parameter", &D::setReceiverParameter, &D::receiverParameter);
  map.addField("invite_icon_url", &D::setInviteIconURL, &D::inviteIconURL);
  map.addField("developer_message", &D::setDeveloperMessage, &D::developerMessage);
  map.addField("receiver_notification", &D::setReceiverNotification, &D::receiverNotification);
  map.addField("sender_notification", &D::setSenderNotification, &D::senderNotification);
}
