// ZDGameCenterAchievement: carries one batch of achievement progress (parallel ids and percentages)
// to the server and to Game Center at once, and reports to its caller once both sides have
// answered: failure when either failed, else success. It also decides which local rows of its user
// count as synced: the server's accepted entries, or, when only Game Center took part, every
// achievement that Game Center knows. The outcome is reported once: answers after it change
// nothing. While the server has not answered, its rows are in flight (not sent again).
//
// Each side: 0 not involved -> 1 waiting (submit) -> 2 succeeded or 3 failed (the answers). With
// neither side started, no delegate is ever called. The object keeps itself alive through the
// Game Center handlers and the request delegates it hands out. Main thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ns/collections/Value.h"
#include "platform/ns/objects/Error.h"
#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"
#include "social/foundation/common/ZDCallbackable.h"
#include "social/foundation/common/ZDDelegate.h"
#include "social/services/requests/ZDRequestHandle.h"

class ZDGameCenterAchievement : public ns::Object, public ZDCallbackable {
 public:
  enum Status { kNotInvolved = 0, kWaiting = 1, kSucceeded = 2, kFailed = 3 };

  // A batch of the user's progress: the server's answer and Game Center's confirmation are
  // recorded for that user, whoever is logged in when they arrive.
  static ns::Ref<ZDGameCenterAchievement> withAchievements(std::vector<std::string> achievementIds,
                                                           std::vector<double> percentsComplete,
                                                           std::string userId);

  // Starts both sides; the server request's handle, or null when the server side was not started.
  ns::Ref<ZDRequestHandle> submit(const ZDDelegate& onSuccess, const ZDDelegate& onFailure);

  // The server request's answers and one Game Center report's answer.
  void onZuraDuzavSuccess(const ns::Value& page, const ns::Value& unused);
  void onZuraDuzavFailure(const ns::Value& loader, const ns::Value& unused);
  void gameCenterAnswered(const std::optional<ns::Error>& error);

  const std::vector<std::string>& achievementIds() const { return achievementIds_; }
  const std::vector<double>& percentsComplete() const { return percentsComplete_; }
  const std::string& userId() const { return userId_; }
  bool sync() const { return sync_; }
  void setSync(bool sync) { sync_ = sync; }
  bool batch() const { return batch_; }
  void setBatch(bool batch) { batch_ = batch; }
  // The server's answer until the batch completes; empty afterwards.
  const ns::Value& zuraDuzavPage() const { return zuraDuzavPage_; }
  int zuraDuzavStatus() const { return zuraDuzavStatus_; }
  int gameCenterStatus() const { return gameCenterStatus_; }
  int gameCenterCount() const { return gameCenterCount_; }

  bool canReceiveCallbacksNow() override { return true; }

 private:
  ZDGameCenterAchievement() = default;
  ~ZDGameCenterAchievement() override = default;

  // A server answer while the server side is not waiting is reported as an internal error.
  void settleServerSide(const ns::Value& argument, Status outcome);
  void testCompletion();
  // After Game Center alone confirmed: every mapped achievement becomes a synced row.
  void markGameCenterAchievementsSynced() const;

  std::vector<std::string> achievementIds_;
  std::vector<double> percentsComplete_;
  std::string userId_;
  ns::Value zuraDuzavPage_;
  bool sync_ = false;
  bool batch_ = false;
  ZDDelegate successDelegate_;
  ZDDelegate failureDelegate_;
  int zuraDuzavStatus_ = kNotInvolved;
  int gameCenterStatus_ = kNotInvolved;
  int gameCenterCount_ = 0;
  bool completed_ = false;
};
