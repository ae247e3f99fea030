// Ulmar over the social-notification service's hook.
#include "bridge/zdclient/Ulmar.h"

#include "services/ZDSocialNotificationService.h"

namespace Ulmar {

bool hasGlobalPermissionsOnLinkedCredentials(const ns::Array& credentials) {
  const ZDSocialNotificationService::GlobalPermissionsQuery query =
      ZDSocialNotificationService::hasGlobalPermissionsQuery;
  return query != nullptr && query(credentials);
}

}  // namespace Ulmar
