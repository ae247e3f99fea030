// The HUD's widgets driven through the game events and the modes' calls: numbers, timer, time
// bonuses, lives, the head-to-head panel with and without swapped players, popups and their sound,
// the mode groups and the wind fade. Animations are checked by where they end (or where they are
// midway), ticking the HUD's tree in whole frames.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/frontend/hud/FeedbackMessages.h"
#include "tests/game/context/GameTestContext.h"
#include "tests/game/frontend/hud/HudTestSupport.h"

namespace {

using hud_test::Alpha;
using hud_test::HudTest;
using hud_test::kFrame;
using hud_test::LogHas;
using hud_test::ScaleOf;
using hud_test::Text;

using InGameHUDTest = HudTest;

// Drives a HUD from both sides, by firing the game's event lists and by calling its methods
// directly, then reads the resulting widget state. Changes without an animation are checked
// straight after the call. Animated ones need Run(), which ticks the widget tree, so the
// successive Run() calls within a test add up to a position on one timeline. Where a call must do
// nothing, the tests look at the log, the playing sounds or the untouched widgets instead.
TEST_F(InGameHUDTest, GameEventsSetTheScoreBestMultiplierDistanceAndKickCount) {
  ScoreInfo score;
  score.score = 12;
  score.best = 40;
  events_.score_changed(score);
  events_.multiplier_changed(2);
  // 9.144 metres is exactly ten yards of 0.9144 metres, hence the "10" expected below.
  events_.new_kick(KickFrom(0, 9.144f));
  GoalTrackerInfo tracker;
  tracker.kicks = 7;
  events_.tracker_info(tracker);

  const auto& w = Widgets();
  EXPECT_EQ(Text(w.score_label), "12");
  EXPECT_EQ(Text(w.best_score_label), "40");
  EXPECT_EQ(Text(w.multiplier_label), "x 2");
  EXPECT_TRUE(w.multiplier_label->IsVisible());
  EXPECT_EQ(Text(w.distance_label), "10");
  EXPECT_EQ(Text(w.kick_count_label), "7");
  EXPECT_GT(w.score_label->GetDimensions().x, 0.0f) << "a number label is sized to its text";
  EXPECT_EQ(Text(w.second_score_label), "0") << "the practice score follows only while shown";

  // A multiplier of 1 has nothing to tell, so it hides the label; 2 brought it up as "x 2".
  events_.multiplier_changed(1);
  EXPECT_FALSE(w.multiplier_label->IsVisible());

  // The practice score is written by a score event that arrives while practice is shown. The 12
  // sent earlier did not reach it, so a new event with 13 has to follow the call.
  hud_->ShowPractice(true);
  score.score = 13;
  events_.score_changed(score);
  EXPECT_EQ(Text(w.second_score_label), "13");
}

TEST_F(InGameHUDTest, DistancesRoundToWholeYards) {
  const struct {
    float metres;
    const char* shown;
  } cases[] = {{9.144f, "10"}, {0.0f, "00"}, {1e-20f, "00"}, {30.0f, "33"}, {27.0f, "30"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.metres);
    hud_->SetDistanceWidget(KickFrom(0, c.metres));
    EXPECT_EQ(Text(Widgets().distance_label), c.shown);
  }
}

// Two HUDs listen to the same event lists, and one is destroyed before the events fire. The
// fixture's own HUD then proves that the events really went out: it shows the score 5 and 11 /
// 0.9144 = 12.03 as 12.
TEST_F(InGameHUDTest, AHUDThatIsGoneHearsNoMoreEvents) {
  // Under the address sanitizer a delegate left behind would be a use after free.
  auto gone = std::make_unique<InGameHUD>(&world_, pause_menu_.get(), events_.Record());
  gone.reset();
  ScoreInfo score;
  score.score = 5;
  events_.score_changed(score);
  events_.multiplier_changed(3);
  events_.game_over();
  events_.new_kick(KickFrom(0, 11.0f));
  events_.tracker_info(GoalTrackerInfo());
  events_.ball_kicked();
  events_.lives_changed(LivesInfo{2, 3});
  EXPECT_EQ(Text(Widgets().score_label), "5") << "the HUD still there hears them";
  EXPECT_EQ(Text(Widgets().distance_label), "12");
}

// The fields are minutes, seconds and hundredths: 75.5 is one minute, 15 seconds and 50
// hundredths. Time below zero is shown as zero, even for -0.01, so an overrun clock shows no minus
// sign.
TEST_F(InGameHUDTest, TheTimerShowsMinutesSecondsAndHundredths) {
  const struct {
    float seconds;
    const char* shown;
  } cases[] = {
      {75.5f, "1:15:50"}, {-3.0f, "0:00:00"}, {-0.01f, "0:00:00"}, {125.0f, "2:05:00"}, {9.25f, "0:09:25"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    hud_->SetTimerWidget(c.seconds);
    EXPECT_EQ(Text(Widgets().timer_label), c.shown);
  }
}

// Labels are handed out round robin, so three bonuses can be on their way together. The fourth
// wraps around to label 0 and takes it over, although the first bonus has not finished, and leaves
// label 1 as it was.
TEST_F(InGameHUDTest, TimeBonusesTakeTheThreeLabelsInTurn) {
  hud_->ShowTimeAttack(true);
  const auto& labels = Widgets().time_bonus_labels;
  hud_->ShowTimeBonus(5.0f, 0);
  hud_->ShowTimeBonus(10.0f, 0);
  hud_->ShowTimeBonus(15.0f, 0);
  EXPECT_EQ(Text(labels[0]), "+5:00");
  EXPECT_EQ(Text(labels[1]), "+10:00");
  EXPECT_EQ(Text(labels[2]), "+15:00");
  hud_->ShowTimeBonus(20.0f, 0);
  EXPECT_EQ(Text(labels[0]), "+20:00");
  EXPECT_EQ(Text(labels[1]), "+10:00");
  EXPECT_FLOAT_EQ(ScaleOf(labels[0]), 0.0f) << "an immediate bonus starts from nothing";

  // Timeline of an immediate bonus: at 0.6 s it stands at full size, at 1.1 s it is close to its
  // destination, and by 1.6 s it has faded out and is back at its start.
  Run(0.6f);
  EXPECT_FLOAT_EQ(Alpha(labels[0]), 1.0f);
  EXPECT_FLOAT_EQ(Alpha(Widgets().time_bonus_pills[0]), 1.0f) << "shown in its pill";
  EXPECT_NEAR(ScaleOf(labels[0]), 1.0f, 0.05f);
  Run(0.5f);
  EXPECT_NEAR(labels[0]->GetPosition().x, TIME_ATTACK_POPUP_DESTINATION.x, 25.0f) << "flying off";
  Run(0.5f);
  EXPECT_FLOAT_EQ(Alpha(labels[0]), 0.0f);
  // The label has to return to its start, because the next bonus that gets this label flies from
  // there.
  EXPECT_FLOAT_EQ(labels[0]->GetPosition().x, TIME_BONUS_START.x);
  EXPECT_FLOAT_EQ(labels[0]->GetPosition().y, TIME_BONUS_START.y);
}

// The second argument holds the bonus back. At 0.5 s, when an immediate one would already be
// growing, it is still transparent; at 2.1 s it is under way and by 3.0 s it is home.
TEST_F(InGameHUDTest, ADelayedTimeBonusComesHomeAfterItsFlight) {
  JovLabel* label = Widgets().time_bonus_labels[0];
  hud_->ShowTimeBonus(7.0f, 1);
  Run(0.5f);
  EXPECT_FLOAT_EQ(Alpha(label), 0.0f) << "still waiting";
  Run(1.6f);
  // Halfway is measured as the straight distance covered against the whole trip, so the test does
  // not depend on the exact easing of the flight.
  const VyrVector3 trip = TIME_ATTACK_POPUP_DESTINATION - TIME_BONUS_START;
  const VyrVector3 flown = label->GetPosition() - TIME_BONUS_START;
  EXPECT_GT(std::hypot(flown.x, flown.y), std::hypot(trip.x, trip.y) / 2.0f) << "flying off";
  // Label and pill are separate nodes under the time group, each with its own position, so they
  // have to be moved in step.
  const JovObject* pill = Widgets().time_bonus_pills[0];
  EXPECT_FLOAT_EQ(pill->GetPosition().x, label->GetPosition().x) << "the pill flies with its figure";
  EXPECT_FLOAT_EQ(pill->GetPosition().y, label->GetPosition().y);
  Run(0.9f);
  EXPECT_FLOAT_EQ(label->GetPosition().x, TIME_BONUS_START.x) << "home again, ready for the next";
  EXPECT_FLOAT_EQ(label->GetPosition().y, TIME_BONUS_START.y);
}

// The first number of LivesInfo is the new count, the second the one before. A previous count of
// -1 sets the row up at once, without animation: two lives show balls 0 and 1.
TEST_F(InGameHUDTest, LivesLostGainedAndSetUpRunToTheirEnds) {
  hud_->ShowClassic(true);
  const auto& balls = Widgets().lives_balls;
  const auto& crosses = Widgets().lives_crosses;

  events_.lives_changed(LivesInfo{2, -1});
  EXPECT_FLOAT_EQ(Alpha(balls[0]), 1.0f);
  EXPECT_FLOAT_EQ(Alpha(balls[1]), 1.0f);
  EXPECT_FLOAT_EQ(Alpha(balls[2]), 0.0f);
  EXPECT_FLOAT_EQ(ScaleOf(crosses[1].first), 0.0f);

  // From 2 to 1 the lost ball is number 1, the new count. Its two strokes are fully drawn by 0.3 s
  // while the ball still stands; by 0.7 s the ball has shrunk away and the strokes have faded with
  // it.
  events_.lives_changed(LivesInfo{1, 2});
  Run(0.3f);
  EXPECT_FLOAT_EQ(ScaleOf(balls[1]), 1.0f) << "the ball waits for its cross";
  EXPECT_FLOAT_EQ(ScaleOf(crosses[1].first), 1.0f);
  EXPECT_FLOAT_EQ(ScaleOf(crosses[1].second), 1.0f);
  Run(0.4f);
  EXPECT_FLOAT_EQ(ScaleOf(balls[1]), 0.0f);
  EXPECT_FLOAT_EQ(Alpha(crosses[1].first), 0.0f);
  EXPECT_FLOAT_EQ(Alpha(crosses[1].second), 0.0f);
  EXPECT_FLOAT_EQ(Alpha(balls[0]), 1.0f);
  EXPECT_FLOAT_EQ(ScaleOf(balls[0]), 1.0f);

  // From 1 to 2 the gained ball is number 1, the old count. It restarts from nothing, is past full
  // size at 1.2 s and settles at exactly 1 by 1.6 s.
  events_.lives_changed(LivesInfo{2, 1});
  EXPECT_FLOAT_EQ(ScaleOf(balls[1]), 0.0f);
  EXPECT_FLOAT_EQ(Alpha(balls[1]), 0.0f);
  Run(1.2f);
  EXPECT_FLOAT_EQ(Alpha(balls[1]), 1.0f);
  EXPECT_GT(ScaleOf(balls[1]), 1.0f) << "overshoots";
  Run(0.4f);
  EXPECT_FLOAT_EQ(ScaleOf(balls[1]), 1.0f);

  // Gains to 4 and 5 would need balls 3 and 4, but the row ends at ball 2. They must neither reach
  // past the array nor disturb the balls that exist.
  events_.lives_changed(LivesInfo{4, 3});
  events_.lives_changed(LivesInfo{5, 4});
  Run(0.1f);
  EXPECT_FLOAT_EQ(ScaleOf(balls[1]), 1.0f) << "lives past the third have no ball";
}

TEST_F(InGameHUDTest, SwappedPlayersActOnTheOtherPanel) {
  hud_->ShowHorse(true);
  hud_->ResetHorsePlayers(2);
  const auto& panels = Widgets().player_panels;
  // A panel's first child is its name label, which is what makes the static cast valid.
  const auto name = [&panels](int panel) {
    return Text(static_cast<const JovLabel*>(panels[panel]->GetObject(0)));
  };

  hud_->SetHorsePlayerString(0, "Ann");
  EXPECT_EQ(name(0), "ANN");
  // From here on player 0 means panel 1 and player 1 means panel 0. The setters take player
  // numbers, while GetCurrentPlayer and GetCrossesFor speak of panels.
  hud_->SetSwapPlayers(true);
  hud_->SetHorsePlayerString(0, "Bob");
  hud_->SetHorsePlayerString(1, "Cy");
  EXPECT_EQ(name(1), "BOB");
  EXPECT_EQ(name(0), "CY");

  hud_->SetHorseCurrentPlayer(0, "Bob");
  EXPECT_EQ(hud_->GetCurrentPlayer(), 1);
  // Player 0 losing life 2 marks panel 1, and player 1 losing life 0 marks panel 0. The two
  // crosses expected at scale 0 are where the marks would land if the swap were ignored.
  hud_->HorseLostLife(0, 2);
  hud_->HorseLostLife(1, 0);
  Run(0.7f);
  EXPECT_FLOAT_EQ(ScaleOf(hud_->GetCrossesFor(1, 2).first), 1.0f);
  EXPECT_FLOAT_EQ(ScaleOf(hud_->GetCrossesFor(1, 2).second), 1.0f);
  EXPECT_FLOAT_EQ(ScaleOf(hud_->GetCrossesFor(0, 0).first), 1.0f);
  EXPECT_FLOAT_EQ(ScaleOf(hud_->GetCrossesFor(0, 2).first), 0.0f);
  EXPECT_FLOAT_EQ(ScaleOf(hud_->GetCrossesFor(1, 0).first), 0.0f);
  // The panel whose turn it is stays opaque and the other is dimmed to half.
  EXPECT_FLOAT_EQ(Alpha(panels[1]), 1.0f);
  EXPECT_FLOAT_EQ(Alpha(panels[0]), 0.5f);

  // A kick timer of 0 draws the large cross of the current panel. The pairs lie one after the
  // other, so panel 1 owns strokes 2 and 3, and the red pair at 0 stays undrawn.
  hud_->UpdateHorseKickTimer(0);
  Run(0.6f);
  const auto& large = Widgets().large_crosses;
  EXPECT_FLOAT_EQ(ScaleOf(large[2]), 1.0f) << "the blue pair of the player whose turn it is";
  EXPECT_FLOAT_EQ(ScaleOf(large[3]), 1.0f);
  EXPECT_FLOAT_EQ(ScaleOf(large[0]), 0.0f);
}

TEST_F(InGameHUDTest, PlayersTheTwoPanelsDoNotHoldAreRefused) {
  hud_->ResetHorsePlayers(2);
  // The log is emptied first, so that lines from the set-up cannot satisfy the checks below.
  GameTestContext::ClearLog();
  hud_->SetHorsePlayerString(2, "Dan");
  hud_->SetHorseCurrentPlayer(-1, "Dan");
  hud_->HorseLostLife(2, 0);
  hud_->HorseLostLife(0, 3);
  EXPECT_TRUE(LogHas("SetHorsePlayerString refused player 2"));
  EXPECT_TRUE(LogHas("SetHorseCurrentPlayer refused player -1"));
  EXPECT_TRUE(LogHas("HorseLostLife refused player 2"));
  EXPECT_TRUE(LogHas("no crosses for player 0, life 3"));
  EXPECT_EQ(hud_->GetCurrentPlayer(), 0);
  EXPECT_EQ(hud_->GetCrossesFor(2, 0).first, nullptr);
  // Zero says more than silence: StopSoundsOf returns -1 for a sound that is not registered, so
  // this also shows that the chalk sound exists and was not started by the refused calls.
  EXPECT_EQ(hud_test::StopSoundsOf("SOUND_CHALK"), 0);

  hud_->HorseLostLife(0, 1);
  EXPECT_EQ(hud_test::StopSoundsOf("SOUND_CHALK"), 1);
  // The cross is drawn to its end first. Only then can its scale of 1 show that the refused reset
  // left it alone, and the drop to 0 that the accepted one cleared it.
  Run(0.7f);
  GameTestContext::ClearLog();
  hud_->ResetHorsePlayers(3);
  EXPECT_TRUE(LogHas("ResetHorsePlayers refused 3 players"));
  EXPECT_FLOAT_EQ(ScaleOf(hud_->GetCrossesFor(0, 1).second), 1.0f) << "a refused reset changes nothing";
  hud_->ResetHorsePlayers(2);
  EXPECT_FLOAT_EQ(ScaleOf(hud_->GetCrossesFor(0, 1).second), 0.0f);
}

// The wait pulses once a second, from full alpha down to 0.2 at 0.5 s and back at 1.0 s. After the
// turn is set, the check waits another half second, the point where a surviving pulse would be at
// its dimmest.
TEST_F(InGameHUDTest, TurnTextsAreUpperCaseAndTheWaitAndCountersPulse) {
  hud_->ShowHorse(true);
  JovLabel* turn = Widgets().turn_label;
  hud_->HorseSetWaitingForPlayer("Eve");
  EXPECT_EQ(Text(turn), "WAITING FOR EVE");
  Run(0.5f);
  EXPECT_NEAR(Alpha(turn), 0.2f, 0.05f);
  Run(0.5f);
  EXPECT_NEAR(Alpha(turn), 1.0f, 0.05f) << "back and forth";

  hud_->SetHorseCurrentPlayer(1, "Bob");
  EXPECT_EQ(Text(turn), "BOB TURN");
  EXPECT_FLOAT_EQ(Alpha(turn), 1.0f);
  Run(0.5f);
  EXPECT_FLOAT_EQ(Alpha(turn), 1.0f) << "the wait's pulse is over";

  // Both counters swell when they change: at 0.2 s the round stands at 1.5 times its size and the
  // clock at 1.4, and by 0.45 s both are back at 1.
  hud_->ShowHorseRound(3);
  EXPECT_EQ(Text(Widgets().round_label), "3");
  hud_->UpdateHorseKickTimer(9);
  EXPECT_EQ(Text(Widgets().shot_clock_label), "9");
  Run(0.2f);
  EXPECT_NEAR(ScaleOf(Widgets().round_label), 1.5f, 0.01f);
  EXPECT_NEAR(ScaleOf(Widgets().shot_clock_label), 1.4f, 0.01f);
  Run(0.25f);
  EXPECT_FLOAT_EQ(ScaleOf(Widgets().round_label), 1.0f);
  EXPECT_FLOAT_EQ(ScaleOf(Widgets().shot_clock_label), 1.0f);
}

TEST_F(InGameHUDTest, TheStopWatchFadesAndHides) {
  hud_->ShowHorse(true);
  JovObject* clock = Widgets().shot_clock_node;
  hud_->FadeStopWatch(false);
  Run(0.35f);
  EXPECT_FLOAT_EQ(Alpha(Widgets().shot_clock_label), 0.0f);
  // Fading out takes time, but fading in is complete at once: the alpha is read without a tick in
  // between.
  hud_->FadeStopWatch(true);
  EXPECT_FLOAT_EQ(Alpha(Widgets().shot_clock_label), 1.0f);
  EXPECT_TRUE(clock->GetObject(0)->IsVisible());
  // Hiding works on the visibility flags of the clock's parts, independent of the alpha the fade
  // has set.
  hud_->HorseHideKickTimer();
  EXPECT_FALSE(clock->GetObject(0)->IsVisible());
  EXPECT_FALSE(Widgets().shot_clock_label->IsVisible());
}

TEST_F(InGameHUDTest, APositivePopupCheersShowsAndHidesAfterItsTime) {
  // Everything timed below rests on this duration of 1 s, so the test stops here if the table
  // holds another value.
  ASSERT_FLOAT_EQ(FeedbackMessages::GetPopupDuration(16), 1.0f);
  JovImage* popup = Widgets().popups[16];
  hud_->SetFeedbackMessage(16);
  // StopSoundsOf both counts and stops the sound, so the zero expected for the miss further down
  // cannot be blurred by this cheer still playing.
  EXPECT_EQ(hud_test::StopSoundsOf("SOUND_MENU_POSITIVE_POPUP"), 1);
  EXPECT_TRUE(popup->IsVisible());
  EXPECT_FLOAT_EQ(ScaleOf(popup), 0.8f);
  int shown = -1;
  EXPECT_TRUE(hud_->IsPopupVisible(shown));
  EXPECT_EQ(shown, 16);
  EXPECT_FALSE(hud_->ShouldDelayNewKick());
  Run(0.25f);
  EXPECT_FLOAT_EQ(Alpha(popup), 1.0f);
  // The two reads bracket the end at 1.4 s: after 0.25 + 1.1 = 1.35 s the popup is still there,
  // after 1.45 s it is gone.
  Run(1.1f);
  EXPECT_TRUE(popup->IsVisible());
  Run(0.1f);
  EXPECT_FALSE(popup->IsVisible()) << "hidden at D + 0.4 = 1.4 s";
  EXPECT_FALSE(hud_->IsPopupVisible(shown));
  // With no popup up, the out parameter is set to 38, one past the last popup number, 37.
  EXPECT_EQ(shown, 38);

  hud_->SetFeedbackMessage(7);
  EXPECT_EQ(hud_test::StopSoundsOf("SOUND_MENU_POSITIVE_POPUP"), 0) << "a miss does not cheer";
  // Popup 7 holds back the next kick while it is shown, which 16 did not; removing it lifts the
  // delay at once.
  EXPECT_TRUE(hud_->ShouldDelayNewKick());
  hud_->RemoveCurrentFeedbackMessage();
  EXPECT_FALSE(hud_->ShouldDelayNewKick());
}

// Popup 4 is dropped until a mode has been shown, while popup 0 needs no mode. The end of the game
// then hides whatever is up, and suppression drops all four numbers tried, including those
// accepted before.
TEST_F(InGameHUDTest, PopupsAreDroppedWhileHiddenOrSuppressed) {
  hud_->SetFeedbackMessage(4);
  EXPECT_FALSE(Widgets().popups[4]->IsVisible()) << "a best-score popup needs the mode's widgets";
  hud_->SetFeedbackMessage(0);
  EXPECT_TRUE(Widgets().popups[0]->IsVisible());
  hud_->ShowClassic(true);
  hud_->SetFeedbackMessage(4);
  EXPECT_TRUE(Widgets().popups[4]->IsVisible());
  events_.game_over();
  for (const JovImage* popup : Widgets().popups) EXPECT_FALSE(popup->IsVisible());

  hud_->SetPopupsSuppressed(true);
  for (int n : {0, 4, 16, 37}) hud_->SetFeedbackMessage(n);
  int shown = -1;
  EXPECT_FALSE(hud_->IsPopupVisible(shown));

  // Suppression is lifted first, so it cannot be the reason the two numbers are turned down. They
  // lie just outside the range 0 to 37 on either side.
  hud_->SetPopupsSuppressed(false);
  GameTestContext::ClearLog();
  hud_->SetFeedbackMessage(38);
  hud_->SetFeedbackMessage(-1);
  EXPECT_TRUE(LogHas("no feedback popup 38"));
  EXPECT_TRUE(LogHas("no feedback popup -1"));
}

TEST_F(InGameHUDTest, FeedbackVisibilityAppliesToOneOrAll) {
  hud_->SetFeedbackMessage(20);
  // -1 stands for all popups here, unlike in SetFeedbackMessage, which refuses it.
  hud_->SetFeedbackMessageVisible(-1, true);
  for (const JovImage* popup : Widgets().popups) EXPECT_TRUE(popup->IsVisible());
  hud_->SetFeedbackMessageVisible(20, false);
  EXPECT_EQ(Widgets().popups[20]->GetNumberOfPendingFunctors(), 0) << "hiding drops its animation";
  // Two seconds are long enough for a leftover animation on popup 20 to act. Popup 21 stays up
  // because it was made visible without one that would hide it later.
  Run(2.0f);
  EXPECT_FALSE(Widgets().popups[20]->IsVisible());
  EXPECT_TRUE(Widgets().popups[21]->IsVisible());
}

TEST_F(InGameHUDTest, EachModeSwitchesItsOwnGroup) {
  const auto& w = Widgets();
  struct Case {
    const char* mode;
    void (InGameHUD::*show)(bool);
    std::vector<const JovObject*> shown;
    std::vector<const JovObject*> hidden;
  };
  // The hidden lists also name widgets that stay off although their mode is on, such as the
  // multiplier in classic and the percentage in practice.
  const Case cases[] = {
      {"classic",
       &InGameHUD::ShowClassic,
       {w.score_group, w.score_label, w.lives_group, w.lives_balls[0]},
       {w.multiplier_label, w.time_group, w.goals_group}},
      {"time attack",
       &InGameHUD::ShowTimeAttack,
       {w.time_group, w.timer_label, w.score_group, w.best_score_label},
       {w.lives_balls[0], w.lives_group}},
      {"practice",
       &InGameHUD::ShowPractice,
       {w.goals_group, w.kicks_group, w.second_score_label, w.kick_count_label},
       {w.percentage_label, w.lives_balls[0], w.score_group}},
      {"head-to-head",
       &InGameHUD::ShowHorse,
       {w.horse_group, w.turn_label, w.round_label, w.player_panels[1]},
       {w.score_group}},
      {"skill shot",
       &InGameHUD::ShowSkillShot,
       {w.score_group, w.score_label},
       {w.time_group, w.lives_group}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // Each case starts with all modes off, so nothing it finds visible can come from the case
    // before.
    hud_->ShowAllModes(false);
    (hud_.get()->*c.show)(true);
    for (const JovObject* node : c.shown) EXPECT_TRUE(node->IsVisible());
    for (const JovObject* node : c.hidden) EXPECT_FALSE(node->IsVisible());
    (hud_.get()->*c.show)(false);
    for (const JovObject* node : c.shown) EXPECT_FALSE(node->IsVisible());
  }
  // Skill shot exchanges the score group's background, and the image stays after the mode is
  // hidden. The check relies on skill shot being the last case of the table.
  EXPECT_EQ(menu_test::ImageName(w.score_group), "hud_skillzones_background");
  for (const JovLabel* label : w.time_bonus_labels) EXPECT_FLOAT_EQ(Alpha(label), 0.0f);

  // Practice sets the flag, hiding head-to-head does not touch it, and switching all modes off
  // clears it.
  hud_->ShowAllModes(false);
  hud_->ShowPractice(true);
  EXPECT_TRUE(hud_->AreModeWidgetsShown());
  hud_->ShowHorse(false);
  EXPECT_TRUE(hud_->AreModeWidgetsShown()) << "head-to-head leaves the flag alone";
  hud_->ShowAllModes(true);
  EXPECT_TRUE(w.horse_group->IsVisible());
  hud_->ShowAllModes(false);
  EXPECT_FALSE(hud_->AreModeWidgetsShown());
}

TEST_F(InGameHUDTest, TheWindFadesInAtANewKickAndOutWhenTheBallIsKicked) {
  const auto& w = Widgets();
  events_.new_kick(KickFrom(0, 20.0f));
  EXPECT_TRUE(hud_->IsWindShown());
  Run(0.12f);
  EXPECT_FLOAT_EQ(Alpha(w.distance_label), 1.0f);
  EXPECT_FLOAT_EQ(Alpha(w.distance_background), 1.0f);
  // A second kick while the distance is up must not restart the fade. Running and pending functors
  // are added together, because a new one would count as pending until the next tick.
  events_.new_kick(KickFrom(0, 21.0f));
  EXPECT_EQ(w.distance_label->GetNumberOfFunctors() + w.distance_label->GetNumberOfPendingFunctors(), 0)
      << "already shown: nothing to do";
  // Fading out is slower than fading in: half gone at 0.15 s and fully gone by 0.35 s, against
  // full alpha within 0.12 s.
  events_.ball_kicked();
  Run(0.15f);
  EXPECT_NEAR(Alpha(w.distance_label), 0.5f, 0.06f);
  Run(0.2f);
  EXPECT_FLOAT_EQ(Alpha(w.distance_background), 0.0f);

  // ShowDistance switches the visibility flag and is separate from the fade, so the background
  // counts as visible again here.
  hud_->ShowDistance(false);
  EXPECT_FALSE(w.distance_label->IsVisible());
  hud_->ShowDistance(true);
  EXPECT_TRUE(w.distance_background->IsVisible());
}

// The second request must not stack another pulse on the first. One cycle takes 0.6 s: the pulse
// colour at 0.3 s, white again at 0.6 s. Switching it off removes the functor and leaves the label
// white.
TEST_F(InGameHUDTest, TheTimerPulsesOnceAndStopsWhite) {
  hud_->ShowTimeAttack(true);
  JovLabel* timer = Widgets().timer_label;
  hud_->SetPulseTimer(true);
  hud_->SetPulseTimer(true);
  EXPECT_EQ(timer->GetNumberOfPendingFunctors(), 1);
  Run(0.3f);
  EXPECT_NEAR(timer->GetColour().g, TIMER_PULSE_COLOUR.g, 0.02f);
  Run(0.3f);
  EXPECT_NEAR(timer->GetColour().g, 1.0f, 0.02f);
  hud_->SetPulseTimer(false);
  EXPECT_EQ(timer->GetNumberOfFunctors(), 0);
  EXPECT_FLOAT_EQ(timer->GetColour().g, 1.0f);
  hud_->SetTimerToPulseColour();
  EXPECT_FLOAT_EQ(timer->GetColour().r, TIMER_PULSE_COLOUR.r);

  // The switch covers the timer figure alone; the bonus labels keep their own visibility.
  hud_->ShowTimer(false);
  EXPECT_FALSE(timer->IsVisible());
  for (const JovLabel* label : Widgets().time_bonus_labels) EXPECT_TRUE(label->IsVisible());
}

// In 0.9 s the number climbs 60 units, from y = 200 to 260, without drifting sideways, and is
// fully transparent at the end.
TEST_F(InGameHUDTest, AFloatingNumberRisesAndFades) {
  JovLabel* label = Widgets().floating_number_label;
  hud_->SetFloatingNumber(VyrVector3(100.0f, 200.0f, 0.0f), 25, "hud_score");
  EXPECT_EQ(Text(label), "25");
  EXPECT_TRUE(label->IsVisible());
  Run(0.9f);
  EXPECT_FLOAT_EQ(label->GetPosition().x, 100.0f);
  EXPECT_FLOAT_EQ(label->GetPosition().y, 260.0f);
  EXPECT_FLOAT_EQ(Alpha(label), 0.0f);
}

}  // namespace
