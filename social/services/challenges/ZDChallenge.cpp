// ZDChallenge: its class object and field map, and the send and download conveniences.
#include "social/services/challenges/ZDChallenge.h"

#include "social/services/challenges/ZDChallengeResourceDelegate.h"
#include "social/services/challenges/ZDChallengeService.h"
#include "social/services/challenges/ZDChallengeToUser.h"
#include "social/services/requests/ZDCallOutcome.h"
#include "social/services/requests/ZDRequestHandlesForModule.h"
#include "social/services/resources/ZDClassDelegate.h"
#include "social/services/resources/ZDResourceClassDefinition.h"

namespace {

using ChallengeClassDelegate = ZDClassDelegate<ZDChallengeResourceDelegate>;

// Connects a challenge to the service calls made for it and to the delegate that hears their
// results. Sending and downloading each start a request through ZDChallengeService and file its
// handle under the class delegate's module. When the answer comes, the handler looks up the
// delegate and, if one is set, passes it this challenge. The field map ties the server's fields to
// setters and getters.
ns::Ref<ZDRequestHandle> filedUnderChallenge(ns::Ref<ZDRequestHandle> handle) {
  ZDRequestHandlesForModule::addHandle(handle, ns::Ref<ns::Object>(&ChallengeClassDelegate::module()));
  return handle;
}

}  // namespace

const ZDResourceClass& ZDChallenge::Class() {
  static const ZDResourceClassDefinition<ZDChallenge> instance(
      "ZDChallenge", "challenge", "zuraduzav_challenge_discovered",
      [] { return static_cast<ZDService*>(ZDChallengeService::sharedInstance()); },
      [](ZDResourceDataMap& map) {
        map.addField("description", &ZDChallenge::setChallengeDescription, &ZDChallenge::challengeDescription);
        map.addField("hidden_text", &ZDChallenge::setHiddenTextFromXml, &ZDChallenge::hiddenText);
        map.addField("user_message", &ZDChallenge::setUserMessageFromXml, &ZDChallenge::userMessage);
        map.addField("user_data_url", &ZDChallenge::setDataUrl, &ZDChallenge::challengeDataUrl);
        // Nested elements are read through their own class descriptions, so the definition and the
        // challenger arrive as objects, not as text.
        map.addNestedResourceField("challenge_definition", &ZDChallenge::setChallengeDefinition,
                                   &ZDChallenge::getChallengeDefinition, ZDChallengeDefinition::Class());
        map.addNestedResourceField("user", &ZDChallenge::setChallenger, &ZDChallenge::getChallenger, ZDUser::Class());
      });
  return instance;
}

ZDChallenge::ZDChallenge(ns::Ref<ZDChallengeDefinition> definition, std::string description,
                         std::optional<ns::Data> data)
    : challengeDefinition_(std::move(definition)),
      challengeDescription_(std::move(description)),
      challengeData_(std::move(data)) {}

void ZDChallenge::setDelegate(ZDChallengeResourceDelegate* delegate) {
  // The delegate belongs to the class, not to one challenge. Handlers fetch it when an answer
  // arrives, so replacing it also redirects the results of requests already under way.
  ChallengeClassDelegate::set(delegate);
}

ns::Object& ZDChallenge::module() { return ChallengeClassDelegate::module(); }

std::optional<std::string> ZDChallenge::definitionId() const {
  // A challenge without a definition gives no id instead of dereferencing null.
  return challengeDefinition_ ? challengeDefinition_->resourceId() : std::nullopt;
}

void ZDChallenge::displayAndSendChallenge() {
  // The modal takes plain values, so a missing id becomes an empty string and missing data an
  // empty ns::Data.
  ZDChallengeService::displaySendChallengeModal(definitionId().value_or(""), challengeDescription_,
                                                challengeData_.value_or(ns::Data()));
}

ns::Ref<ZDRequestHandle> ZDChallenge::sendChallenge(const std::string&, const std::vector<std::string>& userIds,
                                                    const ns::Ref<ZDChallengeToUser>& inResponseTo) {
  // Both handlers hold this reference, so the challenge they hand to the delegate still exists
  // when the answer arrives, even if the caller has let go of it.
  ns::Ref<ZDChallenge> self(this);
  auto [onSuccess, onFailure] = ZDCallOutcome::delegates(
      [self](const ns::Ref<ZDPaginatedSeries>&) {
        if (ZDChallengeResourceDelegate* target = ChallengeClassDelegate::get())
          target->didSendChallenge(*self);
      },
      [self] {
        if (ZDChallengeResourceDelegate* target = ChallengeClassDelegate::get())
          target->didFailSendChallenge(*self);
      });
  // A null inResponseTo is passed on as no id, which marks a challenge that answers no earlier
  // one. Unlike in the modal, a missing definition id stays nullopt here.
  return filedUnderChallenge(ZDChallengeService::sendChallenge(
      definitionId(), challengeDescription_, challengeData_.value_or(ns::Data()), userMessage_, hiddenText_,
      userIds, inResponseTo ? inResponseTo->resourceId() : std::nullopt, onSuccess, onFailure));
}

ns::Ref<ZDRequestHandle> ZDChallenge::downloadChallengeData() {
  return filedUnderChallenge(ZDChallengeService::downloadChallengeData(
      challengeDataUrl_, ZDDelegate(this, &ZDChallenge::_downloadedData),
      ZDDelegate(this, &ZDChallenge::_downloadFailed)));
}

void ZDChallenge::_downloadedData(const ns::Value& data, const ns::Value&) {
  // A successful answer that carries no data is reported as a failed download; without this test
  // the dereference below would be of a null pointer.
  if (data.data() == nullptr) return _downloadFailed(ns::Value(), ns::Value());
  if (ZDChallengeResourceDelegate* target = ChallengeClassDelegate::get())
    target->didDownloadChallengeData(*data.data(), *this);
}

void ZDChallenge::_downloadFailed(const ns::Value&, const ns::Value&) {
  if (ZDChallengeResourceDelegate* target = ChallengeClassDelegate::get())
    target->didFailDownloadChallengeDataZDChallenge(*this);
}

bool ZDChallenge::usesChallengeData() const {
  // Both an empty address and kEmptyDataUrl mean that there is no data.
  return !challengeDataUrl_.empty() && challengeDataUrl_ != kEmptyDataUrl;
}
