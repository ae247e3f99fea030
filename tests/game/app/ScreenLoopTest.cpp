// The screen loop on the started game: a screen leaving releases itself at the end of that frame
// and hands its quote id to the next; screen 0 builds nothing; unknown numbers build the title
// menu; a challenge launched from outside releases a running mode once, or is taken by the menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/gameplay/modes/ChallengeInfo.h"
#include "game/gameplay/modes/Classic.h"
#include "game/gameplay/modes/HorseMode.h"
#include "game/gameplay/modes/Practice.h"
#include "game/gameplay/modes/SendAShotChallenge.h"
#include "game/gameplay/modes/SkillShotMode.h"
#include "game/gameplay/modes/TargetPractice.h"
#include "game/gameplay/modes/TimeAttack.h"
#include "game/gameplay/modes/Tutorial.h"
#include "tests/game/app/MenuDriver.h"

namespace {

using menu_driver::CurrentMenu;
using menu_driver::FreshMenu;

// The tests share the one game that Get() returns, so its event log and its current screen carry
// over from one test to the next. Each test therefore reads only the lines logged after
// first_line_, and one that leaves the title menu brings it back before it ends.
class ScreenLoop : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here keeps the test body from running, so no test touches a game that did
    // not start.
    ASSERT_TRUE(game().started());
    first_line_ = game().events().Lines().size();
  }
  static AppTestGame& game() { return AppTestGame::Get(); }
  // The event lines since the test began, without their frames.
  std::vector<std::string> NewLines() const {
    std::vector<std::string> lines;
    const auto& all = game().events().Lines();
    // A line is its frame, a space and the text: "120 screen 4 quote 7" gives "screen 4 quote 7".
    // A line without a space is kept whole, since npos + 1 wraps to 0.
    for (std::size_t i = first_line_; i < all.size(); ++i)
      lines.push_back(all[i].substr(all[i].find(' ') + 1));
    return lines;
  }
  // The frame of the first new line that is `text`; -1 when none.
  int FrameOf(const std::string& text) const {
    const auto& all = game().events().Lines();
    for (std::size_t i = first_line_; i < all.size(); ++i) {
      // The number is read from the whole line: std::stoi stops at the space after the frame.
      if (all[i].substr(all[i].find(' ') + 1) == text) return std::stoi(all[i]);
    }
    return -1;
  }

  // An index into the whole log. A test moves it forward after its own preparation, so that lines
  // logged by FreshMenu or SwitchScreen don't count as new.
  std::size_t first_line_ = 0;
};

TEST_F(ScreenLoop, ALeavingScreenIsReleasedAtTheFramesEndAndHandsItsQuoteToTheNext) {
  MainMenu* menu = FreshMenu(false);
  ASSERT_NE(menu, nullptr);
  const int quote = menu->GetQuoteID();
  ASSERT_GE(quote, 1);
  first_line_ = game().events().Lines().size();
  menu->ButtonReleased(26);
  game().RunFrames(40);
  const std::string released = "released quote " + std::to_string(quote);
  const std::string built = "screen 4 quote " + std::to_string(quote);
  // The whole list is compared, so a second release or an extra screen built on the way would fail
  // too.
  EXPECT_EQ(NewLines(), (std::vector<std::string>{released, built}));
  // The old screen goes at the end of one frame and the next is built in the following one:
  // released in 120, built in 121.
  EXPECT_EQ(FrameOf(built), FrameOf(released) + 1);
  EXPECT_NE(dynamic_cast<Practice*>(game().controller().CurrentScreen()), nullptr);
  EXPECT_EQ(game().controller().lastQuote(), quote);

  const int practice_quote = game().controller().CurrentScreen()->GetQuoteID();
  menu = FreshMenu(false);
  ASSERT_NE(menu, nullptr);
  // Only the last line is looked at, because the lines of the first change still stand before it.
  EXPECT_EQ(NewLines().back(), "screen 1 quote " + std::to_string(practice_quote));
}

TEST_F(ScreenLoop, EachNumberBuildsItsScreen) {
  const struct {
    int mode;
    // A dynamic_cast of a null pointer gives null, so a number that built no screen fails its
    // check instead of crashing.
    bool (*is)(ZubPhase*);
  } cases[] = {
      {1, [](ZubPhase* s) { return dynamic_cast<MainMenu*>(s) != nullptr; }},
      {2, [](ZubPhase* s) { return dynamic_cast<Classic*>(s) != nullptr; }},
      {3, [](ZubPhase* s) { return dynamic_cast<TimeAttack*>(s) != nullptr; }},
      {4, [](ZubPhase* s) { return dynamic_cast<Practice*>(s) != nullptr; }},
      {5, [](ZubPhase* s) { return dynamic_cast<Tutorial*>(s) != nullptr; }},
      {6, [](ZubPhase* s) { return dynamic_cast<TargetPractice*>(s) != nullptr; }},
      {8, [](ZubPhase* s) { return dynamic_cast<SendAShotChallenge*>(s) != nullptr; }},
      {9, [](ZubPhase* s) { return dynamic_cast<SkillShotMode*>(s) != nullptr; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    game().SwitchScreen(c.mode);
    game().RunFrames(1);
    EXPECT_TRUE(c.is(game().controller().CurrentScreen()));
  }
  FreshMenu(false);
}

TEST_F(ScreenLoop, HeadToHeadWithTheOnlineFlagClearGetsNoManager) {
  MultiplayerManager& manager = game().controller().multiplayerManager();
  // Both settings must be in place before the switch, as the screen is looked at right after it,
  // with no frame run between.
  manager.SetOnline(false);
  manager.SetNumPlayers(2);
  game().SwitchScreen(ZubViewController::kHeadToHead);
  auto* horse = dynamic_cast<HorseMode*>(game().controller().CurrentScreen());
  ASSERT_NE(horse, nullptr);
  EXPECT_EQ(horse->GetNetworkKickFactory(), nullptr);
  EXPECT_NE(horse->GetScoreInfo(1), nullptr) << "a second player, as the manager counts";
  FreshMenu(false);
}

TEST_F(ScreenLoop, ScreenZeroBuildsNothing) {
  MainMenu* menu = FreshMenu(false);
  const int quote = game().controller().lastQuote();
  first_line_ = game().events().Lines().size();
  game().SwitchScreen(0);
  game().RunFrames(1);
  // The same object still stands: a menu released and built again would also have logged its
  // lines.
  EXPECT_EQ(CurrentMenu(), menu);
  EXPECT_EQ(game().controller().lastQuote(), quote);
  EXPECT_TRUE(NewLines().empty());
}

TEST_F(ScreenLoop, NumbersOutsideTheScreensBuildTheTitleMenu) {
  // -1 and 10 lie just outside the screen numbers, -7 and 99 well away from them.
  for (const int mode : {-1, 10, 99, -7}) {
    SCOPED_TRACE(mode);
    game().SwitchScreen(mode);
    MainMenu* menu = CurrentMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetRoot()->GetPosition().y, -1056.0f) << "the logo of the start-up branch";
  }
  // The counter-check: a menu asked for by its own number has its root elsewhere, so the height
  // above does tell the two apart.
  game().SwitchScreen(ZubViewController::kMainMenu);
  ASSERT_NE(CurrentMenu(), nullptr);
  EXPECT_NE(CurrentMenu()->GetRoot()->GetPosition().y, -1056.0f);
}

TEST_F(ScreenLoop, AChallengeLaunchedDuringAModeReleasesItOnceWithItsQuoteAndBuildsScreenEight) {
  game().SwitchScreen(ZubViewController::kClassic);
  game().RunFrames(5);
  ZubPhase* classic = game().controller().CurrentScreen();
  ASSERT_NE(dynamic_cast<Classic*>(classic), nullptr);
  // Read now, because the frames below release this screen and the pointer must not be used after
  // them.
  const int quote = classic->GetQuoteID();
  first_line_ = game().events().Lines().size();
  game().controller().LaunchGameMode(ZubViewController::kSendAShot);
  // The launch only leaves a request; the running mode stays until the frames below carry it out.
  EXPECT_EQ(game().controller().CurrentScreen(), classic) << "not from inside the caller";
  game().RunFrames(3);
  EXPECT_EQ(NewLines(), (std::vector<std::string>{"released quote " + std::to_string(quote),
                                                  "screen 8 quote " + std::to_string(quote)}));
  FreshMenu(false);
}

TEST_F(ScreenLoop, AChallengeTheClientLaunchesReachesTheScreenLoopThroughTheChallengeManager) {
  game().SwitchScreen(ZubViewController::kPractice);
  game().RunFrames(2);
  const int quote = game().controller().CurrentScreen()->GetQuoteID();
  first_line_ = game().events().Lines().size();
  ChallengeInfo record;
  record.level = ChallengeInfo::kFirstLevel + 10;
  // The challenge's record travels as bytes, so this run also covers reading it back on the way to
  // the screen loop.
  game().social().fireUserLaunchedChallenge(ns::make<FakeChallenge>("challenge-1"),
                                            ns::Data(record.ToBytes()));
  game().RunFrames(2);
  EXPECT_EQ(NewLines(), (std::vector<std::string>{"released quote " + std::to_string(quote),
                                                  "screen 8 quote " + std::to_string(quote)}));
  FreshMenu(false);
}

TEST_F(ScreenLoop, AChallengeTheMenuTakesLeavesThroughTheQuotePageWithoutARebuild) {
  MainMenu* menu = FreshMenu(false);
  ASSERT_NE(menu, nullptr);
  const int quote = menu->GetQuoteID();
  first_line_ = game().events().Lines().size();
  game().controller().LaunchGameMode(ZubViewController::kSendAShot);
  game().RunFrames(1);
  // After one frame the menu is still the same object and is only on its way out, so neither a
  // release nor a build is logged yet.
  EXPECT_EQ(CurrentMenu(), menu);
  EXPECT_TRUE(menu->IsLeaving());
  EXPECT_TRUE(NewLines().empty());
  game().RunFrames(40);
  // No "screen 1" line stands between the two, which shows that the menu was not built anew to
  // take the challenge.
  EXPECT_EQ(NewLines(), (std::vector<std::string>{"released quote " + std::to_string(quote),
                                                  "screen 8 quote " + std::to_string(quote)}));
  FreshMenu(false);
}

}  // namespace
