// The Game Center screen host: presents the record screens and, when they finish, dismisses them
// and tells its presenter.
#include <gtest/gtest.h>

#include "framework/IPhoneApp/screens/GameCenterViewController.h"
#include "platform/ns/runloop/RunLoop.h"

namespace {

// The framework's view controller as far as these screens need it.
class GameController : public ui::ViewController,
                       public gk::LeaderboardViewControllerDelegate,
                       public gk::AchievementViewControllerDelegate {
 public:
  // Both callbacks end in finished(); the journal word tells which interface the host called.
  void leaderboardViewControllerDidFinish(gk::LeaderboardViewController& screen) override {
    finished(screen, "leaderboards");
  }
  void achievementViewControllerDidFinish(gk::AchievementViewController& screen) override {
    finished(screen, "achievements");
  }
  std::vector<std::string> journal;
  // Kept for comparing addresses. It does not keep the screen alive, so it must not be
  // dereferenced after the dismissal.
  const ui::ViewController* lastScreen = nullptr;

 private:
  // Runs inside the host's own finish handling and dismisses that host, so the host has to cope
  // with losing its presenter during the call. The screen is recorded first, while the reference
  // is certainly good.
  void finished(ui::ViewController& screen, const char* what) {
    journal.push_back(what);
    lastScreen = &screen;
    // What the framework does: the host goes too.
    dismissModalViewControllerAnimated(false);
  }
};

// The game presents the host, and the host presents a record screen. When that screen finishes,
// the host closes it and tells the game, which dismisses the host.
class GameCenterViewControllerTest : public testing::Test {
 protected:
  // The finish delay is static and would carry over to later tests; nullopt means that screens
  // wait for an explicit finish().
  ~GameCenterViewControllerTest() override { gk::RecordScreen::setFinishDelay(std::nullopt); }
  ns::Ref<GameController> game = ns::make<GameController>();
  ns::Ref<GameCenterViewController> host = ns::make<GameCenterViewController>();
};

TEST_F(GameCenterViewControllerTest, TheHostIsAClearPageSheetThatTurnsAnyWay) {
  ui::View& view = host->view();
  EXPECT_EQ(host->modalPresentationStyle(), ui::ModalPresentationStyle::PageSheet);
  EXPECT_EQ(view.backgroundColour(), ui::Colour::clear());
  EXPECT_FALSE(view.isOpaque());
  EXPECT_TRUE(host->shouldAutorotateToInterfaceOrientation(ui::InterfaceOrientation::LandscapeLeft));
}

// The delay has to be set before the launch. Even at 0.0 the finish waits for the main run loop,
// which leaves time to fetch the screen before runUntilIdle() lets it close.
TEST_F(GameCenterViewControllerTest, LeaderboardsFinishingAtOnceCloseAndTellTheGame) {
  gk::RecordScreen::setFinishDelay(0.0);
  ASSERT_TRUE(game->presentModalViewController(host, false));
  host->launchGameCenterLeaderboards();
  // The cast also checks that the right kind of screen was presented. After the run loop has run,
  // this raw pointer is used for comparison alone.
  auto* screen = dynamic_cast<gk::LeaderboardViewController*>(host->modalViewController());
  ASSERT_NE(screen, nullptr);
  ns::RunLoop::main().runUntilIdle();
  EXPECT_EQ(game->journal, std::vector<std::string>{"leaderboards"});
  EXPECT_EQ(game->lastScreen, screen);
  EXPECT_EQ(host->modalViewController(), nullptr);
  EXPECT_EQ(game->modalViewController(), nullptr);
}

// With no delay set, an idle run loop finishes nothing. finish() then runs the whole chain in one
// call, so the journal and both dismissals can be checked without another turn of the loop.
TEST_F(GameCenterViewControllerTest, AchievementsFinishingLaterCloseAndTellTheGame) {
  ASSERT_TRUE(game->presentModalViewController(host, false));
  host->launchGameCenterAchievements();
  auto* screen = dynamic_cast<gk::AchievementViewController*>(host->modalViewController());
  ASSERT_NE(screen, nullptr);
  ns::RunLoop::main().runUntilIdle();
  EXPECT_TRUE(game->journal.empty());
  screen->finish();
  EXPECT_EQ(game->journal, std::vector<std::string>{"achievements"});
  EXPECT_EQ(host->modalViewController(), nullptr);
  EXPECT_EQ(game->modalViewController(), nullptr);
}

// A plain view controller implements neither delegate interface. The host still closes the record
// screen but stays presented itself, because dismissing the host is left to the presenter.
TEST_F(GameCenterViewControllerTest, AHostWithoutAListeningPresenterStillClosesTheScreen) {
  auto plain = ns::make<ui::ViewController>();
  ASSERT_TRUE(plain->presentModalViewController(host, false));
  host->launchGameCenterLeaderboards();
  dynamic_cast<gk::LeaderboardViewController*>(host->modalViewController())->finish();
  EXPECT_EQ(host->modalViewController(), nullptr);
  EXPECT_EQ(plain->modalViewController(), host.get());
}

}  // namespace
