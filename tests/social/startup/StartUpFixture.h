// The client's own start-up under test: fresh documents and bundle folders, the UI framework and the
// dashboard pages registered, the game's key window, "server-url" pointed at the loopback stand-in
// (which knows the product key and the login's token), the assertion handler recording, and the
// main run loop on a manual clock. Nothing is started: each test calls start() with the settings
// and delegates it needs, and a client left running is shut down afterwards.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ns/data/UserDefaults.h"
#include "platform/ns/runloop/RunLoop.h"
#include "platform/plat/files/Paths.h"
#include "platform/plat/system/DeviceInfo.h"
#include "platform/plat/time/ManualClock.h"
#include "platform/ui/system/RemoteNotificationRegistration.h"
#include "platform/ui/views/Window.h"
#include "social/core/device/ZDSystemVersion.h"
#include "social/core/facade/ZDDelegatesContainer.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/dashboard/core/ZDUserInterfaceRegistration.h"
#include "social/foundation/common/ZDAssert.h"
#include "social/foundation/common/ZDCoreHooks.h"
#include "social/pages/common/ZDDashboardPagesRegistration.h"
#include "tests/social/services/ZDRecordingNoticeCentre.h"
#include "tests/social/services/ZDRoadFixture.h"
#include "tests/standin/StandinServer.h"
#include "tests/support/RunLoopPump.h"
#include "tests/support/TestDocuments.h"
#include "tests/support/TestFolder.h"

namespace startup_test {

constexpr const char* kProductKey = "freekick-product-key";
constexpr const char* kProductSecret = "product-secret";
constexpr const char* kBootstrapToken = "bootstrap-access-token";
constexpr const char* kBootstrapSecret = "bootstrap-access-secret";

class StartUpFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = test_support::testFolder("startup");
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ / "bundle");
    std::filesystem::create_directories(folder_ / "documents");
    std::ofstream(folder_ / "bundle" / "Info.json")
        << R"({"CFBundleIdentifier": "com.example.freekick", "CFBundleVersion": "2.1"})";
    plat::Paths::setBundleRoot(folder_ / "bundle");
    documents_.emplace(folder_ / "documents");
    ns::UserDefaults::resetStandardUserDefaults();
    ns::RunLoop::main().setClock(clock_);
    ZDSetAssertionHandler([this](const std::string& description) { assertions_.push_back(description); });
    ZDRegisterUserInterface();
    ZDRegisterDashboardPages();
    ZDRecordingNoticeCentre::install();
    ui::RemoteNotificationRegistration::shared().registerForRemoteNotificationTypes(0);
    standinUrl_.url = server_.baseUrl();
    server_.addConsumer(kProductKey, kProductSecret);
    server_.addToken(kBootstrapToken, kBootstrapSecret);
    window_ = ns::make<ui::Window>(ui::Rect{ui::Point{}, ui::Size{320, 480}});
    window_->makeKeyAndVisible();
  }

  void TearDown() override {
    if (ZuraDuzav::sharedInstance() != nullptr) {
      ZuraDuzav::destroyDashboard();
      ZuraDuzav::shutdown();
    }
    ns::RunLoop::main().runUntilIdle();
    window_ = nullptr;
    plat::DeviceInfo::setDeviceSystemVersion(std::nullopt);
    resetSystemVersionTests();
    ZDCoreHooks::install(nullptr);
    ZDSetAssertionHandler({});
    ns::UserDefaults::resetStandardUserDefaults();
    ns::RunLoop::main().setClock(nullptr);
    documents_.reset();
    plat::Paths::setBundleRoot({});
  }

  // The client's start-up as the game calls it.
  static void start(const ns::Dictionary& settings = ns::Dictionary(),
                    const ns::Ref<ZDDelegatesContainer>& delegates = nullptr) {
    ZuraDuzav::initializeWithProductKey(kProductKey, kProductSecret, "Free Kick", settings, delegates);
  }

  static void approve() {
    ns::UserDefaults::standardUserDefaults().setObject("YES", ZuraDuzav::kApprovalKey);
  }

  // The login requests that reached the stand-in.
  std::vector<standin::RecordedRequest> bootstrapRequests() const {
    std::vector<standin::RecordedRequest> found;
    for (const standin::RecordedRequest& request : server_.requests()) {
      if (request.path.ends_with("/bootstrap.xml")) found.push_back(request);
    }
    return found;
  }

  static bool waitFor(const std::function<bool()>& condition) {
    return test_support::pumpMainRunLoopUntil(condition);
  }

  // Runs the main loop for the given real time, for checks that nothing happens.
  static void pumpFor(double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) ns::RunLoop::main().waitAndRunOnce(0.02);
  }

  std::filesystem::path databasePath() const { return folder_ / "documents" / "rivez_offline"; }

  standin::StandinServer server_;
  road_test::StandinUrlAddOn standinUrl_;
  zd_test::ScopedAddOnRegistration standinUrlRegistration_{standinUrl_};
  std::filesystem::path folder_;
  std::optional<test_support::TestDocuments> documents_;
  std::vector<std::string> assertions_;
  std::shared_ptr<plat::ManualClock> clock_ = std::make_shared<plat::ManualClock>(1000.0);
  ns::Ref<ui::Window> window_;
};

// The client's log lines written while a test body ran, without the "ZuraDuzav: " prefix.
inline std::vector<std::string> clientLogLines(const std::string& captured) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < captured.size()) {
    size_t end = captured.find('\n', start);
    if (end == std::string::npos) end = captured.size();
    const std::string line = captured.substr(start, end - start);
    constexpr std::string_view kPrefix = "ZuraDuzav: ";
    if (line.starts_with(kPrefix)) lines.push_back(line.substr(kPrefix.size()));
    start = end + 1;
  }
  return lines;
}

}  // namespace startup_test
