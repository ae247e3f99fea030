// ZDUsersCredential: one credential of the local player (element "users_credential"): e-mail and
// password ("http_basic"), Twitter ("twitter") or Facebook ("fbconnect"), whether it is linked to
// the account, whether it carries the global permissions a social post through it needs, and the
// profile picture it offers. Main thread.
#pragma once

#include <optional>
#include <string>

#include "social/services/resources/ZDResource.h"

class ZDUsersCredential : public ZDResource {
 public:
  static const ZDResourceClass& Class();
  const ZDResourceClass& resourceClass() const override { return Class(); }

  // "Twitter", "Facebook" or "Email & Password" for the three known types; none for any other.
  static std::optional<std::string> getDisplayNameForCredentialType(const std::string& credentialType);

  bool isHttpBasic() const { return credentialType_ == "http_basic"; }
  bool isTwitter() const { return credentialType_ == "twitter"; }
  bool isFacebook() const { return credentialType_ == "fbconnect"; }

  const std::string& credentialType() const { return credentialType_; }
  void setCredentialType(const std::string& type) { credentialType_ = type; }
  const std::string& credentialProfilePictureUrl() const { return credentialProfilePictureUrl_; }
  void setCredentialProfilePictureUrl(const std::string& url) { credentialProfilePictureUrl_ = url; }
  const std::string& profilePictureUpdatedAt() const { return profilePictureUpdatedAt_; }
  void setProfilePictureUpdatedAt(const std::string& text) { profilePictureUpdatedAt_ = text; }
  bool hasGlobalPermissions() const { return hasGlobalPermissions_; }
  // Exactly "true" grants; any other text does not.
  void setHasGlobalPermissions(const std::string& text) { hasGlobalPermissions_ = text == "true"; }
  bool isLinked() const { return isLinked_; }
  void setIsLinked(const std::string& text);

 private:
  std::string credentialType_;
  std::string credentialProfilePictureUrl_;
  std::string profilePictureUpdatedAt_;
  bool hasGlobalPermissions_ = false;
  bool isLinked_ = false;
};
