// VyrZuraDuzav: the game's only door to the social-gaming client, a class of static members. It starts
// the client once, forwards the application's life-cycle, launch and push events, opens the
// dashboard, submits high scores, awards achievements directly or through a per-user queue kept
// signed in the stored values across runs, tracks the dashboard's visibility and the notice banners
// shown, checks whether the player's linked networks allow sharing, keeps the latest announcements
// and owns the challenge manager. It also signs stored values with check strings.
//
// Nothing the player earns is dropped on the way: the client answers every score and unlock, kept
// (stored in its offline tables, or taken by the server) or not (neither). One that is not kept
// waits: with the achievements queue for an unlock, in a per-user list of scores for a score, both
// stored (signed) each time they change, and goes again when the main menu processes the queue and
// at each login; the log says once what waits. A submission whose answer is still to come is stored
// too, so that a kill meanwhile loses nothing. A waiting entry of the signed-out user ("0") goes
// with whoever is signed in next, as the client's own rows do.
//
// The client is reached through the SocialClient installed at start-up; without one, or before
// Initialise, every call that needs the client does nothing. The flag setters, IsConnected, IsEnabled
// and the check strings work at any time. Main thread only.
//
// States: not initialised --Initialise--> initialised (once; later calls only store the
// downloadable-content flag) --ApplicationWillTerminate--> challenge saved, queue stored, client
// stopped.
#pragma once

#include <memory>

#include "engine/VyrCore/containers/VyrContainers.h"
#include "engine/VyrCore/strings/VyrString.h"
#include "game/bridge/SocialClient.h"
#include "game/bridge/StoredUserQueue.h"
#include "platform/ns/objects/Ref.h"

class VyrZuraDuzavChallengeManager;
class VyrZuraDuzavDelegate;

class VyrZuraDuzav {
 public:
  // A queued achievement of one user. `sending` numbers the submission it travels with (0: it
  // waits); `reported` says whether the log has told that it waits.
  struct AchievementQueueEntry {
    AchievementQueueEntry(const VyrString& user, const VyrString& achievement)
        : achievement_id(achievement), user_id(user) {}
    VyrString achievement_id;
    VyrString user_id;
    unsigned sending = 0;
    bool reported = false;
  };

  // A score of one user that the client has not kept yet; as above.
  struct WaitingScore {
    VyrString leaderboard_id;
    long long score = 0;
    VyrString user_id;
    unsigned sending = 0;
    bool reported = false;
  };

  struct Announcement {
    VyrString title;
    VyrString body;
    bool unread = false;
  };

  // Where the client's notice banners appear: 0 for the default place, anything else for the other.
  enum NotificationPosition : int { NOTIFICATION_POSITION_DEFAULT = 0, NOTIFICATION_POSITION_OTHER = 1 };
  // The application's orientation setting; 1 is landscape.
  enum ConfigOrientation : int { CONFIG_ORIENTATION_PORTRAIT = 0, CONFIG_ORIENTATION_LANDSCAPE = 1 };

  // Check-string results.
  static constexpr int kSecuredMismatch = 0;
  static constexpr int kSecuredMatch = 1;
  static constexpr int kSecuredMissing = 2;

  VyrZuraDuzav() = delete;

  // Hands the bridge the client it speaks to and returns every member to its start value (the
  // challenge manager is destroyed). Start-up calls it once before Initialise; tests before each case.
  static void InstallClient(std::unique_ptr<SocialClient> client);
  static SocialClient* GetClient() { return client.get(); }
  // Stops the started client, its threads with it: the end of a run, once the game is torn down (a
  // game cut short hands its score over as its controller goes) and before anything else is.
  static void ShutdownClient();

  // Arguments in order: short display name, display name, product key, product secret, notice
  // position, Game Center enabled, orientation, downloadable-content flag. Starts the client once;
  // with no user signed in, hands it what waits for the signed-out player (LoadAchievementsQueue).
  static void Initialise(const char* short_display_name, const char* display_name, const char* product_key,
                         const char* product_secret, NotificationPosition position, bool game_center_enabled,
                         ConfigOrientation orientation, bool dlc);
  static bool isInitialized() { return initialized; }
  static bool IsDownloadableContentEnabled() { return dlc_enabled; }

  static void EnableHighScores(bool enable) { highscores_enabled = enable; }
  static void EnableAchievements(bool enable) { achievements_enabled = enable; }
  static void EnableAchievementsQueue(bool enable) { achievements_queue_enabled = enable; }

  static void ApplicationWillEnterForeground();
  static void ApplicationDidEnterBackground();
  static void ApplicationDidBecomeActive();
  static void ApplicationWillResignActive();
  // Saves the active challenge, destroys the challenge manager, then stores the achievements queue
  // and writes the stored values to disk; then stops the client (SocialClient::shutdown).
  static void ApplicationWillTerminate();
  // Launch options and push events, forwarded once a client is installed.
  static void RespondToLaunchOptions(const ns::Dictionary& options);
  static void DidReceiveRemoteNotification(const ns::Dictionary& user_info);
  static void DidRegisterForRemoteNotifications(const ns::Data& device_token);
  static void DidFailToRegisterForRemoteNotifications();
  static void DismissDashboard();

  static void LaunchDashboard();
  static void LaunchDashboardOnAchievements();
  static void LaunchDashboardOnChallenges();
  // The dashboard at any of the client's shortcut pages, and at a leaderboard's high scores (for
  // touch scripts and testers; the menus use the three above).
  static void LaunchDashboardOn(SocialClient::DashboardPage page);
  static void LaunchDashboardOnHighScores(VyrString const& leaderboard_id);

  // The client is online; the player has approved the platform; a server is configured (no start-up
  // needed; false without a client).
  static bool IsConnected();
  static bool IsEnabled();
  static bool IsServerConfigured();
  static bool GetDashboardVisible() { return dash_visible; }
  static bool GetDashboardFullyVisible() { return dash_fully_visible; }
  static unsigned char GetNotificationCount() { return notification_count; }
  static bool UserHasSharingEnabled() { return user_has_sharing_enabled; }
  // Null before Initialise and after termination.
  static VyrZuraDuzavChallengeManager* GetChallengeManager() { return challenge_manager.get(); }

  // Empty ids are ignored.
  static void SetHighScore(long long score, const VyrString& leaderboard_id);
  static void AwardAchievement(const VyrString& achievement_id);
  static void AddAchievementToQueue(const VyrString& user_id, const VyrString& achievement_id);
  // The unlocks queued or on their way, and the scores not kept yet.
  static const VyrVector<AchievementQueueEntry>& GetAchievementsQueue() { return achievements_queue; }
  static const VyrVector<WaitingScore>& GetWaitingScores() { return waiting_scores; }
  // Sends the current user's queued unlocks, then the user's waiting scores again.
  static void ProcessAchievementsQueue();
  // At each login: takes in what the stored values hold for the user (and the signed-out user),
  // then processes it.
  static void LoadAchievementsQueue();
  // Stores what waits, per user, and writes the stored values when that changed.
  static void SaveAchievementsQueue();

  static void UpdateSharingStatus();
  static void SendSocialNotification(const VyrString& text, const VyrString& image_name);

  static void receivedAnnouncements(const VyrVector<Announcement>& app, const VyrVector<Announcement>& dev);
  static const VyrVector<Announcement>& GetAppAnnouncements() { return app_announcements; }
  static const VyrVector<Announcement>& GetDevAnnouncements() { return dev_announcements; }

  // Handlers of the delegate's callbacks.
  static void dashboardWillAppear();
  static void dashboardDidAppear();
  static void dashboardWillDisappear();
  static void dashboardDidDisappear();
  static void notificationWillShow();
  static void notificationWillDisappear();
  static void setSharingEnabled(bool enabled) { user_has_sharing_enabled = enabled; }

  // Check strings (no client needed): signs the value's text under "<key>_key"; compares, giving
  // kSecuredMatch, kSecuredMismatch or kSecuredMissing; removes the check string.
  static void SetSecuredValue(const VyrString& key, const VyrString& value);
  static int ValidateSecuredValue(const VyrString& key, const VyrString& value);
  static void RemoveSecuredValue(const VyrString& key);

 private:
  static VyrString CurrentUserId();
  // Whether the id is the signed-out player's: the client has no user.
  static bool IsSignedOut(const VyrString& user_id);
  // Whether an entry of entry_user goes with the current user: the current user's and the
  // signed-out player's go.
  static bool GoesWithUser(const VyrString& entry_user, const VyrString& current_user);
  // The user's unlock in the achievements queue, or null.
  static AchievementQueueEntry* QueuedUnlock(const VyrString& user_id, const VyrString& achievement_id);
  // Takes in the user's stored unlocks and scores of an earlier run, once per run.
  static void TakeInStored(const VyrString& user_id);
  // Sends one unlock or score that is held in its list, marked with a new submission number.
  static void SendUnlock(AchievementQueueEntry& entry);
  static void SendScore(WaitingScore& entry);
  // The client's answer for a submission: a kept one leaves its list, one not kept waits.
  static void Settle(unsigned submission, bool kept);

  static std::unique_ptr<SocialClient> client;
  static ns::Ref<VyrZuraDuzavDelegate> delegate;
  static std::unique_ptr<VyrZuraDuzavChallengeManager> challenge_manager;
  static bool initialized;
  static unsigned char notification_count;
  static bool dash_visible;
  static bool dash_fully_visible;
  static bool achievements_enabled;
  static bool achievements_queue_enabled;
  static bool highscores_enabled;
  static bool dlc_enabled;
  static bool user_has_sharing_enabled;
  static VyrVector<AchievementQueueEntry> achievements_queue;
  static VyrVector<WaitingScore> waiting_scores;
  static StoredUserQueue stored_achievements;
  static StoredUserQueue stored_scores;
  static unsigned last_submission;
  static VyrVector<Announcement> app_announcements;
  static VyrVector<Announcement> dev_announcements;
  static const char* const queue_key_suffix;
};
