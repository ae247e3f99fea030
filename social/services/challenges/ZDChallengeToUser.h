// ZDChallengeToUser: a challenge as it stands for one receiver (element "challenges_user"): the
// challenge, the receiver, the result, attempts and the viewed and completed flags; with the calls
// that reject it, report a result, open the result page, and keep it in a file (its resource-array
// XML). The class keeps one delegate (not retained); requests it starts are filed under its module,
// and no delegate cancels them. Main thread.
#pragma once

#include <optional>
#include <string>

#include "platform/ns/data/Data.h"
#include "platform/ns/objects/Ref.h"
#include "social/foundation/common/ZDCallbackable.h"
#include "social/services/challenges/ZDChallenge.h"
#include "social/services/challenges/ZDChallengeResult.h"
#include "social/services/common/ZDUser.h"
#include "social/services/requests/ZDRequestHandle.h"
#include "social/services/resources/ZDResource.h"

class ZDChallengeToUserDelegate;

class ZDChallengeToUser : public ZDResource, public ZDCallbackable {
 public:
  static const ZDResourceClass& Class();
  const ZDResourceClass& resourceClass() const override { return Class(); }
  bool canReceiveCallbacksNow() override { return true; }

  static void setDelegate(ZDChallengeToUserDelegate* delegate);
  static ns::Object& module();

  // Tells the server the receiver refused it; the delegate hears the outcome.
  ns::Ref<ZDRequestHandle> reject();
  // Stores the result and reports it with resultDescription; the delegate hears the outcome.
  // Incomplete (0) does nothing and returns null.
  ns::Ref<ZDRequestHandle> completeWithResult(int result);
  // The file form: the object's resource-array XML, written atomically; false (logged) on failure.
  bool writeToFile(const std::string& path);
  // The first challenge of such a file; null when the file is missing or holds none.
  static ns::Ref<ZDChallengeToUser> readFromFile(const std::string& path);
  // Opens the result page with the data and the re-challenge text; nothing while incomplete.
  void displayCompletionWithData(const std::optional<ns::Data>& resultData, const std::string& reChallengeDescription);
  // resultDescription with its one "%@" replaced by "You" (the local player's own record, or no
  // receiver) or the receiver's name; unchanged without "%@".
  std::string formattedResultDescription() const;
  // The icon file of a result; none for incomplete.
  static std::optional<std::string> getChallengeResultIconName(int result) { return ZDChallengeResultIconName(result); }

  const ns::Ref<ZDChallenge>& challenge() const { return challenge_; }
  ns::Ref<ZDChallenge> getChallenge() const { return challenge_; }
  void setChallenge(ns::Ref<ZDChallenge> challenge) { challenge_ = std::move(challenge); }
  const ns::Ref<ZDUser>& recipient() const { return recipient_; }
  ns::Ref<ZDUser> getRecipient() const { return recipient_; }
  void setRecipient(ns::Ref<ZDUser> recipient) { recipient_ = std::move(recipient); }
  int result() const { return result_; }
  void setResult(int result) { result_ = result; }
  // A wire word sets the result; any other text leaves it as it was.
  void setResultFromString(const std::string& text);
  // The wire word; the empty string while incomplete.
  std::string getResultAsString() const { return ZDChallengeResultWireWord(result_); }
  const std::string& resultDescription() const { return resultDescription_; }
  void setResultDescription(const std::string& text) { resultDescription_ = text; }
  int attempts() const { return attempts_; }
  void setNumAttempts(const std::string& text);
  std::string getNumAttemptsAsString() const { return std::to_string(static_cast<unsigned>(attempts_)); }
  bool isCompleted() const { return isCompleted_; }
  void setIsCompleted(bool completed) { isCompleted_ = completed; }
  // The server sends a date (true) or nothing; this client writes "1" or "0".
  void setIsCompletedFromString(const std::string& text);
  std::string getIsCompletedAsString() const { return isCompleted_ ? "1" : "0"; }
  bool hasBeenViewed() const { return hasBeenViewed_; }
  void setHasBeenViewed(const std::string& text);
  std::string getHasBeenViewedAsString() const { return hasBeenViewed_ ? "1" : "0"; }
  bool hasDecrementedChallengeCount() const { return hasDecrementedChallengeCount_; }
  void setHasDecrementedChallengeCount(bool decremented) { hasDecrementedChallengeCount_ = decremented; }

 private:
  ns::Ref<ZDChallenge> challenge_;
  ns::Ref<ZDUser> recipient_;
  int result_ = ZDChallengeResultIncomplete;
  std::string resultDescription_;
  int attempts_ = 0;
  bool isCompleted_ = false;
  bool hasBeenViewed_ = false;
  bool hasDecrementedChallengeCount_ = false;
};
