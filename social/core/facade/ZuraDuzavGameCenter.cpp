// The Game Center state object: mapping, authentication, friends, achievements and score loads.
#include "social/core/facade/ZuraDuzavGameCenter.h"

#include "platform/gk/Achievement.h"
#include "platform/gk/LocalPlayer.h"
#include "platform/ns/data/Bundle.h"
#include "platform/ns/data/PropertyListJson.h"
#include "platform/ns/runloop/NotificationCenter.h"
#include "platform/plat/files/FileContents.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/foundation/common/ZDLog.h"

namespace {

// Translates client ids through the bundle's mapping and keeps what Game Center answers for the
// local player. Creation reads the mapping and then requests authentication; the answer enters
// gameCenterLogin, which starts the friend and achievement loads only for a signed-in player and
// hands on to the facade's login check. Score loads are separate and start when a client
// leaderboard is asked for. Results arrive later, in completion handlers that fill the members or
// post a notification, so callers wait for the notification rather than read straight after a
// call. The flag below is shared by all instances, which is what keeps authentication requests
// from overlapping.
bool gWaitingForAuthentication = false;

constexpr const char* kMappingResource = "ZDGameCenter";
constexpr const char* kMappingType = "json";
constexpr const char* kLeaderboardsSection = "Leaderboards";
constexpr const char* kAchievementsSection = "Achievements";
constexpr size_t kScoresPerLoad = 25;

// The bundle's mapping dictionary; none when the file is missing or is not a dictionary.
std::optional<ns::Dictionary> readMappings() {
  const auto path = ns::Bundle::mainBundle().pathForResource(kMappingResource, kMappingType);
  if (!path) return std::nullopt;
  const std::optional<std::string> text = plat::readFileContents(*path);
  if (!text) return std::nullopt;
  const std::optional<ns::Value> value = ns::decodePropertyList(*text);
  // Text that does not decode and text that decodes to something else, such as an array, both end
  // here with a log line; a missing or unreadable file has already returned silently.
  if (!value || value->dictionary() == nullptr) {
    ZDLog("ZuraDuzav: %s.%s is not a dictionary", kMappingResource, kMappingType);
    return std::nullopt;
  }
  return *value->dictionary();
}

}  // namespace

ns::Ref<ZuraDuzavGameCenter> ZuraDuzavGameCenter::create() {
  ns::Ref<ZuraDuzavGameCenter> gameCenter = ns::Ref<ZuraDuzavGameCenter>::adopt(new ZuraDuzavGameCenter());
  // The mapping has to be in place before the request, because the answer leads to
  // loadAchievements, which drops each achievement that mappedValue cannot translate.
  gameCenter->mappings_ = readMappings();
  gameCenter->requestAuthentication();
  return gameCenter;
}

ZuraDuzavGameCenter::~ZuraDuzavGameCenter() { ns::NotificationCenter::defaultCenter().removeObserver(this); }

std::vector<std::string> ZuraDuzavGameCenter::mappedLeaderboardIds() {
  std::vector<std::string> ids;
  // Being static, this has no mappings_ to use and reads the file on each call.
  const std::optional<ns::Dictionary> mappings = readMappings();
  if (!mappings) return ids;
  const ns::Value leaderboards = mappings->objectForKey(kLeaderboardsSection);
  if (const ns::Dictionary* entries = leaderboards.dictionary()) {
    // The keys are the client ids; the values, which are not wanted here, are the Game Center
    // categories.
    for (const auto& entry : *entries) ids.push_back(entry.first);
  }
  return ids;
}

bool ZuraDuzavGameCenter::isWaitingForAuthentication() { return gWaitingForAuthentication; }

void ZuraDuzavGameCenter::requestAuthentication() {
  if (gWaitingForAuthentication) return;
  gWaitingForAuthentication = true;
  ns::Ref<ZuraDuzavGameCenter> self(this);
  gk::LocalPlayer::localPlayer().authenticateWithCompletionHandler([self](const std::optional<ns::Error>& error) {
    // Cleared before gameCenterLogin, so that code reached from there can request authentication
    // again.
    gWaitingForAuthentication = false;
    // An error is only logged. gameCenterLogin runs either way and decides by asking whether the
    // player is authenticated.
    if (error) ZDLog("Error: %s", error->localizedDescription.c_str());
    self->gameCenterLogin();
  });
}

void ZuraDuzavGameCenter::gameCenterLogin() {
  // Friends from an earlier sign-in must not be shown for this one, so the list stays invalid
  // until loadFriends gets its answer.
  friends_.reset();
  friendsValid_ = false;
  if (playerValidated()) {
    // This only starts the loads. The notification on the next line goes out before their answers,
    // so its observers cannot count on friends or percentages yet.
    finishLoading();
    ns::NotificationCenter::defaultCenter().postNotification(ZDNSNotificationGameCenterPlayerAuthenticated);
  } else if (ZuraDuzav::isSuccessfullyBootstrapped()) {
    // loginGameCenterCheck leaves these notices out while Game Center is in use, so a player who
    // did not sign in there gets them here.
    ZuraDuzav::loginShowNotifications();
  }
  ZuraDuzav::loginGameCenterCheck();
}

bool ZuraDuzavGameCenter::playerValidated() const { return gk::LocalPlayer::localPlayer().isAuthenticated(); }

void ZuraDuzavGameCenter::finishLoading() {
  loadFriends();
  loadAchievements();
}

void ZuraDuzavGameCenter::loadFriends() {
  ns::Ref<ZuraDuzavGameCenter> self(this);
  gk::LocalPlayer::localPlayer().loadFriendsWithCompletionHandler(
      [self](const std::optional<std::vector<std::string>>& identifiers, const std::optional<ns::Error>& error) {
        self->friends_ = error ? std::nullopt : identifiers;
        // Valid means that an answer came, not that there are friends: after a failed load this is
        // true while friends_ is none.
        self->friendsValid_ = true;
        ns::NotificationCenter::defaultCenter().postNotification(ZDNSNotificationGameCenterFriendsLoaded);
      });
}

void ZuraDuzavGameCenter::loadAchievements() {
  ns::Ref<ZuraDuzavGameCenter> self(this);
  gk::Achievement::loadAchievementsWithCompletionHandler(
      [self](const std::vector<gk::Achievement>& loaded, const std::optional<ns::Error>& error) {
        // A failed load leaves the percentages from earlier loads as they were.
        if (error) return;
        for (const gk::Achievement& achievement : loaded) {
          if (const auto key = self->mappedValue(kAchievementsSection, achievement.identifier())) {
            self->achievements_[*key] = achievement.percentComplete();
          }
        }
      });
}

void ZuraDuzavGameCenter::loadAllScoresForZDLeaderboardId(const std::string& leaderboardId) {
  const std::optional<std::string> category = leaderboardCategory(leaderboardId);
  if (!category) return;
  // Set only once a category is found, so asking for an unmapped board leaves the previous pair in
  // place.
  currentCategory_ = *category;
  currentLeaderboardId_ = leaderboardId;
  // Three separate requests, each posting its own notification; observers tell them apart by the
  // "scope" entry.
  for (int scope : {2, 1, 0}) loadScores(*category, scope);
}

void ZuraDuzavGameCenter::loadScores(const std::string& category, int timeScope) {
  auto leaderboard = ns::make<gk::Leaderboard>();
  leaderboard->setTimeScope(timeScope);
  leaderboard->setPlayerScope(0);
  leaderboard->setCategory(category);
  leaderboard->setRange(1, kScoresPerLoad);
  // The handler looks at neither scores nor error: it posts after a failure too. For scope 2 the
  // user info is {"scope": 2}, and observers fetch the board itself through
  // leaderboardForScope(2).
  leaderboard->loadScoresWithCompletionHandler([timeScope](const std::vector<gk::Score>&, const std::optional<ns::Error>&) {
    ns::Dictionary userInfo;
    userInfo.setObject(ns::Value(timeScope), "scope");
    ns::NotificationCenter::defaultCenter().postNotification(ZDNSNotificationGameCenterScoresLoaded, nullptr,
                                                             userInfo);
  });
  // Keeps the board alive and findable by scope. A later load for the same scope replaces it,
  // whichever category it was for.
  leaderboardsPerTimeScope_[timeScope] = leaderboard;
}

std::optional<std::string> ZuraDuzavGameCenter::leaderboardCategory(const std::string& leaderboardId) const {
  return mappedValue(kLeaderboardsSection, leaderboardId);
}

std::optional<std::string> ZuraDuzavGameCenter::achievementIdentifier(const std::string& achievementId) const {
  return mappedValue(kAchievementsSection, achievementId);
}

gk::Leaderboard* ZuraDuzavGameCenter::leaderboardForScope(int timeScope) const {
  const auto found = leaderboardsPerTimeScope_.find(timeScope);
  // The pointer is borrowed from the map: it is good until the next load for this scope replaces
  // the entry, unless the caller takes its own reference.
  return found != leaderboardsPerTimeScope_.end() ? found->second.get() : nullptr;
}

std::optional<std::string> ZuraDuzavGameCenter::mappedValue(const char* section, const std::string& key) const {
  if (!mappings_) return std::nullopt;
  // Held in a local because entries points into it; the pointer must not outlive this value.
  const ns::Value sectionValue = mappings_->objectForKey(section);
  const ns::Dictionary* entries = sectionValue.dictionary();
  if (entries == nullptr) return std::nullopt;
  const ns::Value value = entries->objectForKey(key);
  // An entry whose value is not a string, a number for example, counts as no mapping.
  if (value.string() == nullptr) return std::nullopt;
  return *value.string();
}
