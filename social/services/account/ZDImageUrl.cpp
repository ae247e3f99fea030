// ZDImageUrl: its class object and field map (read only: nothing writes it back).
#include "social/services/account/ZDImageUrl.h"

#include "social/services/account/ZDSocialNotificationService.h"
#include "social/services/resources/ZDResourceClassDefinition.h"

const ZDResourceClass& ZDImageUrl::Class() {
  static const ZDResourceClassDefinition<ZDImageUrl> instance(
      "ZDImageUrl", "image_url", std::nullopt,
      [] { return static_cast<ZDService*>(ZDSocialNotificationService::sharedInstance()); },
      [](ZDResourceDataMap& map) { map.addField("url", &ZDImageUrl::setUrl); });
  return instance;
}
