// The running game with the real client over the loopback stand-in: the client in the game's
// bridge, connected after its start-up login, and a classic game under way behind whatever the
// test shows over it. Runs on the game's frame-exact clock. Made as a fresh install (not approved),
// the player has decided nothing yet: no login is scripted or awaited, and the client asks for
// approval as it starts. Made with no server, the client keeps the game's placeholder address and
// the player is never asked.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/app/config.h"
#include "game/bridge/VyrZuraDuzav.h"
#include "game/bridge/zdclient/ZuraDuzavSocialClient.h"
#include "game/gameplay/modes/Classic.h"
#include "platform/ns/data/UserDefaults.h"
#include "platform/ui/views/NavigationController.h"
#include "social/core/facade/ZuraDuzav.h"
#include "tests/game/bridge/standin/RealClientEnvironment.h"
#include "tests/game/context/GameTestContext.h"
#include "tests/game/context/ScenarioRunner.h"
#include "tests/game/gameplay/modes/ModeFixture.h"
#include "tests/game/social_fake/ScopedDocuments.h"

class ClientOverGame : public ModeFixture {
 protected:
  enum class Install { approved, fresh, noServer };
  // The names and key the client starts with: the tests' own, or the game's as it ships.
  enum class Names { test, shipped };

  explicit ClientOverGame(Install install = Install::approved, Names names = Names::test)
      : install_(install), names_(names) {}

  void SetUp() override {
    GameTestContext::Configure({plat::AudioDevice::Kind::loopback});
    ASSERT_TRUE(GameTestContext::Get().started());
    GameTestContext::Get().UseSocialClient(std::make_unique<ZuraDuzavSocialClient>());
    environment_ = std::make_unique<RealClientEnvironment>(standin::StandinServer::Transport::Http);
    if (install_ == Install::noServer) environment_->leaveServerUnconfigured();
    if (install_ != Install::approved) {
      ns::UserDefaults::standardUserDefaults().removeObjectForKey(ZuraDuzav::kApprovalKey);
    } else {
      environment_->scriptSessionBootstrap(false);
    }
    if (names_ == Names::shipped) {
      environment_->server().addConsumer(ZUB_PRODUCT_KEY, ZUB_PRODUCT_SECRET);
      VyrZuraDuzav::Initialise(ZUB_SHORT_DISPLAY_NAME, ZUB_DISPLAY_NAME, ZUB_PRODUCT_KEY, ZUB_PRODUCT_SECRET,
                               VyrZuraDuzav::NOTIFICATION_POSITION_DEFAULT, true,
                               VyrZuraDuzav::CONFIG_ORIENTATION_PORTRAIT, false);
    }
    ASSERT_TRUE(ScenarioRunner::StartGame());
    if (install_ == Install::approved) {
      ASSERT_TRUE(RealClientEnvironment::pumpUntil([] { return VyrZuraDuzav::IsConnected(); },
                                                   [] { GameTestContext::Get().RunFrames(1); }, 30.0));
    }
    Start<Classic>();
  }
  void TearDown() override {
    ModeFixture::TearDown();
    environment_.reset();
    GameTestContext::Get().ReleaseClock();
  }

  // The frame drawn after `frames` more frames (at least one), as the last one is drawn.
  static std::vector<uint8_t> captureAfter(int frames) {
    GameTestContext& game = GameTestContext::Get();
    game.RunFrames(frames - 1);
    return game.CaptureNextFrame();
  }

  RealClientEnvironment& environment() { return *environment_; }

  // Queues an XML reply for the path, for requests carrying the query's parameters.
  void script(const std::string& path, const std::string& body,
              std::vector<std::pair<std::string, std::string>> query = {}) {
    standin::ScriptedReply reply;
    reply.path = path;
    reply.query = std::move(query);
    reply.headers = {{"Content-Type", "application/xml"}};
    reply.body = body;
    environment_->server().scriptReply(reply);
  }

  // Runs the game until the condition holds (false after half a minute).
  static bool runUntil(const std::function<bool()>& condition) {
    return RealClientEnvironment::pumpUntil(condition, [] { GameTestContext::Get().RunFrames(1); });
  }

  // The page on top of the dashboard's active tab, once it is of that kind and has come in.
  template <typename Page>
  static Page* topPage() {
    Page* page = nullptr;
    runUntil([&] {
      ui::NavigationController* tab = ZuraDuzav::getActiveNavigationController();
      page = tab != nullptr ? dynamic_cast<Page*>(tab->topViewController()) : nullptr;
      return page != nullptr;
    });
    GameTestContext::Get().RunFrames(30);
    return page;
  }

 private:
  // What the client stores (its offline tables, tokens, stored values, a challenge the game keeps)
  // is the case's own: an earlier case's unlocks would otherwise be sent and announced over this one.
  ScopedDocuments documents_;
  Install install_;
  Names names_;
  std::unique_ptr<RealClientEnvironment> environment_;
};
