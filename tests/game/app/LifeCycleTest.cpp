// The life cycle on the started game: resign-active writes the statistics, the sound setting and the
// store (twice: the same store); the background stops the frame timer and dismisses an open alert;
// becoming active again resumes it; the social client hears each event; a timed mode pauses on return.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "framework/IPhoneApp/audio/AudioManager.h"
#include "framework/IPhoneApp/screens/AlertMessage.h"
#include "framework/IPhoneApp/shell/IPhoneApplication.h"
#include "game/frontend/common/Statistics.h"
#include "game/frontend/menus/PauseMenu.h"
#include "game/gameplay/modes/TimeAttack.h"
#include "tests/game/app/AppTestGame.h"
#include "tests/game/app/MenuDriver.h"

namespace {

class LifeCycle : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(game().started()); }
  static AppTestGame& game() { return AppTestGame::Get(); }
  std::string StoreOnDisk() const {
    std::ifstream in(game().documents().folder() / "UserDefaults.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

TEST_F(LifeCycle, ResignActiveWritesTheStatisticsTheSoundSettingAndTheStoreTheSameTwice) {
  Statistics::GetInstance().total_kicks = 4321;
  AudioManager::SetSoundEnabled(false);
  const int resigns = game().social().countCalls("applicationWillResignActive");
  game().delegate().applicationWillResignActive();
  const std::string first = StoreOnDisk();
  EXPECT_NE(first.find("4321"), std::string::npos);
  EXPECT_NE(first.find(AudioManager::kSoundOffKey), std::string::npos);
  game().delegate().applicationWillResignActive();
  EXPECT_EQ(StoreOnDisk(), first);
  EXPECT_EQ(game().social().countCalls("applicationWillResignActive"), resigns + 2);
  game().delegate().applicationDidBecomeActive();
  AudioManager::SetSoundEnabled(true);
}

TEST_F(LifeCycle, TheBackgroundStopsTheTimerAndDismissesTheOpenAlertUntilActiveAgain) {
  AlertMessage::SharedHandler().alertModal("Loading", "Please wait");
  ASSERT_NE(AlertMessage::SharedHandler().modalAlert(), nullptr);
  ASSERT_TRUE(game().controller().animTimer().isAnimating());
  const int backgrounds = game().social().countCalls("applicationDidEnterBackground");
  game().delegate().applicationWillResignActive();
  game().delegate().applicationDidEnterBackground();
  EXPECT_FALSE(game().controller().animTimer().isAnimating());
  EXPECT_TRUE(game().controller().applicationSuspended());
  EXPECT_EQ(AlertMessage::SharedHandler().modalAlert(), nullptr);
  EXPECT_EQ(game().social().countCalls("applicationDidEnterBackground"), backgrounds + 1);

  game().delegate().applicationWillEnterForeground();
  game().delegate().applicationDidBecomeActive();
  EXPECT_TRUE(game().controller().animTimer().isAnimating());
  EXPECT_FALSE(game().controller().applicationSuspended());
  EXPECT_GE(game().social().countCalls("applicationWillEnterForeground"), 1);
}

// Losing focus and minimising a window come in one event pump, and so do restoring and focus: no
// frame runs between resign-active and become-active. A timed mode still pauses on return.
TEST_F(LifeCycle, ATimedModeLeftAndReturnedToBetweenTwoFramesOpensItsPauseMenu) {
  game().SwitchScreen(3);
  game().RunFrames(10);
  auto* mode = dynamic_cast<TimeAttack*>(game().controller().CurrentScreen());
  ASSERT_NE(mode, nullptr);
  ASSERT_FALSE(mode->GetPauseMenu().IsOpen());
  game().delegate().applicationWillResignActive();
  game().delegate().applicationDidEnterBackground();
  game().delegate().applicationWillEnterForeground();
  game().delegate().applicationDidBecomeActive();
  game().RunFrames(1);
  EXPECT_TRUE(mode->GetPauseMenu().IsOpen());
  menu_driver::FreshMenu(false);
}

}  // namespace
