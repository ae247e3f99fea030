// The request road with reachability scripted: a held request for a login that does not exist yet,
// isOnline, the offline button for a host that refuses connections, and image downloads for pages.
#include <gtest/gtest.h>

#include "platform/plat/net/Reachability.h"
#include "social/core/hooks/ZDTabbedDashboardBase.h"
#include "social/core/requests/ZDReachability.h"
#include "social/core/views/ZDImageCache.h"
#include "social/dashboard/navigation/ZDNavigationController.h"
#include "social/dashboard/pages/ZDDeadEndErrorController.h"
#include "tests/social/services/ZDRoadFixture.h"
#include "tests/support/ClosedPort.h"
#include "tests/support/ImageFiles.h"

namespace {

using road_test::RoadFixture;

// Runs service calls and image downloads with reachability set by hand, and checks what reaches
// the caller, the server and the screen. Signed calls report to the fixture's recorder_, while
// image downloads report through delegates to an ImageRecorder. The tabbed dashboard here supplies
// the navigation controller on which the hub test expects an error page to appear. Results arrive
// through the main run loop, so the tests pump it before they look.
class TestTabbedDashboard final : public ZDTabbedDashboardBase {
 public:
  ui::ViewController* selectedViewController() const override { return selected.get(); }
  // Starts with a single root page, so a count above one means that something was pushed.
  ns::Ref<ui::NavigationController> selected =
      ZDNavigationController::navigationControllerWithRoot(ns::make<ui::ViewController>());
};

// Receives the downloaded image, or nil on failure.
class ImageRecorder final : public ns::Object, public ZDCallbackable {
 public:
  bool canReceiveCallbacksNow() override { return true; }
  void onImage(const ns::Value& image, const ns::Value&) {
    calls.push_back("success");
    last = image.objectAs<ui::Image>();
  }
  // Leaves last untouched, so the newest entry in calls, not last, tells how a download ended.
  void onFailure(const ns::Value&, const ns::Value&) { calls.push_back("failure"); }
  std::vector<std::string> calls;
  ns::Ref<ui::Image> last;
};

class OnlineRoad : public RoadFixture {
 protected:
  // The type header says PNG whatever the body holds, so a test can send text as an image and have
  // only the content be wrong.
  void scriptImage(const std::string& path, const std::string& body) {
    standin::ScriptedReply reply;
    reply.path = path;
    reply.headers = {{"Content-Type", "image/png"}};
    reply.body = body;
    reply.requireSignature = false;
    server_.scriptReply(reply);
  }
};

TEST_F(OnlineRoad, ReachableWithoutATokenNothingIsSentAndTheCallerHearsFailure) {
  setReachable(true);
  // Reachability is already on, so the missing token is the only thing left to stop the request.
  ZuraDuzav::provider()->setAccessToken(std::nullopt, std::nullopt);
  ZDService::Parameters none;
  ns::Ref<ZDRequestHandle> handle =
      service_->getAction("tickers.xml", none, recorder_->success(), recorder_->failure(), 0, nullptr);
  ASSERT_TRUE(handle);
  ASSERT_TRUE(waitForCaller());
  EXPECT_EQ(recorder_->calls, std::vector<std::string>{"failure"});
  // The request must not stay queued for a later login once its caller has been told of the
  // failure.
  EXPECT_EQ(ZuraDuzav::provider()->pendingCount(), 0u);
  // No URL response exists because the failure was produced locally, not by a server reply.
  EXPECT_FALSE(recorder_->lastLoader->oauthResponse()->urlResponse());
  // Outside the dashboard the login flow shows its notice (the player is prompted to log in by default).
  ASSERT_EQ(ZDRecordingNoticeCentre::sharedInstance()->calls().size(), 1u);
  // The size check above makes index 0 valid. It counts every operation the centre records, so
  // this notice must have come without any other recorded call.
  EXPECT_EQ(ZDRecordingNoticeCentre::sharedInstance()->calls()[0].notice->notificationText(),
            "Unable to login to ZuraDuzav. Restart to try again.");
  // Gives a late send or a second callback time to show up before the two checks below.
  pumpFor(0.2);
  EXPECT_TRUE(server_.requests().empty());
  EXPECT_EQ(recorder_->calls.size(), 1u);
}

TEST_F(OnlineRoad, OnlineNeedsABootstrapAndReachability) {
  // With reachability on, the missing bootstrap is the only reason left for isOnline() to be
  // false.
  setReachable(true);
  EXPECT_FALSE(ZuraDuzav::isSuccessfullyBootstrapped());
  EXPECT_FALSE(ZuraDuzav::isOnline()) << "no bootstrap has succeeded";
  setReachable(false);
  EXPECT_FALSE(ZuraDuzav::isOnline());
}

TEST_F(OnlineRoad, AHostRefusingConnectionsGivesTheOfflineButtonInTheHub) {
  setReachable(true);
  auto hub = ns::make<TestTabbedDashboard>();
  // The hub has to be open before the request fails, since the error page is expected on its
  // selected navigation controller.
  ZuraDuzav::presentRootControllerWithModal(hub);
  ASSERT_TRUE(ZuraDuzav::isDashboardHubOpen());
  // Nothing listens on this loopback port, so the connection is refused while reachability still
  // reads true. The failure therefore comes from the connection attempt itself.
  ZDSettings::Instance()->setSetting("http://127.0.0.1:" + std::to_string(test_support::closedLoopbackPort()) + "/", "server-url");
  ZDService::Parameters none;
  ASSERT_TRUE(service_->getAction("tickers.xml", none, recorder_->success(), recorder_->failure(), 0, nullptr));
  ASSERT_TRUE(waitForCaller());
  ASSERT_TRUE(recorder_->lastLoader->error());
  EXPECT_EQ(recorder_->lastLoader->error()->code, -1004);
  // The caller's callback does not prove that the page is up yet, so the push gets its own wait.
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return hub->selected->viewControllers().size() > 1; }));
  // The cast gives null for any other kind of page, which the next check catches before the
  // pointer is used.
  auto* page = dynamic_cast<ZDDeadEndErrorController*>(hub->selected->topViewController());
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->showsOfflineButton());
}

TEST_F(OnlineRoad, ImagesComeFromTheCacheOrDownloadOnTheRightBase) {
  auto recorder = ns::make<ImageRecorder>();
  ZDDelegate onImage(recorder.get(), &ImageRecorder::onImage);
  ZDDelegate onFailure(recorder.get(), &ImageRecorder::onFailure);
  // Both are passed to every download below and filled in by it, which lets the test read the base
  // URL that was chosen.
  ZDPointer<ZDHttpService> service;
  ZDPointer<ZDHttpServiceObserver> observer;

  // A cache hit: the image, no handle, nothing sent.
  auto cached = ui::Image::imageWithData(ns::Data::fromString(test_support::pngFile(2, 2)));
  // The cache key is the same string that is later asked for as the URL.
  ZDImageCache::sharedInstance()->store(cached, "ZDIcon.png");
  ns::Ref<ui::Image> found;
  EXPECT_FALSE(ZuraDuzav::getImageFromUrl("ZDIcon.png", found, service, observer, onImage, onFailure));
  EXPECT_EQ(found, cached);

  // A relative path loads on "server-url", and the image is cached under it.
  scriptImage("/images/ball.png", test_support::pngFile(4, 3));
  ns::Ref<ui::Image> none;
  ns::Ref<ZDRequestHandle> handle =
      ZuraDuzav::getImageFromUrl("images/ball.png", none, service, observer, onImage, onFailure);
  ASSERT_TRUE(handle);
  // On a cache miss the image argument stays empty; the image comes later through onImage.
  EXPECT_FALSE(none);
  EXPECT_EQ(service->baseUrl(), server_.baseUrl());
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return !recorder->calls.empty(); }));
  EXPECT_EQ(recorder->calls, std::vector<std::string>{"success"});
  ASSERT_TRUE(recorder->last);
  // The served picture is 4 by 3 and the cached one 2 by 2, so the width shows which of them
  // arrived.
  EXPECT_EQ(recorder->last->size().width, 4);
  EXPECT_EQ(ZDImageCache::sharedInstance()->fetch("images/ball.png"), recorder->last);

  // A full URL loads on an empty base; the earlier service is replaced.
  scriptImage("/avatars/7.png", "not an image");
  ZuraDuzav::downloadImageFromUrl(server_.baseUrl() + "avatars/7.png", service, observer, onImage, onFailure);
  EXPECT_EQ(service->baseUrl(), "");
  // The earlier success is still in the list, so the wait is for a second entry.
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return recorder->calls.size() > 1; }));
  EXPECT_EQ(recorder->calls.back(), "failure") << "a body that is no image fails";
  // The request did reach the server, so the failure above came from the body and not from a wrong
  // address.
  EXPECT_EQ(server_.requests().back().path, "/avatars/7.png");

  // "www..." counts as a full URL too (the placeholder host is never resolved).
  ZuraDuzav::downloadImageFromUrl("www.example/a.png", service, observer, onImage, onFailure);
  EXPECT_EQ(service->baseUrl(), "");
  // Runs before the run loop is pumped again, and leaves the caller's pointer empty.
  ZuraDuzav::destroyHttpService(service);
  EXPECT_FALSE(service);
}

TEST_F(OnlineRoad, CancellingAPlainRequestThroughItsHandleMeansNoCall) {
  auto recorder = ns::make<ImageRecorder>();
  standin::ScriptedReply slow;
  slow.path = "/images/slow.png";
  slow.body = test_support::pngFile(2, 2);
  // The reply is held back for 0.3 s so that the cancel comes first. The 0.6 s pump below then
  // runs well past the moment it would have arrived.
  slow.delaySeconds = 0.3;
  slow.requireSignature = false;
  server_.scriptReply(slow);
  // Both stay in scope until the test ends, so the silence is due to the handle's cancel and not
  // to the service being torn down.
  ZDPointer<ZDHttpService> service;
  ZDPointer<ZDHttpServiceObserver> observer;
  ns::Ref<ZDRequestHandle> handle = ZuraDuzav::downloadImageFromUrl(
      "images/slow.png", service, observer, ZDDelegate(recorder.get(), &ImageRecorder::onImage),
      ZDDelegate(recorder.get(), &ImageRecorder::onFailure));
  ASSERT_TRUE(handle);
  handle->cancel();
  pumpFor(0.6);
  // Neither callback may run: a cancel is not reported as a failure.
  EXPECT_TRUE(recorder->calls.empty());
}

}  // namespace
