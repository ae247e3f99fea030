// ZDGameDiscoveryService: the dashboard's catalogue of other games. Fetches one discovery page by
// name; its replies hold categories, banners, news items and played games. A page name may come
// from server text, so it always fills exactly one path segment. All calls report nothing to the
// player as notices (request type 0). Main thread.
#pragma once

#include <optional>
#include <string>

#include "platform/ns/objects/Ref.h"
#include "social/foundation/common/ZDDelegate.h"
#include "social/services/requests/ZDRequestHandle.h"
#include "social/services/requests/ZDService.h"

class ZDGameDiscoveryService final : public ZDService {
 public:
  static void initializeService();
  static void shutdownService();
  static ZDGameDiscoveryService* sharedInstance();

  // GET "game_discovery_categories/<name>.xml" ("game_discovery_categories" for nil) with "page"
  // and "orientation" ("ipad" on a large screen, else "landscape" or "portrait").
  static ns::Ref<ZDRequestHandle> getDiscoveryPageNamed(const std::optional<std::string>& name, int page,
                                                        const ZDDelegate& onSuccess,
                                                        const ZDDelegate& onFailure);
  // The unnamed page, page 1.
  static ns::Ref<ZDRequestHandle> getGameDiscoveryCategoriesOnSuccess(const ZDDelegate& onSuccess,
                                                                      const ZDDelegate& onFailure);
  static ns::Ref<ZDRequestHandle> getIndexOnSuccess(const ZDDelegate& onSuccess, const ZDDelegate& onFailure);
  // The page "now_playing_featured_placement", page 1.
  static ns::Ref<ZDRequestHandle> getNowPlayingFeaturedPlacement(const ZDDelegate& onSuccess,
                                                                 const ZDDelegate& onFailure);

 protected:
  void populateKnownResources(ZDResourceNameMap& map) override;

 private:
  friend class ZDService;
  ZDGameDiscoveryService() = default;
  ~ZDGameDiscoveryService() override = default;
};
