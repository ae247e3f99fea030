// ZDGameDiscoveryService: the page call and the service's name map.
#include "social/services/discovery/ZDGameDiscoveryService.h"

#include "social/core/facade/ZuraDuzav.h"
#include "social/core/requests/ZDPathSegment.h"
#include "social/foundation/common/ZDLog.h"
#include "social/services/discovery/ZDGameDiscoveryCategory.h"
#include "social/services/discovery/ZDGameDiscoveryImageHyperlink.h"
#include "social/services/discovery/ZDGameDiscoveryNewsItem.h"
#include "social/services/discovery/ZDPlayedGame.h"
#include "social/services/resources/ZDResourceClass.h"

namespace {

// Fetches pages of the discovery catalogue for the running service. The public calls all end in
// getDiscoveryPageNamed, which checks this shared reference, builds the path and parameters and
// sends the request. initializeService must come before any of them; after shutdownService they
// are refused again.
ns::Ref<ZDGameDiscoveryService> gGameDiscoveryService;

// The large-screen test comes first, so such a device reports "ipad" however it is held.
const char* orientation() {
  if (ZuraDuzav::isLargeScreen()) return "ipad";
  return ZuraDuzav::isInLandscapeMode() ? "landscape" : "portrait";
}

}  // namespace

void ZDGameDiscoveryService::initializeService() { initializeServiceIn(gGameDiscoveryService); }
void ZDGameDiscoveryService::shutdownService() { gGameDiscoveryService = nullptr; }
ZDGameDiscoveryService* ZDGameDiscoveryService::sharedInstance() { return gGameDiscoveryService.get(); }

// Played games are listed here although their class names ZDProfileService as its service, because
// discovery pages contain them too.
void ZDGameDiscoveryService::populateKnownResources(ZDResourceNameMap& map) {
  for (const ZDResourceClass* resourceClass :
       {&ZDGameDiscoveryCategory::Class(), &ZDGameDiscoveryImageHyperlink::Class(),
        &ZDGameDiscoveryNewsItem::Class(), &ZDPlayedGame::Class()}) {
    map.addResource(resourceClass->getResourceName(), *resourceClass);
  }
}

// The name "developers_picks" gives game_discovery_categories/developers_picks.xml, while an
// absent name gives the bare path without the suffix. A null result means that the request was
// refused, and neither delegate is called.
ns::Ref<ZDRequestHandle> ZDGameDiscoveryService::getDiscoveryPageNamed(const std::optional<std::string>& name,
                                                                       int page, const ZDDelegate& onSuccess,
                                                                       const ZDDelegate& onFailure) {
  ZDGameDiscoveryService* service = sharedInstance();
  if (service == nullptr) {
    ZDLog("ZDGameDiscoveryService::getDiscoveryPageNamed before the service started: refused");
    return nullptr;
  }
  // The name may come from a reply: as one escaped segment it cannot leave the catalogue's path.
  const std::string path =
      name ? "game_discovery_categories/" + ZDPathSegment(*name) + ".xml" : "game_discovery_categories";
  Parameters parameters(new ZDHttpNestedQueryStringWriter());
  parameters->io("page", page);
  // Read at the time of the call, so a page fetched before the device is turned keeps the earlier
  // orientation.
  parameters->io("orientation", orientation());
  return service->getAction(path, parameters, onSuccess, onFailure, 0, nullptr);
}

ns::Ref<ZDRequestHandle> ZDGameDiscoveryService::getGameDiscoveryCategoriesOnSuccess(
    const ZDDelegate& onSuccess, const ZDDelegate& onFailure) {
  return getDiscoveryPageNamed(std::nullopt, 1, onSuccess, onFailure);
}

// Another name for the unnamed first page; it behaves exactly like
// getGameDiscoveryCategoriesOnSuccess.
ns::Ref<ZDRequestHandle> ZDGameDiscoveryService::getIndexOnSuccess(const ZDDelegate& onSuccess,
                                                                   const ZDDelegate& onFailure) {
  return getGameDiscoveryCategoriesOnSuccess(onSuccess, onFailure);
}

ns::Ref<ZDRequestHandle> ZDGameDiscoveryService::getNowPlayingFeaturedPlacement(const ZDDelegate& onSuccess,
                                                                                const ZDDelegate& onFailure) {
  return getDiscoveryPageNamed("now_playing_featured_placement", 1, onSuccess, onFailure);
}
