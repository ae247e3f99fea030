// ZDHighScoreService: submissions, their coalescing into batches, the server half of a batch and
// what happens once the server accepted it.
#include "social/services/scores/ZDHighScoreService.h"

#include <algorithm>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/ns/runloop/RunLoop.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/notifications/ZDNoticeCentre.h"
#include "social/core/notifications/ZDNotificationData.h"
#include "social/foundation/common/ZDDelegateChained.h"
#include "social/foundation/common/ZDLog.h"
#include "social/services/common/ZDS3Response.h"
#include "social/services/common/ZDUser.h"
#include "social/services/offline/ZDOfflineService.h"
#include "social/services/offline/ZDOfflineTransaction.h"
#include "social/services/requests/ZDCallOutcome.h"
#include "social/services/resources/ZDPaginatedSeries.h"
#include "social/services/resources/ZDResourceClass.h"
#include "social/services/scores/ZDAbridgedHighScore.h"
#include "social/services/scores/ZDGameCenterHighScore.h"
#include "social/services/scores/ZDHighScore.h"
#include "social/services/scores/ZDHighScoreServiceWriteContexts.h"
#include "social/services/scores/ZDS3UploadParameters.h"
#include "social/services/scores/ZDSubmitHighScoreToGameCenterOnly.h"
#include "social/services/storage/ZDCloudStorageService.h"

namespace {

// The one reference behind initializeService, shutdownService and sharedInstance. As a
// function-local static it is built on first use, so no other static object has to exist before
// it. It holds null until the service is initialised and again after shutdown, which is why the
// class-level methods below check sharedInstance() before using it.
ns::Ref<ZDHighScoreService>& highScoreServiceSlot() {
  static ns::Ref<ZDHighScoreService> slot;
  return slot;
}

constexpr const char* kHighScoresPath = "client_applications/@me/high_scores.xml";
constexpr const char* kSubmittedMessage = "Submitted High Scores";
constexpr const char* kSavedLocallyText = "New high score! Saving locally.";
constexpr const char* kNewHighScoreText = "New high score!";
// Neither kept on the device nor on its way (a full disk, say): the player is not told it was saved.
constexpr const char* kNotSavedText = "New high score! It could not be saved.";
// Both kinds of notice share this image's category below; only the type tells a single submission
// (4) from a batch request (1).
constexpr const char* kNoticeImage = "HighScoreNotificationIcon.png";
constexpr int kHighScoreNoticeCategory = 4;
constexpr int kSubmissionNoticeType = 4;
constexpr int kBatchNoticeType = 1;

// A one-entry batch of board and score only, for Game Center.
ZDHighScoreBatch gameCenterEntry(const std::string& leaderboardId, long long score) {
  return {ZDPointer<ZDHighScoreBatchEntry>(
      new ZDHighScoreBatchEntry(leaderboardId, score, std::nullopt, std::nullopt, std::nullopt))};
}

// The name of a user's score on a board among the rows in flight.
std::string scoreRowInFlight(const std::string& userId, const std::string& leaderboardId, long long score) {
  // The separators keep different rows apart: user 1 on board 23 with score 5 gives "1|23|5", user
  // 12 on board 3 gives "12|3|5", where plain joining would give "1235" for both. Marking and
  // asking must both build the name here, or isRowInFlight would miss marked rows.
  return userId + "|" + leaderboardId + "|" + std::to_string(score);
}

// Both conditions are needed: approval missing and a Game Center login present. setHighScore and
// batchSetHighScores then hand their scores to Game Center directly, before any local write.
bool servesGameCenterOnly() { return !ZuraDuzav::hasUserApprovedRivez() && ZuraDuzav::isLoggedIntoGameCenter(); }

}  // namespace

// The callers of one batch whose scores are not in the table: each hears once, success when the
// server accepted the batch, failure otherwise.
class ZDHighScoreService::AwaitingServer {
 public:
  // Takes the callers over from the service's waiting list. The accept and failure callbacks of a
  // batch share one such object, so whichever runs first decides the answer for all of them.
  explicit AwaitingServer(std::vector<std::pair<ZDDelegate, ZDDelegate>> callers) : callers_(std::move(callers)) {}
  void settle(bool accepted) {
    if (settled_) return;
    // Set before the callers run, so a callback that leads back here finds the batch settled and
    // nobody is answered twice.
    settled_ = true;
    for (const auto& [onSuccess, onFailure] : callers_) (accepted ? onSuccess : onFailure).invoke();
  }

 private:
  std::vector<std::pair<ZDDelegate, ZDDelegate>> callers_;
  bool settled_ = false;
};

void ZDHighScoreService::initializeService() { initializeServiceIn(highScoreServiceSlot()); }

// Drops only the slot's reference. A batch on its way holds its own reference through the accept
// callback made in dispatchPendingScores, so the object can outlive this call while
// sharedInstance() already returns null.
void ZDHighScoreService::shutdownService() { highScoreServiceSlot() = nullptr; }

ZDHighScoreService* ZDHighScoreService::sharedInstance() { return highScoreServiceSlot().get(); }

ZDHighScoreService::~ZDHighScoreService() {
  // The delayed dispatch captures a plain pointer to this service, so it must be cancelled before
  // the object goes. Callers of a batch already dispatched are not in mAwaitingServer any more and
  // are not failed here.
  ns::RunLoop::main().cancelPerformRequests(this);
  // Scores that were neither written nor sent go with the service: their callers hear so.
  for (const auto& [onSuccess, onFailure] : mAwaitingServer) onFailure.invoke();
  destroyOfflineStatements();
}

void ZDHighScoreService::populateKnownResources(ZDResourceNameMap& map) {
  // Each class is entered under the name it reports itself, so the name is kept in one place, the
  // class.
  map.addResource(ZDHighScore::Class().getResourceName(), ZDHighScore::Class());
  map.addResource(ZDAbridgedHighScore::Class().getResourceName(), ZDAbridgedHighScore::Class());
  map.addResource(ZDS3UploadParameters::Class().getResourceName(), ZDS3UploadParameters::Class());
}

void ZDHighScoreService::setHighScore(long long score, const std::string& leaderboardId, const ZDDelegate& onSuccess,
                                      const ZDDelegate& onFailure) {
  setHighScore(score, leaderboardId, false, onSuccess, onFailure);
}

void ZDHighScoreService::setHighScore(long long score, const std::string& leaderboardId, bool silently,
                                      const ZDDelegate& onSuccess, const ZDDelegate& onFailure) {
  Submission submission;
  submission.score = score;
  submission.leaderboardId = leaderboardId;
  submission.silently = silently;
  setHighScore(submission, onSuccess, onFailure);
}

// Works in stages: Game Center at once if it alone serves the player, then the local write, then
// the queue and the notice if the score must be sent, and last the answer to the caller. The local
// write comes first because its result decides the notice text, whether the score is queued at
// all, and who answers.
void ZDHighScoreService::setHighScore(const Submission& submission, const ZDDelegate& onSuccess,
                                      const ZDDelegate& onFailure) {
  // Remembers the direct send, so that the branch for scores that need no sending does not give
  // Game Center the same score a second time.
  bool gameCenterServed = false;
  if (servesGameCenterOnly()) {
    ZDSubmitHighScoreToGameCenterOnly().submitToGameCenterOnlyWithScores(
        gameCenterEntry(submission.leaderboardId, submission.score));
    gameCenterServed = true;
  }
  // serverDate stays unset, which marks the score as not yet known to the server; acceptAnswer or
  // onBlobUploaded later writes it again with a date.
  LocalWrite write;
  write.score = submission.score;
  write.leaderboardId = submission.leaderboardId;
  write.userId = ZuraDuzav::lastLoggedInUserId();
  write.displayText = submission.displayText;
  write.customData = submission.customData;
  write.blob = submission.blob;
  // Starts as true, so the score is sent unless the local write says that it need not be.
  bool shouldSubmit = true;
  const bool written = localSetHighScore(write, &shouldSubmit);
  // May be null, as the local write works without a shared instance. The score then cannot be
  // queued and the caller gets the local outcome.
  ZDHighScoreService* service = sharedInstance();
  bool queued = false;

  if (shouldSubmit) {
    const bool online = ZuraDuzav::isOnline();
    // The text for a score that stays on the device. It is replaced below once the score is
    // queued, so a failed local write is reported as unsaved only if the score is not on its way
    // either.
    const char* text = written ? kSavedLocallyText : kNotSavedText;
    if (!submission.deferred && online && service != nullptr) {
      // The limit is inclusive: 51,200 bytes are kept for upload, 51,201 are not. In that case, or
      // without a blob, whatever an earlier score left for the board is dropped. The entry below
      // carries the blob regardless of size, so its "has_blob" is still true for one too large to
      // upload.
      if (submission.blob && submission.blob->length() <= kMaxUploadedBlobSize) {
        setPendingBlob(*submission.blob, submission.leaderboardId, submission.score);
      } else {
        removePendingBlobForLeaderboard(submission.leaderboardId);
      }
      service->queueForDispatch(ZDPointer<ZDHighScoreBatchEntry>(new ZDHighScoreBatchEntry(
          submission.leaderboardId, submission.score, submission.displayText, submission.customData,
          submission.blob)));
      queued = true;
      text = kNewHighScoreText;
    }
    ZDNoticeCentre* centre = ZDNoticeCentre::sharedInstance();
    if (!submission.silently && centre != nullptr) {
      ns::Ref<ZDNotificationData> notice =
          ZDNotificationData::dataWithText(text, kHighScoreNoticeCategory, kSubmissionNoticeType);
      notice->setImageName(kNoticeImage);
      if (online) {
        centre->setDefaultBackgroundNotice(notice, std::nullopt);
      } else {
        centre->showBackgroundNotice(notice, std::nullopt);
      }
    }
  } else if (ZuraDuzav::isLoggedIntoGameCenter() && !gameCenterServed) {
    ZDSubmitHighScoreToGameCenterOnly().submitToGameCenterOnlyWithScores(
        gameCenterEntry(submission.leaderboardId, submission.score));
  }
  // One answer per submission: a score that is not in the table but on its way is answered by the
  // server (dispatchPendingScores); else at once, by the local write.
  if (written) {
    onSuccess.invoke();
  } else if (queued) {
    // queued implies that service is not null. The callers are added after the entry was queued
    // but in time for its batch, since the delayed dispatch cannot run before this call returns to
    // the main loop.
    service->mAwaitingServer.emplace_back(onSuccess, onFailure);
  } else {
    onFailure.invoke();
  }
}

void ZDHighScoreService::queueForDispatch(ZDPointer<ZDHighScoreBatchEntry> entry) {
  ns::RunLoop& mainLoop = ns::RunLoop::main();
  // Cancelling before scheduling leaves one dispatch outstanding, timed from the newest score:
  // scores at 0.00 s and 0.03 s leave together at 0.08 s, not at 0.05 s.
  mainLoop.cancelPerformRequests(this);
  mainLoop.performAfterDelay(kDispatchDelay, [this] { dispatchPendingScores(); }, this);
  // Marked with the service as sender, so a synchronisation running before the dispatch does not
  // send the same row too. This has to precede the move below, which gives the entry away.
  markRowsInFlight(*this, ZuraDuzav::lastLoggedInUserId(), {entry});
  mPendingScores.push_back(std::move(entry));
}

void ZDHighScoreService::dispatchPendingScores() {
  // Ends the marks that queueForDispatch set with this service as sender; from here on the scores
  // belong to the batch and no longer to the queue.
  releaseRowsInFlight(*this);
  // The submissions that wait for the server hear once: accepted by the server (the score is known
  // there, whatever Game Center answers), or the batch failed without that.
  auto awaiting = std::make_shared<AwaitingServer>(std::exchange(mAwaitingServer, {}));
  // Captured by the accept callback, so the service still exists when the answer arrives and the
  // blobs are uploaded, even after a shutdown.
  ns::Ref<ZDHighScoreService> self(this);
  auto [onAccepted, onFailed] = ZDCallOutcome::delegates(
      [self, awaiting](const ns::Ref<ZDPaginatedSeries>& accepted) {
        awaiting->settle(true);
        self->_uploadBlobs(ns::Value(ns::Ref<ns::Object>(accepted)), ns::Value());
      },
      [awaiting] { awaiting->settle(false); });
  // The accept callback is passed as the upload step, not as onSuccess: it settles the waiting
  // callers and then does what submitHighScoreBatch's plain upload step does. Without a message of
  // its own the batch goes out silently, as each score already had its notice.
  submitBatch(mPendingScores, true, ZDDelegate(this, &ZDHighScoreService::_onSetHighScore, ZDDelegate()), onFailed,
              std::nullopt, onAccepted);
  mPendingScores.clear();
}

void ZDHighScoreService::_onSetHighScore(const ns::Value& reply, const ns::Value& nextCall) {
  // The second value is the delegate to run next; if it holds no chained delegate, the reply ends
  // here.
  if (const auto chained = nextCall.objectAs<ZDDelegateChained>()) chained->invokeWith(reply);
}

ns::Ref<ZDRequestHandle> ZDHighScoreService::batchSetHighScores(ZDHighScoreBatch& batch, bool silently,
                                                                const ZDDelegate& onSuccess,
                                                                const ZDDelegate& onFailure,
                                                                const std::optional<std::string>& optionalMessage,
                                                                bool fromSynch) {
  if (servesGameCenterOnly()) ZDSubmitHighScoreToGameCenterOnly().submitToGameCenterOnlyWithScores(batch);
  bool succeeded = true;
  if (!fromSynch) {
    const std::string userId = ZuraDuzav::lastLoggedInUserId();
    // Runs from the back so that an erase shifts only entries already visited: dropping index 1 of
    // three moves the old index 2 to 1, and the loop goes on with 0. The reference to the entry is
    // dead after the erase, so everything needed from it is copied before.
    for (size_t index = batch.size(); index-- > 0;) {
      const ZDHighScoreBatchEntry& entry = *batch[index];
      LocalWrite write;
      write.score = entry.score();
      write.leaderboardId = entry.leaderboardId();
      write.userId = userId;
      write.displayText = entry.displayText();
      write.customData = entry.customData();
      write.blob = entry.blob();
      bool shouldSubmit = true;
      succeeded = localSetHighScore(write, &shouldSubmit);
      if (!shouldSubmit) batch.erase(batch.begin() + static_cast<std::ptrdiff_t>(index));
    }
  }
  // Covers only the entries that are left to send. One without a blob clears its board's place, so
  // that no blob of an earlier score stays behind.
  for (const ZDPointer<ZDHighScoreBatchEntry>& entry : batch) {
    if (entry->blob()) {
      setPendingBlob(*entry->blob(), entry->leaderboardId(), entry->score());
    } else {
      removePendingBlobForLeaderboard(entry->leaderboardId());
    }
  }
  if (!succeeded) {
    onFailure.invoke();
    return nullptr;
  }
  return submitHighScoreBatch(batch, silently, onSuccess, onFailure, optionalMessage.value_or(kSubmittedMessage));
}

ns::Ref<ZDRequestHandle> ZDHighScoreService::submitHighScoreBatch(const ZDHighScoreBatch& batch, bool silently,
                                                                  const ZDDelegate& onSuccess,
                                                                  const ZDDelegate& onFailure,
                                                                  const std::optional<std::string>& optionalMessage) {
  ZDHighScoreService* service = sharedInstance();
  // Without a service the delegate is empty and the batch is sent with no upload step.
  const ZDDelegate upload =
      service != nullptr ? ZDDelegate(service, &ZDHighScoreService::_uploadBlobs) : ZDDelegate();
  return submitBatch(batch, silently, onSuccess, onFailure, optionalMessage, upload);
}

ns::Ref<ZDRequestHandle> ZDHighScoreService::submitBatch(const ZDHighScoreBatch& batch, bool silently,
                                                         const ZDDelegate& onSuccess, const ZDDelegate& onFailure,
                                                         const std::optional<std::string>& optionalMessage,
                                                         const ZDDelegate& onUploadBlob) {
  // Shared end of both routes, the queue's and the direct one. They differ in the upload step,
  // which stays apart from onSuccess so that the caller's delegate need not know about blobs.
  ns::Ref<ZDGameCenterHighScore> bridge = ZDGameCenterHighScore::withSeries(batch);
  bridge->setSilently(silently);
  bridge->setMessage(optionalMessage);
  return bridge->submit(onSuccess, onFailure, onUploadBlob);
}

ns::Ref<ZDRequestHandle> ZDHighScoreService::submitHighScoreBatchWithGameCenterDates(
    ZDHighScoreBatch batch, const std::map<std::string, ns::Date>& gameCenterDates, const std::string& message,
    bool silently, const ZDDelegate& onSuccess, const ZDDelegate& onFailure) {
  // The batch is this method's own copy, so erasing leaves the caller's vector whole. Null entries
  // have to go first, because the loop below and the writer use every entry left.
  std::erase_if(batch, [](const ZDPointer<ZDHighScoreBatchEntry>& entry) {
    return !entry || entry->leaderboardId().empty();
  });
  for (const ZDPointer<ZDHighScoreBatchEntry>& entry : batch) {
    const auto date = gameCenterDates.find(entry->leaderboardId());
    // The entries are shared with the caller's batch, so the date is seen there too. It must be
    // set before the batch is serialised, as an entry writes "gamecenter_timestamp" only when it
    // has one. A board missing from the map keeps the date it had.
    if (date != gameCenterDates.end()) entry->setGameCenterDate(date->second);
  }
  ZDHighScoreService* service = sharedInstance();
  if (batch.empty() || service == nullptr) {
    onFailure.invoke();
    return nullptr;
  }
  Parameters parameters(new ZDHttpNestedQueryStringWriter());
  parameters->serialize(ZDHighScoreBatchEntry::kBatchName, ZDHighScoreBatchEntry::kItemName, batch);
  if (const std::optional<plat::Location> location = ZuraDuzav::getUserLocation()) {
    // io also serves for reading into its argument, so it is given named variables; the
    // coordinates are sent only when a location is known.
    double latitude = location->latitude();
    double longitude = location->longitude();
    parameters->io("lat", latitude);
    parameters->io("lng", longitude);
  }
  return service->postAction(
      kHighScoresPath, parameters, onSuccess, onFailure, silently ? kPlainRequestType : kNoticedRequestType,
      ZDNotificationData::dataWithText(message, kHighScoreNoticeCategory, kBatchNoticeType));
}

// Sorts the answer by board, compares each sent score with its board's echoes, and collects what
// to keep for a single keepAccepted. It must run before _uploadBlobs handles the same answer: that
// removes pending blobs, and without them a score still waiting for its upload would be written as
// synchronised here.
void ZDHighScoreService::acceptAnswer(const std::string& senderId, const ZDHighScoreBatch& sent,
                                      const ZDPaginatedSeries* answer) {
  // The answer's scores of the sender, by board; a score naming another user is none of the device's.
  std::map<std::string, std::vector<const ZDHighScore*>> echoes;
  if (answer != nullptr) {
    for (const ns::Ref<ns::Object>& object : *answer) {
      const auto* highScore = dynamic_cast<const ZDHighScore*>(object.get());
      if (highScore == nullptr) continue;
      const ns::Ref<ZDUser>& user = highScore->user();
      // A score that names no user, or a user without an id, passes as the sender's; only a
      // different id excludes it.
      if (user && user->resourceId() && *user->resourceId() != senderId) {
        ZDLog("ZDHighScoreService: the answer to the scores of user %s names user %s; that score is not kept",
              senderId.c_str(), user->resourceId()->c_str());
        continue;
      }
      // Plain pointers into the answer, valid because the series holds its objects for the whole
      // call.
      echoes[highScore->leaderboardId()].push_back(highScore);
    }
  }
  const ns::Date now = ns::Date::now();
  std::vector<LocalWrite> kept;
  auto keep = [&](long long score, const std::string& leaderboardId, std::optional<std::string> displayText,
                  std::optional<std::string> customData, std::optional<ns::Data> blob) {
    LocalWrite write;
    write.score = score;
    write.leaderboardId = leaderboardId;
    write.userId = senderId;
    write.displayText = std::move(displayText);
    write.customData = std::move(customData);
    write.blob = std::move(blob);
    // The date is what makes the row synchronised; one moment is taken for the whole batch.
    write.serverDate = now;
    kept.push_back(std::move(write));
  };
  for (const ZDPointer<ZDHighScoreBatchEntry>& entry : sent) {
    const std::string& board = entry->leaderboardId();
    const bool descending = isDescendingBoard(board);
    // On a descending board 700 beats 500; on an ascending one, such as lap times, 55 beats 60.
    auto better = [descending](long long a, long long b) { return descending ? a > b : a < b; };
    bool same = false;
    bool worse = false;
    const ZDHighScore* echo = nullptr;
    // Example for 500 sent on a descending board: echoes 500 and 700 keep both; 700 alone also
    // keeps both, since the server has more than was sent; 400 alone leaves 500 pending; 400 with
    // 500 keeps 500. A board without echoes has neither flag set, so the sent score is kept.
    for (const ZDHighScore* each : echoes[board]) {
      if (each->score() == entry->score()) {
        same = true;
        echo = each;
      } else if (better(each->score(), entry->score())) {
        // The server's better best: it holds more than was sent, which it therefore has.
        keep(each->score(), board, each->displayText(), each->customData(), std::nullopt);
      } else {
        worse = true;
      }
    }
    if (worse && !same) {
      ZDLog("ZDHighScoreService: the server holds less on board %s than the %lld sent; it stays pending",
            board.c_str(), entry->score());
      continue;
    }
    const std::optional<ns::Data> pending = getPendingBlobForLeaderboard(board, entry->score());
    // A score whose blob goes up now is synchronised once the blob arrived (onBlobUploaded).
    if (pending && echo != nullptr && echo->blobUploadParameters()) continue;
    // The row keeps the blob the server has; one it was only told of (too large to upload) goes.
    keep(entry->score(), board, entry->displayText(), entry->customData(), pending);
    removePendingBlobForLeaderboard(board);
  }
  keepAccepted(kept);
}

void ZDHighScoreService::_uploadBlobs(const ns::Value& reply, const ns::Value&) {
  const ns::Ref<ZDPaginatedSeries> series = reply.objectAs<ZDPaginatedSeries>();
  if (!series) return;
  for (const ns::Ref<ns::Object>& object : *series) {
    auto* highScore = dynamic_cast<ZDHighScore*>(object.get());
    if (highScore == nullptr) continue;
    // Both board and score must match, so an echo of an older or better score does not receive the
    // blob of the one just sent.
    const std::optional<ns::Data> pending = getPendingBlobForLeaderboard(highScore->leaderboardId(), highScore->score());
    if (pending && highScore->blobUploadParameters()) {
      uploadBlob(*pending, *highScore);
      // The place is freed when the upload starts, not when it ends; from then on the blob is
      // carried by the high score itself.
      removePendingBlobForLeaderboard(highScore->leaderboardId());
    }
  }
}

void ZDHighScoreService::uploadBlob(const ns::Data& blob, ZDHighScore& highScore) {
  ZDHighScoreService* service = sharedInstance();
  if (service == nullptr || !highScore.blobUploadParameters()) return;
  // Stored on the score first, because onBlobUploaded takes the blob for the row from there. The
  // score travels with the upload as its user value and comes back through userParam().
  highScore.setBlob(blob);
  ZDCloudStorageService::uploadS3Blob(blob, *highScore.blobUploadParameters(),
                                      ns::Value(ns::Ref<ns::Object>(&highScore)),
                                      ZDDelegate(service, &ZDHighScoreService::onBlobUploaded),
                                      ZDDelegate(service, &ZDHighScoreService::onBlobUploadFailed));
}

void ZDHighScoreService::onBlobUploaded(const ns::Value& responseValue, const ns::Value&) {
  const auto response = responseValue.objectAs<ZDS3Response>();
  // An answer of another type, or one without the score, gives null and is ignored by the check
  // below.
  const auto highScore = response ? response->userParam().objectAs<ZDHighScore>() : nullptr;
  // The batch named the score's user (its sender) before the upload began.
  if (!highScore || !highScore->user() || !highScore->user()->resourceId()) return;
  LocalWrite write;
  write.score = highScore->score();
  write.leaderboardId = highScore->leaderboardId();
  write.userId = *highScore->user()->resourceId();
  write.displayText = highScore->displayText();
  write.customData = highScore->customData();
  write.blob = highScore->blob();
  // Only now does the row count as synchronised: acceptAnswer passed it over while its blob was on
  // the way.
  write.serverDate = ns::Date::now();
  keepAccepted({write});
}

void ZDHighScoreService::onBlobUploadFailed(const ns::Value&, const ns::Value&) {}

void ZDHighScoreService::keepAccepted(const std::vector<LocalWrite>& writes) {
  // Leaves before a transaction is opened when there is nothing to write, as when every sent score
  // stays pending or waits for its blob.
  if (writes.empty()) return;
  ZDOfflineTransaction transaction;
  ZDHighScoreServiceWriteContexts contexts(writes.size());
  // All pairs of user and board must be added before read(), which fetches them together, and
  // read() must come before the first write. The writes share the contexts, so a second score on
  // the same board, such as 700 and 500 from one answer, builds on what the first one changed.
  for (const LocalWrite& write : writes) contexts.add(write.userId, write.leaderboardId);
  contexts.read();
  for (const LocalWrite& write : writes) localSetHighScore(write, nullptr, &contexts);
  transaction.commit();
}

void ZDHighScoreService::markRowsInFlight(ns::Object& sender, const std::string& userId,
                                          const ZDHighScoreBatch& batch) {
  ZDHighScoreService* service = sharedInstance();
  if (service == nullptr) return;
  for (const ZDPointer<ZDHighScoreBatchEntry>& entry : batch) {
    // The mark belongs to the sender, so each sender's rows can be released without touching those
    // another sender still carries.
    service->mRowsInFlight.mark(sender, scoreRowInFlight(userId, entry->leaderboardId(), entry->score()));
  }
}

void ZDHighScoreService::releaseRowsInFlight(const ns::Object& sender) {
  if (ZDHighScoreService* service = sharedInstance()) service->mRowsInFlight.release(sender);
}

bool ZDHighScoreService::isRowInFlight(const std::string& userId, const std::string& leaderboardId, long long score) {
  ZDHighScoreService* service = sharedInstance();
  return service != nullptr && service->mRowsInFlight.contains(scoreRowInFlight(userId, leaderboardId, score));
}

void ZDHighScoreService::setPendingBlob(const ns::Data& blob, const std::string& leaderboardId, long long score) {
  ZDHighScoreService* service = sharedInstance();
  if (service == nullptr) return;
  // Removing first keeps the rule of one blob per board, on which the removal of a single match
  // below relies.
  removePendingBlobForLeaderboard(leaderboardId);
  service->mPendingBlobs.push_back(ZDPendingBlob{leaderboardId, score, blob});
}

void ZDHighScoreService::removePendingBlobForLeaderboard(const std::string& leaderboardId) {
  ZDHighScoreService* service = sharedInstance();
  if (service == nullptr) return;
  std::vector<ZDPendingBlob>& blobs = service->mPendingBlobs;
  const auto found = std::find_if(blobs.begin(), blobs.end(), [&](const ZDPendingBlob& pending) {
    return pending.leaderboardId == leaderboardId;
  });
  // At most one match can exist, so erasing the first is enough; a board without a pending blob is
  // left as it is.
  if (found != blobs.end()) blobs.erase(found);
}

std::optional<ns::Data> ZDHighScoreService::getPendingBlobForLeaderboard(const std::string& leaderboardId,
                                                                       long long score) {
  ZDHighScoreService* service = sharedInstance();
  if (service == nullptr) return std::nullopt;
  for (const ZDPendingBlob& pending : service->mPendingBlobs) {
    // The score is compared as well as the board: with a blob pending for 500, asking for 700
    // gives nothing. The caller gets an optional of its own, which stays valid after the pending
    // entry is removed.
    if (pending.score == score && pending.leaderboardId == leaderboardId) return pending.blob;
  }
  return std::nullopt;
}
