// ZuraDuzavSocialClient: the bridge's production client, the social client's own classes behind the
// SocialClient interface (facade, services and the game's Ulmar extension). The only game code that
// links the client. Main thread.
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "game/bridge/SocialClient.h"
#include "platform/ns/objects/Ref.h"

class ServerSettingsAddOn;
class ZuraDuzavClientDelegate;

class ZuraDuzavSocialClient : public SocialClient {
 public:
  ZuraDuzavSocialClient();
  ~ZuraDuzavSocialClient() override;

  // ZuraDuzav::shutdown, when the client was started.
  void shutdown() override;
  void useServer(const ServerSettings& settings) override;
  SettingKeys settingKeys() const override;
  void initialize(std::string_view productKey, std::string_view productSecret, std::string_view displayName,
                  const ns::Dictionary& settings, const Callbacks& callbacks) override;
  std::string gameCenterPlayerAuthenticatedNotification() const override;
  void applicationWillEnterForeground() override;
  void applicationDidEnterBackground() override;
  void applicationDidBecomeActive() override;
  void applicationWillResignActive() override;
  void respondToApplicationLaunchOptions(const ns::Dictionary& options) override;
  void applicationDidReceiveRemoteNotification(const ns::Dictionary& userInfo) override;
  void applicationDidRegisterForRemoteNotificationsWithDeviceToken(const ns::Data& token) override;
  void applicationDidFailToRegisterForRemoteNotifications() override;
  void launchDashboard(DashboardPage page) override;
  void launchDashboardOnHighScores(std::string_view leaderboardId) override;
  void dismissDashboard() override;
  bool isOnline() const override;
  bool hasUserApprovedRivez() const override;
  bool isServerConfigured() const override;
  std::string lastLoggedInUserId() const override;
  void setHighScore(long long score, std::string_view leaderboardId, Outcome outcome) override;
  void updateAchievement(std::string_view achievementId, double percentComplete, Outcome outcome) override;
  void getLinkedCredentials(const ZDDelegate& onSuccess, const ZDDelegate& onFailure) override;
  ns::Array linkedCredentialsOf(const ns::Value& reply) const override;
  bool hasGlobalPermissionsOnLinkedCredentials(const ns::Array& credentials) const override;
  ns::Ref<ns::Object> makeSocialNotification(std::string_view text, std::string_view imageName) override;
  void launchRequestUserPermissionForSocialNotification(const ns::Ref<ns::Object>& notification,
                                                        const ns::Array& credentials) override;
  void downloadAnnouncements() override;
  AnnouncementText announcementText(const ns::Object& announcement) const override;
  void markAnnouncementRead(ns::Object& announcement) override;
  void displaySendChallengeModal(std::string_view definitionId, std::string_view text,
                                 const ns::Data& data) override;
  void displayChallengeCompletedModal(const ns::Object& challenge, const ns::Data* resultData,
                                      std::string_view resultDescription,
                                      std::string_view reChallengeDescription) override;
  void submitChallengeResult(const ns::Object& challenge, int result, std::string_view description) override;
  void setChallengeResult(ns::Object& challenge, int result) override;
  ns::Ref<ns::Object> readChallengeToUserFromFile(const std::string& path) override;
  bool writeChallengeToUserToFile(const std::string& path, const ns::Object& challenge) override;
  // The offline database and the files SQLite keeps beside it.
  std::vector<std::filesystem::path> filesWritten() const override;

 private:
  // Made at initialize; the client's delegate of every role, kept alive as long as this client.
  ns::Ref<ZuraDuzavClientDelegate> delegate_;
  // The run-time server settings, registered with the client while this client lives.
  std::unique_ptr<ServerSettingsAddOn> server_settings_;
};
