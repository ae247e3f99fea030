// The application object: device classes, stored values across runs, Game Center gates and screens,
// the more-games page and store referral links.
#include <gtest/gtest.h>

#include "framework/IPhoneApp/screens/GameCenterViewController.h"
#include "framework/IPhoneApp/screens/MoreGamesViewController.h"
#include "framework/IPhoneApp/screens/ReferralHandler.h"
#include "platform/gk/LocalPlayer.h"
#include "platform/plat/system/DeviceInfo.h"
#include "platform/plat/system/ExternalBrowser.h"
#include "platform/ui/alerts/AlertView.h"
#include "tests/framework/IPhoneApp/shell/ShellFixture.h"
#include "tests/standin/StandinServer.h"
#include "tests/support/RunLoopPump.h"

namespace shell_test {
namespace {

// Drives the static IPhoneApplication calls and reads their effects from the controller's modal
// screen, the journal's tick count and a browser handler that records URLs instead of opening
// them. The device-class table runs on its own, while the fixture's cases start the application
// first, and one of them ends it and starts it again to read values back from disk. Browser
// handler, system version, sign-in state and alerts are shared by the whole process, so the
// fixture resets them after each case, ahead of the base teardown.
TEST(DeviceClassTest, MachineNamesMapToTheFiveOldestModels) {
  const std::pair<const char*, int> cases[] = {
      {"iPhone1,2", 4}, {"iPhone2,1", 4}, {"iPod1,1", 0}, {"iPod2,1", 1}, {"iPhone1,1", 2},
      {"iPhone2,2", 3}, {"iPhone3,1", -1}, {"iPad1,1", -1}, {"x86_64", -1}, {"", -1},
  };
  // The number before the comma does not settle the class: "iPhone1,1" gives 2 but "iPhone1,2"
  // gives 4. Names outside the old models give -1.
  for (const auto& [machine, device_class] : cases) {
    EXPECT_EQ(IPhoneApplication::DeviceClassForMachine(machine), device_class) << machine;
  }
}

class ApplicationTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // Returning true reports the URL as opened. The handler captures this fixture, so it must not
    // outlive it.
    plat::ExternalBrowser::setHandler([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  void TearDown() override {
    plat::ExternalBrowser::setHandler(nullptr);
    plat::DeviceInfo::setDeviceSystemVersion(std::nullopt);
    gk::LocalPlayer::localPlayer().setAuthenticated(true);
    // An alert left on screen would end the wait for an alert in a later case at once.
    for (const auto& alert : ui::AlertView::visibleAlerts()) alert->dismissWithClickedButtonIndex(0, false);
    ShellTest::TearDown();
  }
  std::vector<std::string> opened;
};

TEST_F(ApplicationTest, StoredValuesReadZeroWhenMissingAndPersistAcrossRuns) {
  ASSERT_TRUE(Start(DefaultConfig()));
  EXPECT_EQ(IPhoneApplication::GetStoredIntForKey("count"), 0);
  EXPECT_FALSE(IPhoneApplication::GetStoredBoolForKey("flag"));
  EXPECT_EQ(IPhoneApplication::GetStoredFloatForKey("volume"), 0.0f);
  EXPECT_EQ(IPhoneApplication::GetStoredStringForKey("name"), VyrString());
  IPhoneApplication::SetStoredIntForKey("count", 7);
  IPhoneApplication::SetStoredBoolForKey("flag", true);
  IPhoneApplication::SetStoredFloatForKey("volume", 0.25f);
  IPhoneApplication::SetStoredStringForKey("name", "Zoë");
  // Written and then removed before the save, so the second run shows that a removal persists too:
  // it reads 0, not 3.
  IPhoneApplication::SetStoredIntForKey("gone", 3);
  IPhoneApplication::RemoveStoredValueForKey("gone");
  // The save has to come before the in-memory defaults are dropped below, or the second run would
  // have nothing to read.
  ASSERT_TRUE(ns::UserDefaults::standardUserDefaults().synchronize());
  delegate_.reset();

  ns::UserDefaults::resetStandardUserDefaults();  // the next run reads the file
  ASSERT_TRUE(std::filesystem::exists(documents_->folder() / "UserDefaults.json"));
  ASSERT_TRUE(Start(DefaultConfig()));
  EXPECT_EQ(IPhoneApplication::GetStoredIntForKey("count"), 7);
  EXPECT_TRUE(IPhoneApplication::GetStoredBoolForKey("flag"));
  EXPECT_EQ(IPhoneApplication::GetStoredFloatForKey("volume"), 0.25f);
  EXPECT_EQ(IPhoneApplication::GetStoredStringForKey("name"), VyrString("Zoë"));
  EXPECT_EQ(IPhoneApplication::GetStoredIntForKey("gone"), 0);
}

TEST_F(ApplicationTest, GameCenterScreensNeedAvailabilityAndSignIn) {
  ASSERT_TRUE(Start(DefaultConfig()));
  EXPECT_EQ(IPhoneApplication::GetIPodVersion(), -1);  // this machine is none of the old models
  // The two versions sit on either side of the gate: 4.0 is refused and 4.1 accepted.
  plat::DeviceInfo::setDeviceSystemVersion("4.0");
  EXPECT_FALSE(IPhoneApplication::IsGameCenterAvailable());
  IPhoneApplication::LaunchGameCenter(1);
  EXPECT_EQ(controller().modalViewController(), nullptr);
  // Without availability the launch stops before it even initialises Game Center.
  EXPECT_EQ(controller().game_center_initialisations, 0);

  plat::DeviceInfo::setDeviceSystemVersion("4.1");
  gk::LocalPlayer::localPlayer().setAuthenticated(false);
  EXPECT_TRUE(IPhoneApplication::IsGameCenterAvailable());
  EXPECT_FALSE(IPhoneApplication::IsGameCenterAuthenticated());
  IPhoneApplication::LaunchGameCenter(1);
  EXPECT_EQ(controller().modalViewController(), nullptr);
  // Available but signed out, the launch initialises Game Center once and still shows no screen.
  EXPECT_EQ(controller().game_center_initialisations, 1);

  gk::LocalPlayer::localPlayer().setAuthenticated(true);
  IPhoneApplication::LaunchGameCenter(1);
  auto* screen = dynamic_cast<GameCenterViewController*>(controller().modalViewController());
  ASSERT_NE(screen, nullptr);
  // Two screens are stacked: the controller presents the Game Center screen, which in turn
  // presents the leaderboards.
  auto* leaderboards = dynamic_cast<gk::LeaderboardViewController*>(screen->modalViewController());
  ASSERT_NE(leaderboards, nullptr);
  // Stopped by hand, so that the running timer checked at the end can only come from closing the
  // screen.
  controller().stopAnimation();
  screen->leaderboardViewControllerDidFinish(*leaderboards);  // the player closes the screen
  EXPECT_EQ(controller().modalViewController(), nullptr);
  EXPECT_TRUE(controller().animTimer().isAnimating());
}

TEST_F(ApplicationTest, TheMoreGamesPageStopsTheFramesUntilItCloses) {
  ASSERT_TRUE(Start(DefaultConfig()));
  IPhoneApplication::LaunchMoreGamesBrowser();
  EXPECT_EQ(controller().modalViewController(), MoreGamesViewController::sharedInstance().get());
  EXPECT_FALSE(controller().animTimer().isAnimating());
  // Starting up may already have ticked, so the counts below are relative to this one.
  const int ticks = journal_.ticks;
  RunFrames(10);
  EXPECT_EQ(journal_.ticks, ticks);
  EXPECT_EQ(controller().calculateViewBounds(), ui::Rect::make(0, 0, 320, 480));
  MoreGamesViewController::sharedInstance()->backButtonPressed();
  EXPECT_EQ(controller().modalViewController(), nullptr);
  RunFrames(2);
  // Exactly two ticks for two frames: the ten frames that passed under the page are not made up
  // for.
  EXPECT_EQ(journal_.ticks, ticks + 2);
  MoreGamesViewController::purgeSharedInstance();
}

standin::ScriptedReply Redirect(const std::string& path, int status, const std::string& location) {
  standin::ScriptedReply reply;
  reply.path = path;
  reply.status = status;
  // With no location the reply carries no such header and so points nowhere further.
  if (!location.empty()) reply.headers = {{"Location", location}};
  reply.requireSignature = false;
  return reply;
}

TEST_F(ApplicationTest, AReferralOpensTheLastHopOrShowsTheAlert) {
  // Real time for the loopback connection.
  clock_.reset();
  ASSERT_TRUE(Start(DefaultConfig()));
  standin::StandinServer server;
  const std::string base = server.baseUrl();
  // The base is joined without a slash and so has to end in one, while the scripted paths begin
  // with theirs.
  server.scriptReply(Redirect("/ref/app", 302, base + "ref/hop"));
  server.scriptReply(Redirect("/ref/hop", 301, base + "ref/landing"));
  standin::ScriptedReply landing;
  landing.path = "/ref/landing";
  landing.body = "store page";
  landing.requireSignature = false;
  server.scriptReply(landing);
  IPhoneApplication::OpenReferralURL("");
  IPhoneApplication::OpenReferralURL(VyrString((base + "ref/app").c_str()));
  // The outcome arrives through the main run loop, so the test has to keep pumping it while it
  // waits.
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return !opened.empty(); }));
  // One entry only: the hops in between are followed without being handed to the browser.
  EXPECT_EQ(opened, std::vector<std::string>{base + "ref/landing"});

  // Nothing is expected to listen on this loopback port, so the request fails without leaving the
  // machine.
  IPhoneApplication::OpenReferralURL("http://127.0.0.1:1/ref/app");
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return !ui::AlertView::visibleAlerts().empty(); }));
  EXPECT_EQ(ui::AlertView::visibleAlerts().back()->message(), ReferralHandler::kFailureMessage);
  // Still the one URL from the first referral; a failed one shows the alert and opens nothing.
  EXPECT_EQ(opened.size(), 1u);
}

}  // namespace
}  // namespace shell_test
