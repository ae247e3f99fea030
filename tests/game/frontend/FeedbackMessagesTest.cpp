// FeedbackMessages: which popup follows a kick, the cool-downs, the once-per-game and once-per-
// streak steps, and the popup type table.
#include <gtest/gtest.h>

#include <vector>

#include "engine/VyrCore/math/VyrMath.h"
#include "game/frontend/hud/FeedbackMessages.h"

namespace {

// Feeds FeedbackMessages one kick at a time and checks which popup number comes back, then checks
// the type, duration and hold flag of popup numbers. Kick builds the input, and its default of 50
// points to the best lies outside the high-score steps, so these stay out of tests about other
// popups. A FeedbackMessages object remembers its cool-downs and used-up steps between calls, so
// the order of kicks within a test matters.
FeedbackMessageInfo Kick(bool goal, int streak = 0, int points_to_best = 50) {
  FeedbackMessageInfo info;
  info.goal = goal;
  info.goal_streak = streak;
  info.points_to_best = points_to_best;
  return info;
}

TEST(FeedbackMessagesTest, CooldownsStartBetweenFiveAndNine) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    // The seed has to be set before the object is built, because the cool-downs are read straight
    // after construction.
    VyrMath::SeedRand(seed);
    const FeedbackMessages messages;
    EXPECT_GE(messages.GetCongratulationCooldown(), 5);
    EXPECT_LE(messages.GetCongratulationCooldown(), 9);
    EXPECT_GE(messages.GetSweetSpotCooldown(), 5);
    EXPECT_LE(messages.GetSweetSpotCooldown(), 9);
  }
}

TEST(FeedbackMessagesTest, AForcedPopupComesBackAndLeavesBothCooldowns) {
  FeedbackMessages messages;
  const int congratulation = messages.GetCongratulationCooldown();
  const int sweet_spot = messages.GetSweetSpotCooldown();
  // This kick also qualifies for a streak popup, the passed best and a sweet spot, so getting the
  // forced number back shows that it comes before all of them.
  FeedbackMessageInfo info = Kick(true, 5, 0);
  info.best_passed = true;
  info.sweet_spot = true;
  // Popup 0 is a real popup, so zero must not be taken to mean that nothing is forced.
  for (int forced : {0, 17, 37}) {
    info.forced_popup = forced;
    EXPECT_EQ(messages.GetMessage(info), forced);
  }
  EXPECT_EQ(messages.GetCongratulationCooldown(), congratulation);
  EXPECT_EQ(messages.GetSweetSpotCooldown(), sweet_spot);
  // The high-score steps were not used up either: reaching the best still shows its popup.
  EXPECT_EQ(messages.GetHighScoreMessage(0, true), 6);
}

TEST(FeedbackMessagesTest, NoCongratulationBeforeTheFirstCooldownRunsOut) {
  for (unsigned seed = 1; seed <= 20; ++seed) {
    VyrMath::SeedRand(seed);
    FeedbackMessages messages;
    const int cooldown = messages.GetCongratulationCooldown();
    // With a cool-down of 5, kicks 1 to 4 show nothing and the fifth shows one of 16 to 21. The
    // streak stays 0, so no streak popup gets in the way.
    for (int kick = 1; kick < cooldown; ++kick) EXPECT_EQ(messages.GetMessage(Kick(true)), kNoPopup) << kick;
    const int popup = messages.GetMessage(Kick(true));
    EXPECT_GE(popup, 16);
    EXPECT_LE(popup, 21);
    EXPECT_GE(messages.GetCongratulationCooldown(), 5) << "the cool-down restarts";
  }
}

TEST(FeedbackMessagesTest, AMissWithoutAStreakShowsNothing) {
  FeedbackMessages messages;
  // Twelve kicks are more than the longest starting cool-down of 9, so a miss gets no
  // congratulation even after that many kicks.
  for (int kick = 0; kick < 12; ++kick) EXPECT_EQ(messages.GetMessage(Kick(false)), kNoPopup);
}

TEST(FeedbackMessagesTest, StreakStepsShowOncePerStreak) {
  FeedbackMessages messages;
  struct Case {
    int streak;
    int popup;
  };
  // The steps lie at 3, 5 and 7 goals; the lengths between and after them show nothing.
  const std::vector<Case> first_streak{{3, 0}, {4, kNoPopup}, {5, 1},       {6, kNoPopup},
                                       {7, 2}, {8, kNoPopup}, {9, kNoPopup}};
  for (const Case& c : first_streak) EXPECT_EQ(messages.GetStreakMessage(c.streak), c.popup) << c.streak;
  // A second streak without a reset gets nothing more.
  for (int streak : {3, 5, 7}) EXPECT_EQ(messages.GetStreakMessage(streak), kNoPopup) << streak;
  // The reset makes all three steps available again, so the same table must pass a second time on
  // the same object.
  messages.ResetStreakMessages();
  for (const Case& c : first_streak) EXPECT_EQ(messages.GetStreakMessage(c.streak), c.popup) << c.streak;
}

TEST(FeedbackMessagesTest, AStreakPastFiveAtItsFirstStepShowsNothing) {
  FeedbackMessages messages;
  // The first step's popup counts only for a streak of exactly 3.
  EXPECT_EQ(messages.GetStreakMessage(6), kNoPopup);
  // The call before used up the first step without a popup. The same streak of 6 now meets the
  // second step, which accepts 5 or more here and gives popup 1.
  EXPECT_EQ(messages.GetStreakMessage(6), 1);
}

TEST(FeedbackMessagesTest, StreakPopupsReachTheGameThroughGetMessage) {
  FeedbackMessages messages;
  // Only three kicks are made and a cool-down is at least 5, so no congratulation can take the
  // place of a streak popup.
  EXPECT_EQ(messages.GetMessage(Kick(true, 3)), 0);
  EXPECT_EQ(messages.GetMessage(Kick(true, 5)), 1);
  EXPECT_EQ(messages.GetMessage(Kick(true, 7)), 2);
}

TEST(FeedbackMessagesTest, HighScoreStepsTable) {
  struct Step {
    int points;
    bool passed;
    int popup;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
  };
  // The points are the distance still missing to the best: the steps at 10, 5 and 1 give popups 3,
  // 4 and 5, and passing the best gives 6. A jump from 12 to 1 shows only 5 and uses up the steps
  // it skipped, so a later 5 shows nothing.
  const std::vector<Case> cases{
      {"each step in turn", {{10, false, 3}, {5, false, 4}, {1, false, 5}, {0, true, 6}}},
      {"twelve behind to one skips 3 and 4",
       {{12, false, kNoPopup}, {1, false, 5}, {5, false, kNoPopup}, {0, true, 6}}},
      {"landing exactly on the best", {{1, false, 5}, {0, false, kNoPopup}, {0, true, 6}}},
      {"passing from far behind", {{11, false, kNoPopup}, {0, true, 6}, {0, true, kNoPopup}}},
      {"no step twice", {{10, false, 3}, {9, false, kNoPopup}, {10, false, kNoPopup}, {4, false, 4}}},
      // A jump that stops between two thresholds shows the step it passed, not the one ahead.
      {"twelve behind to eight shows the ten step",
       {{12, false, kNoPopup}, {8, false, 3}, {3, false, 4}, {1, false, 5}}},
  };
  for (const Case& c : cases) {
    // Used-up steps stay with the object, so each case needs a new one.
    FeedbackMessages messages;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const Step& step = c.steps[i];
      EXPECT_EQ(messages.GetHighScoreMessage(step.points, step.passed), step.popup)
          << c.what << ", kick " << i;
    }
  }
}

TEST(FeedbackMessagesTest, TwelveBehindToOneGivesFiveInTheGame) {
  FeedbackMessages messages;
  EXPECT_EQ(messages.GetMessage(Kick(false, 0, 12)), kNoPopup);
  // A streak of 1 is below the first streak step, which leaves the high-score step to decide the
  // popup.
  EXPECT_EQ(messages.GetMessage(Kick(true, 1, 1)), 5);
  EXPECT_EQ(messages.GetMessage(Kick(false, 0, 4)), kNoPopup) << "popup 4 was skipped for good";
}

TEST(FeedbackMessagesTest, SweetSpotPopupsWaitForTheirCooldown) {
  VyrMath::SeedRand(7);
  FeedbackMessages messages;
  const int cooldown = messages.GetSweetSpotCooldown();
  // The kick is a miss, so congratulations for goals cannot be mistaken for the sweet-spot popup.
  FeedbackMessageInfo info = Kick(false);
  info.sweet_spot = true;
  // The count works as for congratulations: a cool-down of 6 means five silent kicks and a popup
  // on the sixth.
  for (int kick = 1; kick < cooldown; ++kick) EXPECT_EQ(messages.GetMessage(info), kNoPopup);
  const int popup = messages.GetMessage(info);
  EXPECT_TRUE(popup == 22 || popup == 23) << popup;
  EXPECT_GE(messages.GetSweetSpotCooldown(), 5);
}

TEST(PopupDefinitionsTest, TypesDurationsAndHoldFlags) {
  struct Case {
    int popup;
    int type;
    float duration;
    bool holds;
  };
  // Several types cover a run of popup numbers and are checked at two of them: 7 and 15 are both
  // type 2, 16 and 21 both type 3. A popup added or moved therefore needs its row here checked
  // too.
  const std::vector<Case> cases{
      {0, 0, 1.0f, false},   {2, 0, 1.0f, false},   {3, 1, 1.0f, false},    {6, 1, 1.0f, false},
      {7, 2, 1.0f, true},    {15, 2, 1.0f, true},   {16, 3, 1.0f, false},   {21, 3, 1.0f, false},
      {22, 4, 0.75f, false}, {24, 5, 1.0f, true},   {25, 6, 0.75f, false},  {26, 7, 1.0f, true},
      {27, 8, 1.0f, false},  {28, 9, 0.75f, false}, {29, 10, 0.75f, false}, {30, 11, 0.75f, false},
      {31, 12, 0.75f, true}, {32, 12, 0.75f, true}, {33, 13, 0.75f, true},  {34, 14, 1.5f, true},
      {35, 15, 1.5f, true},  {36, 16, 1.5f, true},  {37, 17, 2.2f, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetPopupType(c.popup), c.type) << c.popup;
    EXPECT_FLOAT_EQ(FeedbackMessages::GetPopupDuration(c.popup), c.duration) << c.popup;
    EXPECT_EQ(FeedbackMessages::ShouldDelayNewKick(c.popup), c.holds) << c.popup;
  }
}

TEST(PopupDefinitionsTest, NumbersNoTypeHoldsHaveNoRow) {
  // 37 is the highest popup with a type, so 38 tests the first number past it and -1 the one below
  // the range. They all get 18, one more than the last real type, 17.
  for (int popup : {38, 39, -1, 100}) {
    EXPECT_EQ(GetPopupType(popup), 18) << popup;
    // The type past the table has no duration and holds nothing (it is not read out of bounds).
    EXPECT_EQ(FeedbackMessages::GetPopupDuration(popup), 0.0f) << popup;
    EXPECT_FALSE(FeedbackMessages::ShouldDelayNewKick(popup)) << popup;
  }
}

}  // namespace
