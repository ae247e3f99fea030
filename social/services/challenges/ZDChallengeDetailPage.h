// ZDChallengeDetailPage: what the challenge service tells the page that shows one received
// challenge and lets the player accept it (page "ChallengeDetail"). Supplied by a higher layer
// through the page loader; the page is a ui::ViewController too, and the service reaches this
// face by a cast from it. Main thread.
#pragma once

#include <string>

class ZDChallengeDetailPage {
 public:
  virtual void setChallengeId(const std::string& challengeToUserId) = 0;
  virtual const std::string& challengeId() const = 0;

 protected:
  ~ZDChallengeDetailPage() = default;
};
