// ZDGameDiscoveryNewsItem: its class object and field map.
#include "social/services/discovery/ZDGameDiscoveryNewsItem.h"

#include "social/services/discovery/ZDGameDiscoveryService.h"
#include "social/services/resources/ZDResourceClassDefinition.h"

// Describes the news item resource to the reply parser, with one text setter for each of its three
// fields. The description is built on the first call and the same object is returned afterwards.
const ZDResourceClass& ZDGameDiscoveryNewsItem::Class() {
  static const ZDResourceClassDefinition<ZDGameDiscoveryNewsItem> instance(
      "ZDGameDiscoveryNewsItem", "game_discovery_news_item", std::nullopt,
      [] { return static_cast<ZDService*>(ZDGameDiscoveryService::sharedInstance()); },
      [](ZDResourceDataMap& map) {
        // A new field needs an entry here as well as its setter, or the setter is not called for
        // it.
        map.addField("icon_url", &ZDGameDiscoveryNewsItem::setIconUrl);
        map.addField("title", &ZDGameDiscoveryNewsItem::setTitle);
        map.addField("subtitle", &ZDGameDiscoveryNewsItem::setSubtitle);
      });
  return instance;
}
