// ZDSubmitAchievementToGameCenterOnly: sends achievement progress to Game Center alone, for a player
// who has not approved the platform but is signed in to Game Center. Nothing is written locally.
// The failure delegate runs at most once (at the first achievement without a Game Center id, or
// after the last answer when one was an error); the success delegate runs once every report has
// answered without error, and never when nothing was sent. Kept alive by its Game Center handlers.
// Main thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ns/objects/Error.h"
#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"
#include "social/foundation/common/ZDDelegate.h"

class ZDSubmitAchievementToGameCenterOnly : public ns::Object {
 public:
  static ns::Ref<ZDSubmitAchievementToGameCenterOnly> submission() {
    return ns::Ref<ZDSubmitAchievementToGameCenterOnly>::adopt(new ZDSubmitAchievementToGameCenterOnly());
  }

  // Lists of different lengths do nothing.
  void submitToGameCenterOnlyWithIds(const std::vector<std::string>& achievementIds,
                                     const std::vector<double>& percentsComplete, const ZDDelegate& onSuccess,
                                     const ZDDelegate& onFailure);

  int achievementStillToRecieveCallbackCount() const { return stillToReceiveCallbackCount_; }
  bool encounteredAnError() const { return encounteredAnError_; }
  bool sentFailure() const { return sentFailure_; }

 private:
  ZDSubmitAchievementToGameCenterOnly() = default;
  ~ZDSubmitAchievementToGameCenterOnly() override = default;

  void answered(const std::optional<ns::Error>& error);
  void sendFailureOnce();

  ZDDelegate successDelegate_;
  ZDDelegate failureDelegate_;
  int stillToReceiveCallbackCount_ = 0;
  bool encounteredAnError_ = false;
  bool sentFailure_ = false;
};
