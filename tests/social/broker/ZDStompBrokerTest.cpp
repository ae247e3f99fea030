// ZDStompClient against a real STOMP broker: Debian's rabbitmq-server with its STOMP plugin, started
// for the test on a private node name, private ports and its own epmd, serving STOMP over TLS with a
// test CA, and stopped by pid (broker first, then its epmd). The broker's default user is the player
// with the access token as password. The connection speaks 1.2, and the frame table crosses it byte
// for byte. Skipped where the package is not installed.
#include <gtest/gtest.h>

#include "tests/social/broker/PrivateBroker.h"
#include "tests/standin/StompFrameTable.h"

namespace {

using broker_test::BrokerRecorder;
using broker_test::PrivateBroker;
using broker_test::kToken;
using broker_test::pumpUntil;

TEST(ZDStompBrokerTest, ConnectsSubscribesAndReceivesWhatASecondConnectionPublishesByteForByte) {
  if (!PrivateBroker::isInstalled()) {
    GTEST_SKIP() << "rabbitmq-server is not installed (Debian package rabbitmq-server with its STOMP plugin): "
                    "the real-broker test is skipped";
  }
  standin::TestCertificates certificates;
  PrivateBroker broker(certificates);
  ASSERT_TRUE(broker.waitUntilListening()) << broker.log();
  plat::TlsSocket::setTrustedCertificatesFile(certificates.caFile());

  // The service's side first: a second connection declares the player's queue, as the service does
  // for each player, and stays to publish.
  BrokerRecorder service;
  auto second = ns::make<ZDStompClient>("127.0.0.1", 0u + broker.stompPort(), "u42", kToken, &service, true);
  ASSERT_TRUE(pumpUntil([&] { return service.connected || service.disconnected; }, 30)) << broker.log();
  ASSERT_TRUE(service.connected) << "CONNECT was refused";
  second->subscribeToDestination("/queue/u42", ns::Dictionary{{"receipt", ns::Value("declared")}});
  ASSERT_TRUE(pumpUntil([&] { return !service.receipts.empty() || !service.errors.empty(); }, 30));
  ASSERT_EQ(service.receipts, std::vector<std::string>{"declared"}) << testing::PrintToString(service.errors);
  second->unsubscribeFromDestination("/queue/u42");

  BrokerRecorder player;
  auto client = ns::make<ZDStompClient>("127.0.0.1", 0u + broker.stompPort(), "u42", kToken, &player, true);
  ASSERT_TRUE(pumpUntil([&] { return player.connected || player.disconnected; }, 30)) << broker.log();
  ASSERT_TRUE(player.connected);
  EXPECT_FALSE(client->sessionId().empty());
  client->subscribeToDestination("/amq/queue/u42", ns::Dictionary{{"auto-delete", ns::Value("true")},
                                                                  {"exclusive", ns::Value("true")},
                                                                  {"receipt", ns::Value("subscribed")}});
  ASSERT_TRUE(pumpUntil([&] { return !player.receipts.empty() || !player.errors.empty(); }, 30));
  ASSERT_EQ(player.receipts, std::vector<std::string>{"subscribed"}) << testing::PrintToString(player.errors);

  ns::Dictionary headers{{"destination", ns::Value("/amq/queue/u42")}, {"x-presence", ns::Value("online")}};
  second->sendFrame("SEND", &headers, std::string("friend is online"));

  ASSERT_TRUE(pumpUntil([&] { return !player.messages.empty(); }, 30));
  EXPECT_EQ(client->version(), ZDStompFraming::Version::V1_2);
  const auto& [body, received] = player.messages[0];
  EXPECT_EQ(body, "friend is online");
  EXPECT_EQ(received.objectForKey("destination").stringValue(), "/queue/u42");  // the broker names the queue so
  EXPECT_EQ(received.objectForKey("x-presence").stringValue(), "online");
  EXPECT_FALSE(received.objectForKey("message-id").stringValue().empty());
  EXPECT_TRUE(player.errors.empty()) << testing::PrintToString(player.errors);
  EXPECT_TRUE(service.messages.empty()) << "the unsubscribed declaring connection took the message";

  // The frame table, from one connection to the other through the broker, byte for byte.
  const std::vector<standin::StompTableFrame> table = standin::stompFrameTable();
  for (const standin::StompTableFrame& frame : table) {
    ns::Dictionary sent{{"destination", ns::Value("/amq/queue/u42")}};
    for (const auto& [name, value] : frame.headers) sent.setObject(ns::Value(value), name);
    second->sendFrame("SEND", &sent, frame.body);
  }
  ASSERT_TRUE(pumpUntil([&] { return player.messages.size() == 1 + table.size() || !player.errors.empty(); }, 60))
      << player.messages.size() << " of " << 1 + table.size() << " arrived";
  ASSERT_TRUE(player.errors.empty()) << testing::PrintToString(player.errors);
  for (size_t index = 0; index < table.size(); ++index) {
    SCOPED_TRACE(table[index].name);
    const auto& [tableBody, tableHeaders] = player.messages[1 + index];
    EXPECT_TRUE(tableBody == table[index].body) << "body of " << tableBody.size() << " bytes differs";
    for (const auto& [name, value] : table[index].headers) {
      EXPECT_EQ(tableHeaders.objectForKey(name).stringValue(), value) << name;
    }
  }

  client->setDelegate(nullptr);
  second->setDelegate(nullptr);
  client->disconnect();
  second->disconnect();
  plat::TlsSocket::setTrustedCertificatesFile({});
}

}  // namespace
