// ZDInviteDescription: the fields an invite shares with the definition it was made from (the game,
// the identifier, the parameters handed to both games, the icon and the texts), their field-map
// entries, and the icon download. Base of ZDInviteDefinition and ZDInvite. Main thread.
#pragma once

#include <string>

#include "social/services/resources/ZDIconResource.h"

class ZDResourceDataMap;

class ZDInviteDescription : public ZDIconResource {
 public:
  // Adds the shared fields, each read by its setter and written by its getter, in element order.
  static void addDescriptionFields(ZDResourceDataMap& map);

  const std::string& clientApplicationName() const { return clientApplicationName_; }
  void setClientApplicationName(const std::string& name) { clientApplicationName_ = name; }
  const std::string& clientApplicationID() const { return clientApplicationID_; }
  void setClientApplicationID(const std::string& id) { clientApplicationID_ = id; }
  const std::string& inviteIdentifier() const { return inviteIdentifier_; }
  void setInviteIdentifier(const std::string& identifier) { inviteIdentifier_ = identifier; }
  const std::string& senderParameter() const { return senderParameter_; }
  void setSenderParameter(const std::string& parameter) { senderParameter_ = parameter; }
  const std::string& receiverParameter() const { return receiverParameter_; }
  void setReceiverParameter(const std::string& parameter) { receiverParameter_ = parameter; }
  const std::string& inviteIconURL() const { return inviteIconURL_; }
  void setInviteIconURL(const std::string& url) { inviteIconURL_ = url; }
  const std::string& developerMessage() const { return developerMessage_; }
  void setDeveloperMessage(const std::string& message) { developerMessage_ = message; }
  const std::string& receiverNotification() const { return receiverNotification_; }
  void setReceiverNotification(const std::string& text) { receiverNotification_ = text; }
  const std::string& senderNotification() const { return senderNotification_; }
  void setSenderNotification(const std::string& text) { senderNotification_ = text; }

 protected:
  ~ZDInviteDescription() override = default;

  // The icon at inviteIconURL, filed under module (see ZDIconResource::fetchIcon).
  ns::Ref<ZDRequestHandle> fetchInviteIcon(ns::Object& module) { return fetchIcon(inviteIconURL_, module); }

 private:
  std::string clientApplicationName_;
  std::string clientApplicationID_;
  std::string inviteIdentifier_;
  std::string senderParameter_;
  std::string receiverParameter_;
  std::string inviteIconURL_;
  std::string developerMessage_;
  std::string receiverNotification_;
  std::string senderNotification_;
};
