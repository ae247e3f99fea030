// ZDCompletedChallengeHeaderController: the result page of a finished attempt (page
// "CompletedChallengeHeader"). This least form draws nothing; its "Try Again" closes the dashboard
// and tells the game's challenge delegate to restart the challenge. Main thread.
#pragma once

#include "services/ZDChallengeToUser.h"
#include "services/ZDCompletedChallengeHeaderPage.h"
#include "ui/ViewController.h"

class ZDCompletedChallengeHeaderController final : public ui::ViewController, public ZDCompletedChallengeHeaderPage {
 public:
  static ns::Ref<ZDCompletedChallengeHeaderController> page();

  void setSendChallengeController(ZDSendChallengePage* sendPage) override { sendPage_ = sendPage; }
  ZDSendChallengePage* sendChallengeController() const { return sendPage_; }
  void setChallenge(ns::Ref<ZDChallengeToUser> challenge) override { challenge_ = std::move(challenge); }
  const ns::Ref<ZDChallengeToUser>& challenge() const { return challenge_; }
  void cancel() override;
  // "Try Again".
  void tryAgain();

 private:
  ZDCompletedChallengeHeaderController() = default;
  ~ZDCompletedChallengeHeaderController() override = default;

  ZDSendChallengePage* sendPage_ = nullptr;
  ns::Ref<ZDChallengeToUser> challenge_;
};
