// ZDChallengeToUser: its class object and field map, the text setters and the receiver's calls.
#include "social/services/challenges/ZDChallengeToUser.h"

#include "platform/ns/strings/StringConversions.h"
#include "social/services/challenges/ZDChallengeService.h"
#include "social/services/challenges/ZDChallengeToUserDelegate.h"
#include "social/services/requests/ZDCallOutcome.h"
#include "social/services/requests/ZDRequestHandlesForModule.h"
#include "social/services/resources/ZDClassDelegate.h"
#include "social/services/resources/ZDResourceClassDefinition.h"

namespace {

using ChallengeToUserClassDelegate = ZDClassDelegate<ZDChallengeToUserDelegate>;

// formattedResultDescription swaps this marker for a player's name; the stored result text keeps
// it.
constexpr std::string_view kNamePlaceholder = "%@";
constexpr const char* kLocalPlayerName = "You";

// The delegates of a call whose outcome reaches the class delegate as (success, failure) messages.
using ChallengeToUserMessage = void (ZDChallengeToUserDelegate::*)(ZDChallengeToUser&);
// Builds the success and failure delegates for one server call. The lambda holds a counted
// reference, so the challenge outlives the request even if the game drops it. The class delegate
// is looked up when the outcome arrives, not when the call starts: one set in between gets the
// message, and with none set the outcome goes unreported.
std::pair<ZDDelegate, ZDDelegate> challengeReporting(ZDChallengeToUser& challenge, ChallengeToUserMessage succeeded,
                                            ChallengeToUserMessage failed) {
  const auto report = [self = ns::Ref<ZDChallengeToUser>(&challenge)](ChallengeToUserMessage message) {
    if (ZDChallengeToUserDelegate* target = ChallengeToUserClassDelegate::get()) (target->*message)(*self);
  };
  return ZDCallOutcome::delegates([report, succeeded](const ns::Ref<ZDPaginatedSeries>&) { report(succeeded); },
                                  [report, failed] { report(failed); });
}

// Files the request under the class delegate's module object, the same one module() returns, and
// passes the handle through unchanged. The handle may be null, as when a result is submitted
// without an id.
ns::Ref<ZDRequestHandle> filedUnderChallengeToUser(ns::Ref<ZDRequestHandle> handle) {
  ZDRequestHandlesForModule::addHandle(handle, ns::Ref<ns::Object>(&ChallengeToUserClassDelegate::module()));
  return handle;
}

}  // namespace

// The definition is built on the first call and shared from then on. The service is given as a
// function, so it is looked up when needed and not fixed to the instance that existed at that
// moment.
const ZDResourceClass& ZDChallengeToUser::Class() {
  static const ZDResourceClassDefinition<ZDChallengeToUser> instance(
      "ZDChallengeToUser", "challenges_user", "zuraduzav_challenge_to_user_discovered",
      [] { return static_cast<ZDService*>(ZDChallengeService::sharedInstance()); },
      [](ZDResourceDataMap& map) {
        map.addField("result_text", &ZDChallengeToUser::setResultDescription, &ZDChallengeToUser::resultDescription);
        map.addField("result", &ZDChallengeToUser::setResultFromString, &ZDChallengeToUser::getResultAsString);
        // Only a flag is kept from this field: the text goes through ns::boolValue, and the time
        // itself is not stored.
        map.addField("completed_at", &ZDChallengeToUser::setIsCompletedFromString,
                     &ZDChallengeToUser::getIsCompletedAsString);
        map.addField("viewed", &ZDChallengeToUser::setHasBeenViewed, &ZDChallengeToUser::getHasBeenViewedAsString);
        map.addField("attempts", &ZDChallengeToUser::setNumAttempts, &ZDChallengeToUser::getNumAttemptsAsString);
        map.addNestedResourceField("challenge", &ZDChallengeToUser::setChallenge, &ZDChallengeToUser::getChallenge,
                                   ZDChallenge::Class());
        map.addNestedResourceField("user", &ZDChallengeToUser::setRecipient, &ZDChallengeToUser::getRecipient,
                                   ZDUser::Class());
      });
  return instance;
}

// One delegate serves the whole class, so it hears about every challenge's outcome and tells them
// apart by the challenge passed in the message.
void ZDChallengeToUser::setDelegate(ZDChallengeToUserDelegate* delegate) {
  ChallengeToUserClassDelegate::set(delegate);
}

ns::Object& ZDChallengeToUser::module() { return ChallengeToUserClassDelegate::module(); }

void ZDChallengeToUser::setResultFromString(const std::string& text) {
  // An unknown word leaves the earlier result in place instead of resetting it.
  if (std::optional<ZDChallengeResult> read = ZDChallengeResultFromWireWord(text)) result_ = *read;
}

void ZDChallengeToUser::setNumAttempts(const std::string& text) { attempts_ = ns::intValue(text); }

void ZDChallengeToUser::setIsCompletedFromString(const std::string& text) { isCompleted_ = ns::boolValue(text); }

void ZDChallengeToUser::setHasBeenViewed(const std::string& text) { hasBeenViewed_ = ns::boolValue(text); }

// Changes nothing on this object; the outcome is known only through didRejectChallenge or
// didFailRejectChallenge.
ns::Ref<ZDRequestHandle> ZDChallengeToUser::reject() {
  auto [onSuccess, onFailure] =
      challengeReporting(*this, &ZDChallengeToUserDelegate::didRejectChallenge, &ZDChallengeToUserDelegate::didFailRejectChallenge);
  return filedUnderChallengeToUser(
      ZDChallengeService::rejectChallenge(resourceId().value_or(""), onSuccess, onFailure));
}

ns::Ref<ZDRequestHandle> ZDChallengeToUser::completeWithResult(int result) {
  // An incomplete result is not sent: null comes back and the delegate gets no message.
  if (result == ZDChallengeResultIncomplete) return nullptr;
  // Stored before the server answers and not undone on failure, so displayCompletionWithData works
  // straight after this call.
  result_ = result;
  auto [onSuccess, onFailure] = challengeReporting(*this, &ZDChallengeToUserDelegate::didCompleteChallenge,
                                          &ZDChallengeToUserDelegate::didFailCompleteChallenge);
  // The result text is taken as it stands now, so setResultDescription has to be called before
  // completing.
  return filedUnderChallengeToUser(ZDChallengeService::submitChallengeResult(
      resourceId(), result, resultDescription_, onSuccess, onFailure));
}

bool ZDChallengeToUser::writeToFile(const std::string& path) {
  return ZDChallengeService::writeChallengeToUserToFile(path, *this);
}

ns::Ref<ZDChallengeToUser> ZDChallengeToUser::readFromFile(const std::string& path) {
  return ZDChallengeService::readChallengeToUserFromFile(path);
}

void ZDChallengeToUser::displayCompletionWithData(const std::optional<ns::Data>& resultData,
                                                  const std::string& reChallengeDescription) {
  // Needs a result first, from completeWithResult or from parsed data; otherwise no page opens.
  if (result_ == ZDChallengeResultIncomplete) return;
  // The page gets a counted reference made from this, so the challenge must itself be held by
  // ns::Ref. The text is passed with its name marker still in place.
  ZDChallengeService::displayChallengeCompletedModal(ns::Ref<ZDChallengeToUser>(this), resultData, resultDescription_,
                                                     reChallengeDescription);
}

// Fills in the name on a copy, and only at the first marker. With a recipient named Ann, "%@
// scored 50" becomes "Ann scored 50"; for the local player, or with no recipient, it becomes "You
// scored 50".
std::string ZDChallengeToUser::formattedResultDescription() const {
  const size_t at = resultDescription_.find(kNamePlaceholder);
  if (at == std::string::npos) return resultDescription_;
  const std::string name = (!recipient_ || recipient_->isLocalUser()) ? kLocalPlayerName : recipient_->name();
  std::string formatted = resultDescription_;
  // Replaces exactly the two marker characters: in "Did %@ win" the marker is found at 4, so
  // positions 4 and 5 give way to the name, whatever its length.
  formatted.replace(at, kNamePlaceholder.size(), name);
  return formatted;
}
