// ZDChallengeToUser: a challenge sent to this player, the resource the challenge pages hand the game.
// Its file form is its resource-array XML, element "challenge_to_user" with its id and result.
#pragma once

#include <string>

#include "services/ZDResource.h"

class ZDChallengeToUser : public ZDResource {
 public:
  static const ZDResourceClass& Class();
  const ZDResourceClass& resourceClass() const override { return Class(); }

  // 0 none yet, 1 win, 2 lose, 3 tie.
  int result() const { return result_; }
  void setResult(int result) { result_ = result; }
  // The field map's text form of the result; text that is not a result reads as none.
  std::string resultText() const { return std::to_string(result_); }
  void setResultText(const std::string& text);

 private:
  int result_ = 0;
};
