// URL connections answering Basic challenges, sending and storing cookies, refusing placeholder
// hosts without a look-up, and naming transport failures by what the socket and the certificate
// check said.
#include <gtest/gtest.h>

#include <cerrno>
#include <map>
#include <string>

#include "platform/ns/net/CurlTransfer.h"
#include "platform/ns/net/HTTPCookieStorage.h"
#include "platform/ns/net/URLConnection.h"
#include "platform/ns/net/URLError.h"
#include "platform/ns/runloop/RunLoop.h"
#include "tests/platform/ns/LoopbackHttpServer.h"
#include "tests/support/RunLoopPump.h"

namespace {

using ns_test::LoopbackHttpServer;
using test_support::pumpMainRunLoopUntil;

// Answers challenges with its credential while it has one; records what it was told.
class AnsweringDelegate : public ns::Object, public ns::URLConnectionDelegate {
 public:
  ns::URLAuthenticationDisposition connectionDidReceiveAuthenticationChallenge(
      ns::URLConnection& connection, const ns::URLAuthenticationChallenge& challenge) override {
    failureCounts.push_back(challenge.previousFailureCount);
    if (!credential) return ns::URLAuthenticationDisposition::CancelChallenge;
    connection.useCredential(*credential);
    return ns::URLAuthenticationDisposition::UseCredential;
  }
  void connectionDidReceiveResponse(ns::URLConnection&, const ns::URLResponse& response) override {
    status = response.statusCode();
  }
  void connectionDidReceiveData(ns::URLConnection&, const ns::Data& data) override { body += data.text(); }
  void connectionDidFinishLoading(ns::URLConnection&) override { ended = true; }
  void connectionDidFailWithError(ns::URLConnection&, const ns::Error& error) override {
    errorCode = error.code;
    ended = true;
  }

  std::optional<ns::URLCredential> credential;
  std::vector<int> failureCounts;
  int status = 0;
  std::string body;
  int errorCode = 0;
  bool ended = false;
};

ns::URLRequest requestFor(const std::string& url) { return ns::URLRequest(ns::URL::URLWithString(url)); }

LoopbackHttpServer::Reply challenge(const char* scheme) {
  return LoopbackHttpServer::Reply::http(401, {{"WWW-Authenticate", std::string(scheme) + " realm=\"r\""}},
                                         "no");
}

TEST(NsURLConnectionCredentials, BasicChallengeIsAnsweredOnceThenCounted) {
  LoopbackHttpServer server;
  server.queue(challenge("Basic"));
  server.queue(LoopbackHttpServer::Reply::http(200, {}, "welcome"));
  auto delegate = ns::make<AnsweringDelegate>();
  delegate->credential = ns::URLCredential{"player@mail.test", "pa:ss"};
  ns::URLRequest post = requestFor(server.url("/login"));
  post.setHTTPMethod("POST");
  post.setHTTPBody(ns::Data::fromString("form"));
  auto connection = ns::URLConnection::connectionWithRequest(post, delegate.get());
  ASSERT_TRUE(pumpMainRunLoopUntil([&] { return delegate->ended; }));
  EXPECT_EQ(delegate->status, 200);
  EXPECT_EQ(delegate->body, "welcome") << "the 401's body is not the reply's";
  EXPECT_EQ(delegate->failureCounts, (std::vector<int>{0}));
  ASSERT_EQ(server.requests().size(), 2u);
  EXPECT_FALSE(server.requests()[0].headers.contains("authorization"));
  EXPECT_EQ(server.requests()[1].headers.at("authorization"), "Basic cGxheWVyQG1haWwudGVzdDpwYTpzcw==");
  EXPECT_EQ(server.requests()[1].body, "form");

  // Refused again: the second challenge says so, and a delegate that gives up fails the load.
  server.queue(challenge("Basic"));
  server.queue(challenge("Basic"));
  auto refused = ns::make<AnsweringDelegate>();
  refused->credential = ns::URLCredential{"a", "wrong"};
  auto again = ns::URLConnection::connectionWithRequest(requestFor(server.url("/again")), refused.get());
  for (int pass = 0; pass < 400 && refused->failureCounts.size() < 2; ++pass)
    ns::RunLoop::main().waitAndRunOnce(0.01);
  EXPECT_EQ(refused->failureCounts, (std::vector<int>{0, 1}));
  again->cancel();
}

TEST(NsURLConnectionCredentials, DigestOrNoCredentialFailsAsCancelled) {
  LoopbackHttpServer server;
  server.queue(challenge("Digest"));
  auto digest = ns::make<AnsweringDelegate>();
  digest->credential = ns::URLCredential{"a", "b"};
  auto first = ns::URLConnection::connectionWithRequest(requestFor(server.url("/d")), digest.get());
  server.queue(challenge("Basic"));
  auto without = ns::make<AnsweringDelegate>();
  auto second = ns::URLConnection::connectionWithRequest(requestFor(server.url("/b")), without.get());
  ASSERT_TRUE(pumpMainRunLoopUntil([&] { return digest->ended && without->ended; }));
  EXPECT_EQ(digest->errorCode, ns::URLErrorUserCancelledAuthentication);
  EXPECT_EQ(without->errorCode, ns::URLErrorUserCancelledAuthentication);
  EXPECT_EQ(server.requests().size(), 2u);
}

TEST(NsURLConnectionCredentials, CookiesAreSentAndStoredUnlessTurnedOff) {
  LoopbackHttpServer server;
  ns::HTTPCookieStorage& jar = ns::HTTPCookieStorage::sharedHTTPCookieStorage();
  server.queue(LoopbackHttpServer::Reply::http(200, {{"Set-Cookie", "_of_session=s1; Path=/"}}, ""));
  server.queue(LoopbackHttpServer::Reply::http(200, {{"Set-Cookie", "other=o; Path=/"}}, ""));
  server.queue(LoopbackHttpServer::Reply::http(200, {}, ""));
  auto first = ns::make<AnsweringDelegate>();
  auto c1 = ns::URLConnection::connectionWithRequest(requestFor(server.url("/a")), first.get());
  ASSERT_TRUE(pumpMainRunLoopUntil([&] { return first->ended; }));
  ns::URLRequest unhandled = requestFor(server.url("/b"));
  unhandled.setHTTPShouldHandleCookies(false);
  auto second = ns::make<AnsweringDelegate>();
  auto c2 = ns::URLConnection::connectionWithRequest(unhandled, second.get());
  ASSERT_TRUE(pumpMainRunLoopUntil([&] { return second->ended; }));
  auto third = ns::make<AnsweringDelegate>();
  auto c3 = ns::URLConnection::connectionWithRequest(requestFor(server.url("/c")), third.get());
  ASSERT_TRUE(pumpMainRunLoopUntil([&] { return third->ended; }));

  ASSERT_EQ(server.requests().size(), 3u);
  EXPECT_FALSE(server.requests()[0].headers.contains("cookie"));
  EXPECT_FALSE(server.requests()[1].headers.contains("cookie"));
  EXPECT_EQ(server.requests()[2].headers.at("cookie"), "_of_session=s1")
      << "the unhandled reply stored nothing";
  for (const ns::HTTPCookie& cookie : jar.cookies()) jar.deleteCookie(cookie);
}

TEST(NsURLConnectionCredentials, PlaceholderHostFailsOfflineWithoutALookUp) {
  auto delegate = ns::make<AnsweringDelegate>();
  auto connection =
      ns::URLConnection::connectionWithRequest(requestFor("https://api.zuraduzav.example/x"), delegate.get());
  EXPECT_FALSE(delegate->ended) << "reported from the run loop";
  ns::RunLoop::main().runUntilIdle();
  EXPECT_EQ(delegate->errorCode, ns::URLErrorNotConnectedToInternet);

  // However the host is spelt: the transfer would decode "%2E" and look "api.example" up.
  for (const char* url :
       {"http://a.b.EXAMPLE./", "https://api%2Ezuraduzav%2Eexample/x", "https://%45xample:8443/"}) {
    std::optional<ns::Error> error;
    ns::URLConnection::sendSynchronousRequest(requestFor(url), nullptr, &error);
    ASSERT_TRUE(error) << url;
    EXPECT_EQ(error->code, ns::URLErrorNotConnectedToInternet) << url;
  }
}

// A failed look-up or connect means what plat::whyUnreachable says: offline only without a route
// beyond the machine; an unreachable host on a machine with one is a server that did not answer.
TEST(NsURLConnectionCredentials, SocketAndCertificateVerdictsRefineTheError) {
  using Failure = ns::CurlTransfer::Failure;
  const auto failure = [](CURLcode result, long osErrno, long verifyResult, bool online) {
    Failure made;
    made.result = result;
    made.osErrno = osErrno;
    made.verifyResult = verifyResult;
    made.online = online;
    made.host = "127.0.0.1";
    return made;
  };
  struct Case {
    Failure failure;
    int code;
  };
  const Case cases[] = {
      {failure(CURLE_COULDNT_CONNECT, ENETUNREACH, 0, true), ns::URLErrorCannotConnectToHost},
      {failure(CURLE_COULDNT_CONNECT, EHOSTUNREACH, 0, true), ns::URLErrorCannotConnectToHost},
      {failure(CURLE_COULDNT_CONNECT, ENETUNREACH, 0, false), ns::URLErrorNotConnectedToInternet},
      {failure(CURLE_COULDNT_CONNECT, EHOSTUNREACH, 0, false), ns::URLErrorNotConnectedToInternet},
      {failure(CURLE_COULDNT_CONNECT, ECONNREFUSED, 0, true), ns::URLErrorCannotConnectToHost},
      {failure(CURLE_COULDNT_CONNECT, ECONNREFUSED, 0, false), ns::URLErrorCannotConnectToHost},
      {failure(CURLE_PEER_FAILED_VERIFICATION, 0, 20, true), ns::URLErrorServerCertificateUntrusted},
      {failure(CURLE_SSL_CONNECT_ERROR, 0, 0, true), ns::URLErrorSecureConnectionFailed},
      // A name that does not resolve is the name's fault only on a machine that is online.
      {failure(CURLE_COULDNT_RESOLVE_HOST, 0, 0, true), ns::URLErrorCannotFindHost},
      {failure(CURLE_COULDNT_RESOLVE_HOST, 0, 0, false), ns::URLErrorNotConnectedToInternet},
  };
  for (const Case& c : cases) {
    const ns::Error error = ns::CurlTransfer::errorForResult(c.failure);
    EXPECT_EQ(error.code, c.code) << c.failure.result << " " << c.failure.osErrno << " "
                                  << c.failure.verifyResult << " " << c.failure.online;
    EXPECT_TRUE(error.userInfo.empty()) << c.failure.result;
  }

  // A certificate out of its dates says which way.
  for (const auto& [verdict, dates] : {std::pair{10L, "expired"}, std::pair{9L, "not yet valid"}}) {
    const ns::Error error =
        ns::CurlTransfer::errorForResult(failure(CURLE_PEER_FAILED_VERIFICATION, 0, verdict, true));
    EXPECT_EQ(error.code, ns::URLErrorServerCertificateHasBadDate);
    EXPECT_EQ(error.userInfo,
              (std::map<std::string, std::string>{{ns::kURLErrorCertificateDatesKey, dates}}));
  }

  // A certificate for another host names the host it was made for and the one asked; a server that
  // speaks no TLS says so, and nothing of a certificate.
  Failure otherHost = failure(CURLE_PEER_FAILED_VERIFICATION, 0, 1, true);
  otherHost.certificateNames = {"localhost", "kicks.test"};
  const ns::Error named = ns::CurlTransfer::errorForResult(otherHost);
  EXPECT_EQ(named.code, ns::URLErrorServerCertificateUntrusted);
  EXPECT_EQ(named.localizedDescription,
            "The certificate for this server was made for localhost, kicks.test, not for 127.0.0.1.");
  EXPECT_EQ(named.userInfo,
            (std::map<std::string, std::string>{{ns::kURLErrorCertificateNamesKey, "localhost, kicks.test"},
                                                {ns::kURLErrorFailingHostKey, "127.0.0.1"}}));
  Failure plain = failure(CURLE_SSL_CONNECT_ERROR, 0, 0, true);
  plain.serverSpeaksNoTLS = true;
  const ns::Error noTls = ns::CurlTransfer::errorForResult(plain);
  EXPECT_EQ(noTls.code, ns::URLErrorSecureConnectionFailed);
  EXPECT_EQ(noTls.localizedDescription, "The server does not speak HTTPS at this address.");
  EXPECT_EQ(noTls.userInfo.count(ns::kURLErrorServerSpeaksNoTLSKey), 1u);
}

// A failure of the proxy the transfer went through is the proxy's, naming it and its variable: its
// name not found, no answer at its address, a refusal to open the way, no answer in time. Offline is
// no one's, and a failure past the proxy (it answered) is the server's. A redirect from https to a
// URL that is not names where it led.
TEST(NsURLConnectionCredentials, AFailureOfTheProxyNamesItAndARefusedRedirectNamesWhere) {
  using Failure = ns::CurlTransfer::Failure;
  const auto throughProxy = [](CURLcode result, long osErrno, bool online, bool answered, long status) {
    Failure made;
    made.result = result;
    made.osErrno = osErrno;
    made.online = online;
    made.host = "10.2.0.1";
    made.proxy = ns::EnvironmentProxy{"https_proxy", "http://proxy.test:3128", "proxy.test:3128"};
    made.proxyAnswered = answered;
    made.proxyStatus = status;
    return made;
  };
  const std::map<std::string, std::string> proxyFacts = {{ns::kURLErrorProxyKey, "proxy.test:3128"},
                                                         {ns::kURLErrorProxyVariableKey, "https_proxy"}};
  std::map<std::string, std::string> refusedFacts = proxyFacts;
  refusedFacts[ns::kURLErrorProxyStatusKey] = "407";
  const struct {
    const char* name;
    Failure failure;
    int code;
    std::map<std::string, std::string> facts;
  } cases[] = {
      {"not_found", throughProxy(CURLE_COULDNT_RESOLVE_PROXY, 0, true, false, 0), ns::URLErrorCannotFindHost,
       proxyFacts},
      {"offline",
       throughProxy(CURLE_COULDNT_RESOLVE_PROXY, 0, false, false, 0),
       ns::URLErrorNotConnectedToInternet,
       {}},
      {"switched_off", throughProxy(CURLE_COULDNT_CONNECT, ECONNREFUSED, true, false, 0),
       ns::URLErrorCannotConnectToHost, proxyFacts},
      {"refused", throughProxy(CURLE_RECV_ERROR, 0, true, false, 407), ns::URLErrorCannotConnectToHost,
       refusedFacts},
      {"silent", throughProxy(CURLE_OPERATION_TIMEDOUT, 0, true, false, 0), ns::URLErrorTimedOut, proxyFacts},
      {"server_slow", throughProxy(CURLE_OPERATION_TIMEDOUT, 0, true, true, 200), ns::URLErrorTimedOut, {}},
      {"server_dropped",
       throughProxy(CURLE_RECV_ERROR, 0, true, true, 200),
       ns::URLErrorNetworkConnectionLost,
       {}},
  };
  for (const auto& c : cases) {
    const ns::Error error = ns::CurlTransfer::errorForResult(c.failure);
    EXPECT_EQ(error.code, c.code) << c.name;
    EXPECT_EQ(error.userInfo, c.facts) << c.name;
  }

  Failure redirected;
  redirected.result = CURLE_UNSUPPORTED_PROTOCOL;
  redirected.refusedRedirect = "http://portal.test/sign-in";
  const ns::Error error = ns::CurlTransfer::errorForResult(redirected);
  EXPECT_EQ(error.code, ns::URLErrorRequiresSecureConnection);
  EXPECT_EQ(
      error.userInfo,
      (std::map<std::string, std::string>{{ns::kURLErrorRedirectTargetKey, "http://portal.test/sign-in"}}));
}

}  // namespace
