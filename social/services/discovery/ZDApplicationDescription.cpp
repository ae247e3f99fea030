// ZDApplicationDescription: its class object and field map.
#include "social/services/discovery/ZDApplicationDescription.h"

#include "social/services/discovery/ZDApplicationDescriptionService.h"
#include "social/services/resources/ZDResourceClassDefinition.h"

// Describes how an "application_description" element is read into a ZDApplicationDescription. The
// class object is built on first use and then shared; it gets its service through a function
// instead of a stored pointer, and its map sends each element's text to a setter.
const ZDResourceClass& ZDApplicationDescription::Class() {
  using Description = ZDApplicationDescription;
  static const ZDResourceClassDefinition<Description> instance(
      "ZDApplicationDescription", "application_description", std::nullopt,
      [] { return static_cast<ZDService*>(ZDApplicationDescriptionService::sharedInstance()); },
      [](ZDResourceDataMap& map) {
        // The fields are given setters but no getters, so this map serves reading only.
        map.addField("name", &Description::setName);
        map.addField("icon_url", &Description::setIconUrl);
        map.addField("price", &Description::setPrice);
        map.addField("itunes_id", &Description::setItunesId);
        map.addField("current_version", &Description::setCurrentVersion);
        map.addField("description_brief", &Description::setBriefDescription);
        map.addField("description_extended", &Description::setExtendedDescription);
        map.addField("client_application_id", &Description::setApplicationId);
      });
  return instance;
}

void ZDApplicationDescription::setIconUrl(const std::string& url) {
  // A later empty text also removes a URL set before.
  iconUrl_ = url.empty() ? std::nullopt : std::optional<std::string>(url);
}
