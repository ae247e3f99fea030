// The OAuth client against the loopback stand-in of the service, which checks every signature with
// oauthlib's primitives: signed GET, PUT, DELETE, form and multipart POST over HTTP and HTTPS (the
// server spelt in several ways), the
// token exchange and its keychain, the refresh, failure statuses, cancellation, synchronous loads,
// challenges, redirects, and certificates that are untrusted or name another host.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/ns/net/HTTPCookieStorage.h"
#include "platform/ns/net/URLError.h"
#include "platform/ns/runloop/NotificationCenter.h"
#include "platform/ns/time/Date.h"
#include "platform/plat/time/ManualClock.h"
#include "social/foundation/oauth/OAuthAPI.h"
#include "social/foundation/oauth/OAuthNotifications.h"
#include "tests/social/foundation/oauth/OAuthTestSupport.h"
#include "tests/standin/StandinServer.h"
#include "tests/standin/TestCertificates.h"
#include "tests/support/RunLoopPump.h"

namespace {

using oauth_test::LoaderRecorder;
using oauth_test::NotificationLog;
using oauth_test::OAuthTestEnvironment;
using standin::RecordedRequest;
using standin::ScriptedReply;
using standin::StandinServer;
using test_support::pumpMainRunLoopUntil;

constexpr const char* kConsumerKey = "freekick-product-key";
// The secret holds a space, "&", "/", "+" and "=", which all have to be escaped in the signing
// key. A client that escapes one of them differently from the server fails the signature check.
constexpr const char* kConsumerSecret = "product s&cret/+=";

using oauth_test::url;

// Ties together a server that records and checks what it receives, a client whose URLs point at
// it, and a recorder for the delegates. Tests script a reply, load through call or loadAndWait,
// then look at the recorder and at the last recorded request.
class OAuthStandinFixture : public OAuthTestEnvironment {
 protected:
  explicit OAuthStandinFixture(StandinServer::Transport transport,
                               const char* certificateNames = standin::TestCertificates::kLoopbackNames)
      : server_(transport, certificateNames) {}

  void SetUp() override {
    OAuthTestEnvironment::SetUp();
    // A server with a CA file gets it installed as the authority for connections, so that its
    // certificate verifies. Tests that need a failing certificate replace it afterwards.
    if (!server_.caFile().empty()) ns::URLConnection::setTrustedCertificatesFile(server_.caFile());
    // The server has to know the consumer's secret before the first request, since it computes the
    // signature for itself.
    server_.addConsumer(kConsumerKey, kConsumerSecret);
    api_ = makeAPI();
  }

  void TearDown() override {
    // Undoes SetUp in reverse: the client goes before the environment it was made in.
    api_.reset();
    OAuthTestEnvironment::TearDown();
  }

  // Calling this again within a test plays the next run of the program: the new client has no
  // state in memory and takes its tokens from the keychain. Another consumer key makes it discard
  // them.
  ns::Ref<OAuthAPI> makeAPI(const char* consumerKey = kConsumerKey) {
    auto api = OAuthAPI::apiWithCredentials(
        {{kOAuthCredentialConsumerKey, consumerKey}, {kOAuthCredentialConsumerSecret, kConsumerSecret}},
        url(server_.baseUrl()));
    // The server's base URL ends in a slash, so paths are added to it without one.
    api->setOauthRequestTokenURL(url(server_.baseUrl() + "oauth/request_token"));
    api->setOauthAuthorizeTokenURL(url(server_.baseUrl() + "oauth/authorize"));
    api->setOauthGetAccessTokenURL(url(server_.baseUrl() + "oauth/access_token"));
    return api;
  }

  // Starts the loader with the recorder's delegates and runs the loop until one of them is called.
  void loadAndWait(const ns::Ref<OAuthAPIRequestLoader>& loader) {
    // The recorder is shared by the loads of a test, so the count is taken first. Otherwise a call
    // left from an earlier load would end the wait at once.
    size_t before = recorder_->calls.size();
    loader->setOnSuccess(recorder_->success());
    loader->setOnFailure(recorder_->failure());
    // False starts the load and returns. The delegates are called from the main run loop, so they
    // have to be set before this and the loop has to be run after it.
    loader->loadSynchronously(false);
    // A failed assertion returns from this helper but not from the test that called it.
    ASSERT_TRUE(pumpMainRunLoopUntil([&] { return recorder_->calls.size() > before; }));
  }

  ns::Ref<OAuthAPIRequestLoader> call(const std::string& method, const std::string& httpMethod,
                                      const std::optional<URLRequestParameters>& parameters = std::nullopt) {
    // The method name is a path relative to the base URL. The delegates are left empty because
    // loadAndWait sets them.
    auto loader = api_->createLoaderForMethod(method, api_->baseURL(), parameters, httpMethod, {}, {});
    loadAndWait(loader);
    return loader;
  }

  RecordedRequest lastRequest() const {
    std::vector<RecordedRequest> requests = server_.requests();
    // With nothing recorded this notes a failure and hands back an empty record, so that back() is
    // not called on an empty vector and the caller's own checks still run.
    EXPECT_FALSE(requests.empty());
    return requests.empty() ? RecordedRequest() : requests.back();
  }

  // Prepares the reply for one request. Tests that load the same path again script it again.
  void scriptOk(const std::string& method, const std::string& path, const std::string& body = "ok") {
    ScriptedReply reply;
    reply.method = method;
    reply.path = path;
    reply.headers = {{"Content-Type", "text/plain; charset=utf-8"}};
    reply.body = body;
    server_.scriptReply(reply);
  }

  // Every layout of signed request, each verified by the stand-in.
  void checkEveryLayoutVerifies() {
    auto p = URLRequestParameter::parameterWithName;
    // Builds a fresh list for each use, so adding the blob to one of them leaves the others as
    // they were.
    auto textParameters = [&] {
      // The values cover what can make client and server disagree: a repeated name out of order, a
      // nil value, UTF-8 bytes in a name and a value, and punctuation. Of that punctuation OAuth
      // leaves "~" as it is and escapes "*", the quote, the brackets and "!".
      return URLRequestParameters{p("level", "7"), p("dup", "2"), p("dup", "1"), p("empty", std::nullopt),
                                  p("\xE5\x90\x8D", "\xE5\x80\xA4 \xC3\xBC~*'()!")};
    };
    ns::Data blob(std::vector<uint8_t>(1000, 0x5A));
    URLRequestParameters withBlob = textParameters();
    withBlob.push_back(URLRequestParameter::parameterWithBlob("file", blob, "png"));
    struct Case {
      const char* method;
      const char* path;
      URLRequestParameters parameters;
    };
    // DELETE has no parameters of the caller, so just the client's and the OAuth ones are signed.
    // The blob case has to stay last, because the checks after the loop read the last request as
    // the multipart one.
    const Case cases[] = {{"GET", "api/items", textParameters()},
                          {"PUT", "api/items/7", {p("score", "1000")}},
                          {"DELETE", "api/items/7", {}},
                          {"POST", "api/scores", textParameters()},
                          {"POST", "api/blobs", withBlob}};
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.method) + " " + c.path);
      scriptOk(c.method, std::string("/") + c.path);
      auto loader = call(c.path, c.method, c.parameters);
      EXPECT_EQ(recorder_->calls.back(), "success");
      EXPECT_EQ(loader->responseString(), "ok");
      RecordedRequest sent = lastRequest();
      EXPECT_EQ(sent.method, c.method);
      // This is the server's own verdict, computed from the request as it arrived. On failure its
      // base string is printed for comparison with the client's.
      EXPECT_EQ(sent.signatureOutcome, "ok") << sent.signatureDetail << "\nbase string: " << sent.baseString;
      EXPECT_EQ(sent.replyStatus, 200);
      EXPECT_EQ(sent.parameter("session_id"), "session-42");
      EXPECT_EQ(sent.parameters.back().first, "oauth_signature");
      // An empty list has no first parameter to compare, so the DELETE case skips this check.
      if (!c.parameters.empty() && !c.parameters[0]->isBlob()) {
        EXPECT_EQ(sent.parameters.front().first, c.parameters[0]->name())
            << "the caller's parameters come first";
      }
    }
    RecordedRequest multipart = lastRequest();
    EXPECT_EQ(multipart.header("Content-Type"), "multipart/form-data,boundary=loqu6fz3wtf6icqaa3bv");
    auto file = std::find_if(multipart.parts.begin(), multipart.parts.end(),
                             [](const auto& part) { return part.name == "file"; });
    // The iterator is dereferenced below, so a missing part has to end the check here.
    ASSERT_NE(file, multipart.parts.end());
    EXPECT_EQ(file->filename, "file.png");
    EXPECT_EQ(file->contentType, "png");
    // Compared byte for byte, as the signature covers the blob's length and would not reveal
    // changed content.
    EXPECT_EQ(file->data, blob.text());
    EXPECT_TRUE(multipart.parameter("file_signature"));
    // A nil value reaches the server as an empty one and not as a missing parameter.
    EXPECT_EQ(multipart.parameter("empty"), "");
  }

  // Declared before api_, so it is destroyed after the client that talks to it.
  StandinServer server_;
  ns::Ref<OAuthAPI> api_;
  // The calls of a test add up here, which is why most tests look at the last entry, while a few
  // compare the whole list.
  ns::Ref<LoaderRecorder> recorder_ = ns::make<LoaderRecorder>();
};

class OAuthStandin : public OAuthStandinFixture {
 protected:
  OAuthStandin() : OAuthStandinFixture(StandinServer::Transport::Http) {}
};

class OAuthStandinHttps : public OAuthStandinFixture {
 protected:
  OAuthStandinHttps() : OAuthStandinFixture(StandinServer::Transport::Https) {}
};

// HTTPS whose certificate names the loopback address but not "localhost".
class OAuthStandinHttpsForTheAddressOnly : public OAuthStandinFixture {
 protected:
  // Leaving "localhost" out of the names lets one server be reached both under a name its
  // certificate covers and under one it does not.
  OAuthStandinHttpsForTheAddressOnly()
      : OAuthStandinFixture(StandinServer::Transport::Https, "IP:127.0.0.1") {}
};

TEST_F(OAuthStandin, SignedRequestsOfEveryLayoutVerify) { checkEveryLayoutVerifies(); }

TEST_F(OAuthStandin, AFragmentIsDroppedBeforeSigningAndSending) {
  for (const char* method : {"GET", "PUT", "DELETE", "POST"}) {
    SCOPED_TRACE(method);
    scriptOk(method, "/api/items");
    // A fragment is not sent over HTTP, so the server can't include it when it rebuilds the URL.
    // If the client signed "#section", the two signatures would differ.
    call("api/items#section", method,
         URLRequestParameters{URLRequestParameter::parameterWithName("level", "7")});
    EXPECT_EQ(recorder_->calls.back(), "success");
    RecordedRequest sent = lastRequest();
    EXPECT_EQ(sent.path, "/api/items");
    EXPECT_EQ(sent.signatureOutcome, "ok") << sent.signatureDetail << "\nbase string: " << sent.baseString;
    EXPECT_EQ(sent.parameter("level"), "7");
    // Looks at the raw request target, since a parsed path might already have lost the fragment.
    EXPECT_EQ(sent.target.find('#'), std::string::npos) << sent.target;
  }
}

TEST_F(OAuthStandinHttps, SignedRequestsOfEveryLayoutVerify) {
  // Makes sure the fixture really speaks HTTPS; otherwise this would repeat the plain HTTP test
  // unnoticed.
  ASSERT_TRUE(server_.baseUrl().starts_with("https://"));
  checkEveryLayoutVerifies();
}

// The server rebuilds the signed URL from the request it received (scheme and host in lower case, the
// port as a number), so a URL spelt otherwise must sign as that rebuilt URL does.
TEST_F(OAuthStandinHttps, EverySpellingOfTheServerSignsAsTheServerRebuildsIt) {
  const std::string port = std::to_string(server_.port());
  // Four spellings: host in capitals, scheme in capitals, a port with one leading zero and a
  // mixed-case host with two. Port 8443 written as 08443 must be signed as 8443.
  for (const std::string& base : {"https://LOCALHOST:" + port + "/", "HTTPS://127.0.0.1:" + port + "/",
                                  "https://127.0.0.1:0" + port + "/", "https://LocalHost:00" + port + "/"}) {
    SCOPED_TRACE(base);
    // Built directly and not through makeAPI, because the base URL is what varies here. No token
    // is requested, so the token URLs are not needed.
    auto api = OAuthAPI::apiWithCredentials(
        {{kOAuthCredentialConsumerKey, kConsumerKey}, {kOAuthCredentialConsumerSecret, kConsumerSecret}}, url(base));
    for (const char* method : {"GET", "POST"}) {
      scriptOk(method, "/api/items");
      loadAndWait(api->createLoaderForMethod(
          "api/items", api->baseURL(), URLRequestParameters{URLRequestParameter::parameterWithName("level", "7")},
          method, {}, {}));
      EXPECT_EQ(recorder_->calls.back(), "success") << method;
      const RecordedRequest sent = lastRequest();
      EXPECT_EQ(sent.signatureOutcome, "ok") << method << " " << sent.signatureDetail << "\nbase string: " << sent.baseString;
      EXPECT_EQ(sent.parameter("level"), "7");
    }
  }
}

TEST_F(OAuthStandinHttps, AnUntrustedCertificateFailsTheLoad) {
  // A second authority, which did not issue the server's certificate, replaces the one installed
  // in SetUp, so the certificate can no longer be verified.
  standin::TestCertificates otherAuthority;
  ns::URLConnection::setTrustedCertificatesFile(otherAuthority.caFile());
  NotificationLog notifications;
  auto loader = call("api/items", "GET");
  EXPECT_EQ(recorder_->calls.back(), "failure");
  ASSERT_TRUE(loader->error());
  EXPECT_EQ(loader->error()->domain, ns::kURLErrorDomain);
  // The failure comes from the TLS handshake and thus before any HTTP, so the loader has an error
  // in the URL domain and the server has no request on record.
  EXPECT_EQ(loader->error()->code, ns::URLErrorServerCertificateUntrusted);
  EXPECT_EQ(notifications.count(OAuthNotificationErrorHasOccurred), 1u);
  EXPECT_TRUE(server_.requests().empty()) << "nothing may reach a server that is not trusted";
}

TEST_F(OAuthStandinHttpsForTheAddressOnly, AHostTheCertificateDoesNotNameFailsTheLoad) {
  // The first load goes to the address the certificate names. Its success shows that the failure
  // below comes from the host name and not from the authority.
  scriptOk("GET", "/api/items");
  call("api/items", "GET");
  ASSERT_EQ(recorder_->calls.back(), "success") << "the certificate is trusted for its own name";
  size_t requestsBefore = server_.requests().size();

  // Without a method name the given URL is loaded as it stands, which lets the test reach the same
  // port under another host name.
  auto byName = api_->createLoaderForMethod(
      std::nullopt, url("https://localhost:" + std::to_string(server_.port()) + "/api/items"), std::nullopt,
      "GET", {}, {});
  loadAndWait(byName);
  EXPECT_EQ(recorder_->calls.back(), "failure");
  ASSERT_TRUE(byName->error());
  // A wrong host name is reported with the same code as an unknown authority, so callers can't
  // tell the two apart by the code.
  EXPECT_EQ(byName->error()->code, ns::URLErrorServerCertificateUntrusted);
  EXPECT_EQ(server_.requests().size(), requestsBefore) << "nothing may reach a server of another name";
}

TEST_F(OAuthStandin, PlaintextSignaturesVerify) {
  // Scheme 0 selects PLAINTEXT, as the oauth_signature_method sent below confirms.
  api_->setSignatureScheme(0);
  scriptOk("GET", "/api/plain");
  call("api/plain", "GET", URLRequestParameters{URLRequestParameter::parameterWithName("a", "b c")});
  EXPECT_EQ(lastRequest().parameter("oauth_signature_method"), "PLAINTEXT");
  EXPECT_EQ(lastRequest().signatureOutcome, "ok") << lastRequest().signatureDetail;
  scriptOk("POST", "/api/plain");
  // A blob gets a signature of its own as well, so the multipart layout is tried under this scheme
  // too.
  call("api/plain", "POST",
       URLRequestParameters{
           URLRequestParameter::parameterWithBlob("file", ns::Data::fromString("xyz"), "bin")});
  EXPECT_EQ(lastRequest().signatureOutcome, "ok") << lastRequest().signatureDetail;
  EXPECT_EQ(recorder_->calls, (std::vector<std::string>{"success", "success"}));
}

TEST_F(OAuthStandin, TheTokenExchangeStoresTokensAndSignsWithThem) {
  NotificationLog notifications;
  // This loader has no recorder delegates, so the wait is for the notification. By then the token
  // is expected both in memory and in the keychain.
  auto requestLoader = api_->createLoaderForRequestToken();
  requestLoader->loadSynchronously(false);
  ASSERT_TRUE(
      pumpMainRunLoopUntil([&] { return notifications.count(OAuthNotificationRequestTokenReceived) == 1; }));
  // The server numbers its tokens as it issues them: the request token is 1, the access token 2
  // and, in the refresh test, the refreshed one 3.
  EXPECT_EQ(api_->getRequestToken(), "request-token-1");
  EXPECT_EQ(api_->findValueFromKeychainUsingName("oauth_token_request"), "request-token-1");
  EXPECT_EQ(api_->findValueFromKeychainUsingName("oauth_token_request_secret"), "request-secret-1");
  EXPECT_EQ(lastRequest().signatureOutcome, "ok");
  EXPECT_FALSE(lastRequest().parameter("oauth_token")) << "no token before the exchange";

  loadAndWait(api_->createLoaderForAccessToken());
  EXPECT_EQ(recorder_->calls.back(), "success");
  // The exchange is signed with the request token and its secret, so a valid signature here also
  // proves that the secret was stored correctly.
  EXPECT_EQ(lastRequest().parameter("oauth_token"), "request-token-1");
  EXPECT_EQ(lastRequest().signatureOutcome, "ok") << lastRequest().signatureDetail;
  EXPECT_EQ(notifications.count(OAuthNotificationAccessTokenReceived), 1u);
  EXPECT_EQ(api_->getAccessToken(), "access-token-2");
  // The request token is used up by the exchange. It has to leave both memory and the keychain, or
  // the next run would find it there.
  EXPECT_EQ(api_->getRequestToken(), std::nullopt);
  EXPECT_TRUE(api_->isAuthenticated());
  EXPECT_EQ(api_->findValueFromKeychainUsingName("oauth_token_access"), "access-token-2");
  EXPECT_EQ(api_->findValueFromKeychainUsingName("oauth_token_access_secret"), "access-secret-2");
  EXPECT_EQ(api_->findValueFromKeychainUsingName("oauth_session_handle"), "session-2");
  EXPECT_EQ(api_->findValueFromKeychainUsingName("oauth_token_request"), std::nullopt);
  // The server gave no lifetime, so the stored expiry is the time of the exchange itself. The five
  // seconds allow for a slow run.
  EXPECT_NEAR(ns::UserDefaults::standardUserDefaults().doubleForKey(OAuthAPI::kLastExpiryDateKey),
              ns::Date::now().timeIntervalSinceReferenceDate(), 5.0);
  EXPECT_FALSE(api_->refreshTimer()) << "no lifetime, no refresh";

  scriptOk("GET", "/api/me");
  call("api/me", "GET");
  EXPECT_EQ(lastRequest().parameter("oauth_token"), "access-token-2");
  EXPECT_EQ(lastRequest().signatureOutcome, "ok") << lastRequest().signatureDetail;

  // The next run signs with the stored token and secret.
  api_ = makeAPI();
  // No exchange has taken place with this client, so the token can only have come from the
  // keychain. The signed call below checks that its secret came along.
  EXPECT_EQ(api_->getAccessToken(), "access-token-2");
  scriptOk("GET", "/api/me");
  call("api/me", "GET");
  EXPECT_EQ(lastRequest().signatureOutcome, "ok") << lastRequest().signatureDetail;
}

TEST_F(OAuthStandin, ARefreshedAccessTokenIsWrittenToTheKeychain) {
  server_.setAccessTokenLifetime(3600);
  // A manual clock lets the test reach the refresh without waiting an hour. It is installed before
  // the exchange, because the refresh timer is scheduled when the access token arrives.
  auto clock = std::make_shared<plat::ManualClock>(0.0);
  ns::RunLoop::main().setClock(clock);
  NotificationLog notifications;
  api_->createLoaderForRequestToken()->loadSynchronously(false);
  ASSERT_TRUE(pumpMainRunLoopUntil([&] { return api_->getRequestToken().has_value(); }));
  loadAndWait(api_->createLoaderForAccessToken());
  ASSERT_EQ(api_->getAccessToken(), "access-token-2");
  ASSERT_TRUE(api_->refreshTimer());
  EXPECT_EQ(api_->refreshTimer()->timeInterval(), 3600.0);

  // Counted before the clock moves, so the check below can show that the timer caused exactly one
  // request.
  size_t requestsBefore = server_.requests().size();
  // Moving the clock by the whole lifetime makes the timer due. The refresh itself is a real
  // request, so the loop still has to run until its notification comes.
  ns::RunLoop::main().advanceClock(3600.0);
  ASSERT_TRUE(
      pumpMainRunLoopUntil([&] { return notifications.count(OAuthNotificationAccessTokenRefreshed) == 1; }));
  RecordedRequest refresh = lastRequest();
  EXPECT_EQ(server_.requests().size(), requestsBefore + 1);
  EXPECT_EQ(refresh.path, "/oauth/access_token");
  // The session handle from the first exchange is what the refresh presents to get a new token, so
  // it has to be kept along with the token.
  EXPECT_EQ(refresh.parameter("oauth_session_handle"), "session-2");
  EXPECT_EQ(refresh.signatureOutcome, "ok") << refresh.signatureDetail;
  EXPECT_EQ(api_->getAccessToken(), "access-token-3");
  EXPECT_EQ(api_->findValueFromKeychainUsingName("oauth_token_access"), "access-token-3");
  EXPECT_EQ(api_->findValueFromKeychainUsingName("oauth_token_access_secret"), "access-secret-3");
  // With a lifetime the expiry is the time of the refresh plus 3600 seconds, where the exchange
  // without one stores the plain current time.
  EXPECT_NEAR(ns::UserDefaults::standardUserDefaults().doubleForKey(OAuthAPI::kLastExpiryDateKey),
              ns::Date::now().timeIntervalSinceReferenceDate() + 3600.0, 5.0);

  // The next run signs with the refreshed token.
  api_ = makeAPI();
  EXPECT_EQ(api_->getAccessToken(), "access-token-3");
  scriptOk("GET", "/api/me");
  call("api/me", "GET");
  EXPECT_EQ(lastRequest().signatureOutcome, "ok") << lastRequest().signatureDetail;
}

TEST_F(OAuthStandin, FailureStatusesReachTheFailureDelegate) {
  struct Case {
    int status;
    const char* body;
    bool disconnect;
    const char* delegate;
    size_t errorNotifications;
  };
  // The last column counts error notifications. A 204 counts as success, a 403 fails without one,
  // a 500 posts one, a 401 with an oauth_problem posts two, and a dropped connection posts one.
  const Case cases[] = {
      {204, "", false, "success", 0},       {403, "forbidden", false, "failure", 0},
      {500, "broken", false, "failure", 1}, {401, "oauth_problem=token_rejected", false, "failure", 2},
      {0, "", true, "failure", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    ScriptedReply reply;
    reply.path = "/api/status";
    // The dropped connection has no status. Its 0 in the table serves as a label, and the script
    // is given 200 in its place.
    reply.status = c.disconnect ? 200 : c.status;
    reply.body = c.body;
    reply.disconnect = c.disconnect;
    // curl sends a request again, once, when a reused connection closes without a word.
    reply.repeat = c.disconnect;
    server_.scriptReply(reply);
    // Made anew for each case, so the counts start from zero.
    NotificationLog notifications;
    auto loader = call("api/status", "GET");
    EXPECT_EQ(recorder_->calls.back(), c.delegate);
    // The recorder holds weak references, so the loader is locked before it is compared. The
    // delegate has to be given the very loader that was started.
    EXPECT_EQ(recorder_->loaders.back().lock().get(), loader.get());
    EXPECT_EQ(notifications.count(OAuthNotificationErrorHasOccurred), c.errorNotifications);
    // error() is set for transport failures alone. After a failing HTTP status it stays empty and
    // the status is read from the response.
    EXPECT_EQ(loader->error().has_value(), c.disconnect);
    if (c.disconnect) {
      EXPECT_EQ(loader->error()->code, ns::URLErrorNetworkConnectionLost);
    } else {
      EXPECT_EQ(loader->oauthResponse()->urlResponse()->statusCode(), c.status);
    }
    if (c.status == 401) {
      ASSERT_TRUE(loader->oauthResponse()->oauthParameters());
      // The body of a 401 is read as name=value pairs, so the problem can be found in the response
      // as well as in the first of the two notifications.
      EXPECT_EQ(loader->oauthResponse()->oauthParameters()->objectForKey("oauth_problem"),
                ns::Value("token_rejected"));
      EXPECT_EQ(notifications.entries[0].userInfo.objectForKey("oauth_problem"), ns::Value("token_rejected"));
    }
  }
}

TEST_F(OAuthStandinHttps, ASignedReplysCookieIsStoredAndSentBack) {
  ScriptedReply withCookie;
  withCookie.path = "/api/session";
  // The Secure attribute keeps the cookie off plain HTTP, so this test needs the HTTPS fixture.
  withCookie.headers = {{"Set-Cookie", "_of_session=signed-road; Path=/; Secure"}};
  server_.scriptReply(withCookie);
  scriptOk("GET", "/api/next");
  call("api/session", "GET");
  call("api/next", "GET");
  EXPECT_EQ(lastRequest().header("Cookie"), "_of_session=signed-road");
  EXPECT_EQ(lastRequest().signatureOutcome, "ok") << "the cookie is not part of the signature";
  ns::HTTPCookieStorage& jar = ns::HTTPCookieStorage::sharedHTTPCookieStorage();
  std::vector<ns::HTTPCookie> stored = jar.cookiesForURL(url(server_.baseUrl()));
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].value, "signed-road");
  // The jar is shared by the whole process, so the cookie is removed here to keep it out of later
  // tests' requests.
  for (const ns::HTTPCookie& cookie : jar.cookies()) jar.deleteCookie(cookie);
}

TEST_F(OAuthStandin, ACancelledLoadCallsNoDelegate) {
  ScriptedReply slow;
  slow.path = "/api/slow";
  // The delay holds the reply back long enough for the load to be cancelled while its request is
  // under way.
  slow.delaySeconds = 0.4;
  server_.scriptReply(slow);
  auto loader = api_->performMethod("api/slow", recorder_->success(), recorder_->failure());
  // Waits until the server has the request, so that the first cancel hits a load in flight.
  ASSERT_TRUE(pumpMainRunLoopUntil([&] { return server_.requests().size() == 1; }));
  loader->cancel();
  // The second load is cancelled before the run loop turns again, so its request must not reach
  // the server. The count of one at the end checks that.
  auto early = api_->performMethod("api/never", recorder_->success(), recorder_->failure());
  early->cancel();
  // The window of 700 ms is longer than the 400 ms delay, so a delegate called by the late reply
  // would still be seen.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(700);
  while (std::chrono::steady_clock::now() < deadline) ns::RunLoop::main().waitAndRunOnce(0.05);
  EXPECT_TRUE(recorder_->calls.empty());
  // Cancelling skips the delegates but not the completion hook, which is told of both loaders in
  // the order they were cancelled.
  EXPECT_EQ(hooks_.completed, (std::vector<const ns::Object*>{loader.get(), early.get()}));
  EXPECT_EQ(server_.requests().size(), 1u);
}

TEST_F(OAuthStandin, AChangedConsumerKeyWipesStoredTokens) {
  api_->createLoaderForRequestToken()->loadSynchronously(false);
  ASSERT_TRUE(pumpMainRunLoopUntil([&] { return api_->getRequestToken().has_value(); }));
  loadAndWait(api_->createLoaderForAccessToken());
  // Shows that there was something to wipe; without it the empty results below would prove
  // nothing.
  ASSERT_EQ(api_->findValueFromKeychainUsingName("oauth_token_access"), "access-token-2");

  server_.addConsumer("new-product-key", kConsumerSecret);
  // The wipe happens while the client is being built with another key, before any request. Tokens
  // belong to the consumer they were issued to, so the new key could not be used with them.
  api_ = makeAPI("new-product-key");
  EXPECT_EQ(api_->getAccessToken(), std::nullopt);
  EXPECT_EQ(api_->findValueFromKeychainUsingName("oauth_token_access"), std::nullopt);
  EXPECT_EQ(api_->findValueFromKeychainUsingName("oauth_session_handle"), std::nullopt);
  scriptOk("GET", "/api/anonymous");
  call("api/anonymous", "GET");
  EXPECT_EQ(lastRequest().parameter("oauth_consumer_key"), "new-product-key");
  // No token may be sent after the wipe, and the signature must then be made with the consumer
  // secret and an empty token secret.
  EXPECT_FALSE(lastRequest().parameter("oauth_token"));
  EXPECT_EQ(lastRequest().signatureOutcome, "ok");
}

TEST_F(OAuthStandin, ASynchronousLoadUpdatesTheStoreButCallsNoDelegate) {
  auto loader = api_->createLoaderForMethod(std::nullopt, api_->oauthRequestTokenURL(), std::nullopt, "GET",
                                            recorder_->success(), recorder_->failure());
  // True blocks until the reply is in, so the results can be read on the next lines without
  // running the loop.
  loader->loadSynchronously(true);
  EXPECT_EQ(api_->getRequestToken(), "request-token-1");
  EXPECT_TRUE(loader->data().text().starts_with("oauth_token=request-token-1"));
  EXPECT_EQ(loader->oauthResponse()->urlResponse()->statusCode(), 200);

  scriptOk("GET", "/api/sync", "sync body");
  // Two loads of this path follow, dataForMethod and an explicit loader, so the reply is scripted
  // twice.
  scriptOk("GET", "/api/sync", "sync body");
  EXPECT_EQ(api_->dataForMethod("api/sync").text(), "sync body");
  auto again = api_->createLoaderForMethod("api/sync", api_->baseURL(), std::nullopt, "GET", {}, {});
  again->loadSynchronously(true);
  // Gives a delegate call that was merely queued the chance to run; checking right away could miss
  // it.
  ns::RunLoop::main().runUntilIdle();
  EXPECT_TRUE(recorder_->calls.empty());
  for (const RecordedRequest& sent : server_.requests()) {
    EXPECT_EQ(sent.signatureOutcome, "ok") << sent.target << ": " << sent.signatureDetail;
    // One nonce per request shows that the OAuth parameters were added once, however the load was
    // started.
    EXPECT_EQ(std::count_if(sent.parameters.begin(), sent.parameters.end(),
                            [](const auto& pair) { return pair.first == "oauth_nonce"; }),
              1);
  }
}

TEST_F(OAuthStandin, AnAuthenticationChallengeFailsTheLoadInsteadOfWaiting) {
  ScriptedReply challenge;
  challenge.path = "/api/guarded";
  challenge.status = 401;
  // This header is what turns the 401 into a challenge. A 401 without it is delivered as a
  // response and leaves error() empty, as the status table shows.
  challenge.headers = {{"WWW-Authenticate", "Basic realm=\"service\""}};
  server_.scriptReply(challenge);
  auto loader = call("api/guarded", "GET");
  EXPECT_EQ(recorder_->calls.back(), "failure");
  ASSERT_TRUE(loader->error());
  // The challenge is not answered but cancelled, so the load ends with this code and the delegate
  // is called instead of the load hanging.
  EXPECT_EQ(loader->error()->code, ns::URLErrorUserCancelledAuthentication);
}

// A failure delegate that loads its loader once more, after its first failure.
class ReloadingTarget final : public ns::Object, public ZDCallbackable {
 public:
  // Answers yes at all times, so this target does not hold its callbacks back.
  bool canReceiveCallbacksNow() override { return true; }
  void onSuccess(const ns::Value& loader, const ns::Value&) {
    calls.push_back("success " + loader.objectAs<OAuthAPIRequestLoader>()->responseString().value_or(""));
  }
  void onFailure(const ns::Value& loader, const ns::Value&) {
    calls.push_back("failure");
    // The reload starts inside the failure callback, while the loader is still finishing its first
    // load. The size check limits it to the first failure, so a second one would not start an
    // endless loop.
    if (calls.size() == 1) loader.objectAs<OAuthAPIRequestLoader>()->loadSynchronously(false);
  }
  std::vector<std::string> calls;
};

TEST_F(OAuthStandin, ALoaderReloadedFromItsFailureDelegateLoadsTheNewReply) {
  // The challenge fails the load while its transfer has also ended; the reload's transfer may take
  // the ended one's handle address.
  constexpr int kAttempts = 10;
  // Whether an address is reused depends on the allocator, so several attempts give it a better
  // chance to happen.
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    SCOPED_TRACE("attempt " + std::to_string(attempt));
    ScriptedReply challenge;
    challenge.path = "/api/guarded";
    challenge.status = 401;
    challenge.headers = {{"WWW-Authenticate", "Basic realm=\"service\""}};
    // The order of the two scripts matters: the first load gets the challenge, and the reload gets
    // "let in".
    server_.scriptReply(challenge);
    scriptOk("GET", "/api/guarded", "let in");
    ns::Ref<ReloadingTarget> target = ns::make<ReloadingTarget>();
    auto loader = api_->performMethod("api/guarded", ZDDelegate(target.get(), &ReloadingTarget::onSuccess),
                                      ZDDelegate(target.get(), &ReloadingTarget::onFailure));
    ASSERT_TRUE(pumpMainRunLoopUntil([&] { return target->calls.size() >= 2; }));
    // Checks the text as well as the order, since a reload that picked up the ended transfer could
    // report the wrong reply.
    EXPECT_EQ(target->calls, (std::vector<std::string>{"failure", "success let in"}));
    loader->cancel();
  }
  // Two requests for each of the ten attempts make 20; more would mean that a load was repeated.
  EXPECT_EQ(server_.requests().size(), 2u * kAttempts);
}

TEST_F(OAuthStandin, TheSignedRoadFollowsRedirects) {
  ScriptedReply moved;
  moved.path = "/api/old";
  moved.status = 302;
  moved.headers = {{"Location", server_.baseUrl() + "api/new"}};
  server_.scriptReply(moved);
  ScriptedReply target;
  target.path = "/api/new";
  target.body = "arrived";
  // The signature was made over the old URL, so it can't verify for the new one. The target
  // therefore accepts the request without it.
  target.requireSignature = false;
  server_.scriptReply(target);
  auto loader = call("api/old", "GET");
  EXPECT_EQ(recorder_->calls.back(), "success");
  EXPECT_EQ(loader->responseString(), "arrived");
  // The response has to carry the URL that was finally loaded, not the one first asked for.
  EXPECT_EQ(loader->oauthResponse()->urlResponse()->url().absoluteString(), server_.baseUrl() + "api/new");
}

TEST_F(OAuthStandinHttps, ARedirectIntoPlainHttpFailsInsteadOfResendingTheSignedBody) {
  // A second server on plain HTTP. It is there to record whatever arrives, so its empty list at
  // the end proves that nothing was sent.
  StandinServer plain;
  ScriptedReply moved;
  moved.method = "POST";
  moved.path = "/api/scores";
  // Status 307 asks for the same method and body at the new place, so following it would repeat
  // the signed POST. A 302 is commonly followed with a GET and would not show this.
  moved.status = 307;
  moved.headers = {{"Location", plain.baseUrl() + "api/scores"}};
  server_.scriptReply(moved);
  auto loader =
      call("api/scores", "POST", URLRequestParameters{URLRequestParameter::parameterWithName("score", "7")});
  EXPECT_EQ(recorder_->calls.back(), "failure");
  ASSERT_TRUE(loader->error());
  // Told as a redirect that is not followed, naming where it led.
  EXPECT_EQ(loader->error()->code, ns::URLErrorRequiresSecureConnection);
  // The error names the target, so a caller can tell where the redirect led although it was not
  // followed.
  EXPECT_EQ(loader->error()->userInfo.at(ns::kURLErrorRedirectTargetKey), plain.baseUrl() + "api/scores");
  EXPECT_TRUE(plain.requests().empty()) << "the signed request went out in the clear";
}

}  // namespace
