// The user-info key under which the poller's and presence's resource-discovered notifications carry
// the resources found (an array), so that pages refresh alike from either source.
#pragma once

inline constexpr const char* ZDPollerNotificationKeyResources = "ZDPollerNotificationKeyResources";
