// ZDServiceRoster: the client's 28 feature services as the facade starts and stops them: each entry
// names the service class and reaches its +initializeService, +shutdownService and shared instance.
// startOrder() is the order start-up creates them in (the offline service first, the invite service
// last); shutdownOrder() the order shutdown releases them in (presence last). Both list every service
// once. The entries are static data; nothing here owns a service.
#pragma once

#include <span>

class ZDService;

struct ZDServiceRosterEntry {
  const char* className;
  void (*initializeService)();
  void (*shutdownService)();
  // The running singleton, or null.
  ZDService* (*sharedInstance)();
};

class ZDServiceRoster {
 public:
  static std::span<const ZDServiceRosterEntry> startOrder();
  static std::span<const ZDServiceRosterEntry> shutdownOrder();
};
