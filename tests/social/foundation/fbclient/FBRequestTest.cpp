// Facebook REST calls and plain requests: signatures (a table, and each call's "sig" recomputed by
// the stand-in with hashlib), the multipart body byte for byte, the reply rules, error replies, and
// plain requests' queries.
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "platform/ns/net/URLError.h"
#include "platform/plat/system/Log.h"
#include "tests/social/foundation/fbclient/FBTestSupport.h"
#include "tests/standin/StandinServer.h"
#include "tests/support/RunLoopPump.h"

namespace {

using fb_test::FBFixture;
using fb_test::RequestRecorder;
using standin::ScriptedReply;
using standin::StandinServer;
using test_support::pumpMainRunLoopUntil;

std::string md5(const std::string& text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
  std::string hex;
  char pair[3];
  for (unsigned int i = 0; i < length; ++i) {
    std::snprintf(pair, sizeof pair, "%02x", digest[i]);
    hex += pair;
  }
  return hex;
}

TEST(FBRequestSignature, SortsNamesIgnoringCaseJoinsPairsAndSkipsNonText) {
  struct Case {
    const char* name;
    ns::Dictionary params;
    std::optional<std::string> secret;
    std::string signedText;
  };
  const Case cases[] = {
      {"A before b, no separator", {{"b", "2"}, {"A", "1"}}, "sec", "A=1b=2sec"},
      {"numbers are left out", {{"count", 5}, {"a", "x"}, {"ratio", 0.5}}, "s", "a=xs"},
      {"no secret", {{"z", "1"}, {"Y", "2"}}, std::nullopt, "Y=2z=1"},
      {"UTF-8 values", {{"msg", "h\xc3\xa9llo"}}, "k", "msg=h\xc3\xa9llok"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FBRequest::signature(c.params, c.secret), md5(c.signedText));
  }
}

TEST(FBRequestReply, ElementsBecomeTextDictionariesAndLists) {
  struct Case {
    const char* name;
    const char* xml;
    ns::Value expected;
  };
  const Case cases[] = {
      {"list of text children", R"(<r list="true"><s>a</s><s>b</s></r>)",
       ns::Array{ns::Dictionary{{"s", "a"}}, ns::Dictionary{{"s", "b"}}}},
      {"white space only is dropped", "<r>\n  <a> x </a>\n  <b>\n\t</b>\n</r>",
       ns::Dictionary{{"a", " x "}, {"b", nullptr}}},
      {"a no-break space is not white space", "<r><a>\xC2\xA0</a></r>", ns::Dictionary{{"a", "\xC2\xA0"}}},
      {"a repeated name keeps the last", "<r><a>1</a><a>2</a></r>", ns::Dictionary{{"a", "2"}}},
      {"nested", R"(<r><u><id>7</id></u><l list="true"><e><k>v</k></e></l></r>)",
       ns::Dictionary{{"u", ns::Dictionary{{"id", "7"}}}, {"l", ns::Array{ns::Dictionary{{"k", "v"}}}}}},
      {"text root", "<auth_createToken_response>3e4a22bb</auth_createToken_response>", "3e4a22bb"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<ns::Error> error;
    EXPECT_EQ(FBRequest::parseReply(ns::Data::fromString(c.xml), &error), c.expected);
    EXPECT_FALSE(error);
  }
  for (const char* refused : {"<r><a></r>", "<r><a>\v</a></r>", "<r><a>\f</a></r>"}) {
    std::optional<ns::Error> error;
    FBRequest::parseReply(ns::Data::fromString(refused), &error);
    EXPECT_TRUE(error) << "not well-formed: " << refused;
  }
}

class FBRequestStandinTest : public FBFixture {
 protected:
  void SetUp() override {
    FBFixture::SetUp();
    pointHostsAt(server_.baseUrl());
    server_.addConsumer("api-key", "api secret");
    server_.addToken("session-key", "session secret");
    session_ = FBSession::sessionForApplication("api-key", "api secret", nullptr);
  }
  void TearDown() override {
    session_.reset();
    FBFixture::TearDown();
  }

  void scriptRest(const std::string& body) {
    ScriptedReply reply;
    reply.method = "POST";
    reply.path = "/restserver.php";
    reply.headers = {{"Content-Type", "text/xml"}};
    reply.body = body;
    server_.scriptReply(reply);
  }
  // Calls the method and waits for the request to end.
  void call(const std::string& method, const ns::Dictionary& params, FBDataParam data = {}) {
    ns::Ref<FBRequest> request = FBRequest::requestWithSession(session_.get(), &recorder_);
    const size_t before = recorder_.results.size() + recorder_.errors.size();
    request->call(method, params, std::move(data));
    ASSERT_TRUE(
        pumpMainRunLoopUntil([&] { return recorder_.results.size() + recorder_.errors.size() > before; }));
  }

  StandinServer server_;
  ns::Ref<FBSession> session_;
  RequestRecorder recorder_;
};

TEST_F(FBRequestStandinTest, EveryCallIsSignedWithTheSecretItsMethodAndSessionCallFor) {
  struct Case {
    const char* name;
    const char* method;
    std::optional<std::string> sessionSecret;
    bool hasSessionParams;
    std::optional<std::string> ss;
  };
  const Case cases[] = {
      {"auth method: API secret, no session fields", "facebook.auth.getSession", "session secret", false, {}},
      {"session secret, with ss", "facebook.users.getInfo", "session secret", true, "1"},
      {"no session secret: API secret, no ss", "facebook.users.getInfo", std::nullopt, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server_.clearRequests();
    session_->begin(42, "session-key", c.sessionSecret, std::nullopt);
    const std::string root = FBRequest::responseRootForMethod(c.method);
    scriptRest("<" + root + ">1</" + root + ">");
    call(c.method, {{"Zeta", "z"}, {"alpha", "a b&c"}});
    ASSERT_EQ(recorder_.calls.back(), "didLoad");
    const auto requests = server_.requests();
    ASSERT_EQ(requests.size(), 1u);
    const auto& sent = requests[0];
    EXPECT_EQ(sent.signatureOutcome, "ok") << sent.signatureDetail;
    EXPECT_EQ(sent.parameter("method"), c.method);
    EXPECT_EQ(sent.parameter("api_key"), "api-key");
    EXPECT_EQ(sent.parameter("v"), "1.0");
    EXPECT_EQ(sent.parameter("format"), "XML");
    EXPECT_EQ(sent.parameter("session_key").has_value(), c.hasSessionParams);
    EXPECT_EQ(sent.parameter("call_id").has_value(), c.hasSessionParams);
    EXPECT_EQ(sent.parameter("ss"), c.ss);
    EXPECT_EQ(sent.header("User-Agent"), "FacebookConnect");
  }
}

TEST_F(FBRequestStandinTest, AWrongSignatureIsRefusedByTheStandin) {
  auto stranger = FBSession::sessionForApplication("api-key", "not the secret", nullptr);
  ns::Ref<FBRequest> request = FBRequest::requestWithSession(stranger.get(), &recorder_);
  request->call("facebook.auth.createToken", {});
  ASSERT_TRUE(pumpMainRunLoopUntil([&] { return !recorder_.errors.empty(); }));
  EXPECT_EQ(recorder_.errors[0].code, 104);
  EXPECT_EQ(server_.requests().at(0).signatureOutcome, "mismatch");
}

TEST_F(FBRequestStandinTest, TheMultipartBodyIsLaidOutByteForByte) {
  scriptRest("<ok>1</ok>");
  call("facebook.auth.getSession", {{"auth_token", "T"}}, ns::Data::fromString(std::string("\x00\x01z", 3)));
  const std::string b = "2s5anJhg4wCOcGgfKvqnXiQvRtCQjeHIPqwu0u5q";
  const auto sent = server_.requests().at(0);
  const std::string sig = *sent.parameter("sig");
  auto part = [&](const std::string& name, const std::string& value) {
    return "Content-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n--" + b + "\r\n";
  };
  const std::string expected = "--" + b + "\r\n" + part("auth_token", "T") +
                               part("method", "facebook.auth.getSession") + part("api_key", "api-key") +
                               part("v", "1.0") + part("format", "XML") + part("sig", sig) +
                               "Content-Disposition: form-data; filename=\"data\"\r\n"
                               "Content-Type: content/unknown\r\n\r\n" +
                               std::string("\x00\x01z", 3) + "\r\n--" + b + "\r\n";
  EXPECT_EQ(sent.body, expected);
  EXPECT_EQ(sent.header("Content-Type"), "multipart/form-data; boundary=" + b);
  EXPECT_EQ(sent.method, "POST");
  EXPECT_EQ(sent.signatureOutcome, "ok");
}

TEST_F(FBRequestStandinTest, AnErrorResponseFailsWithItsCodeInTheRestHostsDomain) {
  scriptRest(
      "<error_response><error_code>102</error_code><error_msg>Session key invalid</error_msg>"
      "<request_args list=\"true\"><arg><key>method</key></arg></request_args></error_response>");
  call("facebook.auth.getSession", {});
  ASSERT_EQ(recorder_.errors.size(), 1u);
  EXPECT_EQ(recorder_.errors[0].code, 102);
  EXPECT_EQ(recorder_.errors[0].domain, "127.0.0.1");
  EXPECT_EQ(recorder_.errors[0].localizedDescription, "Session key invalid");
}

TEST(FBRequestReplyRoot, IsNamedAfterTheMethodWithoutItsPrefix) {
  EXPECT_EQ(FBRequest::responseRootForMethod("facebook.auth.getSession"), "auth_getSession_response");
  EXPECT_EQ(FBRequest::responseRootForMethod("facebook.intl.uploadNativeStrings"),
            "intl_uploadNativeStrings_response");
}

// Only a 2xx reply that is well-formed XML with the root the call answers with is a success.
TEST_F(FBRequestStandinTest, OnlyAWellFormedReplyOfTheExpectedKindLoads) {
  struct Case {
    const char* name;
    int status;
    std::string body;
    std::string outcome;
  };
  const Case cases[] = {
      {"the method's root", 200, "<users_getInfo_response>1</users_getInfo_response>", "didLoad"},
      {"an HTML page", 200, "<html><head><title>Log in</title></head><body><p>x</p></body></html>",
       "NSURLErrorDomain -1011"},
      {"another call's root", 200, "<auth_getSession_response><uid>1</uid></auth_getSession_response>",
       "NSURLErrorDomain -1011"},
      {"a failure status", 503, "<users_getInfo_response>1</users_getInfo_response>",
       "NSURLErrorDomain -1011"},
      {"not XML", 200, "uid=1&session_key=k", "FBXMLHandler"},
      {"an empty body", 200, "", "FBXMLHandler"},
      {"an error reply", 200, "<error_response><error_code>190</error_code></error_response>",
       "127.0.0.1 190"},
  };
  session_->begin(42, "session-key", "session secret", std::nullopt);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    recorder_.results.clear();
    recorder_.errors.clear();
    ScriptedReply reply;
    reply.method = "POST";
    reply.path = "/restserver.php";
    reply.status = c.status;
    reply.headers = {{"Content-Type", "text/xml"}};
    reply.body = c.body;
    server_.scriptReply(reply);
    call("facebook.users.getInfo", {});
    if (c.outcome == "didLoad") {
      EXPECT_EQ(recorder_.results.size(), 1u);
      EXPECT_TRUE(recorder_.errors.empty());
    } else {
      ASSERT_EQ(recorder_.errors.size(), 1u);
      const ns::Error& error = recorder_.errors[0];
      EXPECT_TRUE(recorder_.results.empty());
      EXPECT_TRUE((error.domain + " " + std::to_string(error.code)).starts_with(c.outcome))
          << error.domain << " " << error.code;
    }
  }
}

// The client's bounds of every request: the reply-length limit (a longer reply fails at once, even
// when its length is not announced) and the deadline (a reply trickling past it fails).
TEST_F(FBRequestStandinTest, TheClientsReplyLengthLimitAndDeadlineApply) {
  ZDSettings::Instance()->setSetting(4096, "reply-length-limit");
  ScriptedReply large;
  large.method = "POST";
  large.path = "/restserver.php";
  large.unsized = true;
  large.body = "<auth_createToken_response>" + std::string(4096, 'x') + "</auth_createToken_response>";
  server_.scriptReply(large);
  call("facebook.auth.createToken", {});
  ASSERT_EQ(recorder_.errors.size(), 1u);
  EXPECT_EQ(recorder_.errors[0].code, ns::URLErrorDataLengthExceedsMaximum);

  ZDSettings::Instance()->setSetting(1.5, "request-deadline");
  ScriptedReply trickling;
  trickling.method = "POST";
  trickling.path = "/restserver.php";
  trickling.body = std::string(200, ' ') + "<auth_createToken_response>1</auth_createToken_response>";
  trickling.trickleSeconds = 0.1;  // 25 s in all
  server_.scriptReply(trickling);
  const auto start = std::chrono::steady_clock::now();
  call("facebook.auth.createToken", {});
  const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ASSERT_EQ(recorder_.errors.size(), 2u);
  EXPECT_EQ(recorder_.errors[1].code, ns::URLErrorTimedOut);
  EXPECT_GE(took, 1.4);
  EXPECT_LT(took, 5.0);
}

TEST_F(FBRequestStandinTest, APlainRequestIsAGetWithItsValuesEscapedAfterTheUrlsOwnQuery) {
  ScriptedReply reply;
  reply.path = "/fbconnect/get_session";
  reply.requireSignature = false;
  reply.body = "<session><uid>1</uid></session>";
  server_.scriptReply(reply);
  ns::Ref<FBRequest> request = FBRequest::requestWithSession(session_.get(), &recorder_);
  request->post(server_.baseUrl() + "fbconnect/get_session?x=1", {{"auth_token", "a&b=c d"}, {"n", 2}});
  ASSERT_TRUE(pumpMainRunLoopUntil([&] { return !recorder_.results.empty() || !recorder_.errors.empty(); }));
  const auto sent = server_.requests().at(0);
  EXPECT_EQ(sent.method, "GET");
  EXPECT_EQ(sent.target, "/fbconnect/get_session?x=1&auth_token=a%26b%3Dc%20d&n=2");
  EXPECT_EQ(sent.parameter("auth_token"), "a&b=c d");
  EXPECT_EQ(recorder_.calls.front(),
            "loading <FBRequest " + server_.baseUrl() + "fbconnect/get_session?x=1>");
  ASSERT_EQ(recorder_.results.size(), 1u);
  EXPECT_EQ(recorder_.results[0], (ns::Dictionary{{"uid", "1"}}));
}

// A failed plain request is logged by its description: the session proxy's URL with its secrets
// masked (a password before the host, the proxy's key, a signature), and never the token it sent.
TEST_F(FBRequestStandinTest, AFailedRequestIsLoggedWithoutItsSecrets) {
  const std::string proxy = "http://player:pa55-w0rd@127.0.0.1:" + std::to_string(server_.port()) +
                            "/fbconnect/get_session?proxy_key=PROXY-KEY-1&sig=SIG-VALUE-1";
  const std::string shown = "<FBRequest http://*@127.0.0.1:" + std::to_string(server_.port()) +
                            "/fbconnect/get_session?proxy_key=*&sig=*>";
  const struct {
    int status;
    const char* body;
    std::string line;
  } cases[] = {
      {500, "<auth_getSession_response/>", "FBRequest: " + shown + " answered with HTTP status 500"},
      {200, "<html/>", "FBRequest: " + shown + " failed (NSURLErrorDomain -1011)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    server_.scriptReply(standin::unsignedGetReply("/fbconnect/get_session", c.status, {}, c.body));
    std::vector<std::string> lines;
    plat::ScopedLogSink sink([&](plat::LogLevel, const char* line) { lines.emplace_back(line); });
    recorder_.errors.clear();
    ns::Ref<FBRequest> request = FBRequest::requestWithSession(session_.get(), &recorder_);
    request->post(proxy, {{"auth_token", "AUTH-TOKEN-1"}}, "auth_getSession_response");
    ASSERT_TRUE(pumpMainRunLoopUntil([&] { return !recorder_.errors.empty(); }));
    ASSERT_FALSE(server_.requests().empty()) << "the request went out";
    EXPECT_NE(std::find(lines.begin(), lines.end(), "ZuraDuzav: " + c.line), lines.end())
        << (lines.empty() ? "" : lines.back());
    for (const std::string& line : lines) {
      for (const char* secret : {"pa55-w0rd", "PROXY-KEY-1", "SIG-VALUE-1", "AUTH-TOKEN-1"})
        EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
  }
}

TEST_F(FBRequestStandinTest, CancelStopsTheConnectionAndIsHeard) {
  ScriptedReply slow;
  slow.method = "POST";
  slow.path = "/restserver.php";
  slow.delaySeconds = 2;
  slow.body = "<ok>1</ok>";
  server_.scriptReply(slow);
  ns::Ref<FBRequest> request = FBRequest::requestWithSession(session_.get(), &recorder_);
  request->call("facebook.auth.createToken", {});
  EXPECT_TRUE(request->loading());
  request->cancel();
  EXPECT_FALSE(request->loading());
  EXPECT_EQ(recorder_.calls,
            (std::vector<std::string>{"loading <FBRequest facebook.auth.createToken>", "cancelled"}));
}

}  // namespace
