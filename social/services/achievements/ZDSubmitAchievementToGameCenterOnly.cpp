// ZDSubmitAchievementToGameCenterOnly: one Game Center report per mapped achievement and the count
// of answers still to come.
#include "social/services/achievements/ZDSubmitAchievementToGameCenterOnly.h"

#include "social/core/facade/ZuraDuzav.h"

// Sends a report for each achievement that has a Game Center identifier and gathers the answers
// through one counter. The loop raises the counter, answered lowers it and decides the outcome at
// zero, and both report errors through sendFailureOnce.
void ZDSubmitAchievementToGameCenterOnly::submitToGameCenterOnlyWithIds(const std::vector<std::string>& achievementIds,
                                                                        const std::vector<double>& percentsComplete,
                                                                        const ZDDelegate& onSuccess,
                                                                        const ZDDelegate& onFailure) {
  if (achievementIds.size() != percentsComplete.size()) return;
  successDelegate_ = onSuccess;
  failureDelegate_ = onFailure;
  encounteredAnError_ = false;
  for (size_t index = 0; index < achievementIds.size(); ++index) {
    const std::optional<std::string> identifier = ZuraDuzav::getGameCenterAchievementId(achievementIds[index]);
    if (!identifier) {
      // The flag outlives this report. With the first id unmapped and the second mapped, failure
      // is reported now and the second is still sent; its good answer brings the counter to 0, but
      // the flag rules out success.
      encounteredAnError_ = true;
      sendFailureOnce();
      continue;
    }
    // Counted before sending, so that the handler finds its own report included.
    ++stillToReceiveCallbackCount_;
    ns::Ref<ZDSubmitAchievementToGameCenterOnly> self(this);
    ZuraDuzav::submitAchievementToGameCenter(*identifier, percentsComplete[index],
                                             [self](const std::optional<ns::Error>& error) { self->answered(error); });
  }
}

void ZDSubmitAchievementToGameCenterOnly::answered(const std::optional<ns::Error>& error) {
  --stillToReceiveCallbackCount_;
  if (error) encounteredAnError_ = true;
  if (stillToReceiveCallbackCount_ != 0) return;
  if (encounteredAnError_) {
    sendFailureOnce();
  } else {
    successDelegate_.invoke();
  }
}

void ZDSubmitAchievementToGameCenterOnly::sendFailureOnce() {
  if (sentFailure_) return;
  failureDelegate_.invoke();
  sentFailure_ = true;
}
