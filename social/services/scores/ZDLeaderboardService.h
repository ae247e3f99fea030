// ZDLeaderboardService: lists the game's leaderboards, from the server when online and from the
// offline tables otherwise, and owns the offline tables leaderboards and leaderboard_aggregations,
// which the server's lists fill (with the bootstrap, or from the bundle's offline configuration)
// and from which the local score writes read a board's rules and its aggregate parents.
// One shared instance; the table operations are class-level and work whenever the offline
// database is open. Main thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ns/objects/Ref.h"
#include "social/foundation/common/ZDDelegate.h"
#include "social/services/requests/ZDService.h"
#include "social/services/resources/ZDResource.h"

class ZDLeaderboard;
class ZDLeaderboard_Sync;

class ZDLeaderboardService : public ZDService {
 public:
  static void initializeService();
  static void shutdownService();
  static ZDLeaderboardService* sharedInstance();

  // GET "client_applications/%@/leaderboards.xml" (the application id, "@me" when empty) with
  // "compared_user_id" when one is given; ZDLeaderboard resources reach onSuccess. Offline: no
  // request, the local boards reach onSuccess at once and the result is null.
  static ns::Ref<ZDRequestHandle> getLeaderboardsForApplication(const std::string& applicationId,
                                                                const std::string& comparedToUserId,
                                                                const ZDDelegate& onSuccess,
                                                                const ZDDelegate& onFailure);
  static ns::Ref<ZDRequestHandle> getLeaderboardsForApplication(const std::string& applicationId,
                                                                const ZDDelegate& onSuccess,
                                                                const ZDDelegate& onFailure);
  static ns::Ref<ZDRequestHandle> getLeaderboardsComparisonWithUser(const std::string& userId,
                                                                    const ZDDelegate& onSuccess,
                                                                    const ZDDelegate& onFailure);
  static ns::Ref<ZDRequestHandle> getIndexOnSuccess(const ZDDelegate& onSuccess, const ZDDelegate& onFailure);
  // "Downloaded Leaderboards", category 5, type 2.
  static ns::Ref<ZDNotificationData> getDownloadNotification();

  // Creates the two tables (dropping them first when asked), records their versions and prepares
  // the unit's statements.
  static void setupOfflineSupport(bool dropExistingData);
  // Prepares the unit's statements for the layout the tables have.
  static void prepareOfflineStatements();
  // Finalises the unit's statements (before the database closes).
  static void destroyOfflineStatements();
  // Stores the server's definitions and aggregate links in one transaction. With setSynchTime they
  // count as synchronised now and each definition's positive score is recorded as the user's,
  // known to the server; without it (the bundle's configuration) no time and no score are stored.
  static void synchLeaderboardsList(const ZDResourceArray& leaderboards, const ZDResourceArray& aggregations,
                                    const std::optional<std::string>& userId, bool setSynchTime);
  // The latest time known to the server for the user, as seconds ("%s" of the column) and as UTC
  // date and time text.
  static std::string getLastSyncDateUnixForUserId(const std::string& userId);
  static std::string getLastSyncDateForUserId(const std::string& userId);
  // The active, visible boards whose version window holds the application's version, each with the
  // local user's best local score.
  static std::vector<ns::Ref<ZDLeaderboard>> getLeaderboardsLocal();
  // The same as a series to onSuccess, at once; never fails.
  static void getLeaderboardsLocal(const ZDDelegate& onSuccess, const ZDDelegate& onFailure);
  // The local definition of the board, or null (logged).
  static ns::Ref<ZDLeaderboard_Sync> getLeaderboardDetails(const std::string& leaderboardId);
  // The local board without scores, or null (logged).
  static ns::Ref<ZDLeaderboard> getLeaderboard(const std::string& leaderboardId);
  // The active aggregate boards the board feeds, in table order.
  static std::vector<ns::Ref<ZDLeaderboard_Sync>> getAggregateParents(const std::string& leaderboardId);
  // Whether any board is active and visible for the application's version.
  static bool hasLeaderboards();

 protected:
  void populateKnownResources(ZDResourceNameMap& map) override;

 private:
  friend class ZDService;
  ZDLeaderboardService() = default;
  ~ZDLeaderboardService() override;
};
