// The Facebook session: the request throttle on a manual clock, storage and resume, login and logout
// as the delegates hear them, and the shared session.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/ns/net/URL.h"
#include "platform/ns/net/URLError.h"
#include "platform/plat/system/Keychain.h"
#include "platform/plat/time/ManualClock.h"
#include "social/foundation/fbclient/FBHosts.h"
#include "tests/social/foundation/fbclient/FBTestSupport.h"

namespace {

using fb_test::FBFixture;
using fb_test::RequestRecorder;
using fb_test::SessionRecorder;

// Requests to a placeholder host: they start (the recorder hears "loading") and later fail offline.
constexpr const char* kOfflineURL = "http://proxy.facebook.example/get_session";

// Records the run-loop time at which each request starts.
class StartTimes final : public FBRequestDelegate {
 public:
  // The time is read from the main run loop's clock, so under a ManualClock(50.0) a request that
  // starts at once is recorded as 50.0, not as 0.
  void requestLoading(FBRequest&) override { times.push_back(ns::RunLoop::main().now()); }
  std::vector<double> times;
};

// Copies the file whole through its stream buffer. A file that cannot be opened gives an empty
// string, not an error.
std::string fileText(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The data of the keychain item of that account, whatever its other attributes.
std::optional<std::string> keychainItem(const char* account) {
  plat::KeychainAttributes query;
  query.account = account;
  std::string data;
  // Any status but Success ends here, not just a missing item, so an empty result tells a caller
  // that the data could not be read under this account.
  if (plat::Keychain::defaultKeychain().copyMatching(query, &data) != plat::KeychainStatus::Success)
    return std::nullopt;
  return data;
}

// Each test gets one session with recorder_ as its delegate. send() pushes requests through that
// session's throttle with requests_ as their delegate, and started() reads from requests_ how many
// got past it.
class FBSessionTest : public FBFixture {
 protected:
  void SetUp() override {
    // The base goes first: it sets up this test's own documents folder, user defaults and
    // settings, which the session made on the next line relies on.
    FBFixture::SetUp();
    session_ = FBSession::sessionForApplication("api-key", "api-secret", &recorder_);
  }
  void TearDown() override {
    // Let the session go while the settings and the documents folder are still there; the base
    // tear-down takes both away.
    session_.reset();
    FBFixture::TearDown();
  }

  // Sends a plain request through the throttle.
  ns::Ref<FBRequest> send() {
    ns::Ref<FBRequest> request = FBRequest::requestWithSession(session_.get(), &requests_);
    // With room in the window the request starts inside this call and the delegate hears "loading"
    // before it returns; otherwise the session queues it. That is why the tests can check
    // started() straight after send().
    request->post(kOfflineURL, {});
    return request;
  }
  size_t started() const {
    // The recorder appends the request's description to "loading", hence the match by prefix. A
    // request that starts and later fails adds a "didFail" line, which is not counted, so it still
    // counts as one start.
    return std::count_if(requests_.calls.begin(), requests_.calls.end(),
                         [](const std::string& call) { return call.starts_with("loading"); });
  }

  // Declared before session_, so that both recorders are destroyed after the session that was
  // given recorder_ by address.
  SessionRecorder recorder_;
  RequestRecorder requests_;
  ns::Ref<FBSession> session_;
};

// Traces the window by the clock: one start at 100, two at 100.5, and the fourth request waits
// until the start at 100 is 2 s old, at 102. A limit that simply reset every 2 s would then let
// three more go at 102; the second half shows that it does not.
TEST_F(FBSessionTest, ThrottleStartsThreeRequestsPerTwoSecondBurstAndFlushesTheRestWhenItEnds) {
  ns::RunLoop::main().setClock(std::make_shared<plat::ManualClock>(100.0));
  send();
  ns::RunLoop::main().advanceClock(0.5);
  send();
  send();
  send();
  EXPECT_EQ(started(), 3u);
  EXPECT_EQ(session_->queuedRequestCount(), 1u);
  // 0.5 + 1.49 puts the clock at 101.99, a hundredth before the first start leaves the window.
  ns::RunLoop::main().advanceClock(1.49);
  EXPECT_EQ(started(), 3u) << "the burst began 1.99 s ago";
  ns::RunLoop::main().advanceClock(0.01);
  EXPECT_EQ(started(), 4u) << "2 s after the first request";
  EXPECT_EQ(session_->queuedRequestCount(), 0u);

  // The window slides: at 102 the starts of 100.5 and 102 still count, so the next two wait for 102.5
  // and the third for 104.
  send();
  send();
  send();
  // Two starts at 100.5 and the one at 102 fill the window, so none of the three new requests may
  // go yet.
  EXPECT_EQ(started(), 4u);
  ns::RunLoop::main().advanceClock(0.49);
  EXPECT_EQ(started(), 4u);
  ns::RunLoop::main().advanceClock(0.01);
  // At 102.5 both starts of 100.5 drop out together and free two places; the start at 102 keeps
  // the third one taken.
  EXPECT_EQ(started(), 6u);
  ns::RunLoop::main().advanceClock(1.49);
  EXPECT_EQ(started(), 6u);
  // The clock reaches 104, 2 s after the start at 102, and the last queued request goes.
  ns::RunLoop::main().advanceClock(0.01);
  EXPECT_EQ(started(), 7u);
}

// Whatever the order of sending, no 2 s holds more than three starts, and every request starts as
// soon as that allows.
TEST_F(FBSessionTest, NoTwoSecondsHoldMoreThanThreeStarts) {
  struct Case {
    const char* name;
    std::vector<double> sendTimes;  // seconds after the first
  };
  // In the first case the starts fall at 0, 1.65 and 1.65, then one at 2.0 when the first leaves
  // the window, then two at 3.65. The send times within a case must not decrease, since the clock
  // is moved by their differences.
  const Case cases[] = {
      {"one, then five just before the first's 2 s", {0, 1.65, 1.65, 1.65, 1.65, 1.65}},
      {"a steady stream", {0, 0.4, 0.8, 1.2, 1.6, 2.0, 2.4, 2.8, 3.2, 3.6}},
      {"ten at once", std::vector<double>(10, 0.0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto clock = std::make_shared<plat::ManualClock>(50.0);
    ns::RunLoop::main().setClock(clock);
    // A session for each case, so that its throttle begins with an empty window and remembers no
    // starts of the case before.
    auto session = FBSession::sessionForApplication("api-key", "api-secret", nullptr);
    StartTimes starts;
    std::vector<ns::Ref<FBRequest>> requests;
    double now = 0;
    for (double at : c.sendTimes) {
      ns::RunLoop::main().advanceClock(at - now);
      now = at;
      requests.push_back(FBRequest::requestWithSession(session.get(), &starts));
      requests.back()->post(kOfflineURL, {});
    }
    // Small steps let each queued start happen close to its due time. Ten at once need 6 s (three
    // each at 0, 2 and 4, one at 6), well within the 10 s of 1000 steps; the cap ends the loop if
    // a request never starts.
    for (int step = 0; step < 1000 && starts.times.size() < c.sendTimes.size(); ++step)
      ns::RunLoop::main().advanceClock(0.01);
    // Fatal on a mismatch, because the loop below uses one index for both lists.
    ASSERT_EQ(starts.times.size(), c.sendTimes.size());
    for (std::size_t i = 3; i < starts.times.size(); ++i) {
      // If each start comes at least 2 s after the third one before it, no 2 s can hold four. The
      // 1e-9 absorbs the rounding of many added clock steps.
      EXPECT_GE(starts.times[i] - starts.times[i - 3], 2.0 - 1e-9) << "start " << i;
      // Not later than the window allows (the clock moves in steps of 0.01 s).
      const double allowed = std::max(50.0 + c.sendTimes[i], starts.times[i - 3] + 2.0);
      // For start 3 of the first case the limit is max(51.65, 50 + 2) = 52, and one clock step
      // plus a small margin may pass before it is seen.
      EXPECT_LE(starts.times[i], allowed + 0.011) << "start " << i;
    }
    ns::RunLoop::main().setClock(nullptr);
  }
}

// A request queued behind the throttle fails with a time-out once it has waited the client's request
// deadline, and never starts; the requests ahead of it were started or failed the same way.
TEST_F(FBSessionTest, AQueuedRequestTimesOutAfterTheRequestDeadline) {
  // Ten seconds is also a moment at which the throttle would release requests (0, 2, 4, 6, 8, 10),
  // so the test settles which of the two happens first.
  ZDSettings::Instance()->setSetting(10, "request-deadline");
  ns::RunLoop::main().setClock(std::make_shared<plat::ManualClock>(0.0));
  std::vector<ns::Ref<FBRequest>> earlier;
  // Three of the 30 start at once and 27 queue up; the request made below is the 28th in the
  // queue.
  for (int i = 0; i < 30; ++i) earlier.push_back(send());
  // A recorder of its own keeps this request's calls apart from those of the 30 that started()
  // counts.
  RequestRecorder last;
  ns::Ref<FBRequest> request = FBRequest::requestWithSession(session_.get(), &last);
  request->post(kOfflineURL, {});
  EXPECT_EQ(session_->queuedRequestCount(), 28u);
  ns::RunLoop::main().advanceClock(9.99);
  EXPECT_TRUE(last.calls.empty());
  // Three at once and three each at 2, 4, 6 and 8 s.
  EXPECT_EQ(started(), 15u) << "three every 2 s";
  ns::RunLoop::main().advanceClock(0.01);
  // The whole list is compared, so a "loading" before the failure would show as well.
  ASSERT_EQ(last.calls, std::vector<std::string>{"didFail"});
  EXPECT_EQ(last.errors[0].domain, ns::kURLErrorDomain);
  EXPECT_EQ(last.errors[0].code, ns::URLErrorTimedOut);
  // All the waiting requests were sent at time 0, so the 16 that are left reach their deadline
  // together.
  EXPECT_EQ(session_->queuedRequestCount(), 0u);
  EXPECT_EQ(started(), 15u) << "the time-out comes before the next start";
  // 14 s is past the releases due at 10, 12 and 14, and none of the requests that timed out comes
  // back.
  ns::RunLoop::main().advanceClock(4.0);
  EXPECT_EQ(started(), 15u);
}

// Requests cancelled while queued (a login dialog drops its get-session request for each newer
// token) leave the queue at once: they never start, and a request sent after them starts as soon as
// the window frees, not after every one of them.
TEST_F(FBSessionTest, ACancelledQueuedRequestNeverStartsNorHoldsBackALaterOne) {
  ns::RunLoop::main().setClock(std::make_shared<plat::ManualClock>(0.0));
  for (int i = 0; i < 3; ++i) send();
  std::vector<ns::Ref<FBRequest>> dropped;
  // The window is full, so all 60 queue. Left in the queue, they would take the releases from 2 s
  // to 40 s, and a later request would wait until 42 s.
  for (int i = 0; i < 60; ++i) dropped.push_back(send());
  for (const ns::Ref<FBRequest>& request : dropped) request->cancel();
  // Each delegate is told inside cancel(); the run loop has not turned since.
  EXPECT_EQ(std::count(requests_.calls.begin(), requests_.calls.end(), "cancelled"), 60);
  EXPECT_EQ(session_->queuedRequestCount(), 0u);
  RequestRecorder late;
  ns::Ref<FBRequest> lateRequest = FBRequest::requestWithSession(session_.get(), &late);
  lateRequest->post(kOfflineURL, {});
  ns::RunLoop::main().advanceClock(1.99);
  EXPECT_TRUE(late.calls.empty());
  ns::RunLoop::main().advanceClock(0.01);
  ASSERT_FALSE(late.calls.empty());
  EXPECT_TRUE(late.calls[0].starts_with("loading")) << "the first start the window allows";
  // Long enough for 60 requests to have started at three every 2 s, had some of them stayed
  // behind.
  ns::RunLoop::main().advanceClock(200.0);
  EXPECT_EQ(started(), 3u) << "no cancelled request started";
  // The request may still be alive when TearDown runs the loop, and by then the local recorder is
  // gone, so the link to it is cut here.
  lateRequest->setDelegate(nullptr);
}

// The boundary case: a start exactly 2 s old no longer counts. Three requests go at 0 and three
// more at 2.0 with no wait, and the seventh queues behind the new three.
TEST_F(FBSessionTest, RequestTwoSecondsAfterTheBurstBeganStartsANewBurst) {
  ns::RunLoop::main().setClock(std::make_shared<plat::ManualClock>(0.0));
  send();
  send();
  send();
  ns::RunLoop::main().advanceClock(2.0);
  send();
  send();
  send();
  EXPECT_EQ(started(), 6u);
  send();
  EXPECT_EQ(started(), 6u);
  EXPECT_EQ(session_->queuedRequestCount(), 1u);
}

TEST_F(FBSessionTest, BeginStoresUidAndExpiryInDefaultsAndTheSecretsInTheKeychainOnly) {
  // The expiry is given in seconds since 1970 and lies far in the future, so that the resume()
  // below does not take the session for an expired one.
  session_->begin(1234567890123ull, "the-session-key", "the-session-secret", ns::Date(4102444800.0));
  EXPECT_TRUE(session_->isConnected());
  ns::UserDefaults& defaults = ns::UserDefaults::standardUserDefaults();
  EXPECT_EQ(defaults.objectForKey(FBSession::kUserIdKey).longLongValue(), 1234567890123ll);
  ASSERT_NE(defaults.objectForKey(FBSession::kExpiresKey).date(), nullptr);
  EXPECT_EQ(defaults.objectForKey(FBSession::kExpiresKey).date()->timeIntervalSince1970(), 4102444800.0);
  EXPECT_TRUE(defaults.objectForKey(FBSession::kSessionKeyItem).isNull());
  EXPECT_TRUE(defaults.objectForKey(FBSession::kSessionSecretItem).isNull());
  // The file's text is searched as well, which would catch the secret under a key other than the
  // two asked for above.
  EXPECT_EQ(fileText(defaults.file()).find("the-session-secret"), std::string::npos);
  EXPECT_EQ(keychainItem(FBSession::kSessionSecretItem), "the-session-secret");
  EXPECT_EQ(keychainItem(FBSession::kSessionKeyItem), "the-session-key");

  // A new session of the same application finds it.
  SessionRecorder later;
  // This object never saw begin(), so whatever it reports after resume() came out of the defaults
  // and the keychain.
  auto resumed = FBSession::sessionForApplication("api-key", "api-secret", &later);
  ASSERT_TRUE(resumed->resume());
  EXPECT_EQ(later.calls, std::vector<std::string>{"didLogin 1234567890123"});
  EXPECT_EQ(resumed->sessionKey(), "the-session-key");
  EXPECT_EQ(resumed->sessionSecret(), "the-session-secret");
  EXPECT_EQ(resumed->expirationDate(), ns::Date(4102444800.0));
}

TEST_F(FBSessionTest, ResumeRefusesAMissingUidOrAnExpiryThatHasPassed) {
  struct Case {
    const char* name;
    uint64_t uid;
    std::optional<ns::Date> expires;
    bool resumes;
  };
  // A uid of 0 stands for a missing one. The order matters too: "no expiry" follows "expired", so
  // it passes only if begin() without an expiry clears the date stored before it.
  const Case cases[] = {
      {"no uid", 0, std::nullopt, false},
      {"expired", 77, ns::Date::now().dateByAddingTimeInterval(-1), false},
      {"no expiry", 77, std::nullopt, true},
      {"expires later", 77, ns::Date::now().dateByAddingTimeInterval(3600), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // session_ just writes the stored state, replacing that of the previous case; the fresh
    // session below is the one that reads it.
    session_->begin(c.uid, "key", "secret", c.expires);
    SessionRecorder listener;
    auto fresh = FBSession::sessionForApplication("api-key", "api-secret", &listener);
    EXPECT_EQ(fresh->resume(), c.resumes);
    EXPECT_EQ(fresh->isConnected(), c.resumes);
    // The login is heard once on success, and a refused resume() is silent: its false result is
    // the whole answer.
    EXPECT_EQ(listener.calls.size(), c.resumes ? 1u : 0u);
  }
}

TEST_F(FBSessionTest, LogoutWhenNotConnectedTellsNobodyButDeletesCookiesAndTheStoredSession) {
  session_->begin(5, "key", "secret", std::nullopt);
  // Never resumed, so not connected, although a session is stored. It shares recorder_ with
  // session_, so a call from either would show in the list checked below.
  auto other = FBSession::sessionForApplication("api-key", "api-secret", &recorder_);
  ns::HTTPCookie login;
  login.name = "c_user";
  login.domain = "www.facebook.example";
  // A cookie of a host that is not Facebook's, to show that the deletion goes by domain and does
  // not empty the storage.
  ns::HTTPCookie elsewhere;
  elsewhere.name = "keep";
  elsewhere.domain = "127.0.0.1";
  ns::HTTPCookieStorage::sharedHTTPCookieStorage().setCookies({login, elsewhere});

  other->logout();
  EXPECT_TRUE(recorder_.calls.empty());
  const auto left = ns::HTTPCookieStorage::sharedHTTPCookieStorage().cookies();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].name, "keep");
  EXPECT_TRUE(ns::UserDefaults::standardUserDefaults().objectForKey(FBSession::kUserIdKey).isNull());
  EXPECT_FALSE(keychainItem(FBSession::kSessionSecretItem));
  EXPECT_FALSE(keychainItem(FBSession::kSessionKeyItem));
}

TEST_F(FBSessionTest, LogoutOfAConnectedSessionTellsWillAndDidAroundTheClearing) {
  session_->begin(9, "key", "secret", std::nullopt);
  session_->logout();
  // The uid comes with willLogout because that call precedes the clearing. The list holds no login
  // either: begin() tells the delegate nothing.
  EXPECT_EQ(recorder_.calls, (std::vector<std::string>{"willLogout 9", "didLogout"}));
  EXPECT_FALSE(session_->isConnected());
  EXPECT_EQ(session_->uid(), 0u);
  EXPECT_FALSE(session_->sessionSecret());
  // The stored copy is gone as well; otherwise this call would bring the session back.
  EXPECT_FALSE(session_->resume());
}

TEST_F(FBSessionTest, CancelLoginIsHeardOnlyWhileNotConnected) {
  session_->cancelLogin();
  // A session key is enough to count as connected here; the secret and the expiry are both left
  // out.
  session_->begin(3, "key", std::nullopt, std::nullopt);
  session_->cancelLogin();
  EXPECT_EQ(recorder_.calls, std::vector<std::string>{"didNotLogin"});
}

TEST_F(FBSessionTest, TheFirstSessionIsSharedUntilReplacedOrGone) {
  EXPECT_EQ(FBSession::session(), session_);
  // Made with a proxy address in place of the secret, so apiSecret() is empty.
  auto second = FBSession::sessionForApplicationWithProxy("api-key", "http://127.0.0.1:1/proxy", nullptr);
  EXPECT_EQ(FBSession::session(), session_) << "one exists already";
  EXPECT_FALSE(second->apiSecret());
  EXPECT_EQ(second->getSessionProxy(), "http://127.0.0.1:1/proxy");
  FBSession::setSession(second.get());
  EXPECT_EQ(FBSession::session(), second);
  // The shared pointer owns nothing: releasing the last reference destroys the session and empties
  // it. It does not fall back to session_, which is still alive.
  second.reset();
  EXPECT_FALSE(FBSession::session()) << "the shared session went";
  auto third = FBSession::sessionForApplication("k", "s", nullptr);
  EXPECT_EQ(FBSession::session(), third) << "made while none was shared";
}

}  // namespace
