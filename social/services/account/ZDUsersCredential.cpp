// ZDUsersCredential: its class object and field map, and the known credential types' names.
#include "social/services/account/ZDUsersCredential.h"

#include <array>

#include "platform/ns/strings/StringConversions.h"
#include "social/services/account/ZDUsersCredentialService.h"
#include "social/services/resources/ZDResourceClassDefinition.h"

namespace {

// Turns "users_credential" replies into credential objects through a table of field names and text
// setters, and translates credential types into names for display. The class object is built once,
// on the first call of Class(), and looks its service up through a function, so it does not depend
// on the service already running.
struct ZDKnownCredentialDisplayName {
  const char* credentialType;
  const char* displayName;
};

constexpr std::array<ZDKnownCredentialDisplayName, 3> kKnownCredentials{{
    {"twitter", "Twitter"},
    {"fbconnect", "Facebook"},
    {"http_basic", "Email & Password"},
}};

}  // namespace

const ZDResourceClass& ZDUsersCredential::Class() {
  static const ZDResourceClassDefinition<ZDUsersCredential> instance(
      "ZDUsersCredential", "users_credential", "zuraduzav_users_credential_discovered",
      [] { return static_cast<ZDService*>(ZDUsersCredentialService::sharedInstance()); },
      [](ZDResourceDataMap& map) {
        map.addField("credential_type", &ZDUsersCredential::setCredentialType);
        map.addField("profile_picture_url", &ZDUsersCredential::setCredentialProfilePictureUrl);
        map.addField("profile_picture_updated_at", &ZDUsersCredential::setProfilePictureUpdatedAt);
        map.addField("has_global_permissions", &ZDUsersCredential::setHasGlobalPermissions);
        map.addField("is_linked", &ZDUsersCredential::setIsLinked);
      });
  return instance;
}

std::optional<std::string> ZDUsersCredential::getDisplayNameForCredentialType(const std::string& credentialType) {
  // The match is exact and case-sensitive: "fbconnect" gives "Facebook", while "Facebook" itself
  // gives no name.
  for (const ZDKnownCredentialDisplayName& known : kKnownCredentials) {
    if (credentialType == known.credentialType) return std::string(known.displayName);
  }
  return std::nullopt;
}

// Parsed by the general boolean conversion, unlike setHasGlobalPermissions, which accepts just the
// text "true".
void ZDUsersCredential::setIsLinked(const std::string& text) { isLinked_ = ns::boolValue(text); }
