// ZDGamePlayer: its class object and field map.
#include "social/services/friends/ZDGamePlayer.h"

#include "platform/ns/collections/Value.h"
#include "social/services/mypage/ZDProfileService.h"
#include "social/services/resources/ZDArchiveValues.h"
#include "social/services/resources/ZDResourceClassDefinition.h"

const ZDResourceClass& ZDGamePlayer::Class() {
  static const ZDResourceClassDefinition<ZDGamePlayer> instance(
      "ZDGamePlayer", "game_player", std::nullopt,
      [] { return static_cast<ZDService*>(ZDProfileService::sharedInstance()); },
      [](ZDResourceDataMap& map) {
        map.addField("app_id", &ZDGamePlayer::setApplicationId);
        map.addField("app_gamerscore", &ZDGamePlayer::setApplicationGamerscore);
        map.addField("favorite", &ZDGamePlayer::setIsFavorite);
        map.addNestedResourceField("user", &ZDGamePlayer::setUser, nullptr, ZDUser::Class());
      });
  return instance;
}

void ZDGamePlayer::setApplicationGamerscore(const std::string& score) {
  applicationGamerscore_ = static_cast<uint32_t>(ns::Value(score).intValue());
}

void ZDGamePlayer::setIsFavorite(const std::string& flag) {
  isFavorite_ = ZDArchiveValues::flagFromText(flag);
}
