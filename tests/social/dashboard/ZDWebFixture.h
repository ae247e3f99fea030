// The web pages' test bed: the game's key window, the request road's started client pointed at the loopback stand-in (which
// serves the pages and checks their signatures), a 320 x 480 phone screen, the main run loop on a
// manual clock (the network is pumped in real time), the log lines, the system browser's handler,
// and the page hooks recording the description pages asked for.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ns/runloop/RunLoop.h"
#include "platform/plat/system/ExternalBrowser.h"
#include "platform/plat/system/Log.h"
#include "platform/plat/time/ManualClock.h"
#include "platform/ui/system/Screen.h"
#include "platform/ui/system/StatusBar.h"
#include "platform/ui/views/ViewController.h"
#include "platform/ui/views/Window.h"
#include "social/core/hooks/ZDIntroNavigationBase.h"
#include "social/core/hooks/ZDPageHooks.h"
#include "social/foundation/common/ZDSettings.h"
#include "social/services/common/ZDUser.h"
#include "social/services/gametab/ZDGameProfilePageInfo.h"
#include "tests/social/services/ZDRoadFixture.h"

namespace web_test {

// Records the application description pages asked for and answers each with a plain page.
class RecordingPageHooks final : public ZDPageHooks {
 public:
  std::vector<std::string> descriptionPages;

  ZDIntroNavigationBase* activeIntroNavigationController() override { return nullptr; }
  ns::Ref<ZDIntroNavigationBase> introNavigationController(ns::Ref<ui::NavigationController>) override {
    return nullptr;
  }
  ns::Ref<ui::NavigationController> hiddenBarNavigationController(ns::Ref<ui::ViewController>, bool) override {
    return nullptr;
  }
  bool hasSessionSeenLinkSocialNetworksScreen() override { return false; }
  void invalidateSessionSeenLinkSocialNetworksScreen() override {}
  void setGameProfilePushControllerData(ns::Ref<ui::ViewController>, ns::Ref<ZDGameProfilePageInfo>) override {}
  ns::Ref<ui::ViewController> conversationPage(const std::optional<std::string>&, ns::Ref<ZDUser>,
                                               const std::string&) override {
    return nullptr;
  }
  ns::Ref<ui::ViewController> applicationDescriptionPage(const std::string& applicationId,
                                                         const std::string& bannerPlacement) override {
    descriptionPages.push_back(applicationId + " " + bannerPlacement);
    return ns::make<ui::ViewController>();
  }
  ns::Ref<ui::ViewController> inviteTypePage(const std::optional<std::string>&) override { return nullptr; }
};

class WebFixture : public road_test::RoadFixture {
 protected:
  static constexpr double kPumpStep = 0.001;

  void SetUp() override {
    ns::RunLoop::main().setClock(clock_);
    ui::Screen::mainScreen().configure(ui::Size{320, 480}, 1.0, ui::StatusBar::kThickness);
    road_test::RoadFixture::SetUp();
    window_ = ns::make<ui::Window>(ui::Rect::make(0, 0, 320, 480));
    window_->makeKeyAndVisible();
    ZDPageHooks::install(&hooks_);
    plat::ExternalBrowser::setHandler([this](const std::string& url) {
      opened_.push_back(url);
      return true;
    });
  }

  void TearDown() override {
    plat::ExternalBrowser::setHandler({});
    ZDPageHooks::install(nullptr);
    road_test::RoadFixture::TearDown();
    window_ = nullptr;
    ui::Screen::mainScreen().configure(ui::Size{320, 480}, 1.0, ui::StatusBar::kThickness);
    ns::RunLoop::main().setClock(nullptr);
  }

  // Serves a page (or other content) at the path, once or to every request after a delay; signed or
  // not (tests read the verdict).
  void servePage(const std::string& path, const std::string& body, bool repeat = false,
                 const std::string& contentType = "text/html", double delay = 0) {
    standin::ScriptedReply reply;
    reply.path = path;
    reply.headers = {{"Content-Type", contentType}};
    reply.body = body;
    reply.repeat = repeat;
    reply.delaySeconds = delay;
    reply.requireSignature = false;
    server_.scriptReply(reply);
  }

  // The requests the stand-in received for the path.
  std::vector<standin::RecordedRequest> requestsFor(const std::string& path) const {
    std::vector<standin::RecordedRequest> found;
    for (const standin::RecordedRequest& request : server_.requests()) {
      if (request.path == path) found.push_back(request);
    }
    return found;
  }

  // Pumps the main loop until the condition holds (false after 30 seconds of real time). The
  // network runs in real time; its transfer timers need the manual clock to move, a little a pass.
  static bool pumpUntil(const std::function<bool()>& condition) {
    return test_support::pumpMainRunLoopUntil([&] {
      ns::RunLoop::main().advanceClock(kPumpStep);
      return condition();
    });
  }
  // The same for a stretch of real time, for checks that nothing happens.
  static void pumpFor(double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      ns::RunLoop::main().advanceClock(kPumpStep);
      ns::RunLoop::main().waitAndRunOnce(0.01);
    }
  }
  // Moves the manual clock on, firing what falls due.
  static void advance(double seconds) { ns::RunLoop::main().advanceClock(seconds); }

  static void setSetting(const std::string& value, const char* key) {
    ZDSettings::Instance()->setSetting(value, key);
  }

  // The log lines written while the sink is installed.
  std::vector<std::string> logLines_;
  plat::LogSink logSink() {
    return [this](plat::LogLevel, const char* line) { logLines_.emplace_back(line); };
  }
  bool logged(const std::string& text) const {
    for (const std::string& line : logLines_) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }

  std::shared_ptr<plat::ManualClock> clock_ = std::make_shared<plat::ManualClock>(1000.0);
  ns::Ref<ui::Window> window_;
  RecordingPageHooks hooks_;
  std::vector<std::string> opened_;
};

}  // namespace web_test
