// ZDSendChallengePage: what the challenge service tells the page on which the player picks friends
// and sends a challenge (page "SendChallenge"), also used as the re-challenge page after a won
// multi-attempt challenge. The page is supplied by a higher layer through the page loader; it is a
// ui::ViewController too, and the service reaches this face by a cast from it. Its cancel closes it
// (the close button's action). Main thread.
#pragma once

#include <optional>
#include <string>

#include "platform/ns/data/Data.h"
#include "platform/ns/objects/Ref.h"

class ZDChallengeToUser;

class ZDSendChallengePage {
 public:
  virtual void setChallengeDefinitionId(const std::string& definitionId) = 0;
  virtual void setChallengeText(const std::string& text) = 0;
  virtual void setChallengeData(const std::optional<ns::Data>& data) = 0;
  virtual void setResultData(const std::optional<ns::Data>& data) = 0;
  // The received challenge this page answers, or null.
  virtual void setUserChallenge(ns::Ref<ZDChallengeToUser> challenge) = 0;
  virtual void setIsCompleted(bool completed) = 0;
  // Closes the page.
  virtual void cancel() = 0;

 protected:
  ~ZDSendChallengePage() = default;
};
