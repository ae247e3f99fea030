// ZDChallengeDelegate: what the game hears of challenges from the client's challenge pages. The
// launch and restart are required; the rest is optional, and each default does what an absent
// method did (nothing; the restart-create question answers NO). Main thread.
#pragma once

#include <optional>

#include "platform/ns/data/Data.h"
#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"

class ZDChallengeToUser;

class ZDChallengeDelegate {
 public:
  // After the dashboard was told to close; data is none when the challenge carries none.
  virtual void userLaunchedChallenge(const ns::Ref<ZDChallengeToUser>& challenge,
                                     const std::optional<ns::Data>& data) = 0;
  virtual void userRestartedChallenge() = 0;
  // A challenge went out: first userSentChallenges, then the number of players it went to.
  virtual void userSentChallenges() {}
  virtual void userSentChallengesWithCount(int count) { (void)count; }
  // The send page, or the result page of a finished attempt, closed.
  virtual void sendChallengeScreenClosed() {}
  virtual void completedChallengeScreenClosed() {}
  // The player asked to record a new shot instead of sending this one; offered only when
  // respondsToUserRestartedCreateChallenge answers true.
  virtual bool respondsToUserRestartedCreateChallenge() const { return false; }
  virtual void userRestartedCreateChallenge() {}

 protected:
  ~ZDChallengeDelegate() = default;
};
