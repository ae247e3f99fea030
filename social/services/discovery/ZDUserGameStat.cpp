// ZDUserGameStat: its class object and field map.
#include "social/services/discovery/ZDUserGameStat.h"

#include "platform/ns/collections/Value.h"
#include "social/services/resources/ZDArchiveValues.h"
#include "social/services/resources/ZDResourceClassDefinition.h"

// Ties the four elements of one player's entry to setters that take text. Three of the setters
// convert it before storing, while the user id is kept as it came.
const ZDResourceClass& ZDUserGameStat::Class() {
  // The null stands where ZDPlayerReview passes a function that returns its service, so this class
  // names none.
  static const ZDResourceClassDefinition<ZDUserGameStat> instance(
      "ZDUserGameStat", "user_game_stat", "zuraduzav_user_game_stat_discovered", nullptr,
      [](ZDResourceDataMap& map) {
        map.addField("user_has_game", &ZDUserGameStat::setUserHasGame);
        map.addField("user_id", &ZDUserGameStat::setUserId);
        map.addField("user_gamerscore", &ZDUserGameStat::setUserGamerscore);
        map.addField("user_favorited_game", &ZDUserGameStat::setUserFavoritedGame);
      });
  return instance;
}

void ZDUserGameStat::setUserHasGame(const std::string& flag) {
  userHasGame_ = ZDArchiveValues::flagFromText(flag);
}

void ZDUserGameStat::setUserGamerscore(const std::string& score) {
  // Value does the number reading, and the cast fits the result to the unsigned field: "1250" is
  // stored as 1250.
  userGamerScore_ = static_cast<uint32_t>(ns::Value(score).intValue());
}

void ZDUserGameStat::setUserFavoritedGame(const std::string& flag) {
  userFavoritedGame_ = ZDArchiveValues::flagFromText(flag);
}
