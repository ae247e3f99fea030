// ZDAchievementService: a player's progress on achievements, as a percentage from 0 to 100 (100 is
// unlocked), and the offline tables behind it.
//
// Three roads. Each first writes progress that raises the stored percentage to the local tables, for
// the local user whoever that is: before any login (user "0"), without a server or after the player
// declined the platform, the device keeps what was earned, and the first user who logs in sends it.
// The direct road then sends it at once, as one ZDGameCenterAchievement, to the server and to Game
// Center. The deferred road leaves it (before approval also kept in memory for Game Center) for
// submitQueuedUpadteAchievements or the next synchronisation. A player who has not approved the
// platform but is signed in to Game Center reaches Game Center alone
// (ZDSubmitAchievementToGameCenterOnly). Progress that does not raise the stored percentage is
// refused.
//
// The tables: unlocked_achievements (one row per server, user and achievement, ZDRecordServer;
// pending while server_sync_at is NULL), unlocked_achievements_synch_date (the user's last
// downloaded list) and achievement_definitions; the progress tables are at version 4, the
// definitions at 3. What the server says never lowers a stored percentage. SQL errors are not
// reported, but for a failed migration or adoption: a failed statement changes nothing and the
// operation goes on.
//
// One shared instance; the table operations are class-level and work whenever the offline database
// is open. Main thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ns/objects/Ref.h"
#include "platform/ns/time/Date.h"
#include "social/foundation/common/ZDDelegate.h"
#include "social/services/achievements/ZDShownPercent.h"
#include "social/services/offline/ZDRowsInFlight.h"
#include "social/services/requests/ZDRequestHandle.h"
#include "social/services/requests/ZDService.h"
#include "social/services/resources/ZDResource.h"

class ZDAchievement;
class ZDGameCenterAchievement;
class ZDPaginatedSeries;

class ZDAchievementService : public ZDService {
 public:
  static void initializeService();
  static void shutdownService();
  static ZDAchievementService* sharedInstance();

  // 150 -> 100, -5 -> 0, not a number -> 100; 0 up to 100 unchanged.
  static double clampPercentComplete(double percentComplete);

  // --- Progress ---

  // The direct road. Returns the server request's handle, or null: when the progress does not rise
  // for an approved player (onFailure at once), when no user is signed in (no callback; the progress
  // is kept), for a Game-Center-only player and for a player with neither (no callback; the progress
  // is kept).
  static ns::Ref<ZDRequestHandle> updateAchievement(const std::string& achievementId, double percentComplete,
                                                    bool showNotification, const ZDDelegate& onSuccess,
                                                    const ZDDelegate& onFailure);
  static ns::Ref<ZDRequestHandle> updateAchievement(const std::string& achievementId, double percentComplete,
                                                    bool showNotification);
  // The deferred road: nothing is sent now.
  static void queueUpdateAchievement(const std::string& achievementId, double percentComplete, bool showNotification);
  // Sends what the deferred road gathered; the handle of the server request, or null.
  static ns::Ref<ZDRequestHandle> submitQueuedUpadteAchievements(const ZDDelegate& onSuccess,
                                                                 const ZDDelegate& onFailure);
  // POST "users/@me/unlocked_achievements.xml" with every entry whose id is not empty; with none,
  // onFailure at once and null. The reply is a series of ZDUnlockedAchievement.
  static ns::Ref<ZDRequestHandle> updateAchievements(const std::vector<std::string>& achievementIds,
                                                     const std::vector<double>& percentsComplete,
                                                     const ZDDelegate& onSuccess, const ZDDelegate& onFailure);
  // After a submission the server accepted: the notice and social post the page calls for.
  static void finishAchievementsPage(const ZDPaginatedSeries* page, bool duringSync, bool fromBatch);
  // Online: one page of the application's achievements (25 per page), else the local list at once.
  static void getAchievementsForApplication(const std::string& applicationId,
                                            const std::optional<std::string>& comparedToUserId, unsigned page,
                                            bool silently, const ZDDelegate& onSuccess, const ZDDelegate& onFailure);
  static void getAchievementsForApplication(const std::string& applicationId,
                                            const std::optional<std::string>& comparedToUserId, unsigned page,
                                            const ZDDelegate& onSuccess, const ZDDelegate& onFailure);
  static void setAutomaticallyPromptToPostUnlocks(bool prompt);

  bool automaticallyPromptToPostUnlocks() const { return mAutomaticallyPromptToPostUnlocks; }
  const std::string& customUrlWithSocialNotification() const { return mCustomUrlWithSocialNotification; }
  void setCustomUrlWithSocialNotification(const std::string& url) { mCustomUrlWithSocialNotification = url; }
  // Progress the deferred road keeps for Game Center before approval (parallel lists).
  const std::vector<std::string>& deferredAchievementIds() const { return mDeferredIds; }
  const std::vector<double>& deferredPercentCompletes() const { return mDeferredPercents; }

  // --- The offline tables (ZDAchievementService_offline.cpp) ---

  // Creates or migrates the tables (dropping them first when asked) and prepares the statements.
  static void setupOfflineSupport(bool recreate);
  // Gives the progress and list times that name no server of their own theirs
  // (ZDRecordServer::unlabelledRecordMoves), in the layout keyed by server: row by row, a clash merged
  // as a login's adoption merges it. Each move in one transaction; one that fails is logged and left
  // for the next start or login. False when a move could not be written.
  static bool claimUnlabelledProgress(
      const std::optional<std::vector<std::string>>& foundMayBeOf = std::nullopt);
  // Prepares the unit's statements for the layout the tables have.
  static void prepareOfflineStatements();
  static void destroyOfflineStatements();
  // A pending row at the percentage, stamped now; adds the definition's points to the local user on
  // its first 100 %. True when the statement completed.
  static bool localUpdateAchievement(const std::string& achievementId, const std::string& userId,
                                     double percentComplete);
  // The stored percentage narrowed to single precision; 0 without a row.
  static double getPercentComplete(const std::string& achievementId, const std::string& userId);
  // The percentage as the tables keep it and read it back (six decimals, narrowed to single
  // precision): progress is weighed against the stored figure at this precision.
  static double keptPercent(double percent);
  // A synced row (created and synced at the date, 0 for none), unless the figure is below the stored
  // one and does not acknowledge it (ZDShownPercent): what the server says never lowers a stored
  // percentage. True when the statement completed.
  static bool synchUnlockedAchievement(const std::string& achievementId, const std::string& userId,
                                       const std::string& gamerScore,
                                       const std::optional<ns::Date>& serverDate,
                                       const ZDShownPercent& percentComplete);
  // Stores the definitions alone, in one transaction (the bundle's offline configuration).
  static void storeAchievementDefinitions(const ZDResourceArray& achievements);
  // Stores the server's definitions and the user's progress on them; records the list time.
  static void synchAchievementsList(const ZDResourceArray& achievements, const std::string& userId);
  // The earlier of the user's list time and the newest definition, as SQLite's datetime text.
  static std::string getLastSyncDateForUserId(const std::string& userId);
  // The local user's achievements of this application version: progressed first (newest first),
  // then by position and id.
  static std::vector<ns::Ref<ZDAchievement>> getAchievementsLocal();
  // The same as a series to onSuccess, at once.
  static void getAchievementsLocal(const ZDDelegate& onSuccess, const ZDDelegate& onFailure);
  // With its unlock date; null when not stored or outside the version window.
  static ns::Ref<ZDAchievement> getAchievementLocalWithUnlockInfo(const std::string& achievementId);
  // From the definition alone; null when not stored.
  static ns::Ref<ZDAchievement> getAchievement(const std::string& achievementId);
  static bool hasAchievements();
  // Online and for a signed-in user: first the user adopts the device's player's unsent progress
  // (each achievement moves, or merges keeping the higher percentage, in one transaction; a failure
  // is logged and leaves it for the next login), then the one-time Game Center catch-up, else the
  // pending rows, that no batch still carries, go as one batch. The handle, or null (no delegate
  // then runs).
  static ns::Ref<ZDRequestHandle> sendPendingAchievements(const std::string& userId, bool syncOnly,
                                                          const ZDDelegate& onSuccess,
                                                          const ZDDelegate& onFailure);
  // The server's whole answer to a submission of the user's progress: each entry it echoes is
  // stored as synced for that user (ZDShownPercent decides whether it acknowledges the row); one it
  // refused, or echoes below the stored figure, stays pending. A sent entry the answer does not name
  // (an answer with nothing in it) was taken as sent: its row is synced unless it rose since.
  static void acceptAnswer(const ZDPaginatedSeries* page, const std::string& userId,
                           const std::vector<std::string>& sentIds, const std::vector<double>& sentPercents);
  // The batch's rows travel until the server answers it: pending sends leave them out meanwhile.
  static void markRowsInFlight(ZDGameCenterAchievement& batch);
  static void releaseRowsInFlight(const ZDGameCenterAchievement& batch);

 protected:
  void populateKnownResources(ZDResourceNameMap& map) override;

 private:
  friend class ZDService;
  ZDAchievementService() = default;
  // The statements belong to the offline database's life: ZDOfflineService finalises them.
  ~ZDAchievementService() override = default;

  bool mAutomaticallyPromptToPostUnlocks = false;
  std::string mCustomUrlWithSocialNotification;
  std::vector<std::string> mDeferredIds;
  std::vector<double> mDeferredPercents;
  ZDRowsInFlight mRowsInFlight;
};
