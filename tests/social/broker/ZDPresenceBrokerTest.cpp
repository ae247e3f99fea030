// The presence service against the real broker: it logs in as the player and subscribes to the
// player's queue, and every user published there is announced as "user_discovered" while presence
// stays up, each message acknowledged without complaint. Across a silent drop (a relay that stops
// passing bytes and says nothing), what the broker routed until the client subscribed again reaches
// it only from a queue the service keeps; a queue that the client's exclusive, auto-delete
// subscription made ends with the dead connection, and what was routed to it is gone. Skipped where
// the package is not installed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/ns/data/UserDefaults.h"
#include "platform/ns/runloop/NotificationCenter.h"
#include "platform/plat/files/Paths.h"
#include "platform/plat/net/TlsSocket.h"
#include "platform/plat/time/ManualClock.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/presence/ZDPresenceService.h"
#include "social/core/requests/ZDPollerNotificationKeys.h"
#include "social/core/requests/ZDProvider.h"
#include "social/foundation/common/ZDSettings.h"
#include "social/services/common/ZDUser.h"
#include "tests/social/broker/PrivateBroker.h"
#include "tests/social/broker/SilentCutRelay.h"
#include "tests/support/TestDocuments.h"
#include "tests/support/TestFolder.h"

namespace {

using broker_test::BrokerRecorder;
using broker_test::kToken;
using broker_test::PrivateBroker;
using broker_test::pumpUntil;

std::string onlineUser(const std::string& id) {
  return "<resources><user><id>" + id + "</id><name>User " + id +
         "</name><online>true</online></user></resources>";
}

// A started client signed in as player u42, in folders of its own. Its main run loop runs on the
// given clock (null: the system's).
class StartedClient {
 public:
  explicit StartedClient(uint16_t presencePort, std::shared_ptr<plat::ManualClock> clock =
                                                    std::make_shared<plat::ManualClock>(1000.0))
      : folder_(test_support::testFolder("presence-broker")), clock_(std::move(clock)) {
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ / "bundle");
    std::ofstream(folder_ / "bundle" / "Info.json") << R"({"CFBundleIdentifier": "com.example.freekick"})";
    plat::Paths::setBundleRoot(folder_ / "bundle");
    documents_.emplace(folder_ / "documents");
    ns::UserDefaults::resetStandardUserDefaults();
    ns::RunLoop::main().setClock(clock_);
    ZuraDuzav::initializeWithProductKey("freekick-product-key", "product-secret", "Free Kick",
                                        ns::Dictionary());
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
    documents_.reset();
    plat::Paths::setBundleRoot({});
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

 private:
  std::filesystem::path folder_;
  std::optional<test_support::TestDocuments> documents_;
  std::shared_ptr<plat::ManualClock> clock_;
};

// The ids of the users that presence announces, in order.
class AnnouncedUsers {
 public:
  AnnouncedUsers() {
    ns::NotificationCenter::defaultCenter().addObserver(
        this, "user_discovered", nullptr, [this](const ns::Notification& note) {
          const ns::Array* resources = note.userInfo.objectForKey(ZDPollerNotificationKeyResources).array();
          auto user =
              resources != nullptr && resources->size() == 1 ? (*resources)[0].objectAs<ZDUser>() : nullptr;
          ids.push_back(user ? user->resourceId().value_or("") : "?");
        });
  }
  ~AnnouncedUsers() { ns::NotificationCenter::defaultCenter().removeObserver(this); }
  std::vector<std::string> ids;
};

// The queue of the case running now, named after it.
std::string queueName() {
  return std::string("u42-") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
}

void publish(ZDStompClient& publisher, const std::string& body) {
  ns::Dictionary headers{{"destination", ns::Value("/amq/queue/" + queueName())}};
  publisher.sendFrame("SEND", &headers, body);
}

// The private broker, trusted, started once for the suite (each start costs seconds), and the
// service's side: a second connection that publishes to the player's queue. Each case has a queue of
// its own on the shared broker, so no case meets another's queue or what was left in it.
class ZDPresenceBrokerTest : public ::testing::Test {
 protected:
  struct SharedBroker {
    standin::TestCertificates certificates;
    PrivateBroker broker{certificates};
  };

  static void SetUpTestSuite() {
    if (PrivateBroker::isInstalled()) shared_ = std::make_unique<SharedBroker>();
  }
  static void TearDownTestSuite() { shared_.reset(); }

  void SetUp() override {
    if (!shared_) {
      GTEST_SKIP() << "rabbitmq-server is not installed: the real-broker test is skipped";
    }
    ASSERT_TRUE(broker().waitUntilListening()) << broker().log();
    plat::TlsSocket::setTrustedCertificatesFile(shared_->certificates.caFile());
  }
  void TearDown() override {
    if (publisher_) {
      publisher_->setDelegate(nullptr);
      publisher_->disconnect();
    }
    plat::TlsSocket::setTrustedCertificatesFile({});
  }

  static PrivateBroker& broker() { return shared_->broker; }

  // The player's queue for this case, by name: the broker declares nothing for a subscription or a
  // message to it.
  static std::string queueByName() { return "/amq/queue/" + queueName(); }
  // The same queue as a name the broker declares for a subscription, with the subscription's
  // properties: the client's exclusive, auto-delete one makes it live as long as that connection.
  static std::string queueMadeBySubscription() { return "/queue/" + queueName(); }

  // Connects the service's side; with declareQueue it first declares the case's queue as one of its own
  // (the broker's default kind, kept while the broker runs).
  void connectService(bool declareQueue) {
    publisher_ =
        ns::make<ZDStompClient>("127.0.0.1", 0u + broker().stompPort(), "u42", kToken, &service_, true);
    ASSERT_TRUE(pumpUntil([&] { return service_.connected || service_.disconnected; }, 30)) << broker().log();
    ASSERT_TRUE(service_.connected);
    if (!declareQueue) return;
    publisher_->subscribeToDestination(queueMadeBySubscription(),
                                       ns::Dictionary{{"receipt", ns::Value("declared")}});
    ASSERT_TRUE(pumpUntil([&] { return !service_.receipts.empty() || !service_.errors.empty(); }, 30));
    ASSERT_EQ(service_.receipts, std::vector<std::string>{"declared"});
    publisher_->unsubscribeFromDestination(queueMadeBySubscription());
  }

  // Presence subscribed to `queue` through a relay whose link is then cut silently. User 1 is pushed
  // before the cut, users 2 to 4 just after it, 5 and 6 once the client has noticed the drop (20 s
  // without heart-beats) and 7 once it has connected again (15 s later, on the system clock). Users 1
  // and 7 go again and again until presence announces them, as a queue made by the subscription may
  // not be there yet when the session is; the queue hands out in order, so whatever it kept from the
  // drop comes before 7. Returns the users announced by the time each of `awaited` was (60 s at most).
  std::set<std::string> usersAnnouncedAcrossASilentDrop(const std::string& queue,
                                                        const std::set<std::string>& awaited) {
    broker_test::SilentCutRelay relay(broker().stompPort());
    StartedClient client(relay.port(), nullptr);
    AnnouncedUsers users;
    auto wasAnnounced = [&](const std::string& id) {
      return std::find(users.ids.begin(), users.ids.end(), id) != users.ids.end();
    };
    ZDPresenceService* presence = ZDPresenceService::sharedInstance();
    presence->setPresenceQueue(queue);
    presence->connect();
    EXPECT_TRUE(pumpUntil([&] { return presence->httpPipeAvailable(); }, 30)) << broker().log();
    auto publishUntilAnnounced = [&](const std::string& id) {
      for (int attempt = 0; attempt < 60 && !wasAnnounced(id); ++attempt) {
        publish(*publisher_, onlineUser(id));
        pumpUntil([&] { return wasAnnounced(id); }, 1);
      }
      return wasAnnounced(id);
    };
    EXPECT_TRUE(publishUntilAnnounced("1"));

    relay.cutOpenConnections();
    for (const char* id : {"2", "3", "4"}) publish(*publisher_, onlineUser(id));
    EXPECT_TRUE(pumpUntil([&] { return !presence->httpPipeAvailable(); }, 40)) << "the drop went unnoticed";
    for (const char* id : {"5", "6"}) publish(*publisher_, onlineUser(id));
    EXPECT_TRUE(pumpUntil([&] { return presence->httpPipeAvailable(); }, 40)) << "no reconnection";
    EXPECT_TRUE(publishUntilAnnounced("7"));
    pumpUntil([&] { return std::all_of(awaited.begin(), awaited.end(), wasAnnounced); }, 60);
    EXPECT_TRUE(presence->isActive());
    EXPECT_TRUE(service_.errors.empty()) << testing::PrintToString(service_.errors);
    return std::set<std::string>(users.ids.begin(), users.ids.end());
  }

  static inline std::unique_ptr<SharedBroker> shared_;
  BrokerRecorder service_;
  ns::Ref<ZDStompClient> publisher_;
};

TEST_F(ZDPresenceBrokerTest, PresenceHearsEveryPublishedUserAndAcknowledgesEach) {
  // The service's side declares the player's queue and stays to publish.
  ASSERT_NO_FATAL_FAILURE(connectService(true));
  StartedClient client(broker().stompPort());
  AnnouncedUsers discovered;
  ZDPresenceService* presence = ZDPresenceService::sharedInstance();
  presence->setPresenceQueue(queueByName());
  presence->connect();
  ASSERT_TRUE(pumpUntil([&] { return presence->httpPipeAvailable(); }, 30)) << broker().log();

  for (const char* id : {"7", "8", "9"}) publish(*publisher_, onlineUser(id));
  ASSERT_TRUE(pumpUntil([&] { return discovered.ids.size() == 3 || !presence->isActive(); }, 30))
      << broker().log();
  EXPECT_EQ(discovered.ids, (std::vector<std::string>{"7", "8", "9"}));
  // The acknowledgements went by: the session is still up and hears a later push too.
  publish(*publisher_, onlineUser("10"));
  EXPECT_TRUE(pumpUntil([&] { return discovered.ids.size() == 4 || !presence->isActive(); }, 30));
  EXPECT_EQ(discovered.ids.size(), 4u);
  EXPECT_TRUE(presence->isActive());
  EXPECT_TRUE(presence->httpPipeAvailable());
}

TEST_F(ZDPresenceBrokerTest, AQueueTheServiceKeepsHandsOverWhatWasPushedDuringASilentDrop) {
  ASSERT_NO_FATAL_FAILURE(connectService(true));
  // Unacknowledged when the dead connection ended, users 2 to 4 went back to the queue (and so may
  // user 1, when its acknowledgement had not crossed before the cut).
  const std::set<std::string> all{"1", "2", "3", "4", "5", "6", "7"};
  EXPECT_EQ(usersAnnouncedAcrossASilentDrop(queueByName(), all), all);
}

TEST_F(ZDPresenceBrokerTest, AQueueMadeByTheSubscriptionLosesWhatWasPushedDuringASilentDrop) {
  ASSERT_NO_FATAL_FAILURE(connectService(false));
  // Users 2 to 4 ended with the old connection's queue; 5 and 6 found no queue.
  const std::set<std::string> survivors{"1", "7"};
  EXPECT_EQ(usersAnnouncedAcrossASilentDrop(queueMadeBySubscription(), survivors), survivors);
}

}  // namespace
