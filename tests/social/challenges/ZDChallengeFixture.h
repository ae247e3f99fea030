// The fixture of the challenge and invite suites: a started client (the request road's fixture,
// which starts the challenge, definition and invite services with the facade) online against the
// stand-in as local player 42, the notices it showed, and test pages for the send, result and
// detail pages that record what the service set on them, and a recording challenge delegate.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/interface/InterfaceFiles.h"
#include "platform/ui/views/ViewController.h"
#include "social/core/facade/ZDChallengeDelegate.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/hooks/ZDUserInterfaceHooks.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/services/challenges/ZDChallengeDetailPage.h"
#include "social/services/challenges/ZDChallengeToUser.h"
#include "social/services/challenges/ZDCompletedChallengeHeaderPage.h"
#include "social/services/challenges/ZDSendChallengePage.h"
#include "social/services/common/ZDUser.h"
#include "tests/social/services/ZDRoadFixture.h"

namespace challenge_test {

constexpr const char* kLocalUserId = "42";

class TestSendChallengePage final : public ui::ViewController, public ZDSendChallengePage {
 public:
  void setChallengeDefinitionId(const std::string& id) override { definitionId = id; }
  void setChallengeText(const std::string& text) override { challengeText = text; }
  void setChallengeData(const std::optional<ns::Data>& data) override { challengeData = data; }
  void setResultData(const std::optional<ns::Data>& data) override { resultData = data; }
  void setUserChallenge(ns::Ref<ZDChallengeToUser> challenge) override { userChallenge = std::move(challenge); }
  void setIsCompleted(bool completed) override { isCompleted = completed; }
  void cancel() override {}

  std::string definitionId;
  std::string challengeText;
  std::optional<ns::Data> challengeData;
  std::optional<ns::Data> resultData;
  ns::Ref<ZDChallengeToUser> userChallenge;
  std::optional<bool> isCompleted;
};

class TestCompletedChallengeHeaderPage final : public ui::ViewController, public ZDCompletedChallengeHeaderPage {
 public:
  void setSendChallengeController(ZDSendChallengePage* page) override {
    sendPageSet = true;
    sendPage = page;
  }
  void setChallenge(ns::Ref<ZDChallengeToUser> shown) override { challenge = std::move(shown); }
  void cancel() override {}

  bool sendPageSet = false;
  ZDSendChallengePage* sendPage = nullptr;
  ns::Ref<ZDChallengeToUser> challenge;
};

// The game's challenge delegate, recording each call it answers: the required calls and the count
// always, the other optional calls only when answersOptionalCalls is set (as a delegate without
// them, it then does nothing).
class RecordingGame final : public ns::Object, public ZDChallengeDelegate {
 public:
  void userLaunchedChallenge(const ns::Ref<ZDChallengeToUser>& challenge, const std::optional<ns::Data>& data) override {
    calls.push_back("launched " + challenge->resourceId().value_or("") + " " +
                    (data ? std::string(reinterpret_cast<const char*>(data->bytes()), data->length()) : "no data"));
  }
  void userRestartedChallenge() override { calls.push_back("restarted"); }
  void userSentChallengesWithCount(int count) override { calls.push_back("sent " + std::to_string(count)); }
  void userSentChallenges() override { optional("sent"); }
  void sendChallengeScreenClosed() override { optional("send closed"); }
  void completedChallengeScreenClosed() override { optional("result closed"); }
  bool respondsToUserRestartedCreateChallenge() const override { return answersOptionalCalls; }
  void userRestartedCreateChallenge() override { optional("restarted create"); }

  bool answersOptionalCalls = false;
  std::vector<std::string> calls;

 private:
  void optional(const char* call) {
    if (answersOptionalCalls) calls.push_back(call);
  }
};

class ChallengeFixture : public road_test::RoadFixture {
 protected:
  void SetUp() override {
    RoadFixture::SetUp();
    auto user = ns::make<ZDUser>();
    user->setResourceId(kLocalUserId);
    user->setName("Player");
    ZuraDuzav::setLocalUser(user);
    setReachable(true);
    ZuraDuzav::setSuccessfullyBootstrapped(true);
    ZDControllerLoader::registerController("ZDSendChallengeController", [this] {
      sendPages_.push_back(ns::make<TestSendChallengePage>());
      return ns::Ref<ui::ViewController>(sendPages_.back());
    });
    // The dashboard's own result page comes from an interface file, which the loader tries first.
    ui::InterfaceFiles::unregisterLayout(std::string("CompletedChallengeHeaderController") +
                                         ZDUserInterfaceHooks::kAssetFileSuffix);
    ZDControllerLoader::registerController("ZDCompletedChallengeHeaderController", [this] {
      headerPages_.push_back(ns::make<TestCompletedChallengeHeaderPage>());
      return ns::Ref<ui::ViewController>(headerPages_.back());
    });
  }

  void TearDown() override {
    ZDControllerLoader::unregisterController("ZDSendChallengeController");
    ZDControllerLoader::unregisterController("ZDCompletedChallengeHeaderController");
    sendPages_.clear();
    headerPages_.clear();
    RoadFixture::TearDown();
  }

  // The notices shown with showBackgroundNotice or showChallengeNotice, as "text (category, type)".
  std::vector<std::string> shownNotices() const {
    std::vector<std::string> shown;
    for (const auto& call : ZDRecordingNoticeCentre::sharedInstance()->calls()) {
      if ((call.operation != "showBackgroundNotice" && call.operation != "showChallengeNotice") || !call.notice) continue;
      shown.push_back(call.notice->notificationText() + " (" + std::to_string(call.notice->notificationCategory()) +
                      ", " + std::to_string(call.notice->notificationType()) + ")");
    }
    return shown;
  }

  // The notice a request was started under, as "text (category, type)"; empty when none.
  std::string requestNotice() const {
    for (const auto& call : ZDRecordingNoticeCentre::sharedInstance()->calls()) {
      if (call.operation == "showBackgroundNoticeForLoader" && call.notice) {
        return call.notice->notificationText() + " (" + std::to_string(call.notice->notificationCategory()) + ", " +
               std::to_string(call.notice->notificationType()) + ")";
      }
    }
    return "";
  }

  // The requests the stand-in recorded for the path.
  std::vector<standin::RecordedRequest> requestsTo(const std::string& path) const {
    std::vector<standin::RecordedRequest> found;
    for (const standin::RecordedRequest& request : server_.requests()) {
      if (request.path == path) found.push_back(request);
    }
    return found;
  }

  // The call's own parameters: those before what the request road adds (client facts, session, OAuth).
  static standin::NameValueList callParameters(const standin::RecordedRequest& request) {
    standin::NameValueList own;
    for (const auto& parameter : request.parameters) {
      if (isRoadParameter(parameter.first)) break;
      own.push_back(parameter);
    }
    return own;
  }
  // The names of the call's own multipart parts, in order.
  static std::vector<std::string> callPartNames(const standin::RecordedRequest& request) {
    std::vector<std::string> names;
    for (const standin::RecordedPart& part : request.parts) {
      if (isRoadParameter(part.name.value_or(""))) break;
      names.push_back(part.name.value_or("?"));
    }
    return names;
  }
  static bool isRoadParameter(const std::string& name) {
    return name.starts_with("info_client_") || name == "session_id" || name.starts_with("oauth_");
  }

  std::vector<ns::Ref<TestSendChallengePage>> sendPages_;
  std::vector<ns::Ref<TestCompletedChallengeHeaderPage>> headerPages_;
};

}  // namespace challenge_test
