// ZDImageUrl: its class object and field map (read only: nothing writes it back).
#include "services/ZDImageUrl.h"

#include "services/ZDResourceClassDefinition.h"
#include "services/ZDSocialNotificationService.h"

const ZDResourceClass& ZDImageUrl::Class() {
  static const ZDResourceClassDefinition<ZDImageUrl> instance(
      "ZDImageUrl", "image_url", std::nullopt,
      [] { return static_cast<ZDService*>(ZDSocialNotificationService::sharedInstance()); },
      [](ZDResourceDataMap& map) { map.addField("url", &ZDImageUrl::setUrl); });
  return instance;
}
