// The notice banners' test bed: a 320 x 480 portrait screen with its status bar, the game's window,
// the packaged banner images (each a PNG of its own size, so a test can tell which one a view
// shows), the image cache, the UI framework's layouts, the manual clock behind the main run loop,
// the loopback stand-in as the image server, and the real notice centre reading a scripted
// environment (disabled, hub open, the window, the notification delegate).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ns/runloop/RunLoop.h"
#include "platform/plat/files/Paths.h"
#include "platform/plat/time/ManualClock.h"
#include "platform/ui/system/Screen.h"
#include "platform/ui/system/StatusBar.h"
#include "platform/ui/views/Animations.h"
#include "platform/ui/views/Window.h"
#include "social/core/hooks/ZDUserInterfaceHooks.h"
#include "social/core/notifications/ZDNotificationData.h"
#include "social/core/views/ZDImageCache.h"
#include "social/dashboard/banners/ZDNotification.h"
#include "social/dashboard/banners/ZDNotificationView.h"
#include "social/dashboard/core/ZDUserInterfaceRegistration.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/foundation/common/ZDSettings.h"
#include "tests/standin/StandinServer.h"
#include "tests/support/ImageFiles.h"
#include "tests/support/RunLoopPump.h"
#include "tests/support/TestFolder.h"

namespace banner_test {

// The packaged images and their sides.
inline const std::map<std::string, int>& bundleImages() {
  static const std::map<std::string, int> images = {{"ZDNotificationBackgroundIPhoneTop.png", 96},
                                                    {"ZDNotificationBackgroundIPhoneBottom.png", 97},
                                                    {"ZDNotificationBackground.png", 98},
                                                    {"ZuraDuzavStatusIconNotificationFailure.png", 11},
                                                    {"ZDRivezPointsWhite.png", 12},
                                                    {"ORivezPercentLockWhite.png", 13},
                                                    {"ZDUnlockedAchievementIcon.png", 14},
                                                    {"ZDDefaultChallengeIcon.png", 15},
                                                    {"ZDProfileIconDefaultSelf.png", 16},
                                                    {"ZDProfileIconDefault.png", 17},
                                                    {"ServerBackground.png", 90},
                                                    {"ServerIcon.png", 18},
                                                    {"NoticePicture.png", 19},
                                                    {"ZuraDuzavNotificationDisclosureArrow.png", 8},
                                                    {"ZuraDuzavDashboardNotificationBackground.png", 21}};
  return images;
}

// What the game's notification delegate heard, as "<call> <text> (<category>, <type>)".
class RecordingDelegate : public ZDNotificationDelegate {
 public:
  std::vector<std::string> heard;

  void notificationWillShow(const ns::Value& notice) override {
    heard.push_back("willShow " + describe(notice));
  }
  void handleDisallowedNotification(const ns::Value& notice) override {
    heard.push_back("disallowed " + describe(notice));
  }

 protected:
  static std::string describe(const ns::Value& notice) {
    ns::Ref<ZDNotificationData> data = notice.objectAs<ZDNotificationData>();
    if (!data) return "?";
    return data->notificationText() + " (" + std::to_string(data->notificationCategory()) + ", " +
           std::to_string(data->notificationType()) + ")";
  }
};

// A delegate that answers isZuraDuzavNotificationAllowed.
class AnsweringDelegate final : public RecordingDelegate {
 public:
  bool answer = true;
  bool isZuraDuzavNotificationAllowed(const ns::Value& notice) override {
    heard.push_back("asked " + describe(notice));
    return answer;
  }
};

class ScriptedEnvironment final : public ZDNotification::Environment {
 public:
  bool disabled = false;
  bool hubOpen = false;
  ZDNotificationDelegate* delegate = nullptr;
  ui::Window* window = nullptr;

  bool isDisabled() const override { return disabled; }
  bool isDashboardHubOpen() const override { return hubOpen; }
  ZDNotificationDelegate* notificationDelegate() const override { return delegate; }
  ui::Window* topApplicationWindow() const override { return window; }
};

class BannerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = test_support::testFolder("banners");
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    std::ofstream(folder_ / "Info.json") << R"({"CFBundleIdentifier": "com.example.freekick"})";
    for (const auto& [name, side] : bundleImages()) {
      std::ofstream(folder_ / name, std::ios::binary) << test_support::pngFile(side, side);
    }
    plat::Paths::setBundleRoot(folder_);
    ns::RunLoop::main().setClock(clock_);
    ZDSettings::Initialize();
    ZDSettings::Instance()->setSetting(server_.baseUrl(), "server-url");
    ZDImageCache::initializeCache();
    ZDRegisterUserInterface();
    ZDControllerLoader::setAssetFileSuffix(ZDUserInterfaceHooks::kAssetFileSuffix);
    ui::Screen::mainScreen().configure(ui::Size{320, 480}, 1.0, ui::StatusBar::kThickness);
    ui::StatusBar::shared().setHidden(false, false);
    ui::StatusBar::shared().setOrientation(1, false);
    window_ = ns::make<ui::Window>(ui::Rect::make(0, 0, 320, 480));
    window_->makeKeyAndVisible();
    environment_.window = window_.get();
    environment_.delegate = &delegate_;
    centre()->setEnvironment(&environment_);
    centre()->clearDefaultNotice();
  }

  void TearDown() override {
    // Lets every banner run to its end, so nothing it holds outlives the test.
    ns::RunLoop::main().advanceClock(10.0);
    centre()->setEnvironment(nullptr);
    window_ = nullptr;
    ns::RunLoop::main().runUntilIdle();
    ZDImageCache::shutdownCache();
    ZDSettings::Shutdown();
    ns::RunLoop::main().setClock(nullptr);
    plat::Paths::setBundleRoot({});
  }

  static ZDNotification* centre() { return ZDNotification::sharedInstance(); }
  // The next turn of the main run loop, where banners are configured.
  static void nextTurn() { ns::RunLoop::main().runOnce(); }
  static void advance(double seconds) { ns::RunLoop::main().advanceClock(seconds); }

  // The banners in the window, bottom to top.
  std::vector<ZDNotificationView*> banners() const {
    std::vector<ZDNotificationView*> found;
    for (const ns::Ref<ui::View>& view : window_->subviews()) {
      if (auto* banner = dynamic_cast<ZDNotificationView*>(view.get())) found.push_back(banner);
    }
    return found;
  }
  template <typename T>
  T* onlyBanner() const {
    const std::vector<ZDNotificationView*> shown = banners();
    return shown.size() == 1 ? dynamic_cast<T*>(shown.front()) : nullptr;
  }

  // The side of the packaged image (0 for none, -1 for one not packaged).
  static int sideOf(const ns::Ref<ui::Image>& image) {
    if (!image) return 0;
    return static_cast<int>(image->size().width);
  }
  static int side(const std::string& name) { return bundleImages().at(name); }

  void scriptImage(const std::string& path, const std::string& body, int status = 200) {
    standin::ScriptedReply reply;
    reply.path = path;
    reply.status = status;
    reply.headers = {{"Content-Type", "image/png"}};
    reply.body = body;
    reply.requireSignature = false;
    server_.scriptReply(reply);
  }

  standin::StandinServer server_;
  std::shared_ptr<plat::ManualClock> clock_ = std::make_shared<plat::ManualClock>();
  std::filesystem::path folder_;
  ns::Ref<ui::Window> window_;
  RecordingDelegate delegate_;
  ScriptedEnvironment environment_;
};

}  // namespace banner_test
