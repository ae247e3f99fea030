// ZDChallengeToUserDelegate: the class-wide delegate of ZDChallengeToUser (a challenge as it stands
// for one receiver). Every message is optional: the default body does nothing. Main thread.
#pragma once

class ZDChallengeToUser;

class ZDChallengeToUserDelegate {
 public:
  // After reject.
  virtual void didRejectChallenge(ZDChallengeToUser& /*challenge*/) {}
  virtual void didFailRejectChallenge(ZDChallengeToUser& /*challenge*/) {}
  // After completeWithResult.
  virtual void didCompleteChallenge(ZDChallengeToUser& /*challenge*/) {}
  virtual void didFailCompleteChallenge(ZDChallengeToUser& /*challenge*/) {}

 protected:
  ~ZDChallengeToUserDelegate() = default;
};
