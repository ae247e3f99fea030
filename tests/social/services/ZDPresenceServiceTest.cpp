// The presence service against the stand-in's STOMP-over-TLS port: login and subscription over a
// verified connection, pushed users and posts on the main thread with their notices, acknowledgement
// of every message, a server notice inside a push, names of megabytes cut before the main thread,
// floods of small and of large pushes, the queue request, reconnection after a drop, the retry while
// an old thread winds down, the ERROR that switches presence off, the 32-attempt limit, and shutdown
// joining the thread, or leaving one still in its host's look-up once its bound has passed.
#include <gtest/gtest.h>

#include <dirent.h>
#include <glib.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <thread>

#include "platform/ui/text/ShownText.h"
#include "social/core/hooks/ZDConversationControllerBase.h"
#include "social/core/hooks/ZDInboxControllerBase.h"
#include "social/core/hooks/ZDTabbedDashboardBase.h"
#include "social/dashboard/navigation/ZDNavigationController.h"
#include "social/services/forums/ZDForumPost.h"
#include "tests/social/core/ZDReplyFixtures.h"
#include "tests/social/services/ZDPresenceFixture.h"
#include "tests/standin/TestCertificates.h"
#include "tests/support/NetworkNamespace.h"

namespace {

using presence_test::PresenceFixture;

class TestInbox final : public ui::ViewController, public ZDInboxControllerBase {
 public:
  void reloadDataFromServer() override { ++reloads; }
  int reloads = 0;
};

class TestConversation final : public ui::ViewController, public ZDConversationControllerBase {};

class TestHub final : public ZDTabbedDashboardBase {
 public:
  explicit TestHub(ns::Ref<ui::ViewController> page)
      : selected(ZDNavigationController::navigationControllerWithRoot(std::move(page))) {}
  ui::ViewController* selectedViewController() const override { return selected.get(); }
  ns::Ref<ui::NavigationController> selected;
};

const char* const kOnlineAnn =
    "<resources><user><id>7</id><name>Ann</name><online>true</online></user></resources>";
const char* const kOfflineBob =
    "<resources><user><id>8</id><name>Bob</name><online>false</online></user></resources>";

std::string postFromAnn(bool conversation) {
  return std::string("<resources><post><id>5</id><body>hi</body><user><id>7</id><name>Ann</name></user>"
                     "<is_discussion_conversation>") +
         (conversation ? "true" : "false") + "</is_discussion_conversation></post></resources>";
}

int threadCount() {
  int count = 0;
  if (DIR* tasks = opendir("/proc/self/task")) {
    while (dirent* entry = readdir(tasks)) count += entry->d_name[0] != '.';
    closedir(tasks);
  }
  return count;
}

class Presence : public PresenceFixture {
 protected:
  void push(const std::string& messageId, const std::string& body) {
    server_.pushStompMessage({{"destination", kQueue}, {"message-id", messageId}}, body);
  }
  bool waitForAcks(size_t count) {
    return test_support::pumpMainRunLoopUntil([&] { return framesNamed("ACK").size() >= count; });
  }
  std::vector<std::string> shownNotices() const {
    std::vector<std::string> notices;
    for (const auto& call : ZDRecordingNoticeCentre::sharedInstance()->calls()) {
      if (call.operation != "showBackgroundNotice") continue;
      notices.push_back(call.notice->notificationText() + " " + std::to_string(call.notice->notificationCategory()) +
                        "/" + std::to_string(call.notice->notificationType()) + (call.status ? " failed" : ""));
    }
    return notices;
  }
  void showDashboardWith(ns::Ref<ui::ViewController> page) {
    ZuraDuzav::presentRootControllerWithModal(ns::make<TestHub>(std::move(page)));
    ASSERT_TRUE(ZuraDuzav::getActiveNavigationController());
  }
};

TEST_F(Presence, LogsInOverVerifiedTlsAndSubscribesToThePlayersQueue) {
  ASSERT_TRUE(startPresence());
  EXPECT_TRUE(presence_->isActive());
  EXPECT_TRUE(ZDPresenceService::isHttpPipeEnabled());
  auto connects = framesNamed("CONNECT");
  ASSERT_EQ(connects.size(), 1u);  // the stand-in accepts only a registered token as passcode
  EXPECT_EQ(connects[0].headers, (standin::NameValueList{{"login", "42"}}));
  auto subscribes = framesNamed("SUBSCRIBE");
  ASSERT_EQ(subscribes.size(), 1u);
  EXPECT_EQ(subscribes[0].headers, (standin::NameValueList{{"destination", kQueue},
                                                          {"auto-delete", "true"},
                                                          {"exclusive", "true"},
                                                          {"ack", "client"}}))
      << "every message is acknowledged, so the subscription asks for acknowledgements";
}

TEST_F(Presence, AServerWhoseCertificateIsNotTrustedGetsNoLogin) {
  standin::TestCertificates otherAuthority;
  plat::TlsSocket::setTrustedCertificatesFile(otherAuthority.caFile());
  presence_->setPresenceQueue(kQueue);
  presence_->connect();
  // The refused handshake is a lost connection: presence stops and waits 15 s to try again.
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return !presence_->isActive(); }));
  EXPECT_FALSE(ZDPresenceService::isHttpPipeEnabled());
  EXPECT_EQ(sessions(), 0u);
}

TEST_F(Presence, APushedOnlineUserIsAnnouncedOnTheMainThreadWithANoticeAndAcknowledged) {
  ASSERT_TRUE(startPresence());
  push("m-1", kOnlineAnn);
  push("m-2", kOfflineBob);
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return discoveries_.size() == 2; }));
  ASSERT_TRUE(waitForAcks(2));
  EXPECT_EQ(discoveries_[0].name, "user_discovered");
  EXPECT_TRUE(discoveries_[0].onMainThread);
  auto ann = ns::Value(discoveries_[0].resource).objectAs<ZDUser>();
  ASSERT_TRUE(ann);
  EXPECT_EQ(ann->resourceId(), "7");
  EXPECT_EQ(ann->name(), "Ann");
  EXPECT_EQ(discoveries_[1].name, "user_discovered");
  // Only the user who came online is a notice.
  EXPECT_EQ(shownNotices(), std::vector<std::string>{"Ann is online 8/6"});
  auto acks = framesNamed("ACK");
  EXPECT_EQ(acks[0].headers, (standin::NameValueList{{"message-id", "m-1"}}));
  EXPECT_EQ(acks[1].headers, (standin::NameValueList{{"message-id", "m-2"}}));
}

TEST_F(Presence, APushedPostReloadsTheInboxOrTellsThePlayerWhereTheDashboardDoesNot) {
  ASSERT_TRUE(startPresence());
  // No dashboard: a notice.
  push("m-1", postFromAnn(false));
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return discoveries_.size() == 1; }));
  EXPECT_EQ(discoveries_[0].name, "post_discovered");
  EXPECT_EQ(shownNotices(), std::vector<std::string>{"New message from Ann 8/8"});
  ZDRecordingNoticeCentre::sharedInstance()->clearCalls();

  // The inbox on top reloads; no notice, no unread count.
  auto inbox = ns::make<TestInbox>();
  showDashboardWith(inbox);
  push("m-2", postFromAnn(true));
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return discoveries_.size() == 2; }));
  EXPECT_EQ(inbox->reloads, 1);
  EXPECT_EQ(ZuraDuzav::unreadIMCount(), 0);
  EXPECT_TRUE(shownNotices().empty());
  ASSERT_TRUE(waitForAcks(2));
}

TEST_F(Presence, APostUnderAnotherPageCountsAsUnreadButNotUnderAConversation) {
  ASSERT_TRUE(startPresence());
  showDashboardWith(ns::make<TestConversation>());
  push("m-1", postFromAnn(true));
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return discoveries_.size() == 1; }));
  EXPECT_EQ(ZuraDuzav::unreadIMCount(), 0);
  EXPECT_EQ(ZuraDuzav::unreadPostCount(), 0);

  ZuraDuzav::getActiveNavigationController()->pushViewController(ns::make<ui::ViewController>(), false);
  push("m-2", postFromAnn(true));
  push("m-3", postFromAnn(false));
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return discoveries_.size() == 3; }));
  EXPECT_EQ(ZuraDuzav::unreadIMCount(), 1);
  EXPECT_EQ(ZuraDuzav::unreadPostCount(), 1);
  EXPECT_TRUE(shownNotices().empty());
}

// A push is read on the presence thread; a server notice inside it still reaches the notice centre,
// which lives on the main thread.
TEST_F(Presence, AServerNoticeInAPushReachesTheNoticeCentre) {
  ASSERT_TRUE(startPresence());
  push("m-1", "<resources><server_notification><text>Maintenance at noon</text></server_notification>"
              "<user><id>7</id><name>Ann</name><online>true</online></user></resources>");
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return discoveries_.size() == 1; }));
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] {
    for (const auto& call : ZDRecordingNoticeCentre::sharedInstance()->calls()) {
      if (call.operation == "showServerNotification") return true;
    }
    return false;
  }));
  EXPECT_EQ(shownNotices(), std::vector<std::string>{"Ann is online 8/6"});
}

// A push cut short may hold a whole user and a notice before the cut: none of it is shown or
// announced, the message is still acknowledged (it would only come again as it is), and the
// pushes after it are read as ever. A push with nothing in it is no fault: it goes quietly.
TEST_F(Presence, APushCutShortIsAcknowledgedAndDroppedWithALogLine) {
  ASSERT_TRUE(startPresence());
  const std::vector<std::string> cuts = test_replies::CutShortForms(
      "<resources><server_notification><text>Maintenance at noon</text></server_notification>"
      "<user><id>7</id><name>Ann</name><online>true</online></user></resources>");
  ZDRecordingNoticeCentre::sharedInstance()->clearCalls();
  testing::internal::CaptureStderr();
  for (size_t index = 0; index < cuts.size(); ++index) push("m-" + std::to_string(index), cuts[index]);
  push("m-empty", "<?xml version=\"1.0\"?>");
  push("m-bob", kOfflineBob);
  const bool announced = test_support::pumpMainRunLoopUntil([&] { return !discoveries_.empty(); });
  const bool acknowledged = waitForAcks(cuts.size() + 2);
  const std::string log = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(announced);
  ASSERT_TRUE(acknowledged);
  pumpFor(0.1);
  ASSERT_EQ(discoveries_.size(), 1u);
  EXPECT_EQ(ns::Value(discoveries_[0].resource).objectAs<ZDUser>()->name(), "Bob");
  EXPECT_TRUE(ZDRecordingNoticeCentre::sharedInstance()->calls().empty());
  EXPECT_EQ(test_replies::Occurrences(log, "is cut short or garbled; it is dropped"), cuts.size()) << log;
}

// A push naming a player with 8 MB (inside the body's bound) held the main thread 150 to 390 ms as
// its notice was made, logged and laid out (here, with notices only recorded, 0.19 s). The names a
// notice shows reach the main thread cut, on the presence thread, to what any text shows of itself,
// before a character: the online player's and a message's author's.
TEST_F(Presence, ANameOfMegabytesReachesTheMainThreadCutToWhatANoticeShows) {
  // Two-byte letters after one of one byte: a cut at an even byte would split a letter.
  std::string letters = "\xc3\xa9";
  while (letters.size() < 4000000) letters += letters;
  const std::string name = "x" + letters.substr(0, 4000000);
  ASSERT_TRUE(startPresence());
  push("m-1", "<resources><user><id>7</id><name>" + name + "</name><online>true</online></user><post><id>5</id>"
              "<body>hi</body><user><id>7</id><name>" + name +
              "</name></user><is_discussion_conversation>false</is_discussion_conversation></post></resources>");
  double longestPass = 0;
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return discoveries_.size() == 2; }, longestPass));
  const std::string shown(ui::textBound(name));
  EXPECT_LE(shown.size(), 32u * 1024);
  EXPECT_GE(shown.size(), 32u * 1024 - 1);
  EXPECT_EQ(name.compare(0, shown.size(), shown), 0);
  EXPECT_TRUE(g_utf8_validate(shown.data(), static_cast<gssize>(shown.size()), nullptr));
  // Compared by size first: a failure would print megabytes.
  const std::vector<std::string> notices = shownNotices();
  ASSERT_EQ(notices.size(), 2u);
  EXPECT_EQ(notices[0].size(), shown.size() + std::string(" is online 8/6").size());
  EXPECT_TRUE(notices[0] == shown + " is online 8/6");
  EXPECT_EQ(notices[1].size(), shown.size() + std::string("New message from  8/8").size());
  EXPECT_TRUE(notices[1] == "New message from " + shown + " 8/8");
  auto user = ns::Value(discoveries_[0].resource).objectAs<ZDUser>();
  ASSERT_TRUE(user);
  EXPECT_EQ(user->name().size(), shown.size());
  EXPECT_TRUE(user->name() == shown);
  std::cout << "[ measured ] longest main-loop pass " << longestPass << " s of CPU\n";
  EXPECT_LT(longestPass, 0.1);
}

// Hundreds of players coming online in a burst: every push is announced and acknowledged, without
// a main-loop pass long enough to cost the game its frames, but only one notice shows in five seconds,
// and the log says once that the others were dropped.
TEST_F(Presence, AFloodOfPlayersComingOnlineShowsOneNoticeInFiveSecondsAndSaysSoOnce) {
  constexpr int kPushes = 300;
  ASSERT_TRUE(startPresence());
  testing::internal::CaptureStderr();
  const auto start = std::chrono::steady_clock::now();
  // Ids from 100: id 0 is the local player.
  for (int id = 100; id < 100 + kPushes; ++id) {
    push("m-" + std::to_string(id), "<resources><user><id>" + std::to_string(id) + "</id><name>P" +
                                        std::to_string(id) + "</name><online>true</online></user></resources>");
  }
  const double pushSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  double longestPass = 0.0;
  const bool announced =
      test_support::pumpMainRunLoopUntil([&] { return discoveries_.size() == size_t{kPushes}; }, longestPass);
  const std::string log = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(announced) << discoveries_.size();
  ASSERT_TRUE(waitForAcks(kPushes));
  std::cout << "[ measured ] " << kPushes << " pushes in " << pushSeconds << " s; longest main-loop pass "
            << longestPass << " s of CPU\n";
  EXPECT_LT(longestPass, 0.1);
  EXPECT_EQ(shownNotices(), std::vector<std::string>{"P100 is online 8/6"});
  const std::string dropped = "players come online faster than one notice in 5 s";
  ASSERT_NE(log.find(dropped), std::string::npos) << log;
  EXPECT_EQ(log.find(dropped), log.rfind(dropped)) << "said once";

  advance(ZDPresenceService::kOnlineNoticeInterval);
  push("m-last", kOnlineAnn);
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return discoveries_.size() == size_t{kPushes} + 1; }));
  EXPECT_EQ(shownNotices(), (std::vector<std::string>{"P100 is online 8/6", "Ann is online 8/6"}));
}

// Large pushes sent faster than the main thread takes them: they are read into resources on the
// presence thread, at most the bound (and the push that crossed it) waits for the main thread while
// the presence thread stops reading and says so, and no main-loop pass holds a push's reading.
TEST_F(Presence, LargePushesWaitWithinTheBoundAndNeverHoldTheMainThread) {
  constexpr size_t kPushBody = 7 * 1024 * 1024;
  constexpr int kPushes = 4;
  ASSERT_TRUE(startPresence());
  testing::internal::CaptureStderr();
  // The stand-in hands a push over only once the connection takes it: the last one waits for the
  // presence thread to read again.
  std::thread pusher([&] {
    for (int id = 0; id < kPushes; ++id) {
      // Long texts, under the frame bound, in a few elements.
      const std::string head = "<resources><user><id>" + std::to_string(id) + "</id><name>";
      const std::string tail = "</name><online>false</online></user></resources>";
      push("m-" + std::to_string(id), head + std::string(kPushBody - head.size() - tail.size(), 'n') + tail);
    }
  });
  // The main loop does not run: three pushes pass the bound, and the fourth is not read.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (presence_->waitingPushBytes() <= ZDPresenceService::kMaximumWaitingPushBytes &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  std::this_thread::sleep_for(std::chrono::seconds(1));
  const size_t waitingAtPause = presence_->waitingPushBytes();
  EXPECT_EQ(waitingAtPause, 3 * (kPushBody + ZDPresenceService::kPushOverheadBytes));
  EXPECT_TRUE(discoveries_.empty());

  double longestPass = 0.0;
  const bool announced =
      test_support::pumpMainRunLoopUntil([&] { return discoveries_.size() == size_t{kPushes}; }, longestPass);
  pusher.join();
  const std::string log = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(announced) << discoveries_.size();
  ASSERT_TRUE(waitForAcks(kPushes));
  std::cout << "[ measured ] " << kPushes << " pushes of " << kPushBody << " bytes: " << waitingAtPause
            << " bytes waited at most; longest main-loop pass " << longestPass << " s of CPU\n";
  EXPECT_LT(longestPass, 0.1);
  EXPECT_EQ(presence_->waitingPushBytes(), 0u);
  EXPECT_NE(log.find("bytes of pushes wait for the main thread; reading stops"), std::string::npos) << log;
}

TEST_F(Presence, AQueueReplyOfOneQueueStartsPresenceAndOfNoneOrTwoLeavesTheQueueUnset) {
  const std::string queue = "<presence_queue><name>/queue/u42</name></presence_queue>";
  struct Case {
    std::string resources;
    bool takesQueue;
  };
  for (const Case& reply : {Case{"", false}, Case{queue + queue, false}, Case{queue, true}}) {
    SCOPED_TRACE(reply.resources);
    ZDPresenceService::shutdownService();
    ZDPresenceService::initializeService();
    presence_ = ZDPresenceService::sharedInstance();
    server_.clearRequests();
    script("POST", "/presence/queue.xml", 200, "<resources>" + reply.resources + "</resources>");
    presence_->connect();
    if (reply.takesQueue) {
      ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return presence_->httpPipeAvailable(); }));
      EXPECT_EQ(presence_->presenceQueue(), kQueue);
      EXPECT_EQ(server_.requests().size(), 1u);
    } else {
      // The following connect asks again; that request finds no reply and waits 15 s to retry.
      ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return server_.requests().size() == 2; }));
      pumpFor(0.1);
      EXPECT_EQ(presence_->presenceQueue(), std::nullopt);
      EXPECT_FALSE(presence_->isActive());
      EXPECT_EQ(server_.requests()[1].replyStatus, 404);
      EXPECT_EQ(presence_->retriesAttempted(), 2);
    }
    EXPECT_EQ(server_.requests()[0].method, "POST");
    EXPECT_EQ(server_.requests()[0].signatureOutcome, "ok");
  }
}

TEST_F(Presence, ADroppedConnectionReconnectsFifteenSecondsLater) {
  ASSERT_TRUE(startPresence());
  server_.dropStompConnections();
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return !presence_->isActive(); }));
  EXPECT_FALSE(ZDPresenceService::isHttpPipeEnabled());
  ASSERT_TRUE(waitForThreadToEnd());
  advance(14.9);
  pumpFor(0.2);
  EXPECT_EQ(sessions(), 1u);
  advance(0.1);
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return sessions() == 2; }));
  EXPECT_TRUE(presence_->isActive());
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return presence_->httpPipeAvailable(); }));
  EXPECT_EQ(presence_->retriesAttempted(), 0) << "a session that came up starts the count again";
}

TEST_F(Presence, SessionsThatComeUpDoNotUseUpTheConnectLimit) {
  // Each foreground connects once: a long run outlives the limit of connects without a session.
  for (int session = 1; session <= ZDPresenceService::kMaximumConnectAttempts + 2; ++session) {
    presence_->setPresenceQueue(kQueue);
    presence_->connect();
    ASSERT_TRUE(presence_->isActive()) << "connect " << session;
    ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return presence_->httpPipeAvailable(); }))
        << "session " << session;
    presence_->disconnect();
    ASSERT_TRUE(waitForThreadToEnd());
  }
  EXPECT_EQ(sessions(), ZDPresenceService::kMaximumConnectAttempts + 2u);
}

TEST_F(Presence, AConnectWhileTheOldThreadWindsDownRetriesEveryFiveSeconds) {
  ASSERT_TRUE(startPresence());
  // A connect right after the disconnect nearly always finds the old thread still ending; retry
  // until it does.
  bool sawWindingDown = false;
  for (int attempt = 0; attempt < 5 && !sawWindingDown; ++attempt) {
    presence_->disconnect();
    presence_->connect();
    sawWindingDown = !presence_->isActive();
    if (!sawWindingDown) {
      ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return presence_->httpPipeAvailable(); }));
    }
  }
  ASSERT_TRUE(sawWindingDown);
  ASSERT_TRUE(waitForThreadToEnd());
  size_t before = sessions();
  advance(4.9);
  EXPECT_FALSE(presence_->isActive());
  advance(0.1);
  EXPECT_TRUE(presence_->isActive());
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return sessions() == before + 1; }));
}

TEST_F(Presence, AnErrorFrameSwitchesPresenceOffForGood) {
  ASSERT_TRUE(startPresence());
  server_.sendStompError("shutting down", "bye");
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return !presence_->isActive(); }));
  ASSERT_TRUE(waitForThreadToEnd());
  advance(60.0);
  pumpFor(0.2);
  EXPECT_EQ(sessions(), 1u);
  EXPECT_FALSE(presence_->isActive());
}

TEST_F(Presence, OnlyThirtyTwoConnectsCountAndTheThirtyThirdDoesNothing) {
  // A placeholder host is never resolved: each thread runs without a session until disconnected.
  ZDSettings::Instance()->setSetting("presence.zuraduzav.example", "presence-host");
  presence_->setPresenceQueue(kQueue);
  ZuraDuzav::provider()->setAccessToken(std::nullopt, std::nullopt);
  presence_->connect();
  EXPECT_EQ(presence_->retriesAttempted(), 0) << "without a token nothing counts";
  ZuraDuzav::provider()->setAccessToken(road_test::kAccessToken, road_test::kAccessSecret);
  for (int attempt = 1; attempt <= ZDPresenceService::kMaximumConnectAttempts; ++attempt) {
    presence_->connect();
    presence_->connect();  // while active: not counted
    ASSERT_EQ(presence_->retriesAttempted(), attempt);
    presence_->disconnect();
    ASSERT_TRUE(waitForThreadToEnd());
  }
  presence_->connect();
  EXPECT_FALSE(presence_->isActive());
  EXPECT_FALSE(presence_->hasPresenceThread());
  EXPECT_EQ(presence_->retriesAttempted(), ZDPresenceService::kMaximumConnectAttempts + 1);
}

TEST_F(Presence, BackgroundAndLogoutStopPresenceAndForegroundStartsItAgain) {
  ASSERT_TRUE(startPresence());
  ZuraDuzav::applicationDidEnterBackground();
  EXPECT_FALSE(presence_->isActive());
  ASSERT_TRUE(waitForThreadToEnd());
  ZuraDuzav::applicationWillEnterForeground();
  EXPECT_TRUE(presence_->isActive());
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return sessions() == 2 && presence_->httpPipeAvailable(); }));
  ZuraDuzav::provider()->destroyLocalCredentials();
  EXPECT_FALSE(presence_->isActive());
  EXPECT_FALSE(ZDPresenceService::isHttpPipeEnabled());
}

TEST_F(Presence, ShutdownDisconnectsAndJoinsThePresenceThread) {
  const int threadsBefore = threadCount();
  ASSERT_TRUE(startPresence());
  EXPECT_EQ(threadCount(), threadsBefore + 1);
  ZuraDuzav::shutdown();
  EXPECT_EQ(ZDPresenceService::sharedInstance(), nullptr);
  EXPECT_EQ(threadCount(), threadsBefore);
}

// A presence host whose name servers never answer holds the presence thread in its look-up for as
// long as the resolver waits (by default 5 s, twice): shutdown, as at the game's end, waits for it no
// longer than its bound.
TEST_F(Presence, ShutdownWaitsForAThreadStillLookingItsHostUpNoLongerThanItsBound) {
  RUN_IN_NETWORK_NAMESPACE("routed", "silent");
  // The network's own resolver settings (a file of the namespace's), with the resolver's default
  // waits in place of its short ones.
  std::ofstream("/etc/resolv.conf") << "nameserver 127.0.0.1\n";
  ZDSettings::Instance()->setSetting("presence.zuraduzav.test", "presence-host");
  presence_->setPresenceQueue(kQueue);
  presence_->connect();
  ASSERT_TRUE(presence_->hasPresenceThread());
  const auto start = std::chrono::steady_clock::now();
  ZuraDuzav::shutdown();
  const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(ZDPresenceService::sharedInstance(), nullptr);
  EXPECT_LT(waited, ZDPresenceService::kShutdownWait + 1.0);
}

}  // namespace
