// ZDGameCenterAchievement: both sides of a batch and the completion check.
#include "social/services/achievements/ZDGameCenterAchievement.h"

#include <algorithm>

#include "platform/ns/strings/StringConversions.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/foundation/common/ZDAssert.h"
#include "social/services/achievements/ZDAchievementService.h"
#include "social/services/resources/ZDPaginatedSeries.h"

// Carries one batch through two independent answers that meet in testCompletion. submit sets each
// side's status and starts the requests. The server's answer comes back through settleServerSide,
// and Game Center's through gameCenterAnswered, once per report. Both record their status before
// calling testCompletion, which holds back until neither side is kWaiting. Ids and percentages are
// paired by index.
ns::Ref<ZDGameCenterAchievement> ZDGameCenterAchievement::withAchievements(std::vector<std::string> achievementIds,
                                                                           std::vector<double> percentsComplete,
                                                                           std::string userId) {
  ns::Ref<ZDGameCenterAchievement> object = ns::Ref<ZDGameCenterAchievement>::adopt(new ZDGameCenterAchievement());
  object->achievementIds_ = std::move(achievementIds);
  object->percentsComplete_ = std::move(percentsComplete);
  object->userId_ = std::move(userId);
  return object;
}

ns::Ref<ZDRequestHandle> ZDGameCenterAchievement::submit(const ZDDelegate& onSuccess, const ZDDelegate& onFailure) {
  successDelegate_ = onSuccess;
  failureDelegate_ = onFailure;
  zuraDuzavStatus_ = kNotInvolved;
  gameCenterStatus_ = kNotInvolved;
  ns::Ref<ZDRequestHandle> handle;
  // A user id that reads as zero or less, or an empty batch, leaves this side at kNotInvolved and
  // the returned handle null.
  if (ns::longLongValue(userId_) > 0 && !achievementIds_.empty()) {
    // Set before the call, since settleServerSide takes an outcome only while the status is
    // kWaiting.
    zuraDuzavStatus_ = kWaiting;
    // Marked before the request starts: a refused one answers at once.
    ZDAchievementService::markRowsInFlight(*this);
    handle = ZDAchievementService::updateAchievements(
        achievementIds_, percentsComplete_, ZDDelegate(this, &ZDGameCenterAchievement::onZuraDuzavSuccess),
        ZDDelegate(this, &ZDGameCenterAchievement::onZuraDuzavFailure));
  }
  if (ZuraDuzav::isLoggedIntoGameCenter()) {
    gameCenterCount_ = 0;
    const size_t count = std::min(achievementIds_.size(), percentsComplete_.size());
    for (size_t index = 0; index < count; ++index) {
      const std::optional<std::string> identifier = ZuraDuzav::getGameCenterAchievementId(achievementIds_[index]);
      // Skipped entries are not counted. With a mapped at 50, b unmapped and c mapped at 0, one
      // report goes out and gameCenterCount_ is 1; if none qualifies, this side stays
      // kNotInvolved.
      if (!identifier || percentsComplete_[index] == 0.0) continue;
      ++gameCenterCount_;
      gameCenterStatus_ = kWaiting;
      ns::Ref<ZDGameCenterAchievement> self(this);
      ZuraDuzav::submitAchievementToGameCenter(
          *identifier, percentsComplete_[index],
          [self](const std::optional<ns::Error>& error) { self->gameCenterAnswered(error); });
    }
  }
  return handle;
}

void ZDGameCenterAchievement::gameCenterAnswered(const std::optional<ns::Error>& error) {
  --gameCenterCount_;
  if (error) {
    // One error fails the whole side without waiting for the other reports. If the second of three
    // fails, the count goes 2, 1, 0, and the kWaiting test below keeps the last good answer from
    // turning kFailed into kSucceeded.
    gameCenterStatus_ = kFailed;
  } else if (gameCenterCount_ == 0 && gameCenterStatus_ == kWaiting) {
    gameCenterStatus_ = kSucceeded;
  }
  testCompletion();
}

void ZDGameCenterAchievement::onZuraDuzavSuccess(const ns::Value& page, const ns::Value&) {
  settleServerSide(page, kSucceeded);
}

void ZDGameCenterAchievement::onZuraDuzavFailure(const ns::Value& loader, const ns::Value&) {
  settleServerSide(loader, kFailed);
}

void ZDGameCenterAchievement::settleServerSide(const ns::Value& argument, Status outcome) {
  // Done for either outcome and before testCompletion, so the rows are already released when a
  // caller's delegate runs.
  ZDAchievementService::releaseRowsInFlight(*this);
  zuraDuzavPage_ = argument;
  if (ZD_ASSERT(zuraDuzavStatus_ == kWaiting, "Achievement state is invalid")) zuraDuzavStatus_ = outcome;
  testCompletion();
}

void ZDGameCenterAchievement::testCompletion() {
  if (completed_ || zuraDuzavStatus_ == kWaiting || gameCenterStatus_ == kWaiting) return;
  // Set before the delegates run, so an answer arriving during or after them returns at the test
  // above.
  completed_ = true;
  const ns::Ref<ZDPaginatedSeries> page = zuraDuzavPage_.objectAs<ZDPaginatedSeries>();
  if (zuraDuzavStatus_ == kSucceeded) ZDAchievementService::finishAchievementsPage(page.get(), sync_, batch_);
  // Failure is tested first: if the server succeeded but Game Center failed, the page is still
  // finished above, but acceptAnswer is not called.
  if (zuraDuzavStatus_ == kFailed || gameCenterStatus_ == kFailed) {
    failureDelegate_.invoke(zuraDuzavPage_);
  } else if (zuraDuzavStatus_ == kSucceeded) {
    ZDAchievementService::acceptAnswer(page.get(), userId_, achievementIds_, percentsComplete_);
    successDelegate_.invoke(zuraDuzavPage_);
  } else {
    markGameCenterAchievementsSynced();
    successDelegate_.invoke(zuraDuzavPage_);
  }
  // A failed loader holds its delegates, which hold this batch: let go of both.
  zuraDuzavPage_ = ns::Value();
  successDelegate_ = ZDDelegate();
  failureDelegate_ = ZDDelegate();
}

void ZDGameCenterAchievement::markGameCenterAchievementsSynced() const {
  const ns::Date now = ns::Date::now();
  const size_t count = std::min(achievementIds_.size(), percentsComplete_.size());
  for (size_t index = 0; index < count; ++index) {
    // Uses the same id mapping as submit but not its zero test, so mapped entries at 0 percent are
    // recorded too.
    if (!ZuraDuzav::getGameCenterAchievementId(achievementIds_[index])) continue;
    ZDAchievementService::synchUnlockedAchievement(achievementIds_[index], userId_, "", now, percentsComplete_[index]);
  }
}
