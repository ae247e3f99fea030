// The login against the stand-in: the end-to-end login of an earlier player with pending results,
// the login call's parameters, the second call in flight, the certificate failure, and the reply
// that holds no bootstrap or no whole user.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <regex>

#include "platform/ns/net/URLConnection.h"
#include "platform/plat/system/Log.h"
#include "social/core/device/ZDDeviceIdentifier.h"
#include "social/core/requests/ZDPoller.h"
#include "social/core/requests/ZDProvider.h"
#include "social/foundation/common/ZDSettings.h"
#include "social/services/achievements/ZDAchievement.h"
#include "social/services/common/ZDUser.h"
#include "social/services/firstrun/ZDBootstrap.h"
#include "social/services/firstrun/ZDBootstrapService.h"
#include "tests/social/session/ZDSessionFixture.h"
#include "tests/standin/TestCertificates.h"
#include "tests/support/ClosedPort.h"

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
  const struct {
    const char* name;
    std::function<void()> arrange;
    ZDLoginFailure cause;
    const char* words;   // in the notice and the log line
    const char* detail;  // in the log line, after the words
    bool noticed;        // false: the cause was told earlier in the run
  } cases[] = {
      {"server_down", serverAt(closed), ZDLoginFailure::NoAnswer, "did not answer", "NSURLErrorDomain -1004", true},
      {"server_error", answer(500, ""), ZDLoginFailure::ServerError, "server failed", "status 500", true},
      {"server_busy", answer(503, ""), ZDLoginFailure::ServerError, "server failed", "status 503", false},
      {"garbled", answer(200, "\x01<<garbage>>"), ZDLoginFailure::UnreadableReply, "broken reply",
       "the reply is cut short or garbled", true},
      {"cut_short", answer(200, "<resources><bootstrap><user><id>3</id><na", true), ZDLoginFailure::UnreadableReply,
       "broken reply", "the reply is cut short", false},
      {"without_user", answer(200, "<resources><bootstrap></bootstrap></resources>"), ZDLoginFailure::UnreadableReply,
       "broken reply", "holds no whole user", false},
      {"dropped", answer(200, "", false, true), ZDLoginFailure::ConnectionLost, "cut the connection",
       "NSURLErrorDomain -1005", true},
      {"refused", answer(401, ""), ZDLoginFailure::Refused, "refused this game", "status 401", true},
      {"offline", serverAt("https://api.zuraduzav.example/"), ZDLoginFailure::Offline, "You're offline",
       "NSURLErrorDomain -1009", true},
  };
  // A status number as a player would read it: three digits on their own, not in an address or a port.
  const std::regex statusNumber("(^|[^0-9.:/])[1-5][0-9][0-9]($|[^0-9.:/])");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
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
  EXPECT_EQ(noticeTexts(), (std::vector<std::string>{"Welcome back, Kicker 42, you are OFFLINE",
                                                     ZDLoginFailureNoticeText(ZDLoginFailure::UntrustedCertificate)}));
  EXPECT_EQ(ZuraDuzav::lastLoginFailure(), ZDLoginFailure::UntrustedCertificate);
}

// A certificate out of its dates is told by the clock notice 3 s later, once, and its log line names
// the dates, not the CA.
TEST_F(UntrustedLogin, AnExpiredCertificateIsToldByTheClockNoticeAndItsLogLineGivesNoCaAdvice) {
  const standin::StandinServer expired(standin::StandinServer::Transport::Https,
                                       standin::TestCertificates::kLoopbackNames, 0,
                                       standin::TestCertificates::Validity::Expired);
  ns::URLConnection::setTrustedCertificatesFile(expired.caFile());
  ZDSettings::Instance()->setSetting(expired.baseUrl(), "server-url");
  std::vector<std::string> failureLines;
  const plat::ScopedLogSink sink([&](plat::LogLevel, const char* line) {
    if (std::string(line).find("Login failed") != std::string::npos) failureLines.emplace_back(line);
  });
  approve();
  setReachable(true);
  ZuraDuzav::doBootstrap(false, callbacks_->success(), callbacks_->failure());
  ASSERT_TRUE(waitFor([&] { return loginEnded(); }));
  EXPECT_EQ(ZuraDuzav::lastLoginFailure(), ZDLoginFailure::CertificateDate);
  advance(3.1);
  const std::vector<std::string> notices = noticeTexts();
  EXPECT_EQ(std::count(notices.begin(), notices.end(), ZuraDuzav::kCertificateDateNotice), 1)
      << testing::PrintToString(notices);
  ASSERT_EQ(failureLines.size(), 1u) << testing::PrintToString(failureLines);
  EXPECT_NE(failureLines.front().find("Login failed: Check your date & time settings. [error NSURLErrorDomain -1201"),
            std::string::npos)
      << failureLines.front();
  EXPECT_EQ(failureLines.front().find("ca-file"), std::string::npos) << failureLines.front();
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
