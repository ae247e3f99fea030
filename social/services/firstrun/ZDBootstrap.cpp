// ZDBootstrap: its class object and field map.
#include "social/services/firstrun/ZDBootstrap.h"

#include <functional>

#include "platform/ns/strings/StringConversions.h"
#include "social/foundation/common/ZDPointer.h"
#include "social/services/common/ZDUser.h"
#include "social/services/firstrun/ZDBootstrapService.h"
#include "social/services/gametab/ZDGameProfilePageInfo.h"
#include "social/services/resources/ZDResourceClass.h"
#include "social/services/resources/ZDResourceDataMap.h"

namespace {

using Setter = ZDResourceDataMap::Setter;

// A setter of one field of the reply from the element text, converted by its kind.
Setter flag(bool ZDBootstrap::*field) {
  // The member pointer is captured by value, so the returned setter needs nothing from this call
  // once it has ended. The cast leaves a resource of another class untouched.
  return [field](ZDResource& resource, const ns::Value& value) {
    if (auto* bootstrap = dynamic_cast<ZDBootstrap*>(&resource)) bootstrap->*field = ns::boolValue(value.stringValue());
  };
}

Setter count(int ZDBootstrap::*field) {
  return [field](ZDResource& resource, const ns::Value& value) {
    if (auto* bootstrap = dynamic_cast<ZDBootstrap*>(&resource)) {
      bootstrap->*field = ns::integerValue(value.stringValue());
    }
  };
}

Setter text(std::optional<std::string> ZDBootstrap::*field) {
  return [field](ZDResource& resource, const ns::Value& value) {
    // The text is stored unconverted. When the element is missing this setter does not run and the
    // optional stays empty, which is how later code can tell.
    if (auto* bootstrap = dynamic_cast<ZDBootstrap*>(&resource)) bootstrap->*field = value.stringValue();
  };
}

// The one class object of the bootstrap: it answers for the element name, the field map and the
// service. It returns no notification name, unlike the class object of a forum post.
class BootstrapClass final : public ZDResourceClassOf<ZDBootstrap> {
 public:
  BootstrapClass() : ZDResourceClassOf<ZDBootstrap>("ZDBootstrap") {}
  std::string getResourceName() const override { return "bootstrap"; }
  const ZDResourceDataMap& getDataMap() const override;
  // Looked up anew at each call because the service comes and goes with initializeService and
  // shutdownService; the result is null outside that span.
  ZDService* getService() const override { return ZDBootstrapService::sharedInstance(); }
  std::optional<std::string> getResourceDiscoveredNotification() const override { return std::nullopt; }

 private:
  // Mutable because getDataMap is const yet fills it on the first call.
  mutable ZDPointer<ZDResourceDataMap> map_;
};

const ZDResourceDataMap& BootstrapClass::getDataMap() const {
  // Later calls return the map built by the first one, so the references handed out keep pointing
  // at the same object. The test and the build take no lock and rely on calls from one thread.
  if (map_) return *map_;
  using B = ZDBootstrap;
  map_.reset(new ZDResourceDataMap());
  ZDResourceDataMap& map = *map_;
  map.addSetter("minimum_zuraduzav_version_supported", count(&B::minimumZuraDuzavVersionSupported));
  map.addSetter("polling_frequency_in_chat", count(&B::pollingFrequencyInChat));
  map.addSetter("polling_frequency_default", count(&B::pollingFrequencyDefault));
  // A nested entry names the child's class besides the setter and getter. The addSetter entries
  // around it give only a function for reading.
  map.addNestedResourceField("game_profile_page_info", &B::setGameProfilePageInfo, &B::gameProfilePageInfo,
                             ZDGameProfilePageInfo::Class());
  map.addNestedResourceField("user", &B::setUser, &B::user, ZDUser::Class());
  map.addSetter("logged_in_user_has_set_name", flag(&B::loggedInUserHasSetName));
  // Element and member differ in name here, as they do for "topic_app_suggestions_id" and
  // suggestionsForumId, so a search for one does not find the other.
  map.addSetter("logged_in_user_has_friends", flag(&B::loggedInUserHadFriendsOnBootup));
  map.addSetter("logged_in_user_is_new_user", flag(&B::loggedInUserIsNewUser));
  map.addSetter("logged_in_user_has_chat_enabled", flag(&B::loggedInUserHasChatEnabled));
  map.addSetter("access_token", text(&B::accessToken));
  map.addSetter("access_token_secret", text(&B::accessTokenSecret));
  // storeUserOptions stores this flag and the next two one by one and also joins them into a
  // single non-device credential flag.
  map.addSetter("logged_in_user_has_http_basic_credential", flag(&B::loggedInUserHasHttpBasicCredential));
  map.addSetter("logged_in_user_has_fbconnect_credential", flag(&B::loggedInUserHasFbconnectCredential));
  map.addSetter("logged_in_user_has_twitter_credential", flag(&B::loggedInUserHasTwitterCredential));
  map.addSetter("client_application_id", text(&B::clientApplicationId));
  map.addSetter("client_application_icon_url", text(&B::clientApplicationIconUrl));
  map.addSetter("unviewed_challenges_count", count(&B::unviewedChallengesCount));
  map.addSetter("pending_friends_count", count(&B::pendingFriendsCount));
  map.addSetter("ims_unread_count", count(&B::imsUnreadCount));
  map.addSetter("subscribed_threads_unread_count", count(&B::subscribedThreadsUnreadCount));
  map.addSetter("invites_unread_count", count(&B::invitesUnreadCount));
  map.addSetter("unfulfilled_invites_count", count(&B::unfulfilledInvitesCount));
  map.addSetter("topic_app_suggestions_id", text(&B::suggestionsForumId));
  map.addSetter("initial_dashboard_screen", text(&B::initialDashboardScreen));
  map.addSetter("initial_dashboard_modal_content_url", text(&B::initialDashboardModalContentURL));
  // Used twice after a login: it is stored as the user's online status sharing, and it decides
  // whether presence connects.
  map.addSetter("initialize_presence_service", flag(&B::initializePresenceService));
  map.addSetter("pipe_http_over_presence_service", flag(&B::pipeHttpOverPresenceService));
  map.addSetter("presence_queue", text(&B::presenceQueue));
  // Not stored as a flag: handleConfiguration turns it into the distance unit, 2 when true and 1
  // when false.
  map.addSetter("logged_in_user_has_share_location_enabled", flag(&B::loggedInUserHasShareLocationEnabled));
  return map;
}

}  // namespace

const ZDResourceClass& ZDBootstrap::Class() {
  static const BootstrapClass instance;
  return instance;
}

// Constructor and destructor are defined here because the header only declares ZDUser and
// ZDGameProfilePageInfo, while this file includes their full definitions for the Ref members.
ZDBootstrap::ZDBootstrap() = default;
ZDBootstrap::~ZDBootstrap() = default;

// Null when the reply had no such element; storeUserOptions tests for that before it replaces the
// stored profile.
ns::Ref<ZDGameProfilePageInfo> ZDBootstrap::gameProfilePageInfo() const { return gameProfilePageInfo_; }
void ZDBootstrap::setGameProfilePageInfo(ns::Ref<ZDGameProfilePageInfo> info) { gameProfilePageInfo_ = std::move(info); }
ns::Ref<ZDUser> ZDBootstrap::user() const { return user_; }
void ZDBootstrap::setUser(ns::Ref<ZDUser> user) { user_ = std::move(user); }
