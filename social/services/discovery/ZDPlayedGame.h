// ZDPlayedGame: one game on a player's profile: its name, icon and store page, its total
// gamerscore, how many of the player's friends own it, and per-player numbers (ZDUserGameStat) for
// the profile's owner and, on somebody else's profile, the local player.
//
// The class keeps one delegate (ZDPlayedGameDelegate, not retained). The featured games and icon
// downloads are filed under the class's module; setting the delegate to null cancels them.
// Main thread.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ns/collections/Value.h"
#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"
#include "social/core/requests/ZDHttpService.h"
#include "social/core/requests/ZDHttpServiceObserver.h"
#include "social/foundation/common/ZDCallbackable.h"
#include "social/foundation/common/ZDPointer.h"
#include "social/services/discovery/ZDUserGameStat.h"
#include "social/services/requests/ZDRequestHandle.h"
#include "social/services/resources/ZDResource.h"

class ZDPlayedGameDelegate;

class ZDPlayedGame : public ZDResource, public ZDCallbackable {
 public:
  static const ZDResourceClass& Class();
  const ZDResourceClass& resourceClass() const override { return Class(); }

  static void setDelegate(ZDPlayedGameDelegate* delegate);
  static ZDPlayedGameDelegate* delegate();
  static ns::Object& module();

  // Asks the discovery page "developers_picks", page 1; the delegate hears didGetFeaturedGames or
  // didFailGetFeaturedGames. The handle, filed under the module, or null when refused.
  static ns::Ref<ZDRequestHandle> getFeaturedGames();
  // The icon from the image cache (the delegate hears of it before this returns, and the result is
  // null) or the handle of its download, filed under the module.
  ns::Ref<ZDRequestHandle> getGameIcon();
  // The stats entry of the last logged-in user, or null.
  ns::Ref<ZDUserGameStat> getLocalUsersGameStat() const;
  // That entry's ownership flag; false without an entry.
  bool isOwnedByCurrentUser() const;

  const std::string& name() const { return name_; }
  void setName(const std::string& name) { name_ = name; }
  const std::string& iconUrl() const { return iconUrl_; }
  void setIconUrl(const std::string& url) { iconUrl_ = url; }
  const std::string& clientApplicationId() const { return clientApplicationId_; }
  void setClientApplicationId(const std::string& id) { clientApplicationId_ = id; }
  uint32_t totalGamerscore() const { return totalGamerscore_; }
  void setTotalGamerscore(const std::string& score);
  uint32_t friendsWithApp() const { return friendsWithApp_; }
  void setFriendsWithApp(const std::string& count);
  const ZDResourceArray& userGameStats() const { return userGameStats_; }
  void setUserGameStats(ZDResourceArray stats) { userGameStats_ = std::move(stats); }
  const std::string& iTunesAppStoreUrl() const { return iTunesAppStoreUrl_; }
  void setITunesAppStoreUrl(const std::string& url) { iTunesAppStoreUrl_ = url; }
  bool favorite() const { return favorite_; }
  void setFavorite(const std::string& flag);
  const std::string& review() const { return review_; }
  void setReview(const std::string& review) { review_ = review; }

  // The ends of the icon download: the image (or its bytes), or a failure.
  void _getGameIconSuccess(const ns::Value& image, const ns::Value&);
  void _getGameIconFailure(const ns::Value&, const ns::Value&);

  bool canReceiveCallbacksNow() override { return true; }

 protected:
  ~ZDPlayedGame() override;

 private:
  std::string name_;
  std::string iconUrl_;
  std::string clientApplicationId_;
  uint32_t totalGamerscore_ = 0;
  uint32_t friendsWithApp_ = 0;
  ZDResourceArray userGameStats_;
  std::string iTunesAppStoreUrl_;
  bool favorite_ = false;
  std::string review_;
  ZDPointer<ZDHttpService> mHttpService;
  ZDPointer<ZDHttpServiceObserver> mHttpServiceObserver;
};
