// ZDChallengeDelegate: what the game hears of challenges from the client's challenge pages. The
// launch and restart are required; the sent count is optional (default: nothing). Main thread.
#pragma once

#include <optional>

#include "ns/Data.h"
#include "ns/Object.h"
#include "ns/Ref.h"

class ZDChallengeToUser;

class ZDChallengeDelegate {
 public:
  // After the dashboard was told to close; data is none when the challenge carries none.
  virtual void userLaunchedChallenge(const ns::Ref<ZDChallengeToUser>& challenge,
                                     const std::optional<ns::Data>& data) = 0;
  virtual void userRestartedChallenge() = 0;
  virtual void userSentChallengesWithCount(int count) { (void)count; }

 protected:
  ~ZDChallengeDelegate() = default;
};
