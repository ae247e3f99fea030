// ZDGamerscore: its class object and field map.
#include "social/services/mypage/ZDGamerscore.h"

#include "platform/ns/collections/Value.h"
#include "social/services/mypage/ZDProfileService.h"
#include "social/services/resources/ZDResourceClassDefinition.h"

// Describes the gamerscore element to the resource layer through one class object, built on the
// first call, whose field map feeds both values to setters that turn text into numbers.
const ZDResourceClass& ZDGamerscore::Class() {
  static const ZDResourceClassDefinition<ZDGamerscore> instance(
      "ZDGamerscore", "gamerscore", "zuraduzav_gamerscore_discovered",
      [] { return static_cast<ZDService*>(ZDProfileService::sharedInstance()); },
      [](ZDResourceDataMap& map) {
        // No getter is passed for either field, hence the map has nothing to write back from.
        map.addField("user_id", &ZDGamerscore::setUserId);
        map.addField("gamerscore", &ZDGamerscore::setGamerscore);
      });
  return instance;
}

void ZDGamerscore::setUserId(const std::string& userId) {
  // The text is read as a signed int and then cast: "1500" is stored as 1500.
  userId_ = static_cast<uint32_t>(ns::Value(userId).intValue());
}

void ZDGamerscore::setGamerscore(const std::string& score) {
  gamerscore_ = static_cast<uint32_t>(ns::Value(score).intValue());
}
