// ZDChallenge: one challenge as its sender made it (element "challenge"): the type, the sender,
// the texts, where its data can be downloaded, and (for a challenge made here) the game's bytes;
// with the calls that open the send page, send it and download its data. The class keeps one
// delegate (not retained); requests it starts are filed under its module, and no delegate cancels
// them. Main thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ns/data/Data.h"
#include "platform/ns/objects/Ref.h"
#include "social/foundation/common/ZDCallbackable.h"
#include "social/services/challenges/ZDChallengeDefinition.h"
#include "social/services/common/ZDUser.h"
#include "social/services/requests/ZDRequestHandle.h"
#include "social/services/resources/ZDResource.h"

class ZDChallengeResourceDelegate;
class ZDChallengeToUser;

class ZDChallenge : public ZDResource, public ZDCallbackable {
 public:
  // The data URL of a challenge that carries no data.
  static constexpr const char* kEmptyDataUrl = "/empty.blob";

  static const ZDResourceClass& Class();
  const ZDResourceClass& resourceClass() const override { return Class(); }
  bool canReceiveCallbacksNow() override { return true; }

  ZDChallenge() = default;
  // A challenge to send (-initWithDefinition:challengeDescription:challengeData:).
  ZDChallenge(ns::Ref<ZDChallengeDefinition> definition, std::string description, std::optional<ns::Data> data);

  static void setDelegate(ZDChallengeResourceDelegate* delegate);
  static ns::Object& module();

  // Opens the page on which the player picks friends and sends this challenge.
  void displayAndSendChallenge();
  // Sends it to the users (ids) through the challenge service, in response to a received challenge
  // or none. The first argument is not read. The delegate hears the outcome.
  ns::Ref<ZDRequestHandle> sendChallenge(const std::string& unused, const std::vector<std::string>& userIds,
                                         const ns::Ref<ZDChallengeToUser>& inResponseTo);
  // Downloads the data at challengeDataUrl; the delegate hears the outcome. Null for no URL.
  ns::Ref<ZDRequestHandle> downloadChallengeData();
  // Whether the URL names data: not empty and not the empty blob's.
  bool usesChallengeData() const;

  const ns::Ref<ZDChallengeDefinition>& challengeDefinition() const { return challengeDefinition_; }
  ns::Ref<ZDChallengeDefinition> getChallengeDefinition() const { return challengeDefinition_; }
  void setChallengeDefinition(ns::Ref<ZDChallengeDefinition> definition) { challengeDefinition_ = std::move(definition); }
  const ns::Ref<ZDUser>& challenger() const { return challenger_; }
  ns::Ref<ZDUser> getChallenger() const { return challenger_; }
  void setChallenger(ns::Ref<ZDUser> challenger) { challenger_ = std::move(challenger); }
  const std::string& challengeDescription() const { return challengeDescription_; }
  void setChallengeDescription(const std::string& text) { challengeDescription_ = text; }
  const std::optional<std::string>& userMessage() const { return userMessage_; }
  void setUserMessage(std::optional<std::string> text) { userMessage_ = std::move(text); }
  void setUserMessageFromXml(const std::string& text) { userMessage_ = text; }
  const std::string& challengeDataUrl() const { return challengeDataUrl_; }
  void setDataUrl(const std::string& url) { challengeDataUrl_ = url; }
  const std::optional<std::string>& hiddenText() const { return hiddenText_; }
  void setHiddenText(std::optional<std::string> text) { hiddenText_ = std::move(text); }
  void setHiddenTextFromXml(const std::string& text) { hiddenText_ = text; }
  const std::optional<ns::Data>& challengeData() const { return challengeData_; }

  // Target of the data download's success delegate: the unpacked bytes, or nil (a container that
  // could not be read), which counts as a failure.
  void _downloadedData(const ns::Value& data, const ns::Value& unused);
  void _downloadFailed(const ns::Value& unused, const ns::Value& unusedToo);

 private:
  std::optional<std::string> definitionId() const;

  ns::Ref<ZDChallengeDefinition> challengeDefinition_;
  ns::Ref<ZDUser> challenger_;
  std::string challengeDescription_;
  std::optional<std::string> userMessage_;
  std::string challengeDataUrl_;
  std::optional<std::string> hiddenText_;
  std::optional<ns::Data> challengeData_;
};
