// ZDHighScoreService: submissions, their coalescing into batches, the server half of a batch and
// what happens once the server accepted it.
#include "social/services/scores/ZDHighScoreService.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "platform/ns/runloop/RunLoop.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/notifications/ZDNoticeCentre.h"
#include "social/core/notifications/ZDNotificationData.h"
#include "social/foundation/common/ZDDelegateChained.h"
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
  return userId + "|" + leaderboardId + "|" + std::to_string(score);
}

bool servesGameCenterOnly() { return !ZuraDuzav::hasUserApprovedRivez() && ZuraDuzav::isLoggedIntoGameCenter(); }

}  // namespace

// The callers of one batch whose scores are not in the table: each hears once, success when the
// server accepted the batch, failure otherwise.
class ZDHighScoreService::AwaitingServer {
 public:
  explicit AwaitingServer(std::vector<std::pair<ZDDelegate, ZDDelegate>> callers) : callers_(std::move(callers)) {}
  void settle(bool accepted) {
    if (settled_) return;
    settled_ = true;
    for (const auto& [onSuccess, onFailure] : callers_) (accepted ? onSuccess : onFailure).invoke();
  }

 private:
  std::vector<std::pair<ZDDelegate, ZDDelegate>> callers_;
  bool settled_ = false;
};

void ZDHighScoreService::initializeService() { initializeServiceIn(highScoreServiceSlot()); }

void ZDHighScoreService::shutdownService() { highScoreServiceSlot() = nullptr; }

ZDHighScoreService* ZDHighScoreService::sharedInstance() { return highScoreServiceSlot().get(); }

ZDHighScoreService::~ZDHighScoreService() {
  ns::RunLoop::main().cancelPerformRequests(this);
  // Scores that were neither written nor sent go with the service: their callers hear so.
  for (const auto& [onSuccess, onFailure] : mAwaitingServer) onFailure.invoke();
  destroyOfflineStatements();
}

void ZDHighScoreService::populateKnownResources(ZDResourceNameMap& map) {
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

void ZDHighScoreService::setHighScore(const Submission& submission, const ZDDelegate& onSuccess,
                                      const ZDDelegate& onFailure) {
  bool gameCenterServed = false;
  if (servesGameCenterOnly()) {
    ZDSubmitHighScoreToGameCenterOnly().submitToGameCenterOnlyWithScores(
        gameCenterEntry(submission.leaderboardId, submission.score));
    gameCenterServed = true;
  }
  LocalWrite write;
  write.score = submission.score;
  write.leaderboardId = submission.leaderboardId;
  write.userId = ZuraDuzav::lastLoggedInUserId();
  write.displayText = submission.displayText;
  write.customData = submission.customData;
  write.blob = submission.blob;
  bool shouldSubmit = true;
  const bool written = localSetHighScore(write, &shouldSubmit);
  ZDHighScoreService* service = sharedInstance();
  bool queued = false;

  if (shouldSubmit) {
    const bool online = ZuraDuzav::isOnline();
    const char* text = written ? kSavedLocallyText : kNotSavedText;
    if (!submission.deferred && online && service != nullptr) {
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
    service->mAwaitingServer.emplace_back(onSuccess, onFailure);
  } else {
    onFailure.invoke();
  }
}

void ZDHighScoreService::queueForDispatch(ZDPointer<ZDHighScoreBatchEntry> entry) {
  ns::RunLoop& mainLoop = ns::RunLoop::main();
  mainLoop.cancelPerformRequests(this);
  mainLoop.performAfterDelay(kDispatchDelay, [this] { dispatchPendingScores(); }, this);
  markRowsInFlight(*this, ZuraDuzav::lastLoggedInUserId(), {entry});
  mPendingScores.push_back(std::move(entry));
}

void ZDHighScoreService::dispatchPendingScores() {
  releaseRowsInFlight(*this);
  // The submissions that wait for the server hear once: accepted by the server (the score is known
  // there, whatever Game Center answers), or the batch failed without that.
  auto awaiting = std::make_shared<AwaitingServer>(std::exchange(mAwaitingServer, {}));
  ns::Ref<ZDHighScoreService> self(this);
  auto [onAccepted, onFailed] = ZDCallOutcome::delegates(
      [self, awaiting](const ns::Ref<ZDPaginatedSeries>& accepted) {
        awaiting->settle(true);
        self->_uploadBlobs(ns::Value(ns::Ref<ns::Object>(accepted)), ns::Value());
      },
      [awaiting] { awaiting->settle(false); });
  submitBatch(mPendingScores, true, ZDDelegate(this, &ZDHighScoreService::_onSetHighScore, ZDDelegate()), onFailed,
              std::nullopt, onAccepted);
  mPendingScores.clear();
}

void ZDHighScoreService::_onSetHighScore(const ns::Value& reply, const ns::Value& nextCall) {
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
  const ZDDelegate upload =
      service != nullptr ? ZDDelegate(service, &ZDHighScoreService::_uploadBlobs) : ZDDelegate();
  return submitBatch(batch, silently, onSuccess, onFailure, optionalMessage, upload);
}

ns::Ref<ZDRequestHandle> ZDHighScoreService::submitBatch(const ZDHighScoreBatch& batch, bool silently,
                                                         const ZDDelegate& onSuccess, const ZDDelegate& onFailure,
                                                         const std::optional<std::string>& optionalMessage,
                                                         const ZDDelegate& onUploadBlob) {
  ns::Ref<ZDGameCenterHighScore> bridge = ZDGameCenterHighScore::withSeries(batch);
  bridge->setSilently(silently);
  bridge->setMessage(optionalMessage);
  return bridge->submit(onSuccess, onFailure, onUploadBlob);
}

ns::Ref<ZDRequestHandle> ZDHighScoreService::submitHighScoreBatchWithGameCenterDates(
    ZDHighScoreBatch batch, const std::map<std::string, ns::Date>& gameCenterDates, const std::string& message,
    bool silently, const ZDDelegate& onSuccess, const ZDDelegate& onFailure) {
  std::erase_if(batch, [](const ZDPointer<ZDHighScoreBatchEntry>& entry) {
    return !entry || entry->leaderboardId().empty();
  });
  for (const ZDPointer<ZDHighScoreBatchEntry>& entry : batch) {
    const auto date = gameCenterDates.find(entry->leaderboardId());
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
    double latitude = location->latitude();
    double longitude = location->longitude();
    parameters->io("lat", latitude);
    parameters->io("lng", longitude);
  }
  return service->postAction(
      kHighScoresPath, parameters, onSuccess, onFailure, silently ? kPlainRequestType : kNoticedRequestType,
      ZDNotificationData::dataWithText(message, kHighScoreNoticeCategory, kBatchNoticeType));
}

void ZDHighScoreService::_uploadBlobs(const ns::Value& reply, const ns::Value&) {
  const ns::Ref<ZDPaginatedSeries> series = reply.objectAs<ZDPaginatedSeries>();
  if (!series) return;
  std::vector<ns::Ref<ZDHighScore>> accepted;
  for (const ns::Ref<ns::Object>& object : *series) {
    auto* highScore = dynamic_cast<ZDHighScore*>(object.get());
    if (highScore == nullptr) continue;
    const std::optional<ns::Data> pending = getPendingBlobForLeaderboard(highScore->leaderboardId(), highScore->score());
    if (pending && highScore->blobUploadParameters()) {
      uploadBlob(*pending, *highScore);
      removePendingBlobForLeaderboard(highScore->leaderboardId());
    } else {
      accepted.emplace_back(highScore);
    }
  }
  markAccepted(accepted);
}

void ZDHighScoreService::uploadBlob(const ns::Data& blob, ZDHighScore& highScore) {
  ZDHighScoreService* service = sharedInstance();
  if (service == nullptr || !highScore.blobUploadParameters()) return;
  highScore.setBlob(blob);
  ZDCloudStorageService::uploadS3Blob(blob, *highScore.blobUploadParameters(),
                                      ns::Value(ns::Ref<ns::Object>(&highScore)),
                                      ZDDelegate(service, &ZDHighScoreService::onBlobUploaded),
                                      ZDDelegate(service, &ZDHighScoreService::onBlobUploadFailed));
}

void ZDHighScoreService::onBlobUploaded(const ns::Value& responseValue, const ns::Value&) {
  const auto response = responseValue.objectAs<ZDS3Response>();
  if (const auto highScore = response ? response->userParam().objectAs<ZDHighScore>() : nullptr) {
    markAccepted({highScore});
  }
}

void ZDHighScoreService::onBlobUploadFailed(const ns::Value&, const ns::Value&) {}

void ZDHighScoreService::markAccepted(const std::vector<ns::Ref<ZDHighScore>>& accepted) {
  const ns::Date now = ns::Date::now();
  // Scores without a user were written by the last logged-in one.
  const std::string lastUserId = ZuraDuzav::lastLoggedInUserId();
  auto writerOf = [&lastUserId](const ZDHighScore& highScore) -> const std::string& {
    const ns::Ref<ZDUser>& user = highScore.user();
    return user && user->resourceId() ? *user->resourceId() : lastUserId;
  };
  ZDOfflineTransaction transaction;
  ZDHighScoreServiceWriteContexts contexts(accepted.size());
  for (const ns::Ref<ZDHighScore>& highScore : accepted) {
    contexts.add(writerOf(*highScore), highScore->leaderboardId());
  }
  contexts.read();
  for (const ns::Ref<ZDHighScore>& highScore : accepted) {
    LocalWrite write;
    write.score = highScore->score();
    write.leaderboardId = highScore->leaderboardId();
    write.userId = writerOf(*highScore);
    write.displayText = highScore->displayText();
    write.customData = highScore->customData();
    write.blob = highScore->blob() ? highScore->blob()
                                   : getPendingBlobForLeaderboard(write.leaderboardId, write.score);
    write.serverDate = now;
    localSetHighScore(write, nullptr, &contexts);
    removePendingBlobForLeaderboard(write.leaderboardId);
  }
  transaction.commit();
}

void ZDHighScoreService::markRowsInFlight(ns::Object& sender, const std::string& userId,
                                          const ZDHighScoreBatch& batch) {
  ZDHighScoreService* service = sharedInstance();
  if (service == nullptr) return;
  for (const ZDPointer<ZDHighScoreBatchEntry>& entry : batch) {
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
  if (found != blobs.end()) blobs.erase(found);
}

std::optional<ns::Data> ZDHighScoreService::getPendingBlobForLeaderboard(const std::string& leaderboardId,
                                                                       long long score) {
  ZDHighScoreService* service = sharedInstance();
  if (service == nullptr) return std::nullopt;
  for (const ZDPendingBlob& pending : service->mPendingBlobs) {
    if (pending.score == score && pending.leaderboardId == leaderboardId) return pending.blob;
  }
  return std::nullopt;
}
