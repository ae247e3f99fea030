// ZDHighScoreService: how the game posts a score to a leaderboard, and the offline table
// high_scores behind it.
//
// A submission is first written to the offline table (the local write decides whether it must
// reach the server at all) and the caller hears the local outcome at once, before anything reaches
// the network; a score the table refused (a full disk, a locked database) but that still leaves for
// the server is answered by the server instead, so that each submission gets one true answer: kept
// (in the table, or known to the server) or not. Scores to send are gathered for 0.05 s (each new one pushes the dispatch further)
// and leave as one batch to Game Center and the server (ZDGameCenterHighScore). Offline or deferred
// scores stay pending in the table and leave with the next login's synchronisation. When the
// server accepts a batch, its rows are rewritten as synchronised in one transaction.
//
// The table keeps the best ten scores per user and board; a row is pending while server_sync_at is
// NULL, and at most one row per user and board is pending. The blob of an accepted score (at most
// 51,200 bytes) goes to the storage service with the upload parameters of the server's reply; its
// row is synchronised once the upload succeeded.
//
// One shared instance; the table operations are class-level and work whenever the offline
// database is open. Main thread.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ns/data/Data.h"
#include "platform/ns/objects/Ref.h"
#include "platform/ns/time/Date.h"
#include "platform/plat/input/Location.h"
#include "social/foundation/common/ZDDelegate.h"
#include "social/services/offline/ZDRowsInFlight.h"
#include "social/services/requests/ZDService.h"
#include "social/services/scores/ZDHighScoreBatchEntry.h"
#include "social/services/scores/ZDPendingBlob.h"

class ZDHighScore;
class ZDHighScoreServiceWriteContexts;
class ZDPaginatedSeries;
class ZDUser;

class ZDHighScoreService : public ZDService {
 public:
  // The largest blob that is kept for upload with its score.
  static constexpr size_t kMaxUploadedBlobSize = 51200;
  // Scores posted within this many seconds of each other leave as one batch.
  static constexpr double kDispatchDelay = 0.05;

  // One submission: the full form's arguments.
  struct Submission {
    long long score = 0;
    std::optional<std::string> displayText;
    std::optional<std::string> customData;
    std::optional<ns::Data> blob;
    std::string leaderboardId;
    bool silently = false;
    bool deferred = false;  // keep it pending for the next synchronisation
  };

  // One local write: the full form's arguments.
  struct LocalWrite {
    long long score = 0;
    std::string leaderboardId;
    std::string userId;
    std::optional<std::string> displayText;
    std::optional<std::string> customData;
    std::optional<ns::Data> blob;
    std::optional<ns::Date> serverDate;  // set: the score is known to the server from then
    bool addToExisting = false;          // add the score to the previous best
    bool overrideExisting = true;        // an equal row is replaced, else kept
  };

  static void initializeService();
  static void shutdownService();
  static ZDHighScoreService* sharedInstance();

  // --- Submission ---

  // The short forms: no display text, custom data or blob, not deferred.
  static void setHighScore(long long score, const std::string& leaderboardId, const ZDDelegate& onSuccess,
                           const ZDDelegate& onFailure);
  static void setHighScore(long long score, const std::string& leaderboardId, bool silently,
                           const ZDDelegate& onSuccess, const ZDDelegate& onFailure);
  // The full form. onSuccess (no object) when the local write succeeded, else onFailure; both run
  // before anything reaches the network, but for a score whose local write failed and that is queued
  // for the server: it hears onSuccess once the server accepted it, onFailure when its batch failed.
  static void setHighScore(const Submission& submission, const ZDDelegate& onSuccess, const ZDDelegate& onFailure);

  // Writes each entry locally (unless fromSynch), drops the entries that need not be sent, and
  // sends the rest as one batch with the message, or "Submitted High Scores". The batch is changed
  // in place. Returns the request handle, or null.
  static ns::Ref<ZDRequestHandle> batchSetHighScores(ZDHighScoreBatch& batch, bool silently,
                                                     const ZDDelegate& onSuccess, const ZDDelegate& onFailure,
                                                     const std::optional<std::string>& optionalMessage,
                                                     bool fromSynch = false);
  // Sends a batch to Game Center and the server (ZDGameCenterHighScore).
  static ns::Ref<ZDRequestHandle> submitHighScoreBatch(const ZDHighScoreBatch& batch, bool silently,
                                                       const ZDDelegate& onSuccess, const ZDDelegate& onFailure,
                                                       const std::optional<std::string>& optionalMessage);
  // The server half of a batch: entries without a leaderboard id are dropped, the others take their
  // Game Center dates; POST "client_applications/@me/high_scores.xml". An empty batch fails at once
  // (onFailure, null).
  static ns::Ref<ZDRequestHandle> submitHighScoreBatchWithGameCenterDates(
      ZDHighScoreBatch batch, const std::map<std::string, ns::Date>& gameCenterDates, const std::string& message,
      bool silently, const ZDDelegate& onSuccess, const ZDDelegate& onFailure);

  // Sends and empties the queued scores.
  void dispatchPendingScores();
  // The user's rows of the batch travel with the sender (queued here, or a batch on its way) until
  // it is answered: pending sends leave them out meanwhile.
  static void markRowsInFlight(ns::Object& sender, const std::string& userId, const ZDHighScoreBatch& batch);
  static void releaseRowsInFlight(const ns::Object& sender);
  // Whether a sender not yet answered carries the user's score on the board.
  static bool isRowInFlight(const std::string& userId, const std::string& leaderboardId, long long score);
  // Passes the reply on to the chained delegate.
  void _onSetHighScore(const ns::Value& reply, const ns::Value& nextCall);
  // The server's whole answer (a series, or nothing in it) to a batch the user sent, the user whose
  // token signed it: the answer's scores are that user's or none of the device's (one naming another
  // user is left out, logged). Each sent score is kept as synchronised, whether or not the answer
  // echoes it, unless the answer holds a worse score on its board and not the sent one (the server
  // holds less: the score stays pending, logged); a better score the answer holds is the server's
  // best, kept synchronised beside it. A score whose blob the answer asks for is synchronised once its
  // upload arrived. One transaction (keepAccepted).
  static void acceptAnswer(const std::string& senderId, const ZDHighScoreBatch& sent,
                           const ZDPaginatedSeries* answer);
  // Rewrites the scores as synchronised in one transaction, the contexts of a large batch read in one
  // pass (ZDHighScoreServiceWriteContexts).
  static void keepAccepted(const std::vector<LocalWrite>& writes);
  // The upload step of a batch: each of the sender's echoed scores (its user set) that has a pending
  // blob and upload parameters sends the blob.
  void _uploadBlobs(const ns::Value& reply, const ns::Value& unused);

  // Pending blobs, at most one per board.
  static void setPendingBlob(const ns::Data& blob, const std::string& leaderboardId, long long score);
  static void removePendingBlobForLeaderboard(const std::string& leaderboardId);
  static std::optional<ns::Data> getPendingBlobForLeaderboard(const std::string& leaderboardId, long long score);

  // Stores the blob on the score and posts it with the score's upload parameters to the storage
  // service; nothing without parameters. The row is rewritten as synchronised once it arrives.
  static void uploadBlob(const ns::Data& blob, ZDHighScore& highScore);
  void onBlobUploaded(const ns::Value& response, const ns::Value& unused);
  // A failed upload leaves the row pending; the next synchronisation sends score and blob again.
  void onBlobUploadFailed(const ns::Value& response, const ns::Value& unused);

  // --- Score pages and blobs (ZDHighScoreService_queries.cpp) ---
  // Every page arrives as the reply's series (ZDHighScore, ZDAbridgedHighScore, or sections).

  // A page of the board: friends only, compared with a user (none or ""), for a time scope (0 all
  // time, sent only when not 0). Silent requests are type 0, others 2 with "Downloaded High Scores".
  static ns::Ref<ZDRequestHandle> getPage(int page, int pageSize, const std::string& leaderboardId,
                                          const std::optional<std::string>& comparedToUserId, bool friendsOnly,
                                          bool silently, unsigned timeScope, const ZDDelegate& onSuccess,
                                          const ZDDelegate& onFailure);
  // Page size 25, not silent, all time.
  static ns::Ref<ZDRequestHandle> getPage(int page, const std::string& leaderboardId, bool friendsOnly,
                                          const ZDDelegate& onSuccess, const ZDDelegate& onFailure);
  // The page that holds the current user.
  static ns::Ref<ZDRequestHandle> getPageWithLoggedInUserWithPageSize(int pageSize, const std::string& leaderboardId,
                                                                     bool silently, const ZDDelegate& onSuccess,
                                                                     const ZDDelegate& onFailure);
  // Scores around a place: radius sent when not 0, the coordinate when a location is given, the
  // user map mode ("location", "score" or "no": where the map puts the player) when given.
  static ns::Ref<ZDRequestHandle> getHighScoresFromLocation(const std::optional<plat::Location>& location, int radius,
                                                            int pageIndex, const std::string& leaderboardId,
                                                            const std::optional<std::string>& userMapMode,
                                                            const ZDDelegate& onSuccess, const ZDDelegate& onFailure);
  // The current user's scores on every board, with the message as notice ("Downloaded High Scores"
  // without one).
  static ns::Ref<ZDRequestHandle> getAllHighScoresForLoggedInUser(const ZDDelegate& onSuccess,
                                                                  const ZDDelegate& onFailure,
                                                                  const std::optional<std::string>& optionalMessage);
  // A page of scores spread over a range: from startScore in steps of scoreDelta.
  static ns::Ref<ZDRequestHandle> getDistributedHighScoresAtPage(int page, int pageSize, int scoreDelta,
                                                                 int startScore, const std::string& leaderboardId,
                                                                 const ZDDelegate& onSuccess,
                                                                 const ZDDelegate& onFailure);
  // Tells the server the score's blob is gone; nothing without a score.
  static void reportMissingBlobForHighScore(const ns::Ref<ZDHighScore>& highScore);
  // The score's blob: onFailure (no object) without one, onSuccess with the score when it is loaded,
  // else the download by its URL (a 404 also reports the blob missing). The handle, or null.
  static ns::Ref<ZDRequestHandle> downloadBlobForHighScore(const ns::Ref<ZDHighScore>& highScore,
                                                           const ZDDelegate& onSuccess, const ZDDelegate& onFailure);
  void onBlobDownloaded(const ns::Value& response, const ns::Value& nextCall);
  void onBlobFailedDownloading(const ns::Value& response, const ns::Value& nextCall);

  // The queued batch (for inspection).
  const ZDHighScoreBatch& pendingScores() const { return mPendingScores; }

  // --- The offline table (ZDHighScoreService_offline.cpp) ---

  // Creates or migrates high_scores (dropping it first when asked) and prepares its statements.
  static void setupOfflineSupport(bool dropExistingData);
  // Gives the rows that name no server of their own theirs (ZDRecordServer::unlabelledRecordMoves),
  // in the layout keyed by server: row by row, a clash merged as a login's adoption merges it, the
  // best score pending by its board's order (so the boards' definitions are needed). Each move in
  // one transaction; one that fails is logged and left for the next start or login. False when a
  // move could not be written.
  static bool claimUnlabelledScores(
      const std::optional<std::vector<std::string>>& foundMayBeOf = std::nullopt);
  // Prepares the unit's statements for the layout the table has.
  static void prepareOfflineStatements();
  static void destroyOfflineStatements();
  // The local write. Returns its success; shouldSubmit, when given, learns whether the score must
  // be sent. A board without a local definition keeps the score as a pending row. batchContexts,
  // when given, answers what the write reads first where it can, and learns what the write changed.
  static bool localSetHighScore(const LocalWrite& write, bool* shouldSubmit = nullptr,
                                ZDHighScoreServiceWriteContexts* batchContexts = nullptr);
  // The board's order from its local definition: higher is better (descending) when it has none.
  static bool isDescendingBoard(const std::string& leaderboardId);
  // The local user's best score on the board (0 when none, then false).
  static bool getPreviousHighScoreLocal(long long* score, const std::string& leaderboardId);
  // The user's best local score on the board as a high score of rank 1, or null.
  static ns::Ref<ZDHighScore> getHighScoreForUser(const ns::Ref<ZDUser>& user, const std::string& leaderboardId,
                                                  bool descendingSortOrder);
  // The local user's local top ten on the board, best first, ranks 1 to 10.
  static std::vector<ns::Ref<ZDHighScore>> getHighScoresLocal(const std::string& leaderboardId);
  // The same as a series to onSuccess, at once; never fails.
  static void getHighScoresLocal(const std::string& leaderboardId, const ZDDelegate& onSuccess,
                                 const ZDDelegate& onFailure);
  static void getLocalHighScores(const std::string& leaderboardId, const ZDDelegate& onSuccess,
                                 const ZDDelegate& onFailure);
  // After a login: the user adopts the device's player's scores (each moves unless the user has that
  // score on the board; the best in the board's order stays pending; one transaction, a failure
  // logged and left for the next login), then the pending rows that no request still carries leave
  // as one silent batch. Nothing offline, for the invalid user or for "0". The handle, or null.
  static ns::Ref<ZDRequestHandle> sendPendingHighScores(const std::string& userId, bool silently,
                                                        const ZDDelegate& onSuccess, const ZDDelegate& onFailure);

 protected:
  void populateKnownResources(ZDResourceNameMap& map) override;

 private:
  friend class ZDService;
  ZDHighScoreService() = default;
  ~ZDHighScoreService() override;

  class AwaitingServer;

  // Queues the entry and pushes the dispatch 0.05 s further.
  void queueForDispatch(ZDPointer<ZDHighScoreBatchEntry> entry);
  // submitHighScoreBatch with the batch's upload step given.
  static ns::Ref<ZDRequestHandle> submitBatch(const ZDHighScoreBatch& batch, bool silently, const ZDDelegate& onSuccess,
                                              const ZDDelegate& onFailure,
                                              const std::optional<std::string>& optionalMessage,
                                              const ZDDelegate& onUploadBlob);
  ZDHighScoreBatch mPendingScores;
  // The callers (success, failure) of the queued scores whose local write failed.
  std::vector<std::pair<ZDDelegate, ZDDelegate>> mAwaitingServer;
  std::vector<ZDPendingBlob> mPendingBlobs;
  ZDRowsInFlight mRowsInFlight;
};
