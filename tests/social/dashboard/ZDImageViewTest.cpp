// The picture view against the loopback stand-in: cache, download, failures, cancelling, the
// service's base, badge, clip and frame, and the fade on the manual clock.
#include <cairo.h>
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "platform/ns/data/Data.h"
#include "platform/ns/objects/Weak.h"
#include "platform/ns/runloop/RunLoop.h"
#include "platform/plat/files/Paths.h"
#include "platform/plat/time/ManualClock.h"
#include "platform/ui/core/config.h"
#include "platform/ui/drawing/Compositor.h"
#include "platform/ui/drawing/ViewRenderer.h"
#include "platform/ui/interface/InterfaceClasses.h"
#include "platform/ui/interface/InterfaceFiles.h"
#include "social/core/views/ZDImageCache.h"
#include "social/dashboard/core/ZDUserInterfaceRegistration.h"
#include "social/dashboard/images/ZDImageView.h"
#include "social/foundation/common/ZDCallbackable.h"
#include "social/foundation/common/ZDSettings.h"
#include "tests/platform/ui/UiTestSupport.h"
#include "tests/standin/StandinServer.h"
#include "tests/support/ImageFiles.h"
#include "tests/support/RunLoopPump.h"
#include "tests/support/TestFolder.h"

namespace {

// Counts how often the view reports the end of a load. The tests check the count itself and also
// pump the loop until it reaches a given value.
class FinishedRecorder final : public ns::Object, public ZDCallbackable {
 public:
  // Answers true whatever the state, so a count that is too low is not the recorder's doing.
  bool canReceiveCallbacksNow() override { return true; }
  void onFinished(const ns::Value&, const ns::Value&) { ++calls; }
  int calls = 0;
};

// Goes through the PNG bytes and the image class's own decoding, as a downloaded picture does. The
// tests tell pictures apart by size, so each role gets a width of its own, such as 3 for the
// default.
ns::Ref<ui::Image> picture(int width, int height) {
  return ui::Image::imageWithData(ns::Data::fromString(test_support::pngFile(width, height)));
}

class ZDImageViewTest : public ::testing::Test {
 protected:
  // The order matters: the folder and its Info.json are there before the bundle root points to
  // them, and the settings are initialized before the server's address is written into them.
  void SetUp() override {
    folder_ = test_support::testFolder("imageview");
    // Starts from an empty folder, so files left by an earlier run cannot change the result.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    std::ofstream(folder_ / "Info.json") << R"({"CFBundleIdentifier": "com.example.freekick"})";
    plat::Paths::setBundleRoot(folder_);
    // From here a fade moves only when a test advances this clock. Downloads still take real time,
    // so tests pump the loop for the one and advance the clock for the other.
    ns::RunLoop::main().setClock(clock_);
    ZDSettings::Initialize();
    // Relative picture paths are resolved against this setting, which sends them to the loopback
    // server.
    ZDSettings::Instance()->setSetting(server_.baseUrl(), "server-url");
    ZDImageCache::initializeCache();
    ZDRegisterUserInterface();
    recorder_ = ns::make<FinishedRecorder>();
    defaultImage_ = picture(3, 3);
    view_ = ns::make<ZDImageView>(ui::Rect{{0, 0}, {48, 48}});
    view_->setDefaultImage(defaultImage_);
    // The delegate gets a plain pointer; recorder_ holds the reference that keeps the recorder
    // alive for the whole test.
    view_->setImageDownloadFinishedDelegate(ZDDelegate(recorder_.get(), &FinishedRecorder::onFinished));
  }

  // The view goes first and the loop is drained while the cache and settings still stand. The
  // clock and bundle root are global, so they are put back for the next test.
  void TearDown() override {
    // Cancels a download still running, which holds the view through its delegates.
    if (view_) view_->setImage(nullptr);
    view_ = nullptr;
    ns::RunLoop::main().runUntilIdle();
    ZDImageCache::shutdownCache();
    ZDSettings::Shutdown();
    ns::RunLoop::main().setClock(nullptr);
    plat::Paths::setBundleRoot({});
  }

  // The path needs its leading slash here, while setImageUrl is given the same path without one.
  // The type is image/png whatever the body holds, so a broken body still arrives announced as a
  // picture. The delay is in real seconds.
  void scriptImage(const std::string& path, const std::string& body, double delay = 0) {
    standin::ScriptedReply reply;
    reply.path = path;
    reply.headers = {{"Content-Type", "image/png"}};
    reply.body = body;
    reply.delaySeconds = delay;
    reply.requireSignature = false;
    server_.scriptReply(reply);
  }

  // Runs the loop for the given real time, for checks that nothing more happens.
  static void pumpFor(double seconds) {
    // Measured on the steady clock because the manual clock stands still by itself. The wait of
    // 0.02 s per pass keeps the overshoot small when the loop is idle.
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) ns::RunLoop::main().waitAndRunOnce(0.02);
  }

  // Lets the fade run to its end on the manual clock.
  static void finishFade() { ns::RunLoop::main().advanceClock(1.0); }

  // Takes the total since the count was last zero, not the number of new calls: a loop that does
  // not reset the recorder passes 1, then 2, and so on.
  bool waitForFinished(int calls = 1) {
    return test_support::pumpMainRunLoopUntil([&] { return recorder_->calls >= calls; });
  }

  // Googletest builds a new fixture for each test, so requests() starts out empty. Being a member,
  // the server already has its address when SetUp reads it.
  standin::StandinServer server_;
  std::shared_ptr<plat::ManualClock> clock_ = std::make_shared<plat::ManualClock>();
  std::filesystem::path folder_;
  ns::Ref<FinishedRecorder> recorder_;
  ns::Ref<ui::Image> defaultImage_;
  ns::Ref<ZDImageView> view_;
};

TEST_F(ZDImageViewTest, CacheHitShowsAtOnceStartsNoRequestAndStillCallsTheDelegate) {
  ns::Ref<ui::Image> cached = picture(4, 4);
  // The key is the path just as setImageUrl receives it, without a slash in front.
  ZDImageCache::sharedInstance()->store(cached, "pics/cached.png");
  view_->setImageUrl(std::string("pics/cached.png"));
  EXPECT_EQ(view_->image(), cached);
  EXPECT_FALSE(view_->httpService());
  // Checked before the loop has run, so the call must come from within setImageUrl.
  EXPECT_EQ(recorder_->calls, 1);
  // Gives a request started by mistake the time to reach the server before the list is checked.
  pumpFor(0.1);
  EXPECT_TRUE(server_.requests().empty());
}

TEST_F(ZDImageViewTest, NoUrlAndTheEmptyStringShowTheDefaultAndStartNothing) {
  for (const std::optional<std::string>& url :
       {std::optional<std::string>(), std::optional<std::string>("")}) {
    SCOPED_TRACE(url ? "empty string" : "no URL");
    // Puts another picture up first. Otherwise the default left from SetUp or from the previous
    // pass would satisfy the check below.
    view_->setImage(picture(5, 5));
    view_->setImageUrl(url);
    EXPECT_EQ(view_->image(), defaultImage_);
    EXPECT_FALSE(view_->httpService());
  }
  EXPECT_EQ(recorder_->calls, 0);
  pumpFor(0.1);
  EXPECT_TRUE(server_.requests().empty());
}

TEST_F(ZDImageViewTest, DownloadsFadeInThePictureOrTheDefault) {
  struct Case {
    const char* name;
    std::string body;
    int width;  // of the picture shown at the end; 0: the default
  };
  // The last body is one pixel past the side limit but only one row high, so its width is what
  // rules it out, not the amount of pixels.
  const Case cases[] = {
      {"a picture", test_support::pngFile(6, 4), 6},
      {"0 bytes", "", 0},
      {"not an image", "not an image", 0},
      {"wider than images may be", test_support::pngFile(UI_MAXIMUM_IMAGE_SIDE + 1, 1), 0},
  };
  // Serves twice: it gives each case a path of its own, so no earlier cached picture can answer,
  // and it is the total of finished calls expected so far.
  int number = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = "pics/" + std::to_string(++number) + ".png";
    scriptImage("/" + path, c.body);
    view_->setImageUrl(path);
    EXPECT_EQ(view_->image(), defaultImage_) << "the default shows while the download runs";
    ASSERT_TRUE(waitForFinished(number));
    // The delegate is called before the fade is over. With the manual clock at rest the fade
    // cannot run out between the wait and this check.
    ASSERT_TRUE(view_->isFading()) << "the end of a download always fades";
    finishFade();
    EXPECT_FALSE(view_->isFading());
    ns::Ref<ui::Image> cached = ZDImageCache::sharedInstance()->fetch(path);
    if (c.width == 0) {
      EXPECT_EQ(view_->image(), defaultImage_);
      EXPECT_FALSE(cached) << "a failure is not cached";
    } else {
      ASSERT_TRUE(view_->image());
      EXPECT_EQ(view_->image()->size().width, c.width);
      // The cache holds the same picture that is shown, not a second decoding of it.
      EXPECT_EQ(cached, view_->image());
    }
    EXPECT_EQ(server_.requests().back().path, "/" + path);
  }
  EXPECT_EQ(recorder_->calls, number);
}

// Pictures are decoded away from the main thread: a large progressive picture shows, one ten times
// past the scan limit (a repeated last scan; each scan walks the whole picture) ends as a failure,
// and no pass of the main loop takes 100 ms of its CPU time meanwhile.
TEST_F(ZDImageViewTest, PicturesAreDecodedAwayFromTheMainThread) {
  const std::string progressive = test_support::jpegFile(2048, 2048, test_support::JpegForm::Progressive);
  struct Case {
    const char* name;
    std::string body;
    int width;  // of the picture shown at the end; 0: the default
  };
  // Both bodies are the same picture with its last scan repeated, 85 or 1000 times, so only the
  // number of scans separates success from failure.
  const Case cases[] = {
      {"many scans", test_support::withLastScanRepeated(progressive, 85), 2048},
      {"past the scan limit", test_support::withLastScanRepeated(progressive, 1000), 0},
  };
  int number = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = "pics/large" + std::to_string(++number) + ".jpg";
    scriptImage("/" + path, c.body);
    view_->setImageUrl(path);
    double longestPass = 0;
    // This form of the pump also hands back the longest pass of the loop, which the next check
    // limits.
    ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return recorder_->calls >= number; }, longestPass));
    EXPECT_LT(longestPass, 0.1);
    finishFade();
    ASSERT_TRUE(view_->image());
    // 3 is the width of the default picture from SetUp, which stands in after a failure.
    EXPECT_EQ(view_->image()->size().width, c.width == 0 ? 3 : c.width);
  }
}

TEST_F(ZDImageViewTest, WithoutADefaultTheSpinnerShowsWhileTheDownloadRuns) {
  view_->setDefaultImage(nullptr);
  view_->setShouldShowLoadingIndicator(true);
  scriptImage("/pics/spin.png", test_support::pngFile(2, 2));
  view_->setImageUrl(std::string("pics/spin.png"));
  // The spinner must be there as soon as setImageUrl returns; the loop has not run yet.
  ASSERT_TRUE(view_->loadingView());
  EXPECT_TRUE(view_->loadingView()->isAnimating());
  EXPECT_EQ(view_->loadingView()->superview(), view_.get());
  ASSERT_TRUE(waitForFinished());
  finishFade();
  // Looked at only after the fade, when the finished picture has fully taken over.
  EXPECT_FALSE(view_->loadingView());
}

TEST_F(ZDImageViewTest, ANewUrlCancelsTheRunningDownloadAndOnlyTheSecondPictureShows) {
  ns::Ref<ui::Image> cached = picture(8, 8);
  ZDImageCache::sharedInstance()->store(cached, "pics/cached.png");
  struct Case {
    const char* second;
    int calls;  // of the finished delegate
    int width;  // of the picture shown at the end
  };
  // The three ways to replace a running download: by another download, by a cached picture, and by
  // the empty string. The last shows the 3-wide default and makes no finished call. The cancelled
  // first download adds no call in any case.
  const Case cases[] = {{"pics/second.png", 1, 9}, {"pics/cached.png", 1, 8}, {"", 0, 3}};
  int number = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.second);
    recorder_->calls = 0;
    const std::string first = "pics/first" + std::to_string(++number) + ".png";
    // The delay keeps the first download unanswered while the second address is set on the next
    // lines.
    scriptImage("/" + first, test_support::pngFile(7, 7), 0.3);
    scriptImage("/pics/second.png", test_support::pngFile(9, 9));
    view_->setImageUrl(first);
    view_->setImageUrl(std::string(c.second));
    if (c.calls > 0) {
      ASSERT_TRUE(waitForFinished());
    }
    finishFade();
    // Waits 0.5 s, longer than the first reply's 0.3 s, so a late answer would have arrived by
    // now. The second finishFade then completes any fade it had started, and its 7-wide picture
    // would show up in the checks.
    pumpFor(0.5);
    finishFade();
    EXPECT_EQ(recorder_->calls, c.calls);
    ASSERT_TRUE(view_->image());
    EXPECT_EQ(view_->image()->size().width, c.width);
    EXPECT_FALSE(ZDImageCache::sharedInstance()->fetch(first));
  }
}

TEST_F(ZDImageViewTest, AViewWhoseDownloadWasCancelledIsFreedOnceReleased) {
  scriptImage("/pics/slow.png", test_support::pngFile(2, 2), 0.3);
  view_->setImageUrl(std::string("pics/slow.png"));
  view_->setImageUrl(std::string(""));
  ns::Weak<ZDImageView> weak(view_);
  // Drops the test's own reference. The loop does not run before the check, so the cancelling
  // itself must have released the view, not some later turn.
  view_ = nullptr;
  EXPECT_FALSE(weak.lock()) << "the cancelled download's observer still holds the view";
}

TEST_F(ZDImageViewTest, APathGoesToTheServerAndFullAddressesGoWithoutABase) {
  struct Case {
    std::string url;
    std::string base;
  };
  // A path gets the server's address as its base, a full address gets an empty one. The last entry
  // has no scheme and still counts as a full address.
  const Case cases[] = {
      {"pics/relative.png", server_.baseUrl()},
      {server_.baseUrl() + "pics/absolute.png", ""},
      // Cancelled at once: the placeholder host is never resolved.
      {"www.example/a.png", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    view_->setImageUrl(c.url);
    ASSERT_TRUE(view_->httpService());
    EXPECT_EQ(view_->httpService()->baseUrl(), c.base);
    // Cancels before the loop gets a turn; only the base chosen inside setImageUrl matters here.
    view_->setImage(nullptr);
  }
  // Now the relative path is really fetched, to show that base and path join into the address the
  // server sees.
  scriptImage("/pics/relative.png", test_support::pngFile(2, 2));
  view_->setImageUrl(std::string("pics/relative.png"));
  ASSERT_TRUE(waitForFinished());
  EXPECT_EQ(server_.requests().back().path, "/pics/relative.png");
}

TEST_F(ZDImageViewTest, TheBadgeShowsOnlyFrom36PointsEachWay) {
  ns::Ref<ui::Image> badge = picture(12, 10);
  // The view finds the badge in the cache under this file name, so the test decides its size: 12
  // by 10.
  ZDImageCache::sharedInstance()->store(badge, "ZDProfilePictureFacebookIcon.png");
  view_->setUseFacebookOverlay(true);
  view_->setImage(picture(5, 5));
  struct Case {
    double width, height;
    bool badge;
  };
  // Either side below 36 is enough to drop the badge, and 35.9 is not rounded up. Coming after 36
  // by 36, the last case also shows that shrinking the view removes a badge already there.
  for (Case c : {Case{35, 80, false}, Case{80, 35, false}, Case{36, 36, true}, Case{35.9, 35.9, false}}) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    view_->setFrame(ui::Rect{{0, 0}, {c.width, c.height}});
    ASSERT_EQ(static_cast<bool>(view_->facebookOverlay()), c.badge);
    if (c.badge) {
      // The badge sits in the bottom right corner with a margin of one point: x is 36 - 12 - 1 =
      // 23 and y is 36 - 10 - 1 = 25.
      EXPECT_EQ(view_->facebookOverlay()->frame(), (ui::Rect{{36 - 12 - 1, 36 - 10 - 1}, {12, 10}}));
      EXPECT_EQ(view_->facebookOverlay()->superview(), view_.get());
    }
  }
  view_->setImage(nullptr);
  EXPECT_FALSE(view_->facebookOverlay()) << "the default picture has no badge";
}

TEST_F(ZDImageViewTest, SharpCornersDropClipAndFrameUnframedKeepsTheClip) {
  view_->setShouldScaleImageToFillRect(true);
  view_->setImage(picture(4, 4));
  struct Case {
    bool sharp, unframed, clip, frame;
  };
  // Each case sets both flags, so nothing carries over from the one before it.
  for (Case c :
       {Case{false, false, true, true}, Case{true, false, false, false}, Case{false, true, true, false}}) {
    SCOPED_TRACE(testing::Message() << "sharp " << c.sharp << ", unframed " << c.unframed);
    view_->setUseSharpCorners(c.sharp);
    view_->setUnframed(c.unframed);
    EXPECT_EQ(view_->hasClipPath(), c.clip);
    ASSERT_EQ(static_cast<bool>(view_->imageFrame()), c.frame);
    if (c.frame) {
      // The frame reaches past the 48-point view on each side: 7 to the left, 5 above, 53 - 48 = 5
      // to the right and 57 - 48 = 9 below.
      EXPECT_EQ(view_->imageFrame()->frame(), (ui::Rect{{-7, -5}, {60, 62}}));
    }
    auto surface = ui::renderSubtree(*view_, 1.0);
    // Cairo requires a flush before the surface's memory is read directly.
    cairo_surface_flush(surface.get());
    const auto* corner = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface.get()));
    // The pixel in row 24, column 24. The stride counts bytes, so the row is added before the
    // cast; the column is added after it, in whole pixels.
    const auto* middle =
        reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface.get()) +
                                          24 * cairo_image_surface_get_stride(surface.get())) +
        24;
    // Shifting by 24 leaves the alpha byte: 0 where the clip removed the corner, 255 where the
    // picture covers it.
    EXPECT_EQ(*corner >> 24, c.clip ? 0u : 255u) << "the top-left corner is clipped away";
    EXPECT_EQ(*middle >> 24, 255u);
  }
}

TEST_F(ZDImageViewTest, PicturesAreDrawnUprightScaledOrAtTheirOwnSize) {
  view_->setUseSharpCorners(true);
  view_->setUnframed(true);
  // Red rows over blue rows, the view's own size.
  view_->setImage(ui_test::paintedImage(48, 48, [](int /*x*/, int y) {
    return y < 24 ? std::array<std::uint8_t, 4>{255, 0, 0, 255} : std::array<std::uint8_t, 4>{0, 0, 255, 255};
  }));
  // The picture has the size of the view, so both ways of drawing must give the same pixels.
  for (bool scaled : {true, false}) {
    SCOPED_TRACE(scaled ? "scaled" : "own size");
    view_->setShouldScaleImageToFillRect(scaled);
    auto surface = ui::renderSubtree(*view_, 1.0);
    cairo_surface_flush(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    auto argbAt = [&](int y) {
      // Column 24 at four bytes a pixel, in the row asked for.
      return *reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface.get()) + y * stride +
                                                24 * 4);
    };
    // Rows 2 and 45 lie near the top and the bottom, far from the change of colour at row 24. A
    // picture drawn upside down would swap the two colours.
    EXPECT_EQ(argbAt(2), 0xffff0000u);
    EXPECT_EQ(argbAt(45), 0xff0000ffu);
  }
}

// A picture larger than the view stands past its bounds at its own size; scaling it to the view
// later redraws all of that, as a compositor drawing afresh shows it.
TEST_F(ZDImageViewTest, ScalingAPictureLargerThanTheViewRedrawsWhereItReached) {
  view_->setUseSharpCorners(true);
  view_->setUnframed(true);
  view_->setImage(
      ui_test::paintedImage(80, 80, [](int, int) { return std::array<std::uint8_t, 4>{255, 0, 0, 255}; }));
  // Centred on this view, whose middle is at 54, the 80-point picture covers 14 to 94. The pixel
  // at 20, 20 is therefore inside the picture but outside the view, which starts at 30.
  view_->setFrame(ui::Rect{{30, 30}, {48, 48}});
  auto below = ns::make<ui::View>(ui::Rect{{0, 0}, {110, 110}});
  below->setBackgroundColour(ui::Colour{0, 1, 0, 1});
  below->addSubview(view_);
  ui::Compositor compositor(110, 110, 1.0);
  compositor.compose(below.get());
  ASSERT_EQ(ui_test::pixelAt(compositor, 20, 20), (std::array<int, 4>{255, 0, 0, 255})) << "past the bounds";
  view_->setShouldScaleImageToFillRect(true);
  compositor.compose(below.get());
  // Has no earlier picture to build on, so it shows what the first compositor must arrive at by
  // redrawing only what changed.
  ui::Compositor afresh(110, 110, 1.0);
  afresh.compose(below.get());
  EXPECT_EQ(ui_test::pixelAt(compositor, 20, 20), (std::array<int, 4>{0, 255, 0, 255}));
  // Compared inside EXPECT_TRUE so that a failure does not print both pixel buffers.
  EXPECT_TRUE(compositor.pixels() == afresh.pixels());
  view_->removeFromSuperview();
}

TEST_F(ZDImageViewTest, WithoutAPictureTheViewDrawsNothingAndWhatLiesBelowItShows) {
  view_->setDefaultImage(nullptr);
  view_->setImage(nullptr);
  // Together with the unframed setting this leaves no frame that could draw something in the
  // picture's place.
  view_->setUseSharpCorners(true);
  view_->setUnframed(true);
  auto below = ns::make<ui::View>(ui::Rect{{0, 0}, {48, 48}});
  below->setBackgroundColour(ui::Colour{0, 1, 0, 1});
  below->addSubview(view_);
  ui::Compositor compositor(48, 48, 1.0);
  compositor.compose(below.get());
  EXPECT_EQ(ui_test::pixelAt(compositor, 24, 24), (std::array<int, 4>{0, 255, 0, 255}));
  view_->removeFromSuperview();
}

TEST_F(ZDImageViewTest, AQuarterSecondFadeFromAnInterfaceFileEndsOnItsEighthTick) {
  // The builder looks the class up by the name given in the layout, so the classes are registered
  // first.
  ui::registerInterfaceClasses();
  // Only the frame is given, so the duration and the two switches checked below are the values a
  // view gets when its file says nothing about them.
  ui::InterfaceObjectLayout object{
      "", "ZDImageView", {{"frame", ns::Value(std::vector<ns::Value>{0, 0, 48, 48})}}, {}};
  auto objects = ui::InterfaceFiles::build(ui::InterfaceLayout{{object}, {}, {}}, nullptr);
  ASSERT_EQ(objects.size(), 1u);
  ns::Ref<ZDImageView> decoded(dynamic_cast<ZDImageView*>(objects[0].get()));
  ASSERT_TRUE(decoded);
  EXPECT_FLOAT_EQ(decoded->crossFadeDuration(), 0.25f);
  EXPECT_TRUE(decoded->shouldShowLoadingIndicator());
  EXPECT_TRUE(decoded->shouldScaleImageToFillRect());

  ns::Ref<ui::Image> cached = picture(4, 4);
  ZDImageCache::sharedInstance()->store(cached, "pics/fade.png");
  // With true as second argument even a cached picture fades in, instead of showing at once.
  decoded->setImageUrl(std::string("pics/fade.png"), true);
  EXPECT_EQ(decoded->imageFadingIn(), cached);
  // Stops halfway between the seventh and the eighth tick, so rounding cannot move a tick across
  // the check.
  ns::RunLoop::main().advanceClock(7.5 * ZDImageView::kFadeTickInterval);
  ASSERT_TRUE(decoded->isFading()) << "seven ticks of 1/30 s leave the fade short of its end";
  // Seven ticks give about 0.233 / 0.25 = 0.933. An eighth would give about 1.067, past full, so
  // the fade ends there.
  EXPECT_NEAR(decoded->fadingImageAlpha(), 7 * 0.033333335 / 0.25, 1e-5);
  ns::RunLoop::main().advanceClock(ZDImageView::kFadeTickInterval);
  EXPECT_FALSE(decoded->isFading());
  EXPECT_EQ(decoded->image(), cached);
  EXPECT_FALSE(decoded->imageFadingIn());
}

}  // namespace
