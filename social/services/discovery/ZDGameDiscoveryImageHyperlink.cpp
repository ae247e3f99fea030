// ZDGameDiscoveryImageHyperlink: its class object and field map.
#include "social/services/discovery/ZDGameDiscoveryImageHyperlink.h"

#include "platform/ns/collections/Value.h"
#include "social/services/discovery/ZDGameDiscoveryService.h"
#include "social/services/resources/ZDResourceClassDefinition.h"

// Describes the banner resource to the reply parser and converts its display time from text to a
// number. The description is built on the first call to Class() and shared afterwards; its setters
// copy reply fields into a banner, whose link tests then read the stored texts.
const ZDResourceClass& ZDGameDiscoveryImageHyperlink::Class() {
  using Banner = ZDGameDiscoveryImageHyperlink;
  static const ZDResourceClassDefinition<Banner> instance(
      "ZDGameDiscoveryImageHyperlink", "game_discovery_image_hyperlink", std::nullopt,
      [] { return static_cast<ZDService*>(ZDGameDiscoveryService::sharedInstance()); },
      [](ZDResourceDataMap& map) {
        // Bound to the text version of the setter because reply fields arrive as strings; the
        // other fields are stored as they come.
        map.addField("seconds_to_display", &Banner::setSecondsToDisplayFromString);
        map.addField("image_url", &Banner::setImageUrl);
        map.addField("target_application_ipurchase_id", &Banner::setTargetApplicationIPurchaseId);
        map.addField("target_discovery_page_title", &Banner::setTargetDiscoveryPageTitle);
        map.addField("target_discovery_action_name", &Banner::setTargetDiscoveryActionName);
        map.addField("app_banner_placement", &Banner::setAppBannerPlacement);
      });
  return instance;
}

void ZDGameDiscoveryImageHyperlink::setSecondsToDisplayFromString(const std::string& seconds) {
  // Fractions are kept: "2.5" gives 2.5 seconds.
  secondsToDisplay_ = ns::Value(seconds).floatValue();
}
