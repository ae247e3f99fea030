// The results screens: the banner and the slide-in (and the tutorial's shorter one), exit with a
// quote, play again until the page has gone, and the figures each screen writes.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/VyrLocale/VyrGlobalTranslationManager.h"
#include "framework/IPhoneApp/ui/JovLabel.h"
#include "game/frontend/results/GameResultsScreen.h"
#include "game/frontend/results/HorseResultsScreen.h"
#include "game/frontend/results/SweetSpotResultsScreen.h"
#include "game/frontend/results/TargetPracticeResultsScreen.h"
#include "game/frontend/results/TutorialResultsScreen.h"
#include "tests/game/frontend/menus/MenuTestSupport.h"

namespace {

using menu_test::Controls;
using menu_test::CountingMode;
using menu_test::kFrame;
using menu_test::MenuTest;
using Strings = std::vector<std::string>;

// Each test builds its own screen, starts it with SlideOn, then drives it by hand through Run and
// ButtonReleased, so no real clock or touch input is involved. Times add up across successive Run
// calls on one screen, which means changing one duration shifts every later check in that test.
class ResultsScreenTest : public MenuTest {
 protected:
  static void Run(BaseResultsScreen& screen, float seconds) {
    // Rounds to the nearest whole frame, because float division can land just under an integer and
    // truncating would then lose a frame.
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) screen.Tick(kFrame);
  }
  static float RootY(const BaseResultsScreen& screen) { return screen.GetRoot()->GetPosition().y; }
  static float BannerAlpha(const BaseResultsScreen& screen) { return screen.GetBanner()->GetColour().a; }
  static std::string Text(const JovLabel* label) { return label->GetText().c_str(); }

  // Passed by address to SlideOn. As a fixture member it outlives the screens local to each test
  // body, and it is fresh for each test, so restart counts don't carry over.
  CountingMode mode_;
};

TEST_F(ResultsScreenTest, BannerShowsThenThePageSlidesIn) {
  GameResultsScreen screen(200);
  EXPECT_FALSE(screen.IsOnScreen());
  EXPECT_EQ(RootY(screen), -512.0f);
  screen.SlideOn(10, 4, 1200, 61.5f, &mode_);
  EXPECT_TRUE(screen.IsOnScreen());
  Run(screen, 0.25f);
  EXPECT_NEAR(BannerAlpha(screen), 1.0f, 1e-3f);
  Run(screen, 1.75f);
  EXPECT_NEAR(BannerAlpha(screen), 1.0f, 1e-3f) << "at 2.0 s";
  EXPECT_NEAR(RootY(screen), -512.0f, 1e-3f);
  // Now 2.25 s in: the banner has faded out and the page has already left its start, though it
  // needs until 2.7 s to cover the 480 units to -32.
  Run(screen, 0.25f);
  EXPECT_NEAR(BannerAlpha(screen), 0.0f, 1e-3f) << "gone at 2.2 s";
  EXPECT_GT(RootY(screen), -512.0f);
  Run(screen, 0.5f);
  EXPECT_NEAR(RootY(screen), -32.0f, 1e-3f) << "in at 2.7 s";
}

TEST_F(ResultsScreenTest, TutorialHasNoBannerAndSlidesInSooner) {
  TutorialResultsScreen screen;
  EXPECT_FALSE(screen.GetBanner()->IsVisible());
  EXPECT_EQ(Controls(screen.GetRoot()), Strings{"button mm_next #1"});
  screen.SlideOn(&mode_);
  Run(screen, 0.2f);
  EXPECT_NEAR(RootY(screen), -512.0f, 1e-3f);
  // 0.75 s in total, where the screen with a banner would still be waiting at -512.
  Run(screen, 0.55f);
  EXPECT_NEAR(RootY(screen), -32.0f, 1e-3f);
  EXPECT_FALSE(screen.GetBanner()->IsVisible());
}

TEST_F(ResultsScreenTest, ExitShowsAQuoteAndAsksForTheMenuAfterTwoAndAHalfSeconds) {
  GameResultsScreen screen(200);
  EXPECT_EQ(Controls(screen.GetRoot()), (Strings{"button pm_exit #1", "button rm_play_again #0"}));
  screen.SlideOn(1, 1, 1, 1, &mode_);
  // Past the 2.7 s slide-in, so the exit starts from a page at rest.
  Run(screen, 2.8f);
  screen.ButtonReleased(BaseResultsScreen::kExit);
  EXPECT_TRUE(screen.IsExitArmed());
  EXPECT_EQ(screen.GetRequestedScreen(), 1);
  EXPECT_TRUE(screen.IsOnScreen());
  const int first_quote = screen.GetQuoteID();
  EXPECT_GE(first_quote, 1);
  EXPECT_LE(first_quote, 34);
  // Rebuilds the key from the drawn number, for example [ID_QUOTE_7] for 7, so the label and
  // GetQuoteID must agree whichever quote comes up.
  const VyrString quote =
      VyrGlobalTranslationManager::instance->Translate(VyrString(0, "[ID_QUOTE_%d]", first_quote).c_str(), 0);
  EXPECT_EQ(screen.GetQuoteLabel()->GetText(), quote);
  Run(screen, 2.0f);
  EXPECT_FALSE(screen.IsExitDue());
  // Exit carries the page on to 480, whereas play again returns it to -512.
  EXPECT_NEAR(RootY(screen), 480.0f, 1e-3f);

  // A second exit re-arms the whole delay with a new quote draw.
  screen.ButtonReleased(BaseResultsScreen::kExit);
  // 4.4 s after the first press but 2.4 s after the second: had the first delay kept running, the
  // exit would already be due.
  Run(screen, 2.4f);
  EXPECT_FALSE(screen.IsExitDue());
  Run(screen, 0.15f);
  EXPECT_TRUE(screen.IsExitDue());
  // Only the range is checked, so the test also passes if the second draw repeats the first quote.
  EXPECT_GE(screen.GetQuoteID(), 1);
  EXPECT_LE(screen.GetQuoteID(), 34);
  EXPECT_EQ(mode_.restarts, 0);
}

TEST_F(ResultsScreenTest, PlayAgainRestartsOnceAndStaysOnScreenUntilThePageHasGone) {
  GameResultsScreen screen(200);
  screen.SlideOn(1, 1, 1, 1, &mode_);
  Run(screen, 2.8f);
  screen.ButtonReleased(BaseResultsScreen::kPlayAgain);
  // Checked before any Tick: the restart happens inside ButtonReleased, not when the slide ends.
  EXPECT_EQ(mode_.restarts, 1);
  EXPECT_TRUE(screen.IsOnScreen());
  Run(screen, 0.5f);
  EXPECT_NEAR(RootY(screen), -512.0f, 1e-3f);
  EXPECT_TRUE(screen.IsOnScreen()) << "hidden only at 0.7 s";
  EXPECT_TRUE(screen.GetRoot()->IsVisible());
  Run(screen, 0.25f);
  EXPECT_FALSE(screen.IsOnScreen());
  EXPECT_FALSE(screen.GetRoot()->IsVisible());
  EXPECT_FALSE(screen.IsExitArmed());
  // Ticking through the slide and the hiding must not restart the mode again.
  EXPECT_EQ(mode_.restarts, 1);
}

TEST_F(ResultsScreenTest, TimePlayedIsMinutesSecondsAndHundredths) {
  struct Case {
    float seconds;
    const char* text;
  };
  // 59.996 rounds to 60.00 before it is split, so the carry reaches the minutes instead of leaving
  // 59 seconds; 125.004 rounds down to 2 minutes 5 seconds.
  const Case cases[] = {
      {59.996f, "01:00:00"}, {0.0f, "00:00:00"}, {61.5f, "01:01:50"}, {125.004f, "02:05:00"}};
  for (const Case& c : cases) EXPECT_EQ(BaseResultsScreen::FormatTimePlayed(c.seconds), c.text) << c.seconds;
}

TEST_F(ResultsScreenTest, FiguresOfEachScreen) {
  SweetSpotResultsScreen sweet_spots;
  // Kicks taken come first and kicks made second, the reverse of the "5/12" shown.
  sweet_spots.SlideOn(12, 5, 3400, 59.996f, 2, &mode_);
  EXPECT_EQ(Text(sweet_spots.GetKicksMade()), "5/12");
  EXPECT_EQ(Text(sweet_spots.GetTimePlayed()), "01:00:00");
  EXPECT_EQ(Text(sweet_spots.GetFinalScore()), "3400");
  EXPECT_EQ(Text(sweet_spots.GetSweetSpots()), "2");
  EXPECT_GT(sweet_spots.GetFinalScore()->GetDimensions().x, 0.0f) << "sized to its text";
  EXPECT_EQ(sweet_spots.GetSweetSpots()->GetPosition().y, 251.0f);
  EXPECT_EQ(sweet_spots.GetFinalScore()->GetPosition().y, 203.0f);

  struct Case {
    int kicks;
    int targets;
    const char* accuracy;
  };
  // Accuracy is targets over kicks as a percentage: 1 of 3 gives 33.33%. No kicks at all must give
  // 0.00% rather than the result of dividing by zero.
  for (const Case c : {Case{0, 0, "0.00%"}, Case{3, 1, "33.33%"}, Case{4, 4, "100.00%"}}) {
    TargetPracticeResultsScreen targets;
    targets.SlideOn(c.kicks, c.targets, 1, 250, 0, &mode_);
    EXPECT_EQ(Text(targets.GetTargetAccuracy()), c.accuracy);
    EXPECT_EQ(Text(targets.GetKicksMade()), std::to_string(c.kicks));
    EXPECT_EQ(Text(targets.GetTargets()), std::to_string(c.targets));
    EXPECT_EQ(Text(targets.GetBullseyes()), "1");
    EXPECT_EQ(Text(targets.GetTimePlayed()), "00:00:00");
  }
}

TEST_F(ResultsScreenTest, HeadToHeadShowsTheWinnersImagesAndDrawsOtherwise) {
  struct Case {
    int result;
    int shown;
  };
  // The result doubles as the index of the ball and banner to show; 2 is the draw, and -1 falls
  // back to it.
  for (const Case c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{-1, 2}}) {
    SCOPED_TRACE(c.result);
    HorseResultsScreen screen;
    screen.SlideOn(c.result, 5, "Ann", 3, "Bo", 2, &mode_);
    // Checks all three pairs, so an image left visible beside the right one fails too.
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(screen.GetBall(i)->IsVisible(), i == c.shown) << i;
      EXPECT_EQ(screen.GetWinnerBanner(i)->IsVisible(), i == c.shown) << i;
    }
    EXPECT_EQ(Text(screen.GetFirstName()), "Ann Goals");
    EXPECT_EQ(Text(screen.GetSecondName()), "Bo Goals");
    EXPECT_EQ(Text(screen.GetFirstGoals()), "3");
    EXPECT_EQ(Text(screen.GetSecondGoals()), "2");
    EXPECT_EQ(Text(screen.GetRound()), "5");
  }
}

}  // namespace
