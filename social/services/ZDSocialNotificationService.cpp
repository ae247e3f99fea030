// ZDSocialNotificationService: the offline form offers no private query.
#include "services/ZDSocialNotificationService.h"

ZDSocialNotificationService::GlobalPermissionsQuery ZDSocialNotificationService::hasGlobalPermissionsQuery =
    nullptr;
