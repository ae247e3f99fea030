// SocialClient: every call the game makes of the social-gaming client, in one interface. The bridge
// (VyrZuraDuzav) and its challenge manager hold one and reach the client only through it. The
// production implementation (bridge/zdclient) calls the client's own classes; tests hand the bridge a
// fake. Client objects the game only passes back (challenges, credentials, announcements) travel as
// opaque platform objects. Main thread; callbacks arrive through the ZDDelegate values given to
// initialize, on the main thread.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ns/collections/Dictionary.h"
#include "platform/ns/collections/Value.h"
#include "platform/ns/data/Data.h"
#include "platform/ns/objects/Ref.h"
#include "social/foundation/common/ZDDelegate.h"

class SocialClient {
 public:
  // The callbacks the client makes into the game, each called with (argument, nothing).
  struct Callbacks {
    ZDDelegate userLoggedIn;         // the user id as text
    ZDDelegate dashboardWillAppear;  // no argument, nor for the next three
    ZDDelegate dashboardDidAppear;
    ZDDelegate dashboardWillDisappear;
    ZDDelegate dashboardDidDisappear;
    ZDDelegate notificationWillShow;     // the notice's data
    ZDDelegate userLaunchedChallenge;    // an array: the challenge object, then its data (or null)
    ZDDelegate userRestartedChallenge;   // no argument
    ZDDelegate userSentChallenges;       // the number of friends challenged
    ZDDelegate announcementsDownloaded;  // an array: the game's announcement objects, then the developer's
    ZDDelegate announcementsFailed;      // no argument
  };

  // The texts of one announcement object.
  struct AnnouncementText {
    std::string title;
    std::string body;
    bool unread = false;
  };

  // Which page the dashboard opens at: its start page, or one of the client's shortcut launchers.
  enum class DashboardPage {
    Start,
    Achievements,
    Challenges,
    Leaderboards,
    Friends,
    Forums,
    Chat,
    Invitations,
    SwitchUser,
  };

  // Keys of the start-up settings dictionary.
  struct SettingKeys {
    std::string dashboardOrientation;
    std::string shortDisplayName;
    std::string enablePushNotifications;
    std::string promptToPostAchievementUnlock;
    std::string notificationPosition;
    std::string gameCenterEnabled;
  };

  // Where the service is, given at run time in place of the client's built-in placeholders; an
  // empty field (0 for the port) keeps the built-in value. Placeholder hosts still mean that no
  // server is configured.
  struct ServerSettings {
    std::string serverUrl;     // the API's base, https://host[:port]/
    std::string presenceHost;  // the presence server's bare host name
    int presencePort = 0;      // its STOMP-over-TLS port
    std::string caFile;        // PEM certificates trusted for both; empty: the system's
  };

  virtual ~SocialClient() = default;

  // Stops the client at the application's end, before the game tears anything down: its threads
  // (presence among them) are joined and its services gone, so nothing of it runs or calls back
  // afterwards. Nothing to do when it never started.
  virtual void shutdown() = 0;

  // Before initialize: the server settings the client starts with.
  virtual void useServer(const ServerSettings& settings) = 0;
  // Start-up: the client's settings keys, and the client started once with the game's identity.
  virtual SettingKeys settingKeys() const = 0;
  virtual void initialize(std::string_view productKey, std::string_view productSecret,
                          std::string_view displayName, const ns::Dictionary& settings,
                          const Callbacks& callbacks) = 0;
  // Name of the notification posted on the default centre when the Game Center player is authenticated.
  virtual std::string gameCenterPlayerAuthenticatedNotification() const = 0;

  // Life cycle, launch options and push hooks; no result.
  virtual void applicationWillEnterForeground() = 0;
  virtual void applicationDidEnterBackground() = 0;
  virtual void applicationDidBecomeActive() = 0;
  virtual void applicationWillResignActive() = 0;
  virtual void respondToApplicationLaunchOptions(const ns::Dictionary& options) = 0;
  virtual void applicationDidReceiveRemoteNotification(const ns::Dictionary& userInfo) = 0;
  virtual void applicationDidRegisterForRemoteNotificationsWithDeviceToken(const ns::Data& token) = 0;
  virtual void applicationDidFailToRegisterForRemoteNotifications() = 0;

  virtual void launchDashboard(DashboardPage page) = 0;
  // Opens the dashboard at the high scores of the leaderboard (its list when the id is unknown).
  virtual void launchDashboardOnHighScores(std::string_view leaderboardId) = 0;
  virtual void dismissDashboard() = 0;

  // Answers that need no start-up.
  virtual bool isOnline() const = 0;
  virtual bool hasUserApprovedRivez() const = 0;
  // False while no server is configured (the placeholder addresses): nothing can ever be sent.
  virtual bool isServerConfigured() const = 0;
  virtual std::string lastLoggedInUserId() const = 0;

  // What became of a score or an unlock, told once on the main thread (at once, or when the server
  // has answered): true when the client kept it (in its offline tables, or taken by the server),
  // false when it is neither stored nor sent.
  using Outcome = std::function<void(bool kept)>;

  virtual void setHighScore(long long score, std::string_view leaderboardId, Outcome outcome) = 0;
  // Unlocks at the percentage, showing the client's notice.
  virtual void updateAchievement(std::string_view achievementId, double percentComplete, Outcome outcome) = 0;

  // The player's linked credentials: onSuccess receives the reply, onFailure is called on any failure.
  virtual void getLinkedCredentials(const ZDDelegate& onSuccess, const ZDDelegate& onFailure) = 0;
  // The credential objects of a reply's first section.
  virtual ns::Array linkedCredentialsOf(const ns::Value& reply) const = 0;
  // Whether a credential other than the e-mail one holds global sharing permission; false when the
  // client offers no such query.
  virtual bool hasGlobalPermissionsOnLinkedCredentials(const ns::Array& credentials) const = 0;
  // A social notification object with the text, and the image name when not empty.
  virtual ns::Ref<ns::Object> makeSocialNotification(std::string_view text, std::string_view imageName) = 0;
  // Opens the page that asks the player to confirm posting the notification.
  virtual void launchRequestUserPermissionForSocialNotification(const ns::Ref<ns::Object>& notification,
                                                                const ns::Array& credentials) = 0;

  // Announcements, sorted by creation date; the result reaches the callbacks.
  virtual void downloadAnnouncements() = 0;
  virtual AnnouncementText announcementText(const ns::Object& announcement) const = 0;
  virtual void markAnnouncementRead(ns::Object& announcement) = 0;

  // Challenges: the pages, the result, and the challenge object's file form.
  virtual void displaySendChallengeModal(std::string_view definitionId, std::string_view text,
                                         const ns::Data& data) = 0;
  virtual void displayChallengeCompletedModal(const ns::Object& challenge, const ns::Data* resultData,
                                              std::string_view resultDescription,
                                              std::string_view reChallengeDescription) = 0;
  // Result 1 win, 2 lose, 3 tie; 0 sends none. No callback reaches the game.
  virtual void submitChallengeResult(const ns::Object& challenge, int result,
                                     std::string_view description) = 0;
  virtual void setChallengeResult(ns::Object& challenge, int result) = 0;
  // The first challenge object of the file; null when it is missing, unreadable or holds none.
  virtual ns::Ref<ns::Object> readChallengeToUserFromFile(const std::string& path) = 0;
  // Writes the challenge object's file form atomically; false with a log line on failure.
  virtual bool writeChallengeToUserToFile(const std::string& path, const ns::Object& challenge) = 0;

  // The files the client itself writes in the documents folder (plat::Paths), for the run's list of
  // the files it writes.
  virtual std::vector<std::filesystem::path> filesWritten() const = 0;
};
