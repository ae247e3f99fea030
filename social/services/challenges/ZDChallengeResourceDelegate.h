// ZDChallengeResourceDelegate: the class-wide delegate of ZDChallenge (the challenge as its sender
// made it). Every message is optional: the default body does nothing. Main thread.
#pragma once

#include "platform/ns/data/Data.h"

class ZDChallenge;

class ZDChallengeResourceDelegate {
 public:
  // After sendChallenge.
  virtual void didSendChallenge(ZDChallenge& /*challenge*/) {}
  virtual void didFailSendChallenge(ZDChallenge& /*challenge*/) {}
  // After downloadChallengeData: the unpacked bytes.
  virtual void didDownloadChallengeData(const ns::Data& /*data*/, ZDChallenge& /*challenge*/) {}
  virtual void didFailDownloadChallengeDataZDChallenge(ZDChallenge& /*challenge*/) {}

 protected:
  ~ZDChallengeResourceDelegate() = default;
};
