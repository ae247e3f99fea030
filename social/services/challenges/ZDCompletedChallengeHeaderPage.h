// ZDCompletedChallengeHeaderPage: what the challenge service tells the result page of a finished
// attempt (page "CompletedChallengeHeader"). Supplied by a higher layer through the page loader; the
// page is a ui::ViewController too, reached by a cast from it. Main thread.
#pragma once

#include "platform/ns/objects/Ref.h"
#include "social/services/challenges/ZDSendChallengePage.h"

class ZDChallengeToUser;

class ZDCompletedChallengeHeaderPage {
 public:
  // The send page that owns the header (not retained), or null when the header is a page of its own.
  virtual void setSendChallengeController(ZDSendChallengePage* sendPage) = 0;
  virtual void setChallenge(ns::Ref<ZDChallengeToUser> challenge) = 0;
  // Closes the page.
  virtual void cancel() = 0;

 protected:
  ~ZDCompletedChallengeHeaderPage() = default;
};
