// ZDCompletedChallengeHeaderPage: what the challenge service tells the result page of a finished
// attempt (page "CompletedChallengeHeader"). Supplied by a higher layer through the page loader.
// Main thread.
#pragma once

#include "ns/Ref.h"
#include "services/ZDSendChallengePage.h"
#include "ui/ViewController.h"

class ZDCompletedChallengeHeaderPage : public ui::ViewController {
 public:
  // The send page shown beside the header, or null.
  virtual void setSendChallengeController(ns::Ref<ZDSendChallengePage> sendPage) = 0;
  virtual void setChallenge(ns::Ref<ZDChallengeToUser> challenge) = 0;
  // Closes the page.
  virtual void cancel() = 0;

 protected:
  ~ZDCompletedChallengeHeaderPage() override = default;
};
