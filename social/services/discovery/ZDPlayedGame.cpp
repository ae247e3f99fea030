// ZDPlayedGame: its class object and field map, the class delegate, the featured games, the icon
// and the local player's stats.
#include "social/services/discovery/ZDPlayedGame.h"

#include "social/core/facade/ZuraDuzav.h"
#include "social/core/views/ZDImageCache.h"
#include "social/foundation/common/ZDDelegate.h"
#include "social/services/discovery/ZDGameDiscoveryService.h"
#include "social/services/discovery/ZDPlayedGameDelegate.h"
#include "social/services/mypage/ZDProfileService.h"
#include "social/services/requests/ZDRequestHandlesForModule.h"
#include "social/services/resources/ZDArchiveValues.h"
#include "social/services/resources/ZDClassDelegate.h"
#include "social/services/resources/ZDPaginatedSeries.h"
#include "social/services/resources/ZDResourceClassDefinition.h"

namespace {

using PlayedGameClassDelegate = ZDClassDelegate<ZDPlayedGameDelegate>;

// Receives the featured-games page and passes it to the class delegate of the moment.
class FeaturedGamesReceiver final : public ns::Object, public ZDCallbackable {
 public:
  // One receiver lives for the rest of the program, so a featured-games reply has a target that
  // does not depend on any ZDPlayedGame object.
  static FeaturedGamesReceiver& shared() {
    static const ns::Ref<FeaturedGamesReceiver> sReceiver = ns::make<FeaturedGamesReceiver>();
    return *sReceiver;
  }
  bool canReceiveCallbacksNow() override { return true; }

  // The delegate is read when the reply arrives, not when the request is made. A delegate set in
  // between gets the answer, and with none set the reply is dropped.
  void received(const ns::Value& seriesValue, const ns::Value&) {
    ZDPlayedGameDelegate* delegate = PlayedGameClassDelegate::get();
    if (delegate == nullptr) return;
    const auto series = seriesValue.objectAs<ZDPaginatedSeries>();
    // A reply that is not a series is reported as a success with an empty list, not as a failure.
    delegate->didGetFeaturedGames(series ? series->objects() : ZDPaginatedSeries::Objects());
  }
  void failed(const ns::Value&, const ns::Value&) {
    if (ZDPlayedGameDelegate* delegate = PlayedGameClassDelegate::get()) delegate->didFailGetFeaturedGames();
  }
};

// Files the request under the class delegate's module, so that it is tracked with the delegate's
// other requests. A null handle, as from a refused request, is passed through unregistered.
ns::Ref<ZDRequestHandle> registeredUnderPlayedGame(ns::Ref<ZDRequestHandle> handle) {
  if (handle)
    ZDRequestHandlesForModule::addHandle(handle, ns::Ref<ns::Object>(&PlayedGameClassDelegate::module()));
  return handle;
}

// The text is read as a signed integer first, so counts must fit that range: "250" gives 250.
uint32_t unsignedFromText(const std::string& text) {
  return static_cast<uint32_t>(ns::Value(text).intValue());
}

}  // namespace

const ZDResourceClass& ZDPlayedGame::Class() {
  // The numbers and the flag are bound to setters that take text and convert it; only the game
  // stats come as nested resources.
  static const ZDResourceClassDefinition<ZDPlayedGame> instance(
      "ZDPlayedGame", "played_game", "zuraduzav_played_game_discovered",
      [] { return static_cast<ZDService*>(ZDProfileService::sharedInstance()); },
      [](ZDResourceDataMap& map) {
        map.addField("name", &ZDPlayedGame::setName);
        map.addField("icon_url", &ZDPlayedGame::setIconUrl);
        map.addField("client_application_id", &ZDPlayedGame::setClientApplicationId);
        map.addField("total_gamerscore", &ZDPlayedGame::setTotalGamerscore);
        map.addField("friends_with_app", &ZDPlayedGame::setFriendsWithApp);
        map.addNestedResourceArrayField("user_game_stats", &ZDPlayedGame::setUserGameStats, nullptr);
        map.addField("i_tunes_app_store_url", &ZDPlayedGame::setITunesAppStoreUrl);
        map.addField("favorite", &ZDPlayedGame::setFavorite);
        map.addField("review", &ZDPlayedGame::setReview);
      });
  return instance;
}

// Releases the HTTP service that getGameIcon may have set up for this game.
ZDPlayedGame::~ZDPlayedGame() { ZuraDuzav::destroyHttpService(mHttpService); }

// There is one delegate for the whole class, not one for each game. The icon callbacks therefore
// pass the game along, so that the delegate can tell which one is meant.
void ZDPlayedGame::setDelegate(ZDPlayedGameDelegate* delegate) { PlayedGameClassDelegate::set(delegate); }
ZDPlayedGameDelegate* ZDPlayedGame::delegate() { return PlayedGameClassDelegate::get(); }
ns::Object& ZDPlayedGame::module() { return PlayedGameClassDelegate::module(); }

ns::Ref<ZDRequestHandle> ZDPlayedGame::getFeaturedGames() {
  FeaturedGamesReceiver& receiver = FeaturedGamesReceiver::shared();
  return registeredUnderPlayedGame(ZDGameDiscoveryService::getDiscoveryPageNamed(
      "developers_picks", 1, ZDDelegate(&receiver, &FeaturedGamesReceiver::received),
      ZDDelegate(&receiver, &FeaturedGamesReceiver::failed)));
}

// Asks for the icon and reports it through the class delegate. An icon already at hand is
// delivered before this method returns, so the delegate must be ready for that; otherwise one of
// the two callbacks below delivers the result later.
ns::Ref<ZDRequestHandle> ZDPlayedGame::getGameIcon() {
  ns::Ref<ui::Image> cached;
  ns::Ref<ZDRequestHandle> handle =
      ZuraDuzav::getImageFromUrl(iconUrl_, cached, mHttpService, mHttpServiceObserver,
                                 ZDDelegate(this, &ZDPlayedGame::_getGameIconSuccess),
                                 ZDDelegate(this, &ZDPlayedGame::_getGameIconFailure));
  // A filled image means that nothing is left to wait for, so the handle is returned without being
  // registered.
  if (cached) {
    if (ZDPlayedGameDelegate* target = delegate()) target->didGetGameIcon(cached, *this);
    return handle;
  }
  return registeredUnderPlayedGame(handle);
}

void ZDPlayedGame::_getGameIconSuccess(const ns::Value& image, const ns::Value&) {
  ns::Ref<ui::Image> icon = image.objectAs<ui::Image>();
  // The reply may carry a finished image or only its raw bytes; the bytes are decoded when there
  // is no image object.
  if (!icon && image.data() != nullptr) icon = ui::Image::imageWithData(*image.data());
  if (!icon) {
    // Bytes that do not decode end as a failure, so the delegate still gets an answer. Empty
    // values are enough because the failure callback ignores its arguments.
    _getGameIconFailure(ns::Value(), ns::Value());
    return;
  }
  // Stored under the icon's address before the delegate is told, and stored even when no delegate
  // is set.
  if (ZDImageCache* cache = ZDImageCache::sharedInstance()) cache->store(icon, iconUrl_);
  if (ZDPlayedGameDelegate* target = delegate()) target->didGetGameIcon(icon, *this);
  mHttpServiceObserver = nullptr;
}

void ZDPlayedGame::_getGameIconFailure(const ns::Value&, const ns::Value&) {
  if (ZDPlayedGameDelegate* target = delegate()) target->didFailGetGameIcon(*this);
  mHttpServiceObserver = nullptr;
}

// Finds the first stat that belongs to the last logged-in user. Null means that no user is known
// or that the reply held no stat for that user.
ns::Ref<ZDUserGameStat> ZDPlayedGame::getLocalUsersGameStat() const {
  const std::string localUserId = ZuraDuzav::lastLoggedInUserId();
  // Without this check, a stat that lacks a user id would match when nobody has logged in.
  if (localUserId.empty()) return nullptr;
  for (const ns::Ref<ZDResource>& entry : userGameStats_) {
    // Entries are held as plain resources, so the cast skips null entries and those of another
    // type.
    auto* stat = dynamic_cast<ZDUserGameStat*>(entry.get());
    if (stat != nullptr && stat->userId() == localUserId) return ns::Ref<ZDUserGameStat>(stat);
  }
  return nullptr;
}

// A missing stat counts as not owned, so false can also mean that the stats were not loaded.
bool ZDPlayedGame::isOwnedByCurrentUser() const {
  const ns::Ref<ZDUserGameStat> stat = getLocalUsersGameStat();
  return stat && stat->userHasGame();
}

void ZDPlayedGame::setTotalGamerscore(const std::string& score) {
  totalGamerscore_ = unsignedFromText(score);
}
void ZDPlayedGame::setFriendsWithApp(const std::string& count) { friendsWithApp_ = unsignedFromText(count); }
void ZDPlayedGame::setFavorite(const std::string& flag) { favorite_ = ZDArchiveValues::flagFromText(flag); }
