// The login against the stand-in: the end-to-end login of an earlier player with pending results,
// the login call's parameters, the second call in flight, the certificate failure, and the reply
// that holds no bootstrap or no whole user.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <regex>

#include "platform/ns/net/URLConnection.h"
#include "platform/plat/system/Log.h"
#include "social/core/device/ZDDeviceIdentifier.h"
#include "social/core/requests/ZDPoller.h"
#include "social/core/requests/ZDProvider.h"
#include "social/core/requests/ZDReachability.h"
#include "social/dashboard/banners/ZDNotificationView.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/foundation/common/ZDSettings.h"
#include "social/services/achievements/ZDAchievement.h"
#include "social/services/common/ZDUser.h"
#include "social/services/firstrun/ZDBootstrap.h"
#include "social/services/firstrun/ZDBootstrapService.h"
#include "tests/social/session/ZDSessionFixture.h"
#include "tests/standin/TestCertificates.h"
#include "tests/support/ClosedPort.h"
#include "tests/support/NetworkNamespace.h"
#include "tests/support/ScopedEnvironment.h"

namespace {

using session_test::SessionFixture;

constexpr const char* kBootstrapToken = "bootstrap-access-token";
constexpr const char* kBootstrapSecret = "bootstrap-access-secret";

// What reached a login's callbacks.
class LoginCallbacks final : public ns::Object, public ZDCallbackable {
 public:
  bool canReceiveCallbacksNow() override { return true; }
  void succeeded(const ns::Value&, const ns::Value&) { calls.push_back("success"); }
  void failed(const ns::Value&, const ns::Value&) { calls.push_back("failure"); }
  ZDDelegate success() { return ZDDelegate(this, &LoginCallbacks::succeeded); }
  ZDDelegate failure() { return ZDDelegate(this, &LoginCallbacks::failed); }
  std::vector<std::string> calls;
};

// Whether the text shows whole in a notice banner's two lines, as a phone in portrait lays it out.
bool fitsTheBanner(const std::string& text) {
  ns::Ref<ui::View> loaded = ZDControllerLoader::loadView(ZDNotificationView::notificationViewName());
  auto* banner = dynamic_cast<ZDNotificationView*>(loaded.get());
  if (banner == nullptr || banner->notice() == nullptr) return false;
  ui::Label& label = *banner->notice();
  label.setText(text);
  const double width = label.bounds().size.width;
  const double needed = label.sizeThatFits(ui::Size{width, 1e9}).height;
  const double shown =
      label.textRectForBounds(ui::Rect::make(0, 0, width, 1e9), label.numberOfLines()).size.height;
  return needed <= shown + 0.5;
}

class Login : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    server_.addToken(kBootstrapToken, kBootstrapSecret);
    callbacks_ = ns::make<LoginCallbacks>();
  }

  void TearDown() override {
    callbacks_ = nullptr;
    SessionFixture::TearDown();
  }

  static void defineAchievement(const std::string& id) {
    auto achievement = ns::make<ZDAchievement>();
    achievement->setResourceId(id);
    achievement->setTitle("Achievement " + id);
    achievement->setGamerscore(10);
    achievement->setStartVersion("0000.00.00");
    achievement->setEndVersion("9999.99.99");
    ZDAchievementService::synchAchievementsList({achievement}, scores_test::kUserId);
  }

  explicit Login(standin::StandinServer::Transport transport = standin::StandinServer::Transport::Http)
      : SessionFixture(transport) {}

  bool loginEnded() const { return !ZuraDuzav::isBootstrapInFlight(); }

  ns::Ref<LoginCallbacks> callbacks_;
};

TEST_F(Login, AnEarlierPlayerLogsInWhenTheServerIsReachableAndItsPendingResultsAreSent) {
  defineAchievement("7");
  ASSERT_TRUE(ZDAchievementService::localUpdateAchievement("7", scores_test::kUserId, 100.0));
  defineBoard("11");
  ASSERT_TRUE(post("11", 500));
  ZuraDuzav::setDoneWithGetTheMost(true);
  approve();
  server_.setHighScorePlayer(scores_test::kUserId, "Kicker");
  setReachable(true);

  ZuraDuzav::gameServerReachabilityChanged(ns::Value(2));
  ASSERT_TRUE(waitFor([&] { return requestsEndingWith("/client_applications/@me/high_scores.xml").size() == 1; }));
  ASSERT_TRUE(waitFor([&] { return !requestsEndingWith("announcements.xml").empty(); }));

  const std::vector<standin::RecordedRequest> sent = server_.requests();
  ASSERT_GE(sent.size(), 4u);
  EXPECT_TRUE(sent[0].path.ends_with("/bootstrap.xml"));
  EXPECT_EQ(sent[0].parameter("user_id"), scores_test::kUserId);
  EXPECT_EQ(sent[0].parameter("udid").value_or(""), ZDDeviceIdentifier::uniqueIdentifier());
  for (const char* name : {"device_hardware_version", "device_os_version", "achievements_sync_date", "leaderboards_sync_date",
                           "[user_stats]total_dashboard_duration", "[user_stats]total_dashboard_launches",
                           "[user_stats]total_game_session_duration", "[user_stats]total_game_sessions",
                           "[user_stats]total_online_game_sessions"}) {
    EXPECT_TRUE(sent[0].parameter(name)) << name;
  }
  EXPECT_FALSE(sent[0].parameter("create_new_account"));
  EXPECT_FALSE(sent[0].parameter("device_token"));
  std::vector<std::string> batches;
  for (const auto& request : sent) {
    if (request.path.ends_with("/unlocked_achievements.xml") || request.path.ends_with("/high_scores.xml")) {
      batches.push_back(request.path);
    }
  }
  // The two batches leave one after the other but travel side by side, so the stand-in may see them
  // in either order.
  std::sort(batches.begin(), batches.end());
  EXPECT_EQ(batches, (std::vector<std::string>{"/client_applications/@me/high_scores.xml",
                                               "/users/@me/unlocked_achievements.xml"}));
  for (size_t index = 1; index < sent.size(); ++index) {
    EXPECT_EQ(sent[index].signatureOutcome, "ok") << sent[index].path;
    EXPECT_EQ(sent[index].parameter("oauth_token"), std::string(kBootstrapToken)) << sent[index].path;
  }

  EXPECT_EQ(delegate_->calls, std::vector<std::string>{"userLoggedIn 42"});
  EXPECT_TRUE(ZuraDuzav::isOnline());
  EXPECT_EQ(ZuraDuzav::provider()->getAccessToken(), std::string(kBootstrapToken));
  EXPECT_EQ(ZuraDuzav::getPollingFrequencyDefault(), 30);
  EXPECT_EQ(ZuraDuzav::clientApplicationId(), std::string("901"));
  EXPECT_EQ(ZuraDuzav::lastLoggedInUserName(), "Kicker 42");
  EXPECT_EQ(ZuraDuzav::userDistanceUnit(), 1) << "the reply does not share the location";
  EXPECT_EQ(sql("SELECT id || '|' || name FROM users"), std::vector<std::string>{"42|Kicker 42"});
  EXPECT_EQ(sql("SELECT id FROM leaderboards ORDER BY id"), std::vector<std::string>{"11"});
  ASSERT_TRUE(waitFor([&] {
    return sql("SELECT COUNT(*) FROM unlocked_achievements WHERE server_sync_at IS NULL") == std::vector<std::string>{"0"} &&
           sql("SELECT COUNT(*) FROM high_scores WHERE server_sync_at IS NULL") == std::vector<std::string>{"0"};
  }));
  EXPECT_EQ(ZuraDuzav::numberOfOnlineGameSessions(), 1);
  EXPECT_EQ(ZuraDuzav::numberOfGameSessions(), 1);
  EXPECT_EQ(ZuraDuzav::poller()->getPollingFrequency(), 0.0) << "nothing set the poller's frequency";
}

TEST_F(Login, TheCallSendsItsParametersOnlyWhenTheyApply) {
  struct Case {
    std::optional<std::string> userId;
    bool force;
    std::optional<ns::Data> token;
    std::optional<std::string> sentUserId;
    std::optional<std::string> sentCreate;
    std::optional<std::string> sentToken;
  };
  const ns::Data token(std::vector<uint8_t>{0x01, 0x02, 0x03, 0x04, 0xab, 0xcd, 0xef, 0x10});
  const Case cases[] = {
      {std::nullopt, false, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
      {"0", false, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
      {"42", true, std::nullopt, "42", "1", std::nullopt},
      {std::nullopt, false, token, std::nullopt, std::nullopt, "01020304%20abcdef10"},
  };
  for (const Case& test : cases) {
    ZDService::Parameters writer = ZDBootstrapService::bootstrapParameters(test.token, test.force, test.userId);
    auto find = [&writer](const std::string& name) -> std::optional<std::string> {
      for (const auto& parameter : writer->getQueryParameters()) {
        if (parameter->getName() == name) return parameter->getValueAsString();
      }
      return std::nullopt;
    };
    EXPECT_EQ(find("user_id"), test.sentUserId) << test.userId.value_or("nil");
    EXPECT_EQ(find("create_new_account"), test.sentCreate);
    EXPECT_EQ(find("device_token"), test.sentToken);
    EXPECT_EQ(find("apns_environment").has_value(), test.token.has_value());
    EXPECT_EQ(writer->getQueryParameters().front()->getName(), "udid");
  }
}

TEST_F(Login, SharingTheLocationStoresUnitTwoAndAnyCredentialMakesANonDeviceCredential) {
  approve();
  setReachable(true);
  script("POST", "/bootstrap.xml", 200,
         "<resources><bootstrap><user><id>5</id><name>Five</name></user>"
         "<logged_in_user_has_twitter_credential>true</logged_in_user_has_twitter_credential>"
         "<logged_in_user_has_share_location_enabled>true</logged_in_user_has_share_location_enabled>"
         "</bootstrap></resources>");
  ZuraDuzav::doBootstrap(false, callbacks_->success(), callbacks_->failure());
  ASSERT_TRUE(waitFor([&] { return loginEnded(); }));
  EXPECT_EQ(callbacks_->calls, std::vector<std::string>{"success"});
  EXPECT_EQ(ZuraDuzav::userDistanceUnit(), 2);
  EXPECT_TRUE(ZuraDuzav::loggedInUserHasNonDeviceCredential());
  EXPECT_EQ(ZuraDuzav::lastLoggedInUserId(), "5");
  EXPECT_EQ(sql("SELECT COUNT(*) FROM users"), std::vector<std::string>{"0"}) << "no offline data, no sync";
}

TEST_F(Login, ASecondLoginWhileOneIsInFlightIsDroppedAndItsCallbacksNeverRun) {
  approve();
  setReachable(true);
  auto second = ns::make<LoginCallbacks>();
  ZuraDuzav::doBootstrap(false, callbacks_->success(), callbacks_->failure());
  ZuraDuzav::doBootstrap(false, second->success(), second->failure());
  ASSERT_TRUE(waitFor([&] { return loginEnded(); }));
  pumpFor(0.2);
  EXPECT_EQ(callbacks_->calls, std::vector<std::string>{"success"});
  EXPECT_TRUE(second->calls.empty());
  EXPECT_EQ(requestsEndingWith("/bootstrap.xml").size(), 1u);
}

TEST_F(Login, AReplyWithoutABootstrapOrItsWholeUserFailsTheLoginAndKeepsNothingOfIt) {
  approve();
  setReachable(true);
  const std::string token = "<access_token>other-token</access_token><access_token_secret>s</access_token_secret>";
  const std::string bodies[] = {
      "<resources></resources>",
      "<resources><user><id>3</id></user></resources>",
      "<resources><bootstrap>" + token + "</bootstrap></resources>",
      // Cut short inside the user, and garbled after its id: the reader keeps what came before.
      "<resources><bootstrap>" + token + "<user><id>3</id><name>Thr",
      "<resources><bootstrap>" + token + "<user><id>3</id><na<me>Three</name></user></bootstrap></resources>",
      "<resources><bootstrap>" + token + "<user><id></id><name>Three</name></user></bootstrap></resources>",
  };
  for (const std::string& body : bodies) {
    callbacks_->calls.clear();
    script("POST", "/bootstrap.xml", 200, body);
    ZuraDuzav::doBootstrap(false, callbacks_->success(), callbacks_->failure());
    ASSERT_TRUE(waitFor([&] { return loginEnded(); })) << body;
    EXPECT_EQ(callbacks_->calls, std::vector<std::string>{"failure"}) << body;
    EXPECT_FALSE(ZuraDuzav::isSuccessfullyBootstrapped()) << body;
    EXPECT_EQ(ZuraDuzav::lastLoggedInUserId(), "42") << body;
    EXPECT_EQ(ZuraDuzav::lastLoggedInUserName(), "Kicker 42") << body;
    EXPECT_NE(ZuraDuzav::provider()->getAccessToken(), std::optional<std::string>("other-token")) << body;
  }
  EXPECT_EQ(delegate_->calls, std::vector<std::string>(std::size(bodies), "offlineUserLoggedIn 42"));
  EXPECT_EQ(ZuraDuzav::numberOfGameSessions(), static_cast<int>(std::size(bodies)));
  EXPECT_EQ(ZuraDuzav::numberOfOnlineGameSessions(), 0);
}

TEST_F(Login, ALoginCallTheRoadRefusesFailsAtOnceInsteadOfStayingInFlight) {
  approve();
  ZuraDuzav::setDisabled(true);
  ZuraDuzav::doBootstrap(false, callbacks_->success(), callbacks_->failure());
  EXPECT_EQ(callbacks_->calls, std::vector<std::string>{"failure"});
  EXPECT_FALSE(ZuraDuzav::isBootstrapInFlight());
  ZuraDuzav::setDisabled(false);
  EXPECT_TRUE(server_.requests().empty());
}

TEST_F(Login, ADeniedPlayerNeverSendsALoginAndAnUndecidedOneSeesTheApprovalPage) {
  setReachable(true);
  ZuraDuzav::doBootstrap(false, callbacks_->success(), callbacks_->failure());
  ASSERT_NE(root(), nullptr);
  EXPECT_NE(root()->contentController(), nullptr) << "the approval page as the root's modal";
  ZuraDuzav::destroyDashboard();
  ZuraDuzav::setUserDeniedRivez();
  ZuraDuzav::gameServerReachabilityChanged(ns::Value(2));
  ZuraDuzav::applicationDidBecomeActive();
  pumpFor(0.3);
  EXPECT_TRUE(server_.requests().empty());
  EXPECT_TRUE(callbacks_->calls.empty());
  EXPECT_FALSE(ZuraDuzav::isBootstrapInFlight());
}

TEST_F(Login, TheWelcomeNoticeNamesTheFirstCountAboveZero) {
  struct Case {
    int challenges, invites, messages, friends;
    const char* text;
  };
  const Case cases[] = {
      {0, 0, 0, 0, "Welcome back, Kicker 42"},
      {1, 2, 3, 4, "Hi Kicker 42! You have 1 new challenge."},
      {0, 2, 3, 4, "Hi Kicker 42! You have 2 new invitations."},
      {0, 0, 1, 4, "Hi Kicker 42! You have 1 unread conversation."},
      {0, 0, 0, 4, "Hi Kicker 42! You have 4 pending friends."},
  };
  for (const Case& test : cases) {
    ZDRecordingNoticeCentre::sharedInstance()->clearCalls();
    ZuraDuzav::setUnviewedChallengesCount(test.challenges);
    ZuraDuzav::setUnreadInviteCount(test.invites);
    ZuraDuzav::setUnreadIMCount(test.messages);
    ZuraDuzav::setPendingFriendsCount(test.friends);
    ZuraDuzav::loginShowNotifications();
    const auto& calls = ZDRecordingNoticeCentre::sharedInstance()->calls();
    ASSERT_EQ(calls.size(), 1u) << test.text;
    EXPECT_EQ(calls[0].notice->notificationText(), test.text);
    EXPECT_EQ(calls[0].notice->imageName(), std::string("ZuraDuzavLogoNotificationIcon.png"));
    EXPECT_EQ(calls[0].notice->notificationCategory(), 2);
    EXPECT_EQ(calls[0].notice->notificationType(), 4);
    EXPECT_FALSE(calls[0].status) << "a success notice";
  }
}

// A returning player whose login fails hears why by a notice, in words without a status number, each
// cause once a run; every failure writes one log line, in the words the player read (or would have
// read) with the technical detail after them.
TEST_F(Login, AReturningPlayerIsToldEachCauseOnceARunAndEachFailureIsLoggedOnce) {
  approve();
  setReachable(true);
  std::vector<std::string> failureLines;
  const plat::ScopedLogSink sink([&](plat::LogLevel, const char* line) {
    if (std::string(line).find("Login failed") != std::string::npos) failureLines.emplace_back(line);
  });
  const std::string closed = "http://127.0.0.1:" + std::to_string(test_support::closedLoopbackPort()) + "/";
  const auto answer = [this](int status, std::string body, bool unsized = false, bool disconnect = false) {
    return [=, this] {
      standin::ScriptedReply reply;
      reply.method = "POST";
      reply.path = "/bootstrap.xml";
      reply.status = status;
      reply.headers = {{"Content-Type", "application/xml"}};
      reply.body = body;
      reply.unsized = unsized;
      reply.disconnect = disconnect;
      reply.requireSignature = false;
      server_.scriptReply(reply);
    };
  };
  const auto serverAt = [](std::string url) {
    return [url] { ZDSettings::Instance()->setSetting(url, "server-url"); };
  };
  // The same stand-in under another name is another server; its page answers the login sent on
  // whole (307).
  const std::string elsewhere = "http://localhost:" + std::to_string(server_.port());
  const auto redirectedToAPage = [this, elsewhere] {
    standin::ScriptedReply redirect;
    redirect.method = "POST";
    redirect.path = "/bootstrap.xml";
    redirect.status = 307;
    redirect.headers = {{"Location", elsewhere + "/sign-in"}};
    redirect.requireSignature = false;
    server_.scriptReply(redirect);
    standin::ScriptedReply page = standin::unsignedGetReply(
        "/sign-in", 200, {{"Content-Type", "text/html"}}, "<html><body>Sign in to the network</body></html>");
    page.method = "POST";
    server_.scriptReply(page);
  };
  const struct {
    const char* name;
    std::function<void()> arrange;
    ZDLoginFailure cause;
    std::string words;   // in the notice and the log line
    std::string detail;  // in the log line, after the words
    bool noticed;        // false: the cause was told earlier in the run
  } cases[] = {
      {"server_down", serverAt(closed), ZDLoginFailure::NoAnswer, "did not answer", "NSURLErrorDomain -1004",
       true},
      {"server_error", answer(500, ""), ZDLoginFailure::ServerError, "server failed", "status 500", true},
      {"bad_gateway", answer(502, ""), ZDLoginFailure::ServerError, "server failed", "status 502", false},
      // Busy without a word of when: the next start tries again.
      {"server_busy", answer(503, ""), ZDLoginFailure::Busy,
       "server is busy. Play on; it retries next start.", "status 503", true},
      {"too_many_requests", answer(429, ""), ZDLoginFailure::Busy, "server is busy", "status 429", false},
      // The server stopped waiting for the request: a time-out, never "did not answer".
      {"request_timeout", answer(408, ""), ZDLoginFailure::TimedOut,
       "server timed out. Restart to try again.", "status 408", true},
      {"garbled", answer(200, "\x01<<garbage>>"), ZDLoginFailure::UnreadableReply, "broken reply",
       "the reply is cut short or garbled", true},
      {"cut_short", answer(200, "<resources><bootstrap><user><id>3</id><na", true),
       ZDLoginFailure::UnreadableReply, "broken reply", "the reply is cut short", false},
      {"without_user", answer(200, "<resources><bootstrap></bootstrap></resources>"),
       ZDLoginFailure::UnreadableReply, "broken reply", "holds no whole user", false},
      {"dropped", answer(200, "", false, true), ZDLoginFailure::ConnectionLost, "cut the connection",
       "NSURLErrorDomain -1005", true},
      {"refused", answer(401, "oauth_problem=consumer_key_unknown"), ZDLoginFailure::Refused,
       "refused this game", "status 401, oauth_problem consumer_key_unknown", true},
      // The game's key was taken, the account's token not: the player can sign in again.
      {"token_refused", answer(401, "oauth_problem=token_rejected"), ZDLoginFailure::AccountRefused,
       "refused your sign-in. Sign in from its dashboard", "status 401, oauth_problem token_rejected", true},
      {"not_offered", answer(404, ""), ZDLoginFailure::NotOffered,
       "No ZuraDuzav login there. Check --server-url", "status 404", true},
      {"gone", answer(410, ""), ZDLoginFailure::NotOffered, "No ZuraDuzav login there", "status 410", false},
      {"method_not_allowed", answer(405, ""), ZDLoginFailure::NotOffered, "No ZuraDuzav login there",
       "status 405", false},
      {"not_implemented", answer(501, ""), ZDLoginFailure::NotOffered, "No ZuraDuzav login there",
       "status 501", false},
      // No server at all is not "offline": nothing is, and nothing logs in by itself.
      {"no_server", serverAt("https://api.zuraduzav.example/"), ZDLoginFailure::NoServer,
       "No ZuraDuzav server is set: name one with --server-url.", "NSURLErrorDomain -1009", true},
      // Sent on to another server's page (a network's sign-in page): not ZuraDuzav's answer.
      {"redirected_elsewhere", redirectedToAPage, ZDLoginFailure::RedirectedElsewhere,
       "ZuraDuzav's login was sent to another site's page.",
       "NSURLErrorDomain -1011: The server's reply is not a reply document.; the \"server-url\" setting "
       "(--server-url) " +
           server_.baseUrl() + " sent the login on to " + elsewhere,
       true},
  };
  // A status number as a player would read it: three digits on their own, not in an address or a port.
  const std::regex statusNumber("(^|[^0-9.:/])[1-5][0-9][0-9]($|[^0-9.:/])");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A refused token logged the player out.
    approve();
    ZDSettings::Instance()->setSetting(server_.baseUrl(), "server-url");
    c.arrange();
    ZDRecordingNoticeCentre::sharedInstance()->clearCalls();
    failureLines.clear();
    ZuraDuzav::doBootstrap(false, callbacks_->success(), callbacks_->failure());
    ASSERT_TRUE(waitFor([&] { return loginEnded(); }));
    EXPECT_EQ(ZuraDuzav::lastLoginFailure(), c.cause);

    std::vector<std::string> told;
    for (const std::string& text : noticeTexts())
      if (text.find(c.words) != std::string::npos) told.push_back(text);
    EXPECT_EQ(told.size(), c.noticed ? 1u : 0u) << testing::PrintToString(noticeTexts());
    for (const std::string& text : noticeTexts()) {
      EXPECT_TRUE(fitsTheBanner(text)) << text;
      EXPECT_FALSE(std::regex_search(text, statusNumber)) << text;
      EXPECT_EQ(text.find("failed to initialize"), std::string::npos) << text;
      EXPECT_EQ(text.find("Unable to login"), std::string::npos) << text;
    }
    ASSERT_EQ(failureLines.size(), 1u) << testing::PrintToString(failureLines);
    const std::string& line = failureLines.front();
    const size_t words = line.find(c.words);
    ASSERT_NE(words, std::string::npos) << line;
    EXPECT_NE(line.find(c.detail, words), std::string::npos) << line;
    if (c.noticed) {
      EXPECT_NE(line.find(told.front()), std::string::npos) << "the notice's own words: " << line;
    }
  }
}

// A busy server that says when to ask again is told with that wait, and the same login is made again
// once it has passed (at least 10 s, however soon the server asks): a count of seconds or a date. One
// that asks for more than a day is left to the next start.
TEST_F(Login, ABusyServersWaitIsToldAndTheLoginIsMadeAgainOnceItHasPassed) {
  ZuraDuzav::setDoneWithGetTheMost(true);
  approve();
  setReachable(true);
  std::vector<std::string> failureLines;
  const plat::ScopedLogSink sink([&](plat::LogLevel, const char* line) {
    if (std::string(line).find("Login failed") != std::string::npos) failureLines.emplace_back(line);
  });
  const auto tenMinutesOn = [] {
    char text[64];
    const std::time_t when = std::time(nullptr) + 600;
    std::tm parts{};
    gmtime_r(&when, &parts);
    std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &parts);
    return std::string(text);
  };
  const struct {
    const char* name;
    int status;
    std::string retryAfter;
    const char* words;  // the notice's, in the log line
    double wait;        // what the client waits, to the second; 0: no login again this run
  } cases[] = {
      {"seconds", 503, "30", "ZuraDuzav's server is busy. It retries in 30 seconds.", 30},
      {"at_once", 429, "0", "ZuraDuzav's server is busy. It retries in 10 seconds.", 10},
      {"date", 503, tenMinutesOn(), "ZuraDuzav's server is busy. It retries in 10 minutes.", 600},
      {"past_a_day", 503, "90000", "ZuraDuzav's server is busy. Play on; it retries next start.", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ZuraDuzav::setSuccessfullyBootstrapped(false);
    standin::ScriptedReply busy;
    busy.method = "POST";
    busy.path = "/bootstrap.xml";
    busy.status = c.status;
    busy.headers = {{"Retry-After", c.retryAfter}};
    busy.requireSignature = false;
    server_.scriptReply(busy);
    server_.clearRequests();
    failureLines.clear();
    ZDRecordingNoticeCentre::sharedInstance()->clearCalls();
    ZuraDuzav::doBootstrap(false, std::string(scores_test::kUserId), ZDDelegate(), ZDDelegate());
    ASSERT_TRUE(waitFor([&] { return loginEnded(); }));
    EXPECT_EQ(ZuraDuzav::lastLoginFailure(), ZDLoginFailure::Busy);
    ASSERT_EQ(failureLines.size(), 1u);
    EXPECT_NE(failureLines.front().find(c.words), std::string::npos) << failureLines.front();
    if (std::string(c.name) == "seconds") {
      const std::vector<std::string> notices = noticeTexts();
      EXPECT_EQ(std::count(notices.begin(), notices.end(), c.words), 1) << testing::PrintToString(notices);
    }
    EXPECT_TRUE(fitsTheBanner(c.words)) << c.words;
    advance((c.wait > 0 ? c.wait : 60) - 2.0);
    pumpFor(0.1);
    EXPECT_EQ(requestsEndingWith("/bootstrap.xml").size(), 1u) << "not before the wait is over";
    if (c.wait == 0) continue;
    advance(2.1);
    ASSERT_TRUE(waitFor([&] { return requestsEndingWith("/bootstrap.xml").size() == 2; }));
    ASSERT_TRUE(waitFor([&] { return loginEnded() && ZuraDuzav::isSuccessfullyBootstrapped(); }));
    EXPECT_EQ(requestsEndingWith("/bootstrap.xml").back().parameter("user_id"),
              std::optional<std::string>(scores_test::kUserId))
        << "the same login";
  }
}

// A token the server no longer takes (revoked, or the server reset) would be refused at every start:
// the player hears so, and is logged out as the settings' Logout does, so that the dashboard's
// "Use ZuraDuzav" leads to the sign-in pages again.
TEST_F(Login, ATokenTheServerRefusesLogsThePlayerOutForTheDashboardToSignInAgain) {
  ZuraDuzav::provider()->setAccessToken(road_test::kAccessToken, road_test::kAccessSecret);
  approve();
  setReachable(true);
  script("POST", "/bootstrap.xml", 401, "oauth_problem=token_rejected");
  ZuraDuzav::doBootstrap(false, callbacks_->success(), callbacks_->failure());
  ASSERT_TRUE(waitFor([&] { return loginEnded(); }));
  EXPECT_EQ(ZuraDuzav::lastLoginFailure(), ZDLoginFailure::AccountRefused);
  const std::vector<std::string> notices = noticeTexts();
  EXPECT_EQ(std::count(notices.begin(), notices.end(),
                       "ZuraDuzav refused your sign-in. Sign in from its dashboard."),
            1)
      << testing::PrintToString(notices);
  EXPECT_FALSE(ZuraDuzav::hasUserApprovedRivez());
  EXPECT_FALSE(ZuraDuzav::provider()->getAccessToken()) << "the refused token is gone";
  EXPECT_EQ(delegate_->calls.back(), "userLoggedOut 42");
}

// A returning player in a network of its own (tests/support/NetworkNamespace.h), with the watch and
// the transfers as a player's build has them: the notice names why the server cannot be reached, once,
// and each failed login is logged once.
class ReturningInNetwork : public Login {
 protected:
  struct Told {
    std::vector<std::string> notices;  // those that name a cause of a failed login
    std::vector<std::string> failureLines;
  };

  // Starts the client's watch on the server and logs in `logins` times (on start-up, then as on
  // becoming active), each login to its end.
  Told logInTo(const std::string& url, int logins = 1) {
    Told told;
    const plat::ScopedLogSink sink([&](plat::LogLevel, const char* line) {
      if (std::string(line).find("Login failed") != std::string::npos) told.failureLines.emplace_back(line);
    });
    approve();
    ZDSettings::Instance()->setSetting(url, "server-url");
    ZDReachability::Initialize();
    ZDRecordingNoticeCentre::sharedInstance()->clearCalls();
    for (int login = 0; login < logins; ++login) {
      if (login == 0) {
        ZuraDuzav::doBootstrap(false, callbacks_->success(), callbacks_->failure());
      } else {
        ZuraDuzav::applicationDidBecomeActive();
      }
      EXPECT_TRUE(waitFor([&] { return loginEnded(); }));
    }
    advance(3.5);
    for (const std::string& text : noticeTexts())
      if (text.find("OFFLINE") == std::string::npos) told.notices.push_back(text);
    return told;
  }
};

TEST_F(ReturningInNetwork, WithNoNetworkAtAllThePlayerHearsItLogsInWhenBackOnline) {
  RUN_IN_NETWORK_NAMESPACE("loopback", "none");
  const Told told = logInTo("https://10.202.0.1/");
  EXPECT_EQ(told.notices,
            std::vector<std::string>{"You're offline. ZuraDuzav logs in when you are back online."});
  EXPECT_EQ(told.failureLines.size(), 1u) << testing::PrintToString(told.failureLines);
}

// A router's "host unreachable" or "network unreachable" leaves the watch finding a route: the server
// did not answer, as when it refuses the connection, and becoming active tries the login again.
TEST_F(ReturningInNetwork, WhenARouterCannotReachTheServerItDidNotAnswerAndTheLoginIsTriedAgain) {
  RUN_IN_NETWORK_NAMESPACE("routed", "none");
  const std::string refused = "https://127.0.0.1:" + std::to_string(test_support::closedLoopbackPort()) + "/";
  for (const std::string& url :
       {refused, std::string("https://10.202.0.1/"), std::string("https://10.203.0.1/")}) {
    SCOPED_TRACE(url);
    ZDRecordingNoticeCentre::sharedInstance()->clearCalls();
    const Told told = logInTo(url, 2);
    EXPECT_EQ(ZuraDuzav::lastLoginFailure(), ZDLoginFailure::NoAnswer);
    EXPECT_EQ(told.failureLines.size(), 2u) << "tried again: " << testing::PrintToString(told.failureLines);
    if (url == refused) {
      EXPECT_EQ(told.notices,
                std::vector<std::string>{"ZuraDuzav's server did not answer. Restart to try again."});
    } else {
      EXPECT_TRUE(told.notices.empty()) << "told once a run: " << testing::PrintToString(told.notices);
    }
  }
}

TEST_F(ReturningInNetwork, WhenNoNameServerAnswersThePlayerHearsOfANetworkProblem) {
  RUN_IN_NETWORK_NAMESPACE("routed", "silent");
  const Told told = logInTo("https://kicks.zuraduzav.test/");
  EXPECT_EQ(told.notices, std::vector<std::string>{"Your network has a problem. ZuraDuzav retries later."});
  ASSERT_EQ(told.failureLines.size(), 1u) << testing::PrintToString(told.failureLines);
  EXPECT_NE(told.failureLines.front().find("no name server answered for the host of"), std::string::npos)
      << told.failureLines.front();
}

// On a LAN without a way out the look-up's failure cannot say offline: the name server answered.
TEST_F(ReturningInNetwork, ANameThatDoesNotExistPointsAtTheServerSettingOnALanWithoutAWayOut) {
  RUN_IN_NETWORK_NAMESPACE("lan", "no-such-name");
  const Told told = logInTo("https://kicks.zuraduzav.test/");
  EXPECT_EQ(told.notices, std::vector<std::string>{"ZuraDuzav's server was not found. Check --server-url."});
  EXPECT_EQ(told.failureLines.size(), 1u) << testing::PrintToString(told.failureLines);
}

// A proxy the environment names that fails is the proxy's failure, named with the variable that named
// it, never the server's (which was never asked): one switched off (a closed port), one whose name does
// not exist.
TEST_F(ReturningInNetwork, AProxyThatFailsIsNamedWithTheVariableThatNamesIt) {
  RUN_IN_NETWORK_NAMESPACE("routed", "no-such-name");
  const std::string switchedOff = "127.0.0.1:" + std::to_string(test_support::closedLoopbackPort());
  const struct {
    const char* variable;
    std::string value;
    ZDLoginFailure cause;
    std::string notice;
  } cases[] = {
      {"https_proxy", "http://" + switchedOff, ZDLoginFailure::ProxyNoAnswer,
       "Proxy " + switchedOff + " (https_proxy): no answer."},
      {"HTTPS_PROXY", "http://user:secret@proxy.kicks.test:3128", ZDLoginFailure::ProxyNotFound,
       "Proxy proxy.kicks.test:3128 (HTTPS_PROXY): not found."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.variable);
    const test_support::ScopedEnvironment proxy(c.variable, c.value.c_str());
    const Told told = logInTo("https://10.202.0.1/");
    EXPECT_EQ(ZuraDuzav::lastLoginFailure(), c.cause);
    EXPECT_EQ(told.notices, std::vector<std::string>{c.notice});
    EXPECT_TRUE(fitsTheBanner(c.notice)) << c.notice;
    ASSERT_EQ(told.failureLines.size(), 1u) << testing::PrintToString(told.failureLines);
    EXPECT_NE(told.failureLines.front().find("was not reached"), std::string::npos)
        << told.failureLines.front();
    EXPECT_EQ(told.failureLines.front().find("secret"), std::string::npos) << told.failureLines.front();
  }
}

class UntrustedLogin : public Login {
 protected:
  UntrustedLogin() : Login(standin::StandinServer::Transport::Https) {}
};

// The date notice is for a certificate out of its dates; one signed by a CA the client does not
// trust names the settings that put it right.
TEST_F(UntrustedLogin, AnUntrustedCertificateShowsTheSettingsNoticeThreeSecondsLaterAndLogsInOffline) {
  const standin::TestCertificates unrelated;
  ns::URLConnection::setTrustedCertificatesFile(unrelated.caFile());
  // The earlier login's token is still held.
  ZuraDuzav::provider()->setAccessToken(road_test::kAccessToken, road_test::kAccessSecret);
  approve();
  setReachable(true);
  ZuraDuzav::doBootstrap(false, callbacks_->success(), callbacks_->failure());
  ASSERT_TRUE(waitFor([&] { return loginEnded(); }));
  EXPECT_EQ(callbacks_->calls, std::vector<std::string>{"failure"});
  EXPECT_EQ(delegate_->calls, std::vector<std::string>{"offlineUserLoggedIn 42"});
  EXPECT_EQ(noticeTexts(), std::vector<std::string>{"Welcome back, Kicker 42, you are OFFLINE"});
  advance(2.9);
  EXPECT_EQ(noticeTexts().size(), 1u);
  advance(0.2);
  EXPECT_EQ(noticeTexts(),
            (std::vector<std::string>{"Welcome back, Kicker 42, you are OFFLINE",
                                      ZDLoginFailureNoticeText(ZDLoginFailure::UntrustedCertificate)}));
  EXPECT_EQ(ZuraDuzav::lastLoginFailure(), ZDLoginFailure::UntrustedCertificate);
}

// A certificate out of its dates is told 3 s later, once: the certificate first (expired, or not yet
// valid), then the clock; its log line names the dates, not the CA.
TEST_F(UntrustedLogin, ACertificateOutOfItsDatesIsToldBeforeTheClockAndItsLogLineGivesNoCaAdvice) {
  const struct {
    standin::TestCertificates::Validity validity;
    const char* notice;
  } cases[] = {
      {standin::TestCertificates::Validity::Expired,
       "ZuraDuzav's certificate has expired, or your clock is off."},
      {standin::TestCertificates::Validity::NotYetValid,
       "ZuraDuzav's certificate is not yet valid, or your clock is off."},
  };
  std::vector<std::string> failureLines;
  const plat::ScopedLogSink sink([&](plat::LogLevel, const char* line) {
    if (std::string(line).find("Login failed") != std::string::npos) failureLines.emplace_back(line);
  });
  approve();
  setReachable(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.notice);
    const standin::StandinServer outOfDates(standin::StandinServer::Transport::Https,
                                            standin::TestCertificates::kLoopbackNames, 0, c.validity);
    ns::URLConnection::setTrustedCertificatesFile(outOfDates.caFile());
    ZDSettings::Instance()->setSetting(outOfDates.baseUrl(), "server-url");
    failureLines.clear();
    ZDRecordingNoticeCentre::sharedInstance()->clearCalls();
    ZuraDuzav::doBootstrap(false, callbacks_->success(), callbacks_->failure());
    ASSERT_TRUE(waitFor([&] { return loginEnded(); }));
    EXPECT_EQ(ZuraDuzav::lastLoginFailure(), ZDLoginFailure::CertificateDate);
    advance(3.1);
    ASSERT_EQ(failureLines.size(), 1u) << testing::PrintToString(failureLines);
    EXPECT_NE(failureLines.front().find(std::string("Login failed: ") + c.notice +
                                        " [error NSURLErrorDomain -1201"),
              std::string::npos)
        << failureLines.front();
    EXPECT_EQ(failureLines.front().find("ca-file"), std::string::npos) << failureLines.front();
    if (c.validity == standin::TestCertificates::Validity::Expired) {
      const std::vector<std::string> notices = noticeTexts();
      EXPECT_EQ(std::count(notices.begin(), notices.end(), c.notice), 1) << testing::PrintToString(notices);
    }
    EXPECT_TRUE(fitsTheBanner(c.notice)) << c.notice;
  }
}

// A server that sends the login on from https to a URL that is not is told so, naming where, and the
// redirect is not followed: nothing reaches the plain address.
TEST_F(UntrustedLogin, ARedirectToPlainHttpIsToldAsThatAndNotFollowed) {
  const standin::StandinServer plain(standin::StandinServer::Transport::Http);
  const std::string portal = "http://127.0.0.1:" + std::to_string(plain.port());
  standin::ScriptedReply redirect;
  redirect.method = "POST";
  redirect.path = "/bootstrap.xml";
  redirect.status = 302;
  redirect.headers = {{"Location", portal + "/sign-in?from=kicks"}};
  redirect.requireSignature = false;
  server_.scriptReply(redirect);
  approve();
  setReachable(true);
  ZuraDuzav::doBootstrap(false, callbacks_->success(), callbacks_->failure());
  ASSERT_TRUE(waitFor([&] { return loginEnded(); }));
  EXPECT_EQ(ZuraDuzav::lastLoginFailure(), ZDLoginFailure::RedirectedToPlainHTTP);
  EXPECT_EQ(noticeTexts(), (std::vector<std::string>{"Welcome back, Kicker 42, you are OFFLINE",
                                                     "ZuraDuzav's login was sent to a page without HTTPS."}));
  EXPECT_TRUE(plain.requests().empty());
}

// A certificate the trusted CA signed for another host names the host it was made for and the one
// asked (3 s later, as a certificate's notice comes); a server that answers an https URL in plain
// HTTP is told at once, and nothing speaks of a certificate or the clock.
TEST_F(UntrustedLogin, ACertificateForAnotherHostNamesBothAndAServerWithoutTlsSaysSo) {
  const standin::StandinServer otherHost(standin::StandinServer::Transport::Https,
                                         "DNS:localhost, DNS:kicks.test");
  const standin::StandinServer plain(standin::StandinServer::Transport::Http);
  std::string plainHttps = plain.baseUrl();
  plainHttps.replace(0, 4, "https");
  const struct {
    const char* name;
    std::string url;
    ZDLoginFailure cause;
    double noticeDelay;
    std::string notice;
  } cases[] = {
      {"other_host", otherHost.baseUrl(), ZDLoginFailure::CertificateForOtherHost, 3.0,
       "ZuraDuzav's certificate is for localhost, kicks.test, not 127.0.0.1."},
      {"plain_http", plainHttps, ZDLoginFailure::ServerSpeaksNoTLS, 0.0,
       "No HTTPS at ZuraDuzav's server. Check --server-url."},
  };
  ns::URLConnection::setTrustedCertificatesFile(otherHost.caFile());
  approve();
  setReachable(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ZDSettings::Instance()->setSetting(c.url, "server-url");
    ZDRecordingNoticeCentre::sharedInstance()->clearCalls();
    ZuraDuzav::doBootstrap(false, callbacks_->success(), callbacks_->failure());
    ASSERT_TRUE(waitFor([&] { return loginEnded(); }));
    EXPECT_EQ(ZuraDuzav::lastLoginFailure(), c.cause);
    if (c.noticeDelay > 0) {
      advance(c.noticeDelay - 0.1);
      const std::vector<std::string> early = noticeTexts();
      EXPECT_EQ(std::count(early.begin(), early.end(), c.notice), 0) << "a certificate's notice comes later";
    }
    advance(0.2);
    const std::vector<std::string> notices = noticeTexts();
    EXPECT_EQ(std::count(notices.begin(), notices.end(), c.notice), 1) << testing::PrintToString(notices);
    for (const std::string& text : notices) {
      EXPECT_EQ(text.find("trusted"), std::string::npos) << text;
      EXPECT_EQ(text.find("date & time"), std::string::npos) << text;
    }
  }
}

TEST_F(UntrustedLogin, AFreshInstallIsToldItIsNotLoggedIn) {
  const standin::TestCertificates unrelated;
  ns::URLConnection::setTrustedCertificatesFile(unrelated.caFile());
  ZuraDuzav::setLocalUser(ZDUser::invalidUser());
  approve();
  setReachable(true);
  ZuraDuzav::doBootstrap(false, callbacks_->success(), callbacks_->failure());
  ASSERT_TRUE(waitFor([&] { return loginEnded(); }));
  // The announcements asked for as the login ends fail on their own path: one notice, not a second
  // saying the same.
  EXPECT_EQ(noticeTexts(), std::vector<std::string>{"Not Logged In To ZuraDuzav"});
}

}  // namespace
