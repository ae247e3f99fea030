// ZDGameDiscoveryCategory: its class object and field map.
#include "social/services/discovery/ZDGameDiscoveryCategory.h"

#include "social/services/discovery/ZDGameDiscoveryService.h"
#include "social/services/resources/ZDResourceClassDefinition.h"

// Describes the category resource to the reply parser: its class name, its element name, its
// owning service and the setter for each text field. The description is built once, on the first
// call, and that same object is returned afterwards.
const ZDResourceClass& ZDGameDiscoveryCategory::Class() {
  using Category = ZDGameDiscoveryCategory;
  // The service is looked up inside a lambda, so building this object does not need the discovery
  // service to be running.
  static const ZDResourceClassDefinition<Category> instance(
      "ZDGameDiscoveryCategory", "game_discovery_category", std::nullopt,
      [] { return static_cast<ZDService*>(ZDGameDiscoveryService::sharedInstance()); },
      [](ZDResourceDataMap& map) {
        // The keys must match the field names in the reply exactly; the C++ names may differ.
        map.addField("icon_url", &Category::setIconUrl);
        map.addField("name", &Category::setName);
        map.addField("subtext", &Category::setSubtext);
        map.addField("secondary_text", &Category::setSecondaryText);
        map.addField("target_discovery_action_name", &Category::setTargetDiscoveryActionName);
        map.addField("target_discovery_page_title", &Category::setTargetDiscoveryPageTitle);
      });
  return instance;
}
