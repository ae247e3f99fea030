// ZDServerNotificationService: the service that owns the server's notice resource in its name map
// ("server_notification"). It makes no server calls and is not among the services the facade
// starts. The resource class belongs to the UI framework, which registers it by name
// ("ZDServerNotification") in ZDResourceClassRegistry; until then the map stays empty. Main thread.
#pragma once

#include "platform/ns/objects/Ref.h"
#include "social/services/requests/ZDService.h"

class ZDServerNotificationService final : public ZDService {
 public:
  static void initializeService();
  static void shutdownService();
  // The running service, or null.
  static ZDServerNotificationService* sharedInstance();

 protected:
  void populateKnownResources(ZDResourceNameMap& map) override;

 private:
  friend class ZDService;
  ZDServerNotificationService() = default;
  ~ZDServerNotificationService() override = default;
};
