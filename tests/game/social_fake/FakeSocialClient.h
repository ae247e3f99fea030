// FakeSocialClient: a recording stand-in of the social client for the game's tests. Each call the
// game makes is appended to calls() as one line of text; answers come from values the test sets;
// the test fires the client's callbacks, which reach the game through the real ZDDelegate values it
// registered at initialize. Challenge objects are FakeChallenge values, kept in files as
// "challenge <id>\n". Main thread.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "game/bridge/SocialClient.h"

// One linked credential: the e-mail-and-password kind or a social network, with or without global
// sharing permission.
class FakeCredential : public ns::Object {
 public:
  FakeCredential(bool http_basic, bool global_permission)
      : httpBasic(http_basic), globalPermission(global_permission) {}
  const bool httpBasic;
  const bool globalPermission;
};

class FakeChallenge : public ns::Object {
 public:
  explicit FakeChallenge(std::string id) : resourceId(std::move(id)) {}
  const std::string resourceId;
  int result = 0;
};

class FakeAnnouncement : public ns::Object {
 public:
  FakeAnnouncement(std::string t, std::string b, bool u)
      : title(std::move(t)), body(std::move(b)), unread(u) {}
  const std::string title;
  const std::string body;
  bool unread;
};

class FakeSocialClient : public SocialClient {
 public:
  // Answers the test sets.
  bool approved = false;
  bool online = false;
  bool serverConfigured = true;
  std::string userId = "0";
  std::vector<ns::Ref<FakeCredential>> credentials;
  bool credentialRequestsFail = false;
  // Whether the client offers the private global-permission query.
  bool privateQueryAvailable = true;
  // Friends the send page challenges: when above 0, the page reports that count once it opens.
  int sendPageFriends = 0;
  // Whether scores and unlocks are kept; false: each is answered as neither stored nor sent. With
  // answersLater, the answers wait for answerSubmissions.
  bool keepsSubmissions = true;
  bool answersLater = false;
  // Answers the submissions held back, in the order they came, with keepsSubmissions as it is now.
  void answerSubmissions();

  // Every call made, one line each ("setHighScore 120 42").
  const std::vector<std::string>& calls() const { return calls_; }
  // The number of calls whose line starts with prefix.
  int countCalls(const std::string& prefix) const;
  const ns::Dictionary& settings() const { return settings_; }
  // The data of the last send page opened; empty before one.
  const ns::Data& lastSentChallengeData() const { return last_sent_data_; }

  // The client's callbacks, as the client would make them.
  void fireUserLoggedIn() const;
  void fireDashboardWillAppear() const { callbacks_.dashboardWillAppear.invoke(); }
  void fireDashboardDidAppear() const { callbacks_.dashboardDidAppear.invoke(); }
  void fireDashboardWillDisappear() const { callbacks_.dashboardWillDisappear.invoke(); }
  void fireDashboardDidDisappear() const { callbacks_.dashboardDidDisappear.invoke(); }
  void fireNotificationWillShow() const {
    callbacks_.notificationWillShow.invoke(ns::Value(ns::Dictionary()));
  }
  void fireUserLaunchedChallenge(const ns::Ref<FakeChallenge>& challenge, const ns::Data& data) const;
  void fireUserRestartedChallenge() const { callbacks_.userRestartedChallenge.invoke(); }
  void fireUserSentChallenges(int count) const { callbacks_.userSentChallenges.invoke(ns::Value(count)); }
  void fireAnnouncements(const std::vector<ns::Ref<FakeAnnouncement>>& app,
                         const std::vector<ns::Ref<FakeAnnouncement>>& dev) const;
  void fireAnnouncementsFailed() const { callbacks_.announcementsFailed.invoke(); }
  // Posts the Game Center authentication notification on the default centre, as the client's login does.
  void firePlayerAuthenticated() const;
  bool initialized() const { return initialized_; }

  void shutdown() override { record("shutdown"); }
  // Recorded as "useServer <url> <presence host> <presence port> <CA file>", "-" for an empty field.
  void useServer(const ServerSettings& settings) override;
  SettingKeys settingKeys() const override;
  void initialize(std::string_view productKey, std::string_view productSecret, std::string_view displayName,
                  const ns::Dictionary& settings, const Callbacks& callbacks) override;
  std::string gameCenterPlayerAuthenticatedNotification() const override {
    return "FakeGameCenterPlayerAuthenticated";
  }
  void applicationWillEnterForeground() override { record("applicationWillEnterForeground"); }
  void applicationDidEnterBackground() override { record("applicationDidEnterBackground"); }
  void applicationDidBecomeActive() override { record("applicationDidBecomeActive"); }
  void applicationWillResignActive() override { record("applicationWillResignActive"); }
  void respondToApplicationLaunchOptions(const ns::Dictionary&) override {
    record("respondToApplicationLaunchOptions");
  }
  void applicationDidReceiveRemoteNotification(const ns::Dictionary&) override {
    record("applicationDidReceiveRemoteNotification");
  }
  void applicationDidRegisterForRemoteNotificationsWithDeviceToken(const ns::Data& token) override;
  void applicationDidFailToRegisterForRemoteNotifications() override {
    record("applicationDidFailToRegisterForRemoteNotifications");
  }
  void launchDashboard(DashboardPage page) override;
  void launchDashboardOnHighScores(std::string_view leaderboardId) override;
  void dismissDashboard() override { record("dismissDashboard"); }
  bool isOnline() const override { return online; }
  bool hasUserApprovedRivez() const override { return approved; }
  bool isServerConfigured() const override { return serverConfigured; }
  std::string lastLoggedInUserId() const override { return userId; }
  void setHighScore(long long score, std::string_view leaderboardId, Outcome outcome) override;
  void updateAchievement(std::string_view achievementId, double percentComplete, Outcome outcome) override;
  void getLinkedCredentials(const ZDDelegate& onSuccess, const ZDDelegate& onFailure) override;
  ns::Array linkedCredentialsOf(const ns::Value& reply) const override;
  bool hasGlobalPermissionsOnLinkedCredentials(const ns::Array& credentials) const override;
  ns::Ref<ns::Object> makeSocialNotification(std::string_view text, std::string_view imageName) override;
  void launchRequestUserPermissionForSocialNotification(const ns::Ref<ns::Object>& notification,
                                                        const ns::Array& credentials) override;
  void downloadAnnouncements() override { record("downloadAnnouncements"); }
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
  // None: the fake keeps nothing of its own in the documents folder.
  std::vector<std::filesystem::path> filesWritten() const override { return {}; }

 private:
  void record(std::string line) { calls_.push_back(std::move(line)); }

  void answer(const Outcome& outcome);

  std::vector<std::string> calls_;
  std::vector<Outcome> held_answers_;
  ns::Dictionary settings_;
  ns::Data last_sent_data_;
  Callbacks callbacks_;
  bool initialized_ = false;
};
