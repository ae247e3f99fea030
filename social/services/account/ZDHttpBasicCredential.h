// ZDHttpBasicCredential: the player's e-mail-and-password record (element "http_basic_credential"),
// as the user service returns it for the change-e-mail page, with its archived form (eleven keyed
// values). The password digest and salt are kept as the server sent them and never shown. Main
// thread.
#pragma once

#include <string>

#include "platform/ns/collections/Dictionary.h"
#include "platform/ns/objects/Ref.h"
#include "social/services/resources/ZDResource.h"

class ZDHttpBasicCredential : public ZDResource {
 public:
  static const ZDResourceClass& Class();
  const ZDResourceClass& resourceClass() const override { return Class(); }

  // The archived form (encodeWithCoder:) and an object read back from it (initWithCoder:).
  ns::Dictionary encodeWithCoder() const;
  static ns::Ref<ZDHttpBasicCredential> initWithCoder(const ns::Dictionary& coder);

  const std::string& userId() const { return userId_; }
  void setUserId(const std::string& text) { userId_ = text; }
  const std::string& email() const { return email_; }
  void setEmail(const std::string& text) { email_ = text; }
  const std::string& cryptedPassword() const { return cryptedPassword_; }
  void setCryptedPassword(const std::string& text) { cryptedPassword_ = text; }
  const std::string& salt() const { return salt_; }
  void setSalt(const std::string& text) { salt_ = text; }
  bool rememberToken() const { return rememberToken_; }
  void setRememberToken(bool remember) { rememberToken_ = remember; }
  void setRememberTokenAsString(const std::string& text);
  std::string getRememberTokenAsString() const;
  bool verified() const { return verified_; }
  void setVerified(bool verified) { verified_ = verified; }
  void setVerifiedAsString(const std::string& text);
  std::string getVerifiedAsString() const;
  const std::string& rememberTokenExpiresAt() const { return rememberTokenExpiresAt_; }
  void setRememberTokenExpiresAt(const std::string& text) { rememberTokenExpiresAt_ = text; }
  const std::string& createdAt() const { return createdAt_; }
  void setCreatedAt(const std::string& text) { createdAt_ = text; }
  const std::string& updatedAt() const { return updatedAt_; }
  void setUpdatedAt(const std::string& text) { updatedAt_ = text; }
  const std::string& lastLoginAt() const { return lastLoginAt_; }
  void setLastLoginAt(const std::string& text) { lastLoginAt_ = text; }

 private:
  std::string userId_;
  std::string email_;
  std::string cryptedPassword_;
  std::string salt_;
  bool rememberToken_ = false;
  std::string rememberTokenExpiresAt_;
  std::string createdAt_;
  std::string updatedAt_;
  bool verified_ = false;
  std::string lastLoginAt_;
};
