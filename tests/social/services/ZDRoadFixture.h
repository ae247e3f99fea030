// The request road's test fixture: a started client (shared instance, provider, UI least forms)
// pointed at the loopback stand-in, the player's approval and an access token the stand-in knows,
// a test service on the road, and a recorder of what reaches the caller's delegates. Each test gets
// its own documents and bundle folders.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "platform/ns/data/UserDefaults.h"
#include "platform/ns/net/URLConnection.h"
#include "platform/ns/runloop/RunLoop.h"
#include "platform/plat/files/Paths.h"
#include "platform/plat/net/Reachability.h"
#include "platform/ns/runloop/BackgroundWork.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/requests/ZDProvider.h"
#include "social/core/requests/ZDReachability.h"
#include "social/dashboard/core/ZDUserInterfaceRegistration.h"
#include "social/foundation/common/ZDAssert.h"
#include "social/foundation/common/ZDCallbackable.h"
#include "social/foundation/common/ZDCoreHooks.h"
#include "social/foundation/common/ZDSettings.h"
#include "social/foundation/oauth/OAuthAPIRequestLoader.h"
#include "social/services/requests/ZDRequestHandlesForModule.h"
#include "social/services/requests/ZDService.h"
#include "social/services/resources/ZDPaginatedSeries.h"
#include "tests/social/core/ZDScopedAddOnRegistration.h"
#include "tests/social/core/ZDServerUrlAddOn.h"
#include "tests/social/services/ZDRecordingNoticeCentre.h"
#include "tests/social/services/ZDTestResources.h"
#include "tests/standin/StandinServer.h"
#include "tests/support/RunLoopPump.h"
#include "tests/support/TestDocuments.h"
#include "tests/support/TestFolder.h"

namespace road_test {

constexpr const char* kProductKey = "freekick-product-key";
constexpr const char* kProductSecret = "product-secret";
constexpr const char* kAccessToken = "access-token-1";
constexpr const char* kAccessSecret = "access-secret-1";

// Points "server-url" at the stand-in; registered by a fixture for its case only.
using StandinUrlAddOn = ZDServerUrlAddOn;

// What reached the caller: "success" with the series, or "failure" with the loader (or the text of
// what was wrong with a reply that came back).
class CallerRecorder final : public ns::Object, public ZDCallbackable {
 public:
  bool canReceiveCallbacksNow() override { return true; }
  void onSuccess(const ns::Value& series, const ns::Value&) {
    calls.push_back("success");
    lastSeries = series.objectAs<ZDPaginatedSeries>();
    if (onCall) onCall();
  }
  void onFailure(const ns::Value& loader, const ns::Value&) {
    calls.push_back("failure");
    lastLoader = loader.objectAs<OAuthAPIRequestLoader>();
    lastFailureText = loader.string() != nullptr ? *loader.string() : "";
    if (onCall) onCall();
  }
  ZDDelegate success() { return ZDDelegate(this, &CallerRecorder::onSuccess); }
  ZDDelegate failure() { return ZDDelegate(this, &CallerRecorder::onFailure); }

  std::vector<std::string> calls;
  ns::Ref<ZDPaginatedSeries> lastSeries;
  ns::Ref<OAuthAPIRequestLoader> lastLoader;
  std::string lastFailureText;
  std::function<void()> onCall;
};

// A service whose replies hold users.
class TickerTestService final : public ZDService {
 public:
  static ns::Ref<TickerTestService> make() {
    ns::Ref<TickerTestService> service;
    initializeServiceIn(service);
    return service;
  }

 protected:
  void populateKnownResources(ZDResourceNameMap& map) override {
    map.addResource("user", test_resources::TestUser::Class());
  }
};

// The request's own parameters, without those the road adds to every call.
inline standin::NameValueList ownParameters(const standin::RecordedRequest& request) {
  standin::NameValueList own;
  for (const auto& parameter : request.parameters) {
    if (parameter.first.rfind("oauth_", 0) != 0 && parameter.first.rfind("info_", 0) != 0 &&
        parameter.first != "session_id") {
      own.push_back(parameter);
    }
  }
  return own;
}

class RoadFixture : public ::testing::Test {
 protected:
  explicit RoadFixture(standin::StandinServer::Transport transport = standin::StandinServer::Transport::Http)
      : server_(transport) {}

  void SetUp() override {
    folder_ = test_support::testFolder("road");
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ / "bundle");
    std::ofstream(folder_ / "bundle" / "Info.json")
        << R"({"CFBundleIdentifier": "com.example.freekick", "CFBundleVersion": "2.1"})";
    plat::Paths::setBundleRoot(folder_ / "bundle");
    documents_.emplace(folder_ / "documents");
    ns::UserDefaults::resetStandardUserDefaults();
    if (!server_.caFile().empty()) ns::URLConnection::setTrustedCertificatesFile(server_.caFile());
    ZDSetAssertionHandler([this](const std::string& description) { assertions_.push_back(description); });
    ZDRegisterUserInterface();
    ZDRecordingNoticeCentre::install();
    standinUrl_.url = server_.baseUrl();
    ns::UserDefaults::standardUserDefaults().setObject("YES", ZuraDuzav::kApprovalKey);
    ZuraDuzav::initializeWithProductKey(kProductKey, kProductSecret, "Free Kick", startUpSettings());
    server_.addConsumer(kProductKey, kProductSecret);
    server_.addToken(kAccessToken, kAccessSecret);
    ZuraDuzav::provider()->setAccessToken(kAccessToken, kAccessSecret);
    service_ = TickerTestService::make();
    recorder_ = ns::make<CallerRecorder>();
  }

  // The settings dictionary the client starts with.
  virtual ns::Dictionary startUpSettings() const { return ns::Dictionary(); }

  void TearDown() override {
    if (ZuraDuzav::sharedInstance() != nullptr) ZuraDuzav::shutdown();
    ns::RunLoop::main().runUntilIdle();
    finishPictureDecodes();
    service_ = nullptr;
    // A kept loader holds its delegates, which hold the recorder: break the circle. A set-up that
    // threw made none.
    if (recorder_) {
      recorder_->lastLoader = nullptr;
      recorder_->lastSeries = nullptr;
      recorder_ = nullptr;
    }
    ZDCoreHooks::install(nullptr);
    ZDSetAssertionHandler({});
    ns::UserDefaults::resetStandardUserDefaults();
    documents_.reset();
    plat::Paths::setBundleRoot({});
    ns::URLConnection::setTrustedCertificatesFile({});
  }

  // A picture downloaded during the last pass is still decoding on the background worker, and its
  // view holds itself through the download's delegates until the result lands: a test that ended
  // then would leave the two holding each other. The worker runs one task at a time, in order, so
  // once a task queued now has run, every result waits on the main run loop.
  static void finishPictureDecodes() {
    std::promise<void> reached;
    ns::runInBackground([&reached] { reached.set_value(); });
    reached.get_future().wait();
    ns::RunLoop::main().runUntilIdle();
  }

  void script(const std::string& method, const std::string& path, int status, const std::string& body,
              const std::string& contentType = "application/xml") {
    standin::ScriptedReply reply;
    reply.method = method;
    reply.path = path;
    reply.status = status;
    reply.headers = {{"Content-Type", contentType}};
    reply.body = body;
    server_.scriptReply(reply);
  }

  // Replaces the reachability watch with one that reads the given answer.
  static void setReachable(bool reachable) {
    ZDReachability::Initialize(std::make_unique<plat::ScriptedReachability>(
        std::vector<plat::Reachability::Flags>{reachable ? plat::Reachability::kReachable : 0u}));
    ZDReachability::Instance()->updateNetworkReachabilityNow();
    ASSERT_EQ(ZuraDuzav::isGameServerReachable(), reachable);
  }

  bool waitForCaller(size_t calls = 1) {
    return test_support::pumpMainRunLoopUntil([&] { return recorder_->calls.size() >= calls; });
  }

  // Runs the main loop for the given real time, for checks that nothing happens.
  static void pumpFor(double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) ns::RunLoop::main().waitAndRunOnce(0.02);
  }

  std::vector<std::string> noticeOperations() const {
    std::vector<std::string> operations;
    for (const auto& call : ZDRecordingNoticeCentre::sharedInstance()->calls()) operations.push_back(call.operation);
    return operations;
  }

  standin::StandinServer server_;
  StandinUrlAddOn standinUrl_;
  zd_test::ScopedAddOnRegistration standinUrlRegistration_{standinUrl_};
  std::filesystem::path folder_;
  std::optional<test_support::TestDocuments> documents_;
  std::vector<std::string> assertions_;
  ns::Ref<TickerTestService> service_;
  ns::Ref<CallerRecorder> recorder_;
};

}  // namespace road_test
