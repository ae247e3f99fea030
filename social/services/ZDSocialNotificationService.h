// ZDSocialNotificationService: posts social notifications. The game's own extension reaches the
// service's private global-permission query through hasGlobalPermissionsQuery, which the service
// fills; null means the service offers no such query.
#pragma once

#include "ns/Value.h"

class ZDSocialNotificationService {
 public:
  // YES when a credential other than the e-mail-and-password one holds global permission.
  using GlobalPermissionsQuery = bool (*)(const ns::Array& credentials);

  ZDSocialNotificationService() = delete;
  static GlobalPermissionsQuery hasGlobalPermissionsQuery;
};
