// VyrZuraDuzav: start-up, life cycle, dashboard, scores, achievements and their queue, sharing and
// announcements.
#include "bridge/VyrZuraDuzav.h"

#include <map>

#include "IPhoneApp/IPhoneApplication.h"
#include "VyrCore/VyrLog.h"
#include "VyrCore/VyrTime.h"
#include "bridge/VyrZuraDuzavChallengeManager.h"
#include "bridge/VyrZuraDuzavDelegate.h"
#include "frontend/StoredValues.h"
#include "ns/NotificationCenter.h"

std::unique_ptr<SocialClient> VyrZuraDuzav::client;
ns::Ref<VyrZuraDuzavDelegate> VyrZuraDuzav::delegate;
std::unique_ptr<VyrZuraDuzavChallengeManager> VyrZuraDuzav::challenge_manager;
bool VyrZuraDuzav::initialized = false;
unsigned char VyrZuraDuzav::notification_count = 0;
bool VyrZuraDuzav::dash_visible = false;
bool VyrZuraDuzav::dash_fully_visible = false;
bool VyrZuraDuzav::achievements_enabled = true;
bool VyrZuraDuzav::achievements_queue_enabled = false;
bool VyrZuraDuzav::highscores_enabled = true;
bool VyrZuraDuzav::dlc_enabled = false;
bool VyrZuraDuzav::user_has_sharing_enabled = false;
VyrVector<VyrZuraDuzav::AchievementQueueEntry> VyrZuraDuzav::achievements_queue;
VyrVector<VyrZuraDuzav::Announcement> VyrZuraDuzav::app_announcements;
VyrVector<VyrZuraDuzav::Announcement> VyrZuraDuzav::dev_announcements;
const char* const VyrZuraDuzav::queue_key_suffix = "_aqueue";

void VyrZuraDuzav::InstallClient(std::unique_ptr<SocialClient> new_client) {
  if (delegate) ns::NotificationCenter::defaultCenter().removeObserver(delegate.get());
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
  app_announcements.clear();
  dev_announcements.clear();
}

void VyrZuraDuzav::Initialise(const char* short_display_name, const char* display_name,
                              const char* product_key, const char* product_secret,
                              NotificationPosition position, bool game_center_enabled,
                              ConfigOrientation orientation, bool dlc) {
  dlc_enabled = dlc;
  if (!client) {
    VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_ERROR, "VyrZuraDuzav::Initialise without a social client");
    return;
  }
  const SocialClient::SettingKeys keys = client->settingKeys();
  ns::Dictionary settings;
  settings.setObject(orientation == CONFIG_ORIENTATION_LANDSCAPE ? 3 : 1, keys.dashboardOrientation);
  settings.setObject(short_display_name, keys.shortDisplayName);
  settings.setObject(true, keys.enablePushNotifications);
  settings.setObject(true, keys.promptToPostAchievementUnlock);
  settings.setObject(position != NOTIFICATION_POSITION_DEFAULT ? 1 : 0, keys.notificationPosition);
  settings.setObject(game_center_enabled, keys.gameCenterEnabled);
  if (initialized) return;

  delegate = ns::make<VyrZuraDuzavDelegate>();
  client->initialize(product_key, product_secret, display_name, settings, delegate->MakeCallbacks());
  ns::NotificationCenter::defaultCenter().addObserver(
      delegate.get(), client->gameCenterPlayerAuthenticatedNotification(), nullptr,
      [target = delegate.get()](const ns::Notification&) { target->OnGameCenterPlayerAuthenticated(); });
  challenge_manager = std::make_unique<VyrZuraDuzavChallengeManager>(*client);
  client->downloadAnnouncements();
  initialized = true;
  notification_count = 0;
}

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

void VyrZuraDuzav::ApplicationWillTerminate() {
  if (!initialized) return;
  if (challenge_manager) {
    challenge_manager->SaveActiveChallenge();
    challenge_manager.reset();
  }
  SaveAchievementsQueue();
  // Nothing else writes the store after termination: unsynchronised, the queue would be lost.
  StoredValues::SynchronizeStoredValues();
}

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

void VyrZuraDuzav::LaunchDashboardOn(SocialClient::DashboardPage page) {
  if (initialized) client->launchDashboard(page);
}

void VyrZuraDuzav::LaunchDashboardOnHighScores(VyrString const& leaderboard_id) {
  if (initialized) client->launchDashboardOnHighScores(leaderboard_id.c_str());
}

bool VyrZuraDuzav::IsConnected() { return client && client->isOnline(); }

bool VyrZuraDuzav::IsEnabled() { return client && client->hasUserApprovedRivez(); }

VyrString VyrZuraDuzav::CurrentUserId() { return VyrString(client->lastLoggedInUserId()); }

void VyrZuraDuzav::SetHighScore(long long score, const VyrString& leaderboard_id) {
  if (!highscores_enabled || !initialized || leaderboard_id.empty()) return;
  client->setHighScore(score, leaderboard_id);
}

void VyrZuraDuzav::AwardAchievement(const VyrString& achievement_id) {
  if (!initialized || !achievements_enabled || achievement_id.empty()) return;
  if (achievements_queue_enabled) {
    AddAchievementToQueue(CurrentUserId(), achievement_id);
  } else {
    client->updateAchievement(achievement_id, 100.0);
  }
}

void VyrZuraDuzav::AddAchievementToQueue(const VyrString& user_id, const VyrString& achievement_id) {
  achievements_queue.emplace_back(user_id, achievement_id);
  VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_INFO, "Queued achievement %s for user %s", achievement_id.c_str(),
              user_id.c_str());
}

void VyrZuraDuzav::ProcessAchievementsQueue() {
  if (!initialized || !achievements_queue_enabled || !achievements_enabled) return;
  achievements_queue_enabled = false;
  const VyrString user_id = CurrentUserId();
  // Another user's entries stay queued, so that termination stores them under that user's key.
  VyrVector<AchievementQueueEntry> waiting;
  const VyrVector<AchievementQueueEntry> entries = std::move(achievements_queue);
  achievements_queue.clear();
  for (const AchievementQueueEntry& entry : entries) {
    if (entry.user_id != user_id) {
      VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_INFO,
                  "Skipping queued achievement %s as users don't match (%s != %s)",
                  entry.achievement_id.c_str(), user_id.c_str(), entry.user_id.c_str());
      waiting.push_back(entry);
      continue;
    }
    VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_INFO, "Processing queued achievement %s for user %s",
                entry.achievement_id.c_str(), entry.user_id.c_str());
    AwardAchievement(entry.achievement_id);
  }
  achievements_queue = std::move(waiting);
  achievements_queue_enabled = true;
}

void VyrZuraDuzav::LoadAchievementsQueue() {
  if (!initialized) return;
  const VyrString user_id = CurrentUserId();
  const VyrString key = user_id + queue_key_suffix;
  if (!StoredValues::HasStoredValueForKey(key)) return;
  const VyrString stored = IPhoneApplication::GetStoredStringForKey(key);
  if (!stored.empty()) {
    const bool queue_was_enabled = achievements_queue_enabled;
    achievements_queue_enabled = true;
    if (ValidateSecuredValue(key, stored) == kSecuredMatch) {
      std::size_t start = 0;
      while (start < stored.size()) {
        std::size_t end = stored.find('\n', start);
        if (end == VyrString::npos) end = stored.size();
        if (end > start) AddAchievementToQueue(user_id, VyrString(stored.substr(start, end - start)));
        start = end + 1;
      }
      ProcessAchievementsQueue();
    } else {
      VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_WARN, "Stored achievements of user %s fail their check, dropped",
                  user_id.c_str());
    }
    achievements_queue_enabled = queue_was_enabled;
  }
  IPhoneApplication::RemoveStoredValueForKey(key);
  RemoveSecuredValue(key);
}

void VyrZuraDuzav::SaveAchievementsQueue() {
  std::map<VyrString, VyrString> by_user;
  for (const AchievementQueueEntry& entry : achievements_queue) {
    by_user[entry.user_id] += entry.achievement_id + "\n";
  }
  for (const auto& [user_id, text] : by_user) {
    const VyrString key = user_id + queue_key_suffix;
    IPhoneApplication::SetStoredStringForKey(key, text);
    SetSecuredValue(key, text);
  }
}

void VyrZuraDuzav::UpdateSharingStatus() {
  if (!initialized) return;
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

void VyrZuraDuzav::receivedAnnouncements(const VyrVector<Announcement>& app,
                                         const VyrVector<Announcement>& dev) {
  app_announcements = app;
  dev_announcements = dev;
}

void VyrZuraDuzav::dashboardWillAppear() {
  VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_INFO, "[%f] dashboardWillAppear - dash_visible = true",
              VyrTime::GetCurrentTime());
  dash_visible = true;
}

void VyrZuraDuzav::dashboardDidAppear() {
  VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_INFO, "[%f] dashboardDidAppear - dash_fully_visible = true",
              VyrTime::GetCurrentTime());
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
  dash_fully_visible = false;
  UpdateSharingStatus();
}

void VyrZuraDuzav::dashboardDidDisappear() {
  VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_INFO, "[%f] dashboardDidDisappear - dash_visible = false",
              VyrTime::GetCurrentTime());
  dash_visible = false;
  dash_fully_visible = false;
}

void VyrZuraDuzav::notificationWillShow() { ++notification_count; }

void VyrZuraDuzav::notificationWillDisappear() {
  if (notification_count > 0) --notification_count;
}
