// The news item's web page.
#include "social/pages/discovery/ZDGameDiscoveryNewsItemController.h"

#include "social/core/requests/ZDPathSegment.h"

ns::Ref<ZDGameDiscoveryNewsItemController> ZDGameDiscoveryNewsItemController::pageForNewsItem(
    ns::Ref<ZDGameDiscoveryNewsItem> item) {
  return ns::Ref<ZDGameDiscoveryNewsItemController>::adopt(
      new ZDGameDiscoveryNewsItemController(std::move(item)));
}

std::string ZDGameDiscoveryNewsItemController::getAction() {
  const std::string id = mNewsItem ? mNewsItem->resourceId().value_or("") : std::string();
  // The id comes from a reply: as one escaped segment it cannot leave the news items' path.
  return "game_discovery_news_items/" + ZDPathSegment(id) + ".iphone";
}
