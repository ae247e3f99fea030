// Plain HTTP through ZDHttpService and the blob observer, against the service stand-in over HTTPS:
// statuses and bodies, the PUT/DELETE rewrite, redirects refused, cookies by switch, the single Basic
// answer, transport failures, cancelling and restarting, and placeholder hosts.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ns/net/HTTPCookieStorage.h"
#include "platform/ns/runloop/RunLoop.h"
#include "platform/plat/time/ManualClock.h"
#include "platform/ui/system/NetworkActivityIndicator.h"
#include "social/core/requests/ZDBlobDownloadObserver.h"
#include "social/core/requests/ZDHttpService.h"
#include "social/services/common/ZDCompressableData.h"
#include "social/services/common/ZDS3Response.h"
#include "social/services/requests/ZDRequestHandlesForModule.h"
#include "tests/standin/StandinServer.h"
#include "tests/support/RunLoopPump.h"

namespace {

using standin::ScriptedReply;
using standin::StandinServer;
using test_support::pumpMainRunLoopUntil;

// The two delegates' target: records what each received.
class BlobReceiver : public ns::Object, public ZDCallbackable {
 public:
  bool canReceiveCallbacksNow() override { return true; }
  void onSuccess(const ns::Value& result, const ns::Value&) { results.push_back({true, result}); }
  void onFailure(const ns::Value& result, const ns::Value&) { results.push_back({false, result}); }

  struct Result {
    bool succeeded;
    ns::Value value;
  };
  std::vector<Result> results;
};

// Counts reports, and may start its request again from inside one.
// Counts the reports it receives.
class CountingObserver : public ZDHttpServiceObserver {
 public:
  void onFinishedDownloading(ZDHttpServiceRequestContainer*) override { reports.push_back("finished"); }
  void onFailedDownloading(ZDHttpServiceRequestContainer*) override { reports.push_back("failed"); }
  std::vector<std::string> reports;
};

ScriptedReply reply(std::string method, std::string path, int status, std::string body = "",
                    std::vector<std::pair<std::string, std::string>> headers = {}) {
  ScriptedReply scripted;
  scripted.method = std::move(method);
  scripted.path = std::move(path);
  scripted.status = status;
  scripted.body = std::move(body);
  scripted.headers = std::move(headers);
  scripted.requireSignature = false;
  return scripted;
}

int closedPort() {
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

class ZDHttpServiceTest : public ::testing::Test {
 protected:
  void SetUp() override { ns::URLConnection::setTrustedCertificatesFile(server_.caFile()); }
  void TearDown() override {
    ns::URLConnection::setTrustedCertificatesFile({});
    ns::RunLoop::main().setClock(nullptr);
    ns::HTTPCookieStorage& jar = ns::HTTPCookieStorage::sharedHTTPCookieStorage();
    for (const ns::HTTPCookie& cookie : jar.cookies()) jar.deleteCookie(cookie);
  }

  // Starts a blob transfer on the service and waits for its one report.
  BlobReceiver::Result transfer(ZDHttpService& service, const std::string& path, bool s3,
                                const std::string& method = "GET", ns::Value userParam = ns::Value()) {
    ns::Ref<BlobReceiver> receiver = ns::make<BlobReceiver>();
    ZDPointer<ZDHttpServiceObserver> observer(
        new ZDBlobDownloadObserver(ZDDelegate(receiver.get(), &BlobReceiver::onSuccess),
                                   ZDDelegate(receiver.get(), &BlobReceiver::onFailure), s3));
    service.startRequest(path, method, ns::Data(), std::nullopt, std::nullopt, std::move(userParam),
                         std::nullopt, observer);
    EXPECT_TRUE(pumpMainRunLoopUntil([&] { return !receiver->results.empty(); })) << path;
    EXPECT_EQ(receiver->results.size(), 1u);
    return receiver->results.empty() ? BlobReceiver::Result{false, ns::Value()} : receiver->results[0];
  }

  StandinServer server_{StandinServer::Transport::Https};
  ZDPointer<ZDHttpService> service_{new ZDHttpService(server_.baseUrl(), false)};
};

TEST_F(ZDHttpServiceTest, SuccessUnpacksTheBodyAndOtherStatusesFail) {
  std::string plain(3000, 'b');
  ns::Data packed = ZDCompressableData::serializedDataFromData(ns::Data::fromString(plain));
  ASSERT_EQ(packed.text().substr(0, 8), "ZDZLHDR0");
  server_.scriptReply(reply("GET", "/blob/packed", 200, packed.text()));
  server_.scriptReply(reply("GET", "/blob/raw", 200, "raw bytes"));
  server_.scriptReply(reply("GET", "/blob/empty", 204));
  server_.scriptReply(reply("GET", "/blob/same", 304));
  server_.scriptReply(reply("GET", "/blob/missing", 404, "not here"));
  server_.scriptReply(reply("GET", "/blob/moved", 302, "", {{"Location", server_.baseUrl() + "blob/raw"}}));

  BlobReceiver::Result packedResult = transfer(*service_, "/blob/packed", false);
  EXPECT_TRUE(packedResult.succeeded);
  EXPECT_EQ(packedResult.value, ns::Value(ns::Data::fromString(plain)));
  EXPECT_EQ(transfer(*service_, "blob/raw", false).value, ns::Value(ns::Data::fromString("raw bytes")));
  BlobReceiver::Result empty = transfer(*service_, "/blob/empty", false);
  EXPECT_TRUE(empty.succeeded);
  EXPECT_EQ(empty.value, ns::Value(ns::Data()));
  for (const char* path : {"/blob/same", "/blob/missing", "/blob/moved"}) {
    BlobReceiver::Result failed = transfer(*service_, path, false);
    EXPECT_FALSE(failed.succeeded) << path;
    EXPECT_TRUE(failed.value.isNull()) << path;
  }
  EXPECT_EQ(server_.requests().size(), 6u) << "the redirect was not followed";
  EXPECT_EQ(service_->containerCount(), 0u);
  EXPECT_FALSE(ui::NetworkActivityIndicator::shared().isVisible());
}

TEST_F(ZDHttpServiceTest, AnEndedRequestLeavesTheHandlesAndTheIndicator) {
  server_.scriptReply(reply("GET", "/handled", 200));
  ns::Ref<ns::Object> module = ns::make<BlobReceiver>();
  ZDPointer<CountingObserver> observer(new CountingObserver());
  int shownBefore = ui::NetworkActivityIndicator::shared().timesShown();
  ns::Ref<ZDHttpRequest> request = service_->startRequest("/handled", "GET", ns::Data(), observer);
  EXPECT_TRUE(ui::NetworkActivityIndicator::shared().isVisible());
  EXPECT_EQ(ui::NetworkActivityIndicator::shared().timesShown(), shownBefore + 1);
  ZDRequestHandlesForModule::addHandle(ZDRequestHandle::requestHandle(request.get()), module);
  ASSERT_TRUE(pumpMainRunLoopUntil([&] { return !observer->reports.empty(); }));
  EXPECT_EQ(observer->reports, (std::vector<std::string>{"finished"}));
  EXPECT_TRUE(ZDRequestHandlesForModule::handlesForModule(*module).empty());
  EXPECT_FALSE(ui::NetworkActivityIndicator::shared().isVisible());
}

TEST_F(ZDHttpServiceTest, S3ModeAnswersBothWaysWithStatusAndUserObject) {
  server_.scriptReply(reply("GET", "/s3/ok", 200, "ZDZLHDR0 stays as sent"));
  server_.scriptReply(reply("GET", "/s3/missing", 404));
  ns::Ref<ns::Object> passThrough = ns::make<BlobReceiver>();
  BlobReceiver::Result ok = transfer(*service_, "/s3/ok", true, "GET", ns::Value(passThrough));
  ns::Ref<ZDS3Response> okResponse = ok.value.objectAs<ZDS3Response>();
  ASSERT_TRUE(okResponse);
  EXPECT_TRUE(ok.succeeded);
  EXPECT_EQ(okResponse->statusCode(), 200);
  EXPECT_EQ(okResponse->data(), ns::Data::fromString("ZDZLHDR0 stays as sent"));
  EXPECT_EQ(okResponse->userParam().objectAs<ns::Object>().get(), passThrough.get());

  BlobReceiver::Result missing = transfer(*service_, "/s3/missing", true, "GET", ns::Value(passThrough));
  ns::Ref<ZDS3Response> missingResponse = missing.value.objectAs<ZDS3Response>();
  ASSERT_TRUE(missingResponse);
  EXPECT_FALSE(missing.succeeded);
  EXPECT_EQ(missingResponse->statusCode(), 404);
  EXPECT_FALSE(missingResponse->data());
  EXPECT_EQ(missingResponse->userParam().objectAs<ns::Object>().get(), passThrough.get());
}

TEST_F(ZDHttpServiceTest, PutAndDeleteGoAsPostWithTheirMethodInTheQuery) {
  server_.scriptReply(reply("POST", "/x", 200));
  server_.scriptReply(reply("POST", "/x", 200));
  ASSERT_TRUE(server_.baseUrl().ends_with('/'));
  EXPECT_TRUE(transfer(*service_, "/x", false, "DELETE").succeeded);
  EXPECT_TRUE(transfer(*service_, "x", false, "PUT").succeeded);
  auto requests = server_.requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].target, "/x?_method=delete");
  EXPECT_EQ(requests[1].method, "POST");
  EXPECT_EQ(requests[1].query, "_method=put");
}

TEST_F(ZDHttpServiceTest, CookiesAreKeptAndSentOnlyWhenTurnedOn) {
  ZDPointer<ZDHttpService> withCookies(new ZDHttpService(server_.baseUrl(), true));
  server_.scriptReply(reply("GET", "/login", 200, "", {{"Set-Cookie", "_of_session=abc; Path=/"}}));
  server_.scriptReply(reply("GET", "/form", 200));
  server_.scriptReply(reply("GET", "/plain", 200, "", {{"Set-Cookie", "ignored=1; Path=/"}}));
  transfer(*withCookies, "/login", false);
  EXPECT_EQ(ZDHttpRequest::countCookies(server_.baseUrl()), 1u);

  // With a boundary and cookies both, the request carries both fields.
  ns::Ref<BlobReceiver> receiver = ns::make<BlobReceiver>();
  withCookies->startRequest("/form", "GET", ns::Data(), std::nullopt, std::nullopt, ns::Value(), "BOUNDARY",
                            ZDPointer<ZDHttpServiceObserver>(new ZDBlobDownloadObserver(
                                ZDDelegate(receiver.get(), &BlobReceiver::onSuccess),
                                ZDDelegate(receiver.get(), &BlobReceiver::onFailure), false)));
  ASSERT_TRUE(pumpMainRunLoopUntil([&] { return !receiver->results.empty(); }));
  transfer(*service_, "/plain", false);

  auto requests = server_.requests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[1].header("Cookie"), "_of_session=abc");
  EXPECT_EQ(requests[1].header("Content-Type"), "multipart/form-data;boundary=BOUNDARY");
  EXPECT_FALSE(requests[2].header("Cookie")) << "cookies off: none sent";
  EXPECT_EQ(ZDHttpRequest::countCookies(server_.baseUrl()), 1u) << "cookies off: none stored";

  // "_of_session" is deleted by name.
  ns::HTTPCookieStorage& jar = ns::HTTPCookieStorage::sharedHTTPCookieStorage();
  for (const ns::HTTPCookie& cookie : ZDHttpRequest::getCookies(server_.baseUrl())) {
    if (cookie.name == "_of_session") jar.deleteCookie(cookie);
  }
  EXPECT_FALSE(ZDHttpRequest::hasCookies(server_.baseUrl()));
}

TEST_F(ZDHttpServiceTest, ACookieOfTheSignedRoadLandsInTheSameStore) {
  // Signed requests ride an ns::URLConnection that handles cookies, as every platform request does.
  struct Ending : ns::Object, ns::URLConnectionDelegate {
    void connectionDidFinishLoading(ns::URLConnection&) override { ended = true; }
    void connectionDidFailWithError(ns::URLConnection&, const ns::Error&) override { ended = true; }
    bool ended = false;
  };
  server_.scriptReply(reply("GET", "/signed", 200, "", {{"Set-Cookie", "_of_session=signed; Path=/"}}));
  auto ending = ns::make<Ending>();
  auto connection = ns::URLConnection::connectionWithRequest(
      ns::URLRequest(ns::URL::URLWithString(server_.baseUrl() + "signed")), ending.get());
  ASSERT_TRUE(pumpMainRunLoopUntil([&] { return ending->ended; }));
  ASSERT_EQ(ZDHttpRequest::getCookies(server_.baseUrl()).size(), 1u);
  EXPECT_EQ(ZDHttpRequest::getCookies(server_.baseUrl())[0].value, "signed");
}

TEST_F(ZDHttpServiceTest, OneChallengeIsAnsweredWithTheStoredCredentials) {
  auto challenge = reply("GET", "/private", 401, "", {{"WWW-Authenticate", "Basic realm=\"blobs\""}});
  server_.scriptReply(challenge);
  server_.scriptReply(reply("GET", "/private", 200, "secret"));
  server_.scriptReply(challenge);
  server_.scriptReply(challenge);
  server_.scriptReply(challenge);

  auto start = [&](std::optional<std::string> email, std::optional<std::string> password) {
    ns::Ref<BlobReceiver> receiver = ns::make<BlobReceiver>();
    service_->startRequest("/private", "GET", ns::Data(), email, password, ns::Value(), std::nullopt,
                           ZDPointer<ZDHttpServiceObserver>(new ZDBlobDownloadObserver(
                               ZDDelegate(receiver.get(), &BlobReceiver::onSuccess),
                               ZDDelegate(receiver.get(), &BlobReceiver::onFailure), false)));
    EXPECT_TRUE(pumpMainRunLoopUntil([&] { return !receiver->results.empty(); }));
    return receiver->results.at(0);
  };
  BlobReceiver::Result answered = start("player@mail.test", "hunter2");
  EXPECT_TRUE(answered.succeeded);
  EXPECT_EQ(answered.value, ns::Value(ns::Data::fromString("secret")));
  EXPECT_FALSE(start("player@mail.test", "wrong").succeeded) << "a second challenge fails the request";
  EXPECT_FALSE(start(std::nullopt, std::nullopt).succeeded) << "no credentials, no answer";

  auto requests = server_.requests();
  ASSERT_EQ(requests.size(), 5u);
  EXPECT_FALSE(requests[0].header("Authorization"));
  EXPECT_EQ(requests[1].header("Authorization"), "Basic cGxheWVyQG1haWwudGVzdDpodW50ZXIy");
}

TEST_F(ZDHttpServiceTest, TransportFailuresReachTheFailurePath) {
  // A certificate from another authority.
  standin::TestCertificates otherAuthority;
  ns::URLConnection::setTrustedCertificatesFile(otherAuthority.caFile());
  server_.scriptReply(reply("GET", "/trusted", 200));
  EXPECT_FALSE(transfer(*service_, "/trusted", false).succeeded);
  ns::URLConnection::setTrustedCertificatesFile(server_.caFile());

  // A closed port, and a placeholder server that is never contacted.
  for (const std::string& base : {"https://127.0.0.1:" + std::to_string(closedPort()) + "/",
                                  std::string("https://api.zuraduzav.example/")}) {
    ZDPointer<ZDHttpService> nowhere(new ZDHttpService(base, false));
    BlobReceiver::Result failed = transfer(*nowhere, "/blob", true);
    EXPECT_FALSE(failed.succeeded) << base;
    EXPECT_EQ(failed.value.objectAs<ZDS3Response>()->statusCode(), 0) << base;
  }

  // A reply slower than the 10 s time-out, on the run loop's clock.
  auto clock = std::make_shared<plat::ManualClock>(500.0);
  ns::RunLoop::main().setClock(clock);
  ScriptedReply slow = reply("GET", "/slow", 200);
  slow.delaySeconds = 30;
  server_.scriptReply(slow);
  ns::Ref<BlobReceiver> receiver = ns::make<BlobReceiver>();
  service_->startRequest("/slow", "GET", ns::Data(),
                         ZDPointer<ZDHttpServiceObserver>(new ZDBlobDownloadObserver(
                             ZDDelegate(receiver.get(), &BlobReceiver::onSuccess),
                             ZDDelegate(receiver.get(), &BlobReceiver::onFailure), false)));
  ASSERT_TRUE(pumpMainRunLoopUntil([&] {
    auto requests = server_.requests();
    return !requests.empty() && requests.back().path == "/slow";
  }));
  ns::RunLoop::main().advanceClock(9.5);
  EXPECT_TRUE(receiver->results.empty());
  ns::RunLoop::main().advanceClock(0.5);
  ASSERT_EQ(receiver->results.size(), 1u);
  EXPECT_FALSE(receiver->results[0].succeeded);
}

TEST_F(ZDHttpServiceTest, ARunningRequestReportsToNoOneOnceItsServiceIsGoneOrItStartsAgain) {
  ScriptedReply slow = reply("GET", "/slow", 200);
  slow.delaySeconds = 0.3;
  slow.repeat = true;
  server_.scriptReply(slow);
  server_.scriptReply(reply("GET", "/quick", 200, "quick"));
  ZDPointer<CountingObserver> observer(new CountingObserver());
  {
    ZDPointer<ZDHttpService> shortLived(new ZDHttpService(server_.baseUrl(), false));
    shortLived->startRequest("/slow", "GET", ns::Data(), observer);
  }
  // Started again while the first load runs: only the second load reports.
  struct Recording : ZDHttpRequestObserver {
    void onFinishedDownloading(ZDHttpRequest* request) override { bodies.push_back(request->data().text()); }
    void onFailedDownloading(ZDHttpRequest*) override { bodies.push_back("failed"); }
    std::vector<std::string> bodies;
  } recording;
  ns::Ref<ZDHttpRequest> request = ZDHttpRequest::httpRequestWithBase(server_.baseUrl(), &recording);
  request->startRequestWithPath("/slow", "GET", ns::Data());
  request->startRequestWithPath("/quick", "GET", ns::Data());
  ASSERT_TRUE(pumpMainRunLoopUntil([&] { return !recording.bodies.empty(); }));
  for (int pass = 0; pass < 60; ++pass) ns::RunLoop::main().waitAndRunOnce(0.01);
  EXPECT_EQ(recording.bodies, (std::vector<std::string>{"quick"}));
  EXPECT_TRUE(observer->reports.empty());
}

TEST_F(ZDHttpServiceTest, CancelledRequestsReportNothingAndObserversMayRestart) {
  server_.scriptReply(reply("GET", "/first", 404));
  server_.scriptReply(reply("GET", "/again", 200));
  ZDPointer<CountingObserver> observer(new CountingObserver());
  ns::Ref<ZDHttpRequest> cancelled = service_->startRequest("/cancelled", "GET", ns::Data(), observer);
  cancelled->cancelImmediately();
  EXPECT_FALSE(cancelled->isRequestInProgress());

  // An observer without a service: it restarts its request once from inside the failure report.
  ns::Ref<ZDHttpRequest> restarted = ZDHttpRequest::httpRequestWithBase(server_.baseUrl(), nullptr);
  struct Restarting : ZDHttpRequestObserver {
    void onFinishedDownloading(ZDHttpRequest* request) override {
      reports.push_back("finished " + request->data().text());
    }
    void onFailedDownloading(ZDHttpRequest* request) override {
      reports.push_back("failed");
      request->startRequestWithPath("/again", "GET", ns::Data());
    }
    std::vector<std::string> reports;
  } restarting;
  restarted->changeObserver(&restarting);
  restarted->startRequestWithPath("/first", "GET", ns::Data());
  ASSERT_TRUE(pumpMainRunLoopUntil([&] { return restarting.reports.size() == 2; }));
  EXPECT_EQ(restarting.reports, (std::vector<std::string>{"failed", "finished "}));
  EXPECT_EQ(restarted->urlPath(), "") << "released after the restarted load ended";

  // Cancelling a finished request does nothing; the cancelled one never reported.
  restarted->cancelImmediately();
  for (int pass = 0; pass < 20; ++pass) ns::RunLoop::main().waitAndRunOnce(0.01);
  EXPECT_TRUE(observer->reports.empty());
  EXPECT_EQ(service_->containerCount(), 1u) << "a cancelled request's container stays";
}

}  // namespace
