// ZDHttpBasicCredential: its class object and field map, and its archived form.
#include "social/services/account/ZDHttpBasicCredential.h"

#include "platform/ns/strings/Format.h"
#include "platform/ns/strings/StringConversions.h"
#include "social/services/account/ZDUserService.h"
#include "social/services/resources/ZDArchiveValues.h"
#include "social/services/resources/ZDResourceClassDefinition.h"

namespace {

// Moves an e-mail credential between the server's named fields, the object's members and a keyed
// dictionary for archiving. Class() pairs each server field with a setter and a getter; the two
// flags go through text adapters there, since their members are booleans. encodeWithCoder and
// initWithCoder use the keys below, which are separate from the server's field names, and keep the
// flags as booleans. A key changed on one side only would make the value archived under it
// unreadable.
constexpr const char* kResourceIdKey = "resourceId";
constexpr const char* kUserIdKey = "userId";
constexpr const char* kEmailKey = "email";
constexpr const char* kCryptedPasswordKey = "cryptedPassword";
constexpr const char* kSaltKey = "salt";
constexpr const char* kRememberTokenKey = "rememberToken";
constexpr const char* kVerifiedKey = "verified";
constexpr const char* kRememberTokenExpiresAtKey = "rememberTokenExpiresAt";
constexpr const char* kCreatedAtKey = "createdAt";
constexpr const char* kUpdatedAtKey = "updatedAt";
constexpr const char* kLastLoginAtKey = "lastLoginAt";

}  // namespace

// The definition is a function-local static, so it is built once on the first call and the
// returned reference stays valid for later callers. The service is given as a lambda, so the
// shared instance is looked up when the lambda runs, not captured while the class object is being
// built.
const ZDResourceClass& ZDHttpBasicCredential::Class() {
  static const ZDResourceClassDefinition<ZDHttpBasicCredential> instance(
      "ZDHttpBasicCredential", "http_basic_credential", std::nullopt,
      [] { return static_cast<ZDService*>(ZDUserService::sharedInstance()); },
      [](ZDResourceDataMap& map) {
        map.addField("user_id", &ZDHttpBasicCredential::setUserId, &ZDHttpBasicCredential::userId);
        map.addField("email", &ZDHttpBasicCredential::setEmail, &ZDHttpBasicCredential::email);
        map.addField("crypted_password", &ZDHttpBasicCredential::setCryptedPassword,
                     &ZDHttpBasicCredential::cryptedPassword);
        map.addField("salt", &ZDHttpBasicCredential::setSalt, &ZDHttpBasicCredential::salt);
        // Text adapters stand in for the plain boolean accessors here, as they do for "verified"
        // below.
        map.addField("remember_token", &ZDHttpBasicCredential::setRememberTokenAsString,
                     &ZDHttpBasicCredential::getRememberTokenAsString);
        map.addField("verified", &ZDHttpBasicCredential::setVerifiedAsString,
                     &ZDHttpBasicCredential::getVerifiedAsString);
        map.addField("remember_token_expires_at", &ZDHttpBasicCredential::setRememberTokenExpiresAt,
                     &ZDHttpBasicCredential::rememberTokenExpiresAt);
        map.addField("created_at", &ZDHttpBasicCredential::setCreatedAt, &ZDHttpBasicCredential::createdAt);
        map.addField("updated_at", &ZDHttpBasicCredential::setUpdatedAt, &ZDHttpBasicCredential::updatedAt);
        map.addField("last_login_at", &ZDHttpBasicCredential::setLastLoginAt, &ZDHttpBasicCredential::lastLoginAt);
      });
  return instance;
}

void ZDHttpBasicCredential::setRememberTokenAsString(const std::string& text) { rememberToken_ = ns::boolValue(text); }

// Writes a true flag as "1" and a false one as "0", never as a word.
std::string ZDHttpBasicCredential::getRememberTokenAsString() const { return ns::format("%u", rememberToken_ ? 1u : 0u); }

void ZDHttpBasicCredential::setVerifiedAsString(const std::string& text) { verified_ = ns::boolValue(text); }

std::string ZDHttpBasicCredential::getVerifiedAsString() const { return ns::format("%u", verified_ ? 1u : 0u); }

// Writes all eleven values, whether or not they are filled: an unset text field is stored as an
// empty string. Every key written here must be read under the same name in initWithCoder.
ns::Dictionary ZDHttpBasicCredential::encodeWithCoder() const {
  ns::Dictionary coder;
  // The resource id is the one optional text, so it needs a conversion that can express its
  // absence.
  coder.setObject(ZDArchiveValues::fromOptionalText(resourceId()), kResourceIdKey);
  coder.setObject(userId_, kUserIdKey);
  coder.setObject(email_, kEmailKey);
  coder.setObject(cryptedPassword_, kCryptedPasswordKey);
  coder.setObject(salt_, kSaltKey);
  coder.setObject(rememberToken_, kRememberTokenKey);
  coder.setObject(verified_, kVerifiedKey);
  coder.setObject(rememberTokenExpiresAt_, kRememberTokenExpiresAtKey);
  coder.setObject(createdAt_, kCreatedAtKey);
  coder.setObject(updatedAt_, kUpdatedAtKey);
  coder.setObject(lastLoginAt_, kLastLoginAtKey);
  return coder;
}

// Builds a fresh credential and fills its members directly, without the text adapters. A text that
// cannot be read becomes "", so afterwards a missing e-mail and an empty one look the same.
ns::Ref<ZDHttpBasicCredential> ZDHttpBasicCredential::initWithCoder(const ns::Dictionary& coder) {
  auto credential = ns::make<ZDHttpBasicCredential>();
  // No value_or here: an absent id stays absent instead of turning into an empty one.
  credential->setResourceId(ZDArchiveValues::text(coder, kResourceIdKey));
  credential->userId_ = ZDArchiveValues::text(coder, kUserIdKey).value_or("");
  credential->email_ = ZDArchiveValues::text(coder, kEmailKey).value_or("");
  credential->cryptedPassword_ = ZDArchiveValues::text(coder, kCryptedPasswordKey).value_or("");
  credential->salt_ = ZDArchiveValues::text(coder, kSaltKey).value_or("");
  // The archive holds a boolean, so the flag is read from the stored value itself rather than
  // through setRememberTokenAsString.
  credential->rememberToken_ = coder.objectForKey(kRememberTokenKey).boolValue();
  credential->verified_ = coder.objectForKey(kVerifiedKey).boolValue();
  credential->rememberTokenExpiresAt_ = ZDArchiveValues::text(coder, kRememberTokenExpiresAtKey).value_or("");
  credential->createdAt_ = ZDArchiveValues::text(coder, kCreatedAtKey).value_or("");
  credential->updatedAt_ = ZDArchiveValues::text(coder, kUpdatedAtKey).value_or("");
  credential->lastLoginAt_ = ZDArchiveValues::text(coder, kLastLoginAtKey).value_or("");
  return credential;
}
