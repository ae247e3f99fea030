// URL connections through the proxy the environment names, in a network namespace of the test's own
// (tests/support/NetworkNamespace.h) where the servers are out of reach and a scripted loopback
// server plays the proxy: the proxy is used as named (a plain URL handed to it whole, an https one
// through a tunnel it opens), no_proxy exempts a server from it, and a failure of the proxy itself
// (switched off, its name unknown, a tunnel refused, no answer in time) names the proxy and its
// variable, while a failure past it names neither.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ns/net/URLConnection.h"
#include "platform/ns/net/URLError.h"
#include "platform/ns/runloop/RunLoop.h"
#include "platform/plat/time/ManualClock.h"
#include "tests/platform/ns/LoopbackHttpServer.h"
#include "tests/support/ClosedPort.h"
#include "tests/support/NetworkNamespace.h"
#include "tests/support/RunLoopPump.h"
#include "tests/support/ScopedEnvironment.h"

namespace {

using ns_test::LoopbackHttpServer;

// What a connection ended with.
class Outcome : public ns::Object, public ns::URLConnectionDelegate {
 public:
  void connectionDidReceiveResponse(ns::URLConnection&, const ns::URLResponse& response) override {
    status = response.statusCode();
  }
  void connectionDidReceiveData(ns::URLConnection&, const ns::Data& data) override { body += data.text(); }
  void connectionDidFinishLoading(ns::URLConnection&) override { ended = true; }
  void connectionDidFailWithError(ns::URLConnection&, const ns::Error& failure) override {
    error = failure;
    ended = true;
  }

  // A fact of the error; "" when it has none.
  std::string fact(const char* key) const {
    if (!error) return "";
    const auto found = error->userInfo.find(key);
    return found == error->userInfo.end() ? "" : found->second;
  }

  bool ended = false;
  int status = 0;
  std::string body;
  std::optional<ns::Error> error;
};

class NsURLConnectionProxy : public ::testing::Test {
 protected:
  void TearDown() override {
    ns::RunLoop::main().setClock(nullptr);
    ns::RunLoop::main().runUntilIdle();
  }

  // Loads the URL to its end.
  static ns::Ref<Outcome> load(const std::string& url) {
    const ns::URLRequest request(ns::URL::URLWithString(url));
    auto outcome = ns::make<Outcome>();
    auto connection = ns::URLConnection::connectionWithRequest(request, outcome.get());
    EXPECT_TRUE(test_support::pumpMainRunLoopUntil([&] { return outcome->ended; })) << url;
    return outcome;
  }

  LoopbackHttpServer proxy_;
  std::string proxyAddress_ = "127.0.0.1:" + std::to_string(proxy_.port());
};

TEST_F(NsURLConnectionProxy, ThePlainURLGoesWholeToTheProxyTheEnvironmentNames) {
  RUN_IN_NETWORK_NAMESPACE("routed", "no-such-name");
  const test_support::ScopedEnvironment proxy("http_proxy", proxyAddress_.c_str());
  proxy_.queue(LoopbackHttpServer::Reply::http(200, {}, "through the proxy"));
  const ns::Ref<Outcome> outcome = load("http://10.202.0.1:81/page");
  EXPECT_FALSE(outcome->error);
  EXPECT_EQ(outcome->body, "through the proxy");
  ASSERT_EQ(proxy_.requests().size(), 1u);
  EXPECT_EQ(proxy_.requests().front().target, "http://10.202.0.1:81/page");
}

TEST_F(NsURLConnectionProxy, AFailureOfTheProxyNamesItAndItsVariableAndOnePastItNamesNeither) {
  RUN_IN_NETWORK_NAMESPACE("routed", "no-such-name");
  const std::string switchedOff = "127.0.0.1:" + std::to_string(test_support::closedLoopbackPort());
  const struct {
    const char* name;
    std::vector<std::pair<const char*, std::string>> environment;
    bool refusesTunnel;  // the scripted proxy answers the tunnel's request 502
    int code;
    std::string proxy;  // named by the error; "" for a failure past the proxy
    std::string variable;
    std::string status;  // the proxy's answer to the tunnel
  } cases[] = {
      {"tunnel_refused",
       {{"https_proxy", "http://" + proxyAddress_}},
       true,
       ns::URLErrorCannotConnectToHost,
       proxyAddress_,
       "https_proxy",
       "502"},
      {"switched_off",
       {{"HTTPS_PROXY", switchedOff}},
       false,
       ns::URLErrorCannotConnectToHost,
       switchedOff,
       "HTTPS_PROXY",
       ""},
      {"unknown_name",
       {{"all_proxy", "http://user:secret@proxy.kicks.test"}},
       false,
       ns::URLErrorCannotFindHost,
       "proxy.kicks.test:1080",
       "all_proxy",
       ""},
      // Exempt: the connect goes to the server itself, which a router says cannot be reached.
      {"exempt",
       {{"https_proxy", switchedOff}, {"no_proxy", "kicks.test, 10.202.0.0/16"}},
       false,
       ns::URLErrorCannotConnectToHost,
       "",
       "",
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::unique_ptr<test_support::ScopedEnvironment>> environment;
    for (const auto& [name, value] : c.environment)
      environment.push_back(std::make_unique<test_support::ScopedEnvironment>(name, value.c_str()));
    if (c.refusesTunnel) proxy_.queue(LoopbackHttpServer::Reply::http(502, {}, ""));
    const size_t asked = proxy_.requests().size();
    const ns::Ref<Outcome> outcome = load("https://10.202.0.1/");
    ASSERT_TRUE(outcome->error);
    EXPECT_EQ(outcome->error->code, c.code);
    EXPECT_EQ(outcome->fact(ns::kURLErrorProxyKey), c.proxy);
    EXPECT_EQ(outcome->fact(ns::kURLErrorProxyVariableKey), c.variable);
    EXPECT_EQ(outcome->fact(ns::kURLErrorProxyStatusKey), c.status);
    EXPECT_EQ(outcome->error->localizedDescription.find("secret"), std::string::npos);
    if (c.refusesTunnel) {
      ASSERT_EQ(proxy_.requests().size(), asked + 1);
      EXPECT_EQ(proxy_.requests().back().method, "CONNECT");
      EXPECT_EQ(proxy_.requests().back().target, "10.202.0.1:443");
    } else {
      EXPECT_EQ(proxy_.requests().size(), asked);
    }
  }
}

// A proxy that takes the connection and never opens the tunnel is the proxy's time-out; the run
// loop's clock says when.
TEST_F(NsURLConnectionProxy, AProxyThatNeverAnswersTimesOutAsTheProxy) {
  RUN_IN_NETWORK_NAMESPACE("routed", "no-such-name");
  const test_support::ScopedEnvironment proxy("https_proxy", proxyAddress_.c_str());
  ns::RunLoop::main().setClock(std::make_shared<plat::ManualClock>(1000.0));
  proxy_.queue(LoopbackHttpServer::Reply{"", true});
  ns::URLRequest request(ns::URL::URLWithString("https://10.202.0.1/"));
  request.setTimeoutInterval(10.0);
  auto outcome = ns::make<Outcome>();
  auto connection = ns::URLConnection::connectionWithRequest(request, outcome.get());
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return proxy_.requests().size() == 1; }));
  ns::RunLoop::main().advanceClock(10.1);
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return outcome->ended; }));
  ASSERT_TRUE(outcome->error);
  EXPECT_EQ(outcome->error->code, ns::URLErrorTimedOut);
  EXPECT_EQ(outcome->fact(ns::kURLErrorProxyKey), proxyAddress_);
  EXPECT_EQ(outcome->fact(ns::kURLErrorProxyVariableKey), "https_proxy");
}

}  // namespace
