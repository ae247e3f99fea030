// URL connections against a scripted loopback server: the delegate's calls and their order, what goes
// on the wire, redirects, challenges, cancellation, time-outs and deadlines on the run loop's clock,
// the reply length limit, and failures.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/ns/net/URLConnection.h"
#include "platform/ns/net/URLError.h"
#include "platform/ns/runloop/RunLoop.h"
#include "platform/plat/time/ManualClock.h"
#include "tests/platform/ns/LoopbackHttpServer.h"
#include "tests/support/NetworkNamespace.h"
#include "tests/support/RunLoopPump.h"

namespace {

using ns_test::LoopbackHttpServer;
using test_support::pumpMainRunLoopUntil;

// Records every delegate call as a line of text, with the response and body kept whole.
class RecordingDelegate : public ns::Object, public ns::URLConnectionDelegate {
 public:
  void connectionDidReceiveResponse(ns::URLConnection&, const ns::URLResponse& response) override {
    calls.push_back("response " + std::to_string(response.statusCode()));
    this->response = response;
    if (onResponse) onResponse();
  }
  void connectionDidReceiveData(ns::URLConnection&, const ns::Data& data) override {
    if (calls.empty() || calls.back() != "data") calls.push_back("data");
    body += data.text();
  }
  void connectionDidFinishLoading(ns::URLConnection&) override { calls.push_back("finish"); }
  void connectionDidFailWithError(ns::URLConnection&, const ns::Error& error) override {
    calls.push_back("fail " + std::to_string(error.code));
    this->error = error;
  }
  ns::URLAuthenticationDisposition connectionDidReceiveAuthenticationChallenge(
      ns::URLConnection&, const ns::URLAuthenticationChallenge& challenge) override {
    calls.push_back("challenge " + challenge.authenticationMethod + " " + challenge.realm.value_or("-"));
    return answerToChallenge;
  }

  bool ended() const {
    return !calls.empty() && (calls.back() == "finish" || calls.back().starts_with("fail"));
  }

  std::vector<std::string> calls;
  std::optional<ns::URLResponse> response;
  std::string body;
  std::optional<ns::Error> error;
  std::function<void()> onResponse;
  ns::URLAuthenticationDisposition answerToChallenge =
      ns::URLAuthenticationDisposition::ContinueWithoutCredential;
};

// A delegate that uses the default answers.
class PlainDelegate : public ns::Object, public ns::URLConnectionDelegate {
 public:
  void connectionDidReceiveResponse(ns::URLConnection&, const ns::URLResponse& response) override {
    status = response.statusCode();
  }
  void connectionDidFinishLoading(ns::URLConnection&) override { finished = true; }
  int status = 0;
  bool finished = false;
};

class NsURLConnection : public ::testing::Test {
 protected:
  void TearDown() override {
    ns::RunLoop::main().setClock(nullptr);
    ns::RunLoop::main().runUntilIdle();
  }

  static ns::URLRequest requestFor(const std::string& url) {
    std::optional<ns::URL> parsed = ns::URL::URLWithString(url);
    EXPECT_TRUE(parsed) << url;
    return ns::URLRequest(parsed);
  }

  // A loopback port on which nothing listens.
  static int closedPort() {
    int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(probe);
    return ntohs(address.sin_port);
  }

  LoopbackHttpServer server_;
  ns::Ref<RecordingDelegate> delegate_ = ns::make<RecordingDelegate>();
};

TEST_F(NsURLConnection, GetDeliversResponseDataAndFinishInOrder) {
  server_.queue(LoopbackHttpServer::Reply::http(
      200, {{"Content-Type", "Text/XML; charset=\"ISO-8859-1\""}, {"X-Twice", "a"}, {"X-Twice", "b"}},
      std::string(100000, 'x')));
  ns::URLRequest request = requestFor(server_.url("/path/item?a=1&b=%20"));
  request.setValue("custom value", "X-Custom");
  auto connection = ns::URLConnection::connectionWithRequest(request, delegate_.get());
  EXPECT_TRUE(delegate_->calls.empty()) << "nothing is reported from inside start";
  ASSERT_TRUE(pumpMainRunLoopUntil([&] { return delegate_->ended(); }));

  EXPECT_EQ(delegate_->calls, (std::vector<std::string>{"response 200", "data", "finish"}));
  EXPECT_EQ(delegate_->body, std::string(100000, 'x'));
  EXPECT_EQ(delegate_->response->MIMEType(), "text/xml");
  EXPECT_EQ(delegate_->response->textEncodingName(), "ISO-8859-1");
  EXPECT_EQ(delegate_->response->expectedContentLength(), 100000);
  EXPECT_EQ(delegate_->response->valueForHTTPHeaderField("x-twice"), "a, b");
  EXPECT_EQ(delegate_->response->url().absoluteString(), server_.url("/path/item?a=1&b=%20"));

  ASSERT_EQ(server_.requests().size(), 1u);
  const LoopbackHttpServer::Request sent = server_.requests()[0];
  EXPECT_EQ(sent.method, "GET");
  EXPECT_EQ(sent.target, "/path/item?a=1&b=%20");
  EXPECT_EQ(sent.headers.at("x-custom"), "custom value");
  EXPECT_EQ(sent.headers.count("expect"), 0u);
}

TEST_F(NsURLConnection, BodiesGoOutWithTheirMethod) {
  struct Case {
    const char* method;
    std::string body;
  };
  const Case cases[] = {{"POST", "a=1&b=2"}, {"POST", ""}, {"PUT", std::string(5000, 'p')}, {"DELETE", ""}};
  for (const Case& c : cases) {
    server_.queue(LoopbackHttpServer::Reply::http(201, {}, "created"));
    ns::Ref<RecordingDelegate> delegate = ns::make<RecordingDelegate>();
    ns::URLRequest request = requestFor(server_.url("/items"));
    request.setHTTPMethod(c.method);
    request.setHTTPBody(ns::Data::fromString(c.body));
    request.setValue("application/x-www-form-urlencoded", "Content-Type");
    auto connection = ns::URLConnection::connectionWithRequest(request, delegate.get());
    ASSERT_TRUE(pumpMainRunLoopUntil([&] { return delegate->ended(); })) << c.method;
    EXPECT_EQ(delegate->calls.back(), "finish") << c.method;
    const LoopbackHttpServer::Request sent = server_.requests().back();
    EXPECT_EQ(sent.method, c.method);
    EXPECT_EQ(sent.body, c.body) << c.method;
    EXPECT_EQ(sent.headers.count("expect"), 0u) << "no 100-continue wait for " << c.method;
  }
}

TEST_F(NsURLConnection, OnlyGetAndHeadAreSentAgainWhenAKeptConnectionClosesWithoutAReply) {
  // A GET leaves a connection open; the next request finds the server closing it without a word.
  // Sending a POST again could apply a score or a purchase twice: it fails as a lost connection.
  struct Case {
    const char* method;
    size_t copiesSent;
    const char* outcome;
  };
  const Case cases[] = {
      {"POST", 1, "fail -1005"}, {"PUT", 1, "fail -1005"}, {"DELETE", 1, "fail -1005"}, {"GET", 2, "finish"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    server_.queue(LoopbackHttpServer::Reply::keepingConnection(200, "warm"));
    ns::Ref<RecordingDelegate> warming = ns::make<RecordingDelegate>();
    auto first = ns::URLConnection::connectionWithRequest(requestFor(server_.url("/warm")), warming.get());
    ASSERT_TRUE(pumpMainRunLoopUntil([&] { return warming->ended(); }));
    ASSERT_EQ(warming->calls.back(), "finish");

    server_.queue(LoopbackHttpServer::Reply{""});
    if (c.copiesSent == 2) server_.queue(LoopbackHttpServer::Reply::http(200, {}, "sent again"));
    size_t before = server_.requests().size();
    ns::URLRequest request = requestFor(server_.url("/scores"));
    request.setHTTPMethod(c.method);
    request.setHTTPBody(ns::Data::fromString("score=1000&nonce=once"));
    auto change = ns::URLConnection::connectionWithRequest(request, delegate_.get());
    ASSERT_TRUE(pumpMainRunLoopUntil([&] { return delegate_->ended(); }));
    EXPECT_EQ(delegate_->calls.back(), c.outcome);
    EXPECT_EQ(server_.requests().size() - before, c.copiesSent);
    delegate_->calls.clear();
  }
}

TEST_F(NsURLConnection, RedirectsAreFollowedOrReportedByOption) {
  std::string next = server_.url("/next");
  server_.queue(LoopbackHttpServer::Reply::http(302, {{"Location", next}}, "moved page"));
  server_.queue(LoopbackHttpServer::Reply::http(200, {}, "final"));
  auto following =
      ns::URLConnection::connectionWithRequest(requestFor(server_.url("/first")), delegate_.get());
  ASSERT_TRUE(pumpMainRunLoopUntil([&] { return delegate_->ended(); }));
  EXPECT_EQ(delegate_->calls, (std::vector<std::string>{"response 200", "data", "finish"}));
  EXPECT_EQ(delegate_->body, "final");
  EXPECT_EQ(delegate_->response->url().absoluteString(), next);
  EXPECT_EQ(server_.requests().size(), 2u);

  server_.queue(LoopbackHttpServer::Reply::http(302, {{"Location", next}}, "moved page"));
  ns::Ref<RecordingDelegate> refusing = ns::make<RecordingDelegate>();
  auto notFollowing = ns::URLConnection::connectionWithRequest(
      requestFor(server_.url("/first")), refusing.get(), true, {.followsRedirects = false});
  ASSERT_TRUE(pumpMainRunLoopUntil([&] { return refusing->ended(); }));
  EXPECT_EQ(refusing->calls, (std::vector<std::string>{"response 302", "data", "finish"}));
  EXPECT_EQ(refusing->body, "moved page");
  EXPECT_EQ(server_.requests().size(), 3u) << "the redirect was not followed";
}

// A POST whose request names its own length (as a signed form does) and that a redirect turns into a
// GET (301, 302, 303) goes on without a body and announces none, so the server does not wait for one;
// one kept a POST (307, 308) goes again with its body and that body's length.
TEST_F(NsURLConnection, ARedirectedPostAnnouncesOnlyTheBodyItSends) {
  const std::string form = "user_id=1001&name=Kicker";
  for (const int status : {301, 302, 303, 307, 308}) {
    SCOPED_TRACE(status);
    LoopbackHttpServer server;
    server.queue(LoopbackHttpServer::Reply::http(status, {{"Location", server.url("/moved")}}, ""));
    server.queue(LoopbackHttpServer::Reply::http(200, {}, "welcome"));
    ns::URLRequest request = requestFor(server.url("/login"));
    request.setHTTPMethod("POST");
    request.setValue("application/x-www-form-urlencoded", "Content-Type");
    request.setValue(std::to_string(form.size()), "Content-Length");
    request.setHTTPBody(ns::Data::fromString(form));
    ns::Ref<RecordingDelegate> delegate = ns::make<RecordingDelegate>();
    auto connection = ns::URLConnection::connectionWithRequest(request, delegate.get());
    ASSERT_TRUE(pumpMainRunLoopUntil([&] { return delegate->ended(); }));
    EXPECT_EQ(delegate->calls.back(), "finish");
    const std::vector<LoopbackHttpServer::Request> requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].headers.at("content-length"), std::to_string(form.size()));
    const bool keptAPost = status == 307 || status == 308;
    EXPECT_EQ(requests[1].method, keptAPost ? "POST" : "GET");
    EXPECT_EQ(requests[1].body, keptAPost ? form : "");
    EXPECT_EQ(requests[1].headers.count("content-length") ? requests[1].headers.at("content-length") : "none",
              keptAPost ? std::to_string(form.size()) : "none");
  }
}

// The threads of this process.
size_t threadCount() {
  return static_cast<size_t>(std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                                           std::filesystem::directory_iterator()));
}

// A load that ends while its host's name is being looked up, cancelled or timed out, leaves the
// look-up to its own thread: the main thread goes on while the name server (which never answers, in a
// network of the case's own) still has the question, and the thread ends on its own later.
TEST_F(NsURLConnection, ALoadEndedDuringItsNameLookUpDoesNotWaitForIt) {
  RUN_IN_NETWORK_NAMESPACE("routed", "silent");
  auto clock = std::make_shared<plat::ManualClock>(1000.0);
  ns::RunLoop::main().setClock(clock);
  for (const bool timesOut : {false, true}) {
    SCOPED_TRACE(timesOut ? "timed out" : "cancelled");
    const size_t threadsBefore = threadCount();
    ns::Ref<RecordingDelegate> delegate = ns::make<RecordingDelegate>();
    ns::URLRequest request = requestFor("https://kicks.zuraduzav.test/login");
    request.setTimeoutInterval(30.0);
    auto connection = ns::URLConnection::connectionWithRequest(request, delegate.get());
    ASSERT_TRUE(pumpMainRunLoopUntil([&] { return threadCount() > threadsBefore; })) << "no look-up started";
    if (timesOut) {
      ns::RunLoop::main().advanceClock(30.0);
      EXPECT_EQ(delegate->calls, (std::vector<std::string>{"fail -1001"}));
    } else {
      connection->cancel();
    }
    EXPECT_GT(threadCount(), threadsBefore) << "the load waited for its look-up to end";
    ASSERT_TRUE(pumpMainRunLoopUntil([&] { return threadCount() == threadsBefore; }));
  }
}

TEST_F(NsURLConnection, BasicAndDigestChallengesAskTheDelegate) {
  // Default and explicit continuation deliver the 401; cancelling fails the load; a challenge for a
  // scheme the platform does not answer (OAuth) is a plain reply.
  server_.queue(
      LoopbackHttpServer::Reply::http(401, {{"WWW-Authenticate", "Basic realm=\"service\""}}, "denied"));
  auto continuing = ns::URLConnection::connectionWithRequest(requestFor(server_.url("/a")), delegate_.get());
  ASSERT_TRUE(pumpMainRunLoopUntil([&] { return delegate_->ended(); }));
  EXPECT_EQ(delegate_->calls,
            (std::vector<std::string>{"challenge Basic service", "response 401", "data", "finish"}));

  server_.queue(
      LoopbackHttpServer::Reply::http(401, {{"WWW-Authenticate", "Digest realm=\"r\", nonce=\"n\""}}, ""));
  ns::Ref<RecordingDelegate> cancelling = ns::make<RecordingDelegate>();
  cancelling->answerToChallenge = ns::URLAuthenticationDisposition::CancelChallenge;
  auto cancelled = ns::URLConnection::connectionWithRequest(requestFor(server_.url("/b")), cancelling.get());
  ASSERT_TRUE(pumpMainRunLoopUntil([&] { return cancelling->ended(); }));
  EXPECT_EQ(cancelling->calls, (std::vector<std::string>{"challenge Digest r", "fail -1012"}));
  EXPECT_EQ(cancelling->error->domain, ns::kURLErrorDomain);

  server_.queue(
      LoopbackHttpServer::Reply::http(401, {{"WWW-Authenticate", "OAuth realm=\"api\""}}, "oauth_problem=x"));
  ns::Ref<RecordingDelegate> oauth = ns::make<RecordingDelegate>();
  oauth->answerToChallenge = ns::URLAuthenticationDisposition::CancelChallenge;
  auto plain = ns::URLConnection::connectionWithRequest(requestFor(server_.url("/c")), oauth.get());
  ASSERT_TRUE(pumpMainRunLoopUntil([&] { return oauth->ended(); }));
  EXPECT_EQ(oauth->calls, (std::vector<std::string>{"response 401", "data", "finish"}));

  server_.queue(LoopbackHttpServer::Reply::http(401, {{"WWW-Authenticate", "Basic realm=\"x\""}}, ""));
  ns::Ref<PlainDelegate> defaults = ns::make<PlainDelegate>();
  auto byDefault = ns::URLConnection::connectionWithRequest(requestFor(server_.url("/d")), defaults.get());
  ASSERT_TRUE(pumpMainRunLoopUntil([&] { return defaults->finished; }));
  EXPECT_EQ(defaults->status, 401);
}

TEST_F(NsURLConnection, CancelStopsEveryDelegateCall) {
  // Cancelled while the reply is on its way: the request has arrived, the reply follows the cancel.
  LoopbackHttpServer::Reply held = LoopbackHttpServer::Reply::http(200, {}, "late");
  held.held = true;
  server_.queue(held);
  auto early = ns::URLConnection::connectionWithRequest(requestFor(server_.url("/early")), delegate_.get());
  ASSERT_TRUE(pumpMainRunLoopUntil([&] { return server_.requests().size() == 1; }));
  early->cancel();
  server_.release();
  // Cancelled from inside the response call.
  ns::Ref<RecordingDelegate> other = ns::make<RecordingDelegate>();
  server_.queue(LoopbackHttpServer::Reply::http(200, {}, "body"));
  ns::Ref<ns::URLConnection> midway =
      ns::URLConnection::connectionWithRequest(requestFor(server_.url("/midway")), other.get());
  other->onResponse = [&] { midway->cancel(); };
  ASSERT_TRUE(pumpMainRunLoopUntil([&] { return !other->calls.empty(); }));
  for (int pass = 0; pass < 20; ++pass) ns::RunLoop::main().waitAndRunOnce(0.01);
  EXPECT_TRUE(delegate_->calls.empty());
  EXPECT_EQ(other->calls, (std::vector<std::string>{"response 200"}));
  EXPECT_EQ(delegate_->retainCount(), 1) << "a cancelled connection lets its delegate go";
  // Cancelling before the start sends nothing.
  ns::Ref<RecordingDelegate> never = ns::make<RecordingDelegate>();
  auto unstarted =
      ns::URLConnection::connectionWithRequest(requestFor(server_.url("/never")), never.get(), false);
  unstarted->cancel();
  unstarted->start();
  for (int pass = 0; pass < 20; ++pass) ns::RunLoop::main().waitAndRunOnce(0.01);
  EXPECT_TRUE(never->calls.empty());
  EXPECT_EQ(server_.requests().size(), 2u);
}

TEST_F(NsURLConnection, ARetryStartedWhileCancellingAFinishedLoadLoadsItsOwnReply) {
  // The first reply arrives whole in one step, so its transfer has also finished when the delegate
  // cancels it and starts the retry; the retry's handle may take the cancelled one's address.
  constexpr int kAttempts = 20;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    SCOPED_TRACE("attempt " + std::to_string(attempt));
    server_.queue(LoopbackHttpServer::Reply::http(200, {}, "first"));
    server_.queue(LoopbackHttpServer::Reply::http(200, {}, "second"));
    ns::Ref<RecordingDelegate> first = ns::make<RecordingDelegate>();
    ns::Ref<RecordingDelegate> retry = ns::make<RecordingDelegate>();
    ns::Ref<ns::URLConnection> original =
        ns::URLConnection::connectionWithRequest(requestFor(server_.url("/first")), first.get());
    ns::Ref<ns::URLConnection> retried;
    first->onResponse = [&] {
      original->cancel();
      original.reset();
      retried = ns::URLConnection::connectionWithRequest(requestFor(server_.url("/second")), retry.get());
    };
    ASSERT_TRUE(pumpMainRunLoopUntil([&] { return retry->ended(); }));
    EXPECT_EQ(first->calls, (std::vector<std::string>{"response 200"}));
    EXPECT_EQ(retry->calls, (std::vector<std::string>{"response 200", "data", "finish"}));
    EXPECT_EQ(retry->body, "second");
  }
  EXPECT_EQ(server_.requests().size(), 2u * kAttempts);
}

TEST_F(NsURLConnection, IdleTimeOutFollowsTheRunLoopClock) {
  auto clock = std::make_shared<plat::ManualClock>(1000.0);
  ns::RunLoop::main().setClock(clock);
  server_.queue(LoopbackHttpServer::Reply{"", true});
  ns::URLRequest request = requestFor(server_.url("/slow"));
  request.setTimeoutInterval(10.0);
  auto connection = ns::URLConnection::connectionWithRequest(request, delegate_.get());
  ASSERT_TRUE(pumpMainRunLoopUntil([&] { return server_.requests().size() == 1; }));
  for (int pass = 0; pass < 10; ++pass) ns::RunLoop::main().waitAndRunOnce(0.01);
  ns::RunLoop::main().advanceClock(9.9);
  EXPECT_TRUE(delegate_->calls.empty());
  ns::RunLoop::main().advanceClock(0.1);
  EXPECT_EQ(delegate_->calls, (std::vector<std::string>{"fail -1001"}));
}

TEST_F(NsURLConnection, ADeadlineEndsARequestWhoseReplyKeepsTrickling) {
  ns::RunLoop::main().setClock(std::make_shared<plat::ManualClock>(1000.0));
  LoopbackHttpServer::Reply trickling = LoopbackHttpServer::Reply::http(200, {}, std::string(400, 'x'));
  trickling.trickleSeconds = 0.02;
  server_.queue(trickling);
  ns::URLRequest request = requestFor(server_.url("/trickle"));
  request.setTimeoutInterval(10.0);
  request.setDeadlineInterval(30.0);
  auto connection = ns::URLConnection::connectionWithRequest(request, delegate_.get());
  // Never ten seconds without a byte: only the deadline can end it.
  for (int step = 0; step < 5; ++step) {
    const size_t before = delegate_->body.size();
    ASSERT_TRUE(pumpMainRunLoopUntil([&] { return delegate_->body.size() > before; }));
    ns::RunLoop::main().advanceClock(5.98);
  }
  EXPECT_FALSE(delegate_->ended()) << "ended before its deadline";
  ns::RunLoop::main().advanceClock(0.1);
  EXPECT_EQ(delegate_->calls.back(), "fail -1001");
}

TEST_F(NsURLConnection, AReplyLongerThanTheLimitFailsWhetherItsLengthIsAnnouncedOrNot) {
  const std::string limitLong(1000, 'a');
  const std::string tooLong(1001, 'b');
  auto unannounced = [](const std::string& body) {
    return LoopbackHttpServer::Reply{"HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + body};
  };
  struct Case {
    const char* name;
    LoopbackHttpServer::Reply reply;
    std::string expected;
  };
  const Case cases[] = {
      {"announced, at the limit", LoopbackHttpServer::Reply::http(200, {}, limitLong), "finish"},
      {"announced, over it", LoopbackHttpServer::Reply::http(200, {}, tooLong), "fail -1103"},
      {"unannounced, at the limit", unannounced(limitLong), "finish"},
      {"unannounced, over it", unannounced(tooLong), "fail -1103"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server_.queue(c.reply);
    ns::URLRequest request = requestFor(server_.url("/large"));
    request.setReplyLengthLimit(1000);
    ns::Ref<RecordingDelegate> delegate = ns::make<RecordingDelegate>();
    auto connection = ns::URLConnection::connectionWithRequest(request, delegate.get());
    ASSERT_TRUE(pumpMainRunLoopUntil([&] { return delegate->ended(); }));
    EXPECT_EQ(delegate->calls.back(), c.expected);
    EXPECT_LE(delegate->body.size(), 1000u);
  }
}

TEST_F(NsURLConnection, TransportFailuresCarryTheirCodes) {
  struct Case {
    std::string url;
    std::function<void()> script;
    int code;
  };
  const Case cases[] = {
      {"http://127.0.0.1:" + std::to_string(closedPort()) + "/", [] {}, ns::URLErrorCannotConnectToHost},
      {server_.url("/closed"), [&] { server_.queue(LoopbackHttpServer::Reply{""}); },
       ns::URLErrorNetworkConnectionLost},
      {server_.url("/cut"),
       [&] {
         server_.queue(LoopbackHttpServer::Reply{"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nshort"});
       },
       ns::URLErrorNetworkConnectionLost},
      {"ftp://127.0.0.1/file", [] {}, ns::URLErrorUnsupportedURL},
  };
  for (const Case& c : cases) {
    c.script();
    ns::Ref<RecordingDelegate> delegate = ns::make<RecordingDelegate>();
    auto connection = ns::URLConnection::connectionWithRequest(requestFor(c.url), delegate.get());
    EXPECT_TRUE(delegate->calls.empty());
    ASSERT_TRUE(pumpMainRunLoopUntil([&] { return delegate->ended(); })) << c.url;
    EXPECT_EQ(delegate->calls.back(), "fail " + std::to_string(c.code)) << c.url;
    EXPECT_EQ(delegate->error->domain, ns::kURLErrorDomain);
  }

  // No URL at all, and a header that would smuggle a second line.
  ns::Ref<RecordingDelegate> noURL = ns::make<RecordingDelegate>();
  auto withoutURL = ns::URLConnection::connectionWithRequest(ns::URLRequest(), noURL.get());
  ns::URLRequest smuggling = requestFor(server_.url("/x"));
  smuggling.setValue("a\r\nInjected: yes", "X-Value");
  ns::Ref<RecordingDelegate> badHeader = ns::make<RecordingDelegate>();
  auto withBadHeader = ns::URLConnection::connectionWithRequest(smuggling, badHeader.get());
  ASSERT_TRUE(pumpMainRunLoopUntil([&] { return noURL->ended() && badHeader->ended(); }));
  EXPECT_EQ(noURL->calls, (std::vector<std::string>{"fail -1000"}));
  EXPECT_EQ(badHeader->calls, (std::vector<std::string>{"fail -1000"}));
}

TEST_F(NsURLConnection, ConnectionsRunSideBySide) {
  constexpr int kCount = 6;
  std::vector<ns::Ref<RecordingDelegate>> delegates;
  std::vector<ns::Ref<ns::URLConnection>> connections;
  for (int index = 0; index < kCount; ++index) {
    server_.queue(LoopbackHttpServer::Reply::http(200, {}, "reply"));
    delegates.push_back(ns::make<RecordingDelegate>());
    connections.push_back(
        ns::URLConnection::connectionWithRequest(requestFor(server_.url("/n")), delegates.back().get()));
  }
  connections.clear();  // running connections keep themselves alive
  ASSERT_TRUE(pumpMainRunLoopUntil([&] {
    return std::all_of(delegates.begin(), delegates.end(), [](const auto& d) { return d->ended(); });
  }));
  for (const auto& delegate : delegates) EXPECT_EQ(delegate->calls.back(), "finish");
}

TEST_F(NsURLConnection, SynchronousSendReturnsBodyAndHeadOrError) {
  server_.queue(LoopbackHttpServer::Reply::http(203, {{"Content-Type", "text/plain"}}, "sync body"));
  std::optional<ns::URLResponse> response;
  std::optional<ns::Error> error;
  ns::Data body = ns::URLConnection::sendSynchronousRequest(requestFor(server_.url("/s")), &response, &error);
  EXPECT_EQ(body.text(), "sync body");
  ASSERT_TRUE(response);
  EXPECT_EQ(response->statusCode(), 203);
  EXPECT_FALSE(error);

  body = ns::URLConnection::sendSynchronousRequest(
      requestFor("http://127.0.0.1:" + std::to_string(closedPort()) + "/"), &response, &error);
  EXPECT_TRUE(body.empty());
  EXPECT_FALSE(response);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code, ns::URLErrorCannotConnectToHost);
}

}  // namespace
