// ZDApplicationDescriptionService: fetches a game's store description (ZDApplicationDescription)
// for the client's game pages. Main thread.
#pragma once

#include <string>

#include "platform/ns/objects/Ref.h"
#include "social/foundation/common/ZDDelegate.h"
#include "social/services/requests/ZDRequestHandle.h"
#include "social/services/requests/ZDService.h"

class ZDApplicationDescriptionService final : public ZDService {
 public:
  static void initializeService();
  static void shutdownService();
  static ZDApplicationDescriptionService* sharedInstance();

  // GET "client_applications/<id>/application_descriptions.xml"; notice "Downloaded Application
  // Description". The handle, or null when refused.
  static ns::Ref<ZDRequestHandle> getShowWithId(const std::string& clientApplicationId,
                                                const ZDDelegate& onSuccess, const ZDDelegate& onFailure);

 protected:
  void populateKnownResources(ZDResourceNameMap& map) override;

 private:
  friend class ZDService;
  ZDApplicationDescriptionService() = default;
  ~ZDApplicationDescriptionService() override = default;
};
