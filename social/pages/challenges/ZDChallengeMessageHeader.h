// ZDChallengeMessageHeader: a send page's table header that holds the message field the player
// types the challenge's message into. Main thread.
#pragma once

#include "social/dashboard/forms/ZDDefaultTextField.h"

class ZDChallengeMessageHeader {
 public:
  // Null before the header's view has loaded.
  virtual ZDDefaultTextField* userMessageTextField() const = 0;

 protected:
  ~ZDChallengeMessageHeader() = default;
};
