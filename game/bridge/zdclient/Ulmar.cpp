// Ulmar over the social-notification service's hook.
#include "game/bridge/zdclient/Ulmar.h"

#include "social/services/account/ZDSocialNotificationService.h"

namespace Ulmar {

// Passes the credentials to the service's hook; the null test comes first, so an unset hook gives
// false and is not called.
bool hasGlobalPermissionsOnLinkedCredentials(const ns::Array& credentials) {
  const ZDSocialNotificationService::GlobalPermissionsQuery query =
      ZDSocialNotificationService::hasGlobalPermissionsQuery;
  return query != nullptr && query(credentials);
}

}  // namespace Ulmar
