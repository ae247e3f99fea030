// The presence service against the real broker: it logs in as the player and subscribes to the
// player's queue for acknowledged delivery, and every user published there is announced as
// "user_discovered" while presence stays up, each message acknowledged without complaint. Skipped
// where the package is not installed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "PrivateBroker.h"
#include "core/ZDPresenceService.h"
#include "core/ZDProvider.h"
#include "core/ZuraDuzav.h"
#include "foundation/common/ZDSettings.h"
#include "ns/NotificationCenter.h"
#include "ns/UserDefaults.h"
#include "plat/ManualClock.h"
#include "plat/TlsSocket.h"
#include "plat/Paths.h"
#include "services/ZDUser.h"
#include "support/TestFolder.h"

namespace {

using broker_test::BrokerRecorder;
using broker_test::PrivateBroker;
using broker_test::kToken;
using broker_test::pumpUntil;

constexpr const char* kQueue = "/amq/queue/u42";

// A started client signed in as player u42, in folders of its own, on a manual main clock.
class StartedClient {
 public:
  explicit StartedClient(uint16_t presencePort)
      : folder_(test_support::testFolder("presence-broker")) {
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ / "bundle");
    std::ofstream(folder_ / "bundle" / "Info.json") << R"({"CFBundleIdentifier": "com.example.freekick"})";
    plat::Paths::setBundleRoot(folder_ / "bundle");
    plat::Paths::setDocumentsDirectory(folder_ / "documents");
    ns::UserDefaults::resetStandardUserDefaults();
    ns::RunLoop::main().setClock(clock_);
    ZuraDuzav::initializeWithProductKey("freekick-product-key", "product-secret", "Free Kick", ns::Dictionary());
    ZDSettings::Instance()->setSetting("127.0.0.1", "presence-host");
    ZDSettings::Instance()->setSetting(presencePort, "presence-port");
    ZuraDuzav::provider()->setAccessToken(kToken, "token-secret");
    auto player = ns::make<ZDUser>();
    player->setResourceId("u42");
    ZuraDuzav::setLocalUser(player);
  }
  ~StartedClient() {
    ZuraDuzav::shutdown();
    ns::RunLoop::main().runUntilIdle();
    ns::RunLoop::main().setClock(nullptr);
    ns::UserDefaults::resetStandardUserDefaults();
    plat::Paths::setDocumentsDirectory({});
    plat::Paths::setBundleRoot({});
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

 private:
  std::filesystem::path folder_;
  std::shared_ptr<plat::ManualClock> clock_ = std::make_shared<plat::ManualClock>(1000.0);
};

TEST(ZDPresenceBrokerTest, PresenceHearsEveryPublishedUserAndAcknowledgesEach) {
  if (!PrivateBroker::isInstalled()) {
    GTEST_SKIP() << "rabbitmq-server is not installed: the real-broker test is skipped";
  }
  standin::TestCertificates certificates;
  PrivateBroker broker(certificates);
  ASSERT_TRUE(broker.waitUntilListening()) << broker.log();
  plat::TlsSocket::setTrustedCertificatesFile(certificates.caFile());

  // The service's side declares the player's queue and stays to publish.
  BrokerRecorder service;
  auto publisher = ns::make<ZDStompClient>("127.0.0.1", 0u + broker.stompPort(), "u42", kToken, &service, true);
  ASSERT_TRUE(pumpUntil([&] { return service.connected || service.disconnected; }, 30)) << broker.log();
  ASSERT_TRUE(service.connected);
  publisher->subscribeToDestination("/queue/u42", ns::Dictionary{{"receipt", ns::Value("declared")}});
  ASSERT_TRUE(pumpUntil([&] { return !service.receipts.empty() || !service.errors.empty(); }, 30));
  ASSERT_EQ(service.receipts, std::vector<std::string>{"declared"});
  publisher->unsubscribeFromDestination("/queue/u42");

  {
    StartedClient client(broker.stompPort());
    std::vector<std::string> discovered;
    ns::NotificationCenter::defaultCenter().addObserver(
        &discovered, "user_discovered", nullptr, [&](const ns::Notification& note) { discovered.push_back(note.name); });
    ZDPresenceService* presence = ZDPresenceService::sharedInstance();
    presence->setPresenceQueue(kQueue);
    presence->connect();
    ASSERT_TRUE(pumpUntil([&] { return presence->httpPipeAvailable(); }, 30)) << broker.log();

    ns::Dictionary headers{{"destination", ns::Value(kQueue)}};
    for (const char* name : {"Ann", "Bob", "Cy"}) {
      publisher->sendFrame("SEND", &headers,
                           std::string("<resources><user><id>7</id><name>") + name +
                               "</name><online>true</online></user></resources>");
    }
    ASSERT_TRUE(pumpUntil([&] { return discovered.size() == 3 || !presence->isActive(); }, 30)) << broker.log();
    EXPECT_EQ(discovered.size(), 3u);
    // The acknowledgements went by: the session is still up and hears a later push too.
    publisher->sendFrame("SEND", &headers,
                         std::string("<resources><user><id>9</id><name>Di</name><online>true</online></user>"
                                     "</resources>"));
    EXPECT_TRUE(pumpUntil([&] { return discovered.size() == 4 || !presence->isActive(); }, 30));
    EXPECT_EQ(discovered.size(), 4u);
    EXPECT_TRUE(presence->isActive());
    EXPECT_TRUE(presence->httpPipeAvailable());
    ns::NotificationCenter::defaultCenter().removeObserver(&discovered);
  }

  publisher->setDelegate(nullptr);
  publisher->disconnect();
  plat::TlsSocket::setTrustedCertificatesFile({});
}

}  // namespace
