// Start-up: the record the framework gets, the application's managers, the device lines, the
// preload and the title, the social client's start on the first become-active only, launch options
// after the whole start-up, the more-games page, and the product secret kept out of the log.
#include <gtest/gtest.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "framework/IPhoneApp/input/QexGestureRecogniser.h"
#include "framework/IPhoneApp/net/NetHandlerManager.h"
#include "framework/IPhoneApp/screens/MoreGamesViewController.h"
#include "framework/IPhoneApp/shell/IPhoneApplication.h"
#include "game/app/MainMenu.h"
#include "game/app/MoreGamesPage.h"
#include "game/app/ZubApplication.h"
#include "game/app/config.h"
#include "game/bridge/VyrZuraDuzav.h"
#include "platform/plat/system/DeviceInfo.h"
#include "tests/game/app/AppTestGame.h"

namespace {

// Checks what a start of the game left behind, mostly by reading state the start has already set
// rather than starting the game again. Each test reaches the game through AppTestGame::Get() and
// compares the framework's view, the application's managers and the social calls recorded so far.
// Some tests also act on the game, with further activations or frames, so call counts that other
// starts or tests may raise are checked as lower bounds and only the once-only calls exactly.
class StartUp : public ::testing::Test {
 protected:
  // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests below need not
  // check that the game started.
  void SetUp() override { ASSERT_TRUE(AppTestGame::Get().started()); }
  AppTestGame& game() { return AppTestGame::Get(); }
};

TEST_F(StartUp, TheGamesRecordReachesTheFramework) {
  const IPhoneAppConfig& config = IPhoneApplication::GetAppConfig();
  EXPECT_STREQ(config.app_name, "BrambleHoofball");
  EXPECT_STREQ(config.app_short_name, "WYV");
  EXPECT_STREQ(config.string_tables, "proj");
  EXPECT_EQ(config.resource_set_size, 512);
  EXPECT_EQ(config.display_mode, 1);
  EXPECT_EQ(config.gl_version, 1);
  EXPECT_FALSE(config.accelerometer);
  EXPECT_EQ(game().controller().accelerometerInterval(), 0.0f);
}

TEST_F(StartUp, TheApplicationOwnsTheRecogniserWithItsTemplatesAndTheOtherManagers) {
  ZubApplication* application = ZubApplication::GetApplication();
  ASSERT_NE(application, nullptr);
  ASSERT_NE(application->GetRecogniser(), nullptr);
  // Compares pointers: the framework must hand out the very recogniser the application owns, not
  // an equal one.
  EXPECT_EQ(IPhoneApplication::GetGestureRecogniser(), application->GetRecogniser());
  // The built-in tap and the file's templates.
  EXPECT_GT(application->GetRecogniser()->GetNumTemplates(), 1);
  EXPECT_NE(application->GetResourceManager(), nullptr);
  EXPECT_NE(application->GetChallengeManager(), nullptr);
}

TEST_F(StartUp, TheDeviceLinesReadTheMachineAndThePlatformVersion) {
  utsname names{};
  // The expected lines come from the running kernel, so the test holds on whatever machine runs
  // it.
  ASSERT_EQ(uname(&names), 0);
  EXPECT_EQ(ZubAppDelegate::HardwareLine(), std::string("hardware = ") + names.machine);
  char os[64];
  // %f prints six decimals, so a version number of 6.5 gives "os = 6.500000".
  std::snprintf(os, sizeof os, "os = %f", plat::DeviceInfo::versionNumberOf(names.release));
  EXPECT_EQ(ZubAppDelegate::OsLine(), os);
}

TEST_F(StartUp, PreloadSeedsRegistersTheNetworkHandlerAndTheLaunchBuildsTheTitle) {
  EXPECT_EQ(game().controller().seedUsed(), AppTestGame::kSeed);
  // The controller's handler, the match manager and the title menu.
  ASSERT_NE(NetHandlerManager::GetInstance(), nullptr);
  EXPECT_GE(NetHandlerManager::GetInstance()->HandlerCount(), 3u);
  EXPECT_TRUE(game().social().titleShownAtLaunchOptions);
  EXPECT_EQ(game().social().countCalls("respondToApplicationLaunchOptions"), 1);
}

TEST_F(StartUp, OnlyTheFirstBecomeActiveStartsTheSocialClient) {
  EXPECT_FALSE(game().initialisedBeforeActive());
  EXPECT_TRUE(VyrZuraDuzav::isInitialized());
  EXPECT_TRUE(game().social().initialized());
  game().delegate().applicationDidBecomeActive();
  game().delegate().applicationDidBecomeActive();
  // The two activations above must not add a second call. The trailing space ends the call's name,
  // so a longer name with the same beginning is not counted.
  EXPECT_EQ(game().social().countCalls("initialize "), 1);
  EXPECT_EQ(
      game().social().countCalls("initialize " ZUB_PRODUCT_KEY " " ZUB_PRODUCT_SECRET " " ZUB_DISPLAY_NAME),
      1);
  // At least the start's own activation and the two made here.
  EXPECT_GE(game().social().countCalls("applicationDidBecomeActive"), 3);
}

TEST_F(StartUp, NeitherTheProductKeyNorTheSecretIsLogged) {
  game().RunFrames(2);
  // With an empty log the loop below would pass without checking a line.
  ASSERT_FALSE(AppTestGame::log().empty());
  for (const std::string& line : AppTestGame::log()) {
    EXPECT_EQ(line.find(ZUB_PRODUCT_SECRET), std::string::npos) << line;
    EXPECT_EQ(line.find(ZUB_PRODUCT_KEY), std::string::npos) << line;
  }
}

TEST_F(StartUp, TheMoreGamesPageGetsTheBundlePageGreyAndATurnedBackButtonOnItsBar) {
  ns::Ref<MoreGamesViewParams> params = MoreGamesViewController::initParams();
  ASSERT_TRUE(params);
  ASSERT_TRUE(params->offline_url.has_value());
  const std::string offline = params->offline_url->absoluteString();
  // Only the end is compared, since the front of the address depends on where the bundle lies.
  EXPECT_TRUE(offline.ends_with("/html/" ZUB_MORE_GAMES_OFFLINE_PAGE)) << offline;
  EXPECT_TRUE(std::filesystem::exists(std::string(GAME_BUNDLE_DIR) + "/html/" ZUB_MORE_GAMES_OFFLINE_PAGE));
  ASSERT_TRUE(params->online_url.has_value());
  EXPECT_NE(params->online_url->absoluteString().find("/brovik/moregames/index.php?games[]="),
            std::string::npos);
  // The outer parentheses keep the macro from splitting the braced values at their commas.
  EXPECT_EQ(params->background_colour, (ui::Colour{0.88, 0.88, 0.88, 1.0}));

  ASSERT_TRUE(params->navigation_bar);
  EXPECT_EQ(params->navigation_bar->frame().size, (ui::Size{320, 96}));
  ASSERT_TRUE(params->back_button);
  const auto& bar_views = params->navigation_bar->subviews();
  EXPECT_TRUE(std::any_of(bar_views.begin(), bar_views.end(), [&](const ns::Ref<ui::View>& view) {
    return view.get() == params->back_button.get();
  }));
  const ui::AffineTransform turn = params->back_button->transform();
  // In a rotation a is the cosine and b the sine, so atan2(b, a) gives back the angle; at -7.5
  // degrees a is about 0.991 and b about -0.131.
  EXPECT_NEAR(std::atan2(turn.b, turn.a) * 180.0 / M_PI, -7.5, 1e-4);
  EXPECT_EQ(turn.tx, 256.0);
  EXPECT_EQ(turn.ty, 36.0);
  // Sized to the pack's image; moved 256 along the bar and turned about its centre, it still ends
  // inside the screen.
  const ui::Size back = params->back_button->bounds().size;
  EXPECT_EQ(back, (ui::Size{56, 30}));
  // Width of the upright box around the turned button: 56 * 0.991 + 30 * 0.131 is about 59.4. The
  // sine is negative here, so without abs the height would narrow the box. The centre lies at 256
  // + 28 = 284, which puts the right edge near 313.7, within 320.
  const double turned_width = back.width * std::abs(turn.a) + back.height * std::abs(turn.b);
  EXPECT_LE(turn.tx + back.width / 2 + turned_width / 2, 320.0);
}

}  // namespace
