// ZDChallengeDetailPage: what the challenge service tells the page that shows one received
// challenge and lets the player accept it (page "ChallengeDetail"). Supplied by a higher layer
// through the page loader. Main thread.
#pragma once

#include <string>

#include "ui/ViewController.h"

class ZDChallengeDetailPage : public ui::ViewController {
 public:
  virtual void setChallengeId(const std::string& challengeToUserId) = 0;
  virtual const std::string& challengeId() const = 0;

 protected:
  ~ZDChallengeDetailPage() override = default;
};
