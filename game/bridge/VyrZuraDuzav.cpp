// VyrZuraDuzav: start-up, life cycle, dashboard, sharing and announcements (scores, achievements and
// what waits: VyrZuraDuzav_queues.cpp).
#include "game/bridge/VyrZuraDuzav.h"

#include "engine/VyrCore/common/VyrLog.h"
#include "engine/VyrCore/time/VyrTime.h"
#include "framework/IPhoneApp/shell/IPhoneApplication.h"
#include "game/bridge/VyrZuraDuzavChallengeManager.h"
#include "game/bridge/VyrZuraDuzavDelegate.h"
#include "game/frontend/common/StoredValues.h"
#include "platform/ns/runloop/NotificationCenter.h"

// Stands between the game and one replaceable social client, with all state static. InstallClient
// puts a client in and resets that state; Initialise then starts it once, creating the delegate
// that receives its callbacks and the challenge manager that works on it. Life-cycle and
// dashboard-opening calls are dropped until initialized is set, while push hooks, launch options,
// dismissal and simple queries need only a client. Answers to downloads and credential requests
// come back later through the delegate.
std::unique_ptr<SocialClient> VyrZuraDuzav::client;
ns::Ref<VyrZuraDuzavDelegate> VyrZuraDuzav::delegate;
std::unique_ptr<VyrZuraDuzavChallengeManager> VyrZuraDuzav::challenge_manager;
bool VyrZuraDuzav::initialized = false;
unsigned char VyrZuraDuzav::notification_count = 0;
bool VyrZuraDuzav::dash_visible = false;
bool VyrZuraDuzav::dash_fully_visible = false;
// InstallClient sets the flags back to these same starting values, so a default changed here has
// to be changed there too.
bool VyrZuraDuzav::achievements_enabled = true;
bool VyrZuraDuzav::achievements_queue_enabled = false;
bool VyrZuraDuzav::highscores_enabled = true;
bool VyrZuraDuzav::dlc_enabled = false;
bool VyrZuraDuzav::user_has_sharing_enabled = false;
VyrVector<VyrZuraDuzav::Announcement> VyrZuraDuzav::app_announcements;
VyrVector<VyrZuraDuzav::Announcement> VyrZuraDuzav::dev_announcements;

void VyrZuraDuzav::InstallClient(std::unique_ptr<SocialClient> new_client) {
  // The observer's block holds a bare pointer to the delegate, so it is removed while the delegate
  // still exists.
  if (delegate) ns::NotificationCenter::defaultCenter().removeObserver(delegate.get());
  // The manager was built on a reference to the old client and has to go before that client is
  // replaced below.
  challenge_manager.reset();
  delegate.reset();
  client = std::move(new_client);
  initialized = false;
  notification_count = 0;
  dash_visible = false;
  dash_fully_visible = false;
  achievements_enabled = true;
  achievements_queue_enabled = false;
  highscores_enabled = true;
  dlc_enabled = false;
  user_has_sharing_enabled = false;
  achievements_queue.clear();
  waiting_scores.clear();
  // Forgets only the mirror, not the stored texts, so the next Load for a user reads them again.
  stored_achievements.Reset();
  stored_scores.Reset();
  app_announcements.clear();
  dev_announcements.clear();
}

void VyrZuraDuzav::Initialise(const char* short_display_name, const char* display_name,
                              const char* product_key, const char* product_secret,
                              NotificationPosition position, bool game_center_enabled,
                              ConfigOrientation orientation, bool dlc) {
  // Taken before the checks below, so a call without a client, or a repeated one, still updates
  // this flag.
  dlc_enabled = dlc;
  if (!client) {
    VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_ERROR, "VyrZuraDuzav::Initialise without a social client");
    return;
  }
  const SocialClient::SettingKeys keys = client->settingKeys();
  ns::Dictionary settings;
  // Landscape gives 3 and every other orientation 1.
  settings.setObject(orientation == CONFIG_ORIENTATION_LANDSCAPE ? 3 : 1, keys.dashboardOrientation);
  settings.setObject(short_display_name, keys.shortDisplayName);
  settings.setObject(true, keys.enablePushNotifications);
  settings.setObject(true, keys.promptToPostAchievementUnlock);
  settings.setObject(position != NOTIFICATION_POSITION_DEFAULT ? 1 : 0, keys.notificationPosition);
  settings.setObject(game_center_enabled, keys.gameCenterEnabled);
  // Start-up happens once per installed client; a repeated call ends here and its settings are not
  // passed on.
  if (initialized) return;

  // Has to exist before initialize, since the callbacks handed over there are made from it.
  delegate = ns::make<VyrZuraDuzavDelegate>();
  client->initialize(product_key, product_secret, display_name, settings, delegate->MakeCallbacks());
  ns::NotificationCenter::defaultCenter().addObserver(
      delegate.get(), client->gameCenterPlayerAuthenticatedNotification(), nullptr,
      [target = delegate.get()](const ns::Notification&) { target->OnGameCenterPlayerAuthenticated(); });
  challenge_manager = std::make_unique<VyrZuraDuzavChallengeManager>(*client);
  // Comes after initialize because the result arrives through the callbacks registered there.
  client->downloadAnnouncements();
  initialized = true;
  notification_count = 0;
  // The first menu is built before the client starts, so what an earlier run left queued for the
  // signed-out player (a release whose client kept none of it) would wait for a game's end: the
  // client keeps it now, sending nothing, so that it shows at once and the next login sends it once.
  // A signed-in player's queue goes with the login, as before.
  if (IsSignedOut(CurrentUserId())) LoadAchievementsQueue();
}

// This and the next three events are dropped, not kept for later, when they arrive before
// Initialise has finished.
void VyrZuraDuzav::ApplicationWillEnterForeground() {
  if (initialized) client->applicationWillEnterForeground();
}

void VyrZuraDuzav::ApplicationDidEnterBackground() {
  if (initialized) client->applicationDidEnterBackground();
}

void VyrZuraDuzav::ApplicationDidBecomeActive() {
  if (initialized) client->applicationDidBecomeActive();
}

void VyrZuraDuzav::ApplicationWillResignActive() {
  if (initialized) client->applicationWillResignActive();
}

// Saves what must outlast the run: first the active challenge, then the achievements queue, and
// last the synchronisation that covers both. initialized stays true, so ShutdownClient can still
// reach the client afterwards.
void VyrZuraDuzav::ApplicationWillTerminate() {
  if (!initialized) return;
  if (challenge_manager) {
    challenge_manager->SaveActiveChallenge();
    // With the manager gone, a second call does not save the challenge again.
    challenge_manager.reset();
  }
  SaveAchievementsQueue();
  // Nothing else writes the store after termination: unsynchronised, the queue would be lost.
  StoredValues::SynchronizeStoredValues();
}

void VyrZuraDuzav::ShutdownClient() {
  if (initialized) client->shutdown();
}

// Asks only for a client, not for a finished start-up, so launch options and the push events below
// are passed on even before Initialise.
void VyrZuraDuzav::RespondToLaunchOptions(const ns::Dictionary& options) {
  if (client) client->respondToApplicationLaunchOptions(options);
}

void VyrZuraDuzav::DidReceiveRemoteNotification(const ns::Dictionary& user_info) {
  if (client) client->applicationDidReceiveRemoteNotification(user_info);
}

void VyrZuraDuzav::DidRegisterForRemoteNotifications(const ns::Data& device_token) {
  if (client) client->applicationDidRegisterForRemoteNotificationsWithDeviceToken(device_token);
}

void VyrZuraDuzav::DidFailToRegisterForRemoteNotifications() {
  if (client) client->applicationDidFailToRegisterForRemoteNotifications();
}

void VyrZuraDuzav::DismissDashboard() {
  if (client) client->dismissDashboard();
}

void VyrZuraDuzav::LaunchDashboard() { LaunchDashboardOn(SocialClient::DashboardPage::Start); }

void VyrZuraDuzav::LaunchDashboardOnAchievements() {
  LaunchDashboardOn(SocialClient::DashboardPage::Achievements);
}

void VyrZuraDuzav::LaunchDashboardOnChallenges() {
  LaunchDashboardOn(SocialClient::DashboardPage::Challenges);
}

// The one gate for the page launchers above: before start-up a request does nothing.
void VyrZuraDuzav::LaunchDashboardOn(SocialClient::DashboardPage page) {
  if (initialized) client->launchDashboard(page);
}

void VyrZuraDuzav::LaunchDashboardOnHighScores(VyrString const& leaderboard_id) {
  if (initialized) client->launchDashboardOnHighScores(leaderboard_id.c_str());
}

// Without a client this and the next two queries answer false, so callers need no check of their
// own.
bool VyrZuraDuzav::IsConnected() { return client && client->isOnline(); }

bool VyrZuraDuzav::IsEnabled() { return client && client->hasUserApprovedRivez(); }

bool VyrZuraDuzav::IsServerConfigured() { return client && client->isServerConfigured(); }

// Needs an installed client; Initialise asks only after its own null check.
VyrString VyrZuraDuzav::CurrentUserId() { return VyrString(client->lastLoggedInUserId()); }

void VyrZuraDuzav::UpdateSharingStatus() {
  if (!initialized) return;
  // With no server nothing can be shared, and there is no one to ask: no failure to report.
  if (!client->isServerConfigured()) {
    user_has_sharing_enabled = false;
    return;
  }
  // Only sends the question: the flag keeps its old value on return, and one of the two delegate
  // methods hears the outcome.
  client->getLinkedCredentials(ZDDelegate(delegate.get(), &VyrZuraDuzavDelegate::onCheckSharingSuccess),
                               ZDDelegate(delegate.get(), &VyrZuraDuzavDelegate::onCheckSharingFailure));
}

void VyrZuraDuzav::SendSocialNotification(const VyrString& text, const VyrString& image_name) {
  if (!initialized) return;
  ns::Ref<ns::Object> notification = client->makeSocialNotification(text, image_name);
  client->getLinkedCredentials(
      ZDDelegate(delegate.get(), &VyrZuraDuzavDelegate::onSocialNotificationSuccess, ns::Value(notification)),
      ZDDelegate(delegate.get(), &VyrZuraDuzavDelegate::onSocialNotificationFailure));
}

// Both lists are replaced whole, so an empty list clears the earlier announcements and repeated
// downloads do not pile up.
void VyrZuraDuzav::receivedAnnouncements(const VyrVector<Announcement>& app,
                                         const VyrVector<Announcement>& dev) {
  app_announcements = app;
  dev_announcements = dev;
}

void VyrZuraDuzav::dashboardWillAppear() {
  VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_INFO, "[%f] dashboardWillAppear - dash_visible = true",
              VyrTime::GetCurrentTime());
  // Set from the start of the opening until the closing has ended; dash_fully_visible covers only
  // the shorter span between the two animations.
  dash_visible = true;
}

void VyrZuraDuzav::dashboardDidAppear() {
  VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_INFO, "[%f] dashboardDidAppear - dash_fully_visible = true",
              VyrTime::GetCurrentTime());
  // Keeps the rule that a fully visible dashboard is also a visible one, even when a late or stray
  // event arrives.
  if (!dash_visible) {
    VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_INFO,
                "Got a dashboardDidAppear without a dashboardWillAppear, ignoring");
    return;
  }
  dash_fully_visible = true;
}

void VyrZuraDuzav::dashboardWillDisappear() {
  VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_INFO, "[%f] dashboardWillDisappear - dash_fully_visible = false",
              VyrTime::GetCurrentTime());
  // Cleared as the closing starts, while dash_visible stays true until dashboardDidDisappear.
  dash_fully_visible = false;
  // Asks again here so that the sharing flag does not rest on an answer from before the dashboard
  // was opened.
  UpdateSharingStatus();
}

void VyrZuraDuzav::dashboardDidDisappear() {
  VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_INFO, "[%f] dashboardDidDisappear - dash_visible = false",
              VyrTime::GetCurrentTime());
  dash_visible = false;
  // Cleared again so that both flags end false even if dashboardWillDisappear never came.
  dash_fully_visible = false;
}

void VyrZuraDuzav::notificationWillShow() { ++notification_count; }

void VyrZuraDuzav::notificationWillDisappear() {
  // The count is an unsigned char, so taking one from 0 would give 255. A notice that outlives a
  // reset of the count in InstallClient or Initialise can end with the count already at 0.
  if (notification_count > 0) --notification_count;
}
