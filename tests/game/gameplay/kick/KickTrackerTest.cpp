// The kick tracker driven by scripted touches through the input adapter: the start band, the
// arming travel and column (both strict), the reset above the ball beside the column, several
// fingers before and after arming, the six demonstration kicks, and the tablet's input mapping.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/GameCore3D/debug/DebugView.h"
#include "framework/IPhoneApp/shell/IPhoneApplication.h"
#include "game/gameplay/kick/InputRectangle.h"
#include "tests/game/context/SwipeScript.h"
#include "tests/game/gameplay/kick/KickTrackerFixture.h"

namespace {

using KickTrackerTest = KickTrackerFixture;

struct SwipeCase {
  const char* name;
  std::vector<VyrVector2> points;
  // Frame (point index) at which the kick arms; -1 for never.
  int armed_frame;
  // Histories held after each point's frame.
  std::vector<std::size_t> histories;
};

// The ball's screen position is (160, 100): the start band ends at y 200, the column is 100 < x < 220.
const std::vector<SwipeCase> kSwipeCases = {
    {"StartAtTheBandIsNeverTracked", {{160, 200}, {160, 300}}, -1, {0, 0}},
    {"StartJustBelowTheBandArms", {{160, 199}, {160, 260}}, 1, {1, 1}},
    {"ExactlySixtyUpDoesNotArm", {{160, 40}, {160, 100}, {160, 101}}, 2, {1, 1, 1}},
    {"RightEdgeOfTheColumnIsOutside", {{220, 20}, {220, 81}, {220, 101}}, -1, {1, 1, 0}},
    {"JustInsideTheRightEdgeArms", {{219, 20}, {219, 81}}, 1, {1, 1}},
    {"LeftEdgeOfTheColumnIsOutside", {{100, 20}, {100, 81}}, -1, {1, 1}},
    {"JustInsideTheLeftEdgeArms", {{101, 20}, {101, 81}}, 1, {1, 1}},
    {"BesideTheColumnTracksUpToTheBallThenResets",
     {{230, 20}, {230, 81}, {230, 100}, {230, 101}},
     -1,
     {1, 1, 1, 0}},
};

TEST_F(KickTrackerTest, SwipesAgainstTheStartBandAndTheArmingColumn) {
  for (const SwipeCase& swipe : kSwipeCases) {
    SCOPED_TRACE(swipe.name);
    tracker_->ResetKick();
    frames_.clear();
    Play(SwipeScript::Swipe(swipe.points, 1, 0, true), static_cast<int>(swipe.points.size()));
    ASSERT_EQ(frames_.size(), swipe.points.size());
    EXPECT_EQ(ArmedFrame(), swipe.armed_frame);
    for (std::size_t i = 0; i < swipe.histories.size(); ++i)
      EXPECT_EQ(frames_[i].histories, swipe.histories[i]) << i;
    // Lifting the finger while not armed drops everything; an armed kick stays armed.
    game_->Touch(plat::TouchListener::Phase::Ended, 1, 0.0f, 0.0f);
    game_->RunFrames(1);
    EXPECT_EQ(frames_.back().armed != 0, swipe.armed_frame >= 0);
    if (swipe.armed_frame < 0) {
      EXPECT_EQ(frames_.back().histories, 0u);
    }
  }
}

TEST_F(KickTrackerTest, EveryDemonstrationKickArmsWhereItRisesMoreThanSixtyInsideTheColumn) {
  // The touch at which each table arms: the first more than 60 above its start with 100 < x < 220.
  const VyrVector2 kArmedAt[] = {{158, 106}, {174, 133}, {183, 196}, {164, 136}, {169, 110}, {131, 188}};
  for (int kick = 0; kick < ExampleKicks::kCount; ++kick) {
    SCOPED_TRACE(kick);
    tracker_->ResetKick();
    frames_.clear();
    const auto points = SwipeScript::ExampleKickPoints(kick);
    Play(SwipeScript::Swipe(points), static_cast<int>(points.size()) + 1);
    const int armed = ArmedFrame();
    ASSERT_GE(armed, 0);
    EXPECT_EQ(points[static_cast<std::size_t>(armed)], kArmedAt[kick]);
    EXPECT_EQ(frames_[static_cast<std::size_t>(armed)].last_point, kArmedAt[kick]);
    // The gesture holds the path up to the arming touch, then follows the finger to its end.
    EXPECT_EQ(frames_[static_cast<std::size_t>(armed)].gesture_points, armed + 1);
    EXPECT_EQ(frames_.back().last_point, points.back());
    EXPECT_NE(frames_.back().armed, 0);
  }
}

TEST_F(KickTrackerTest, TwoFingersBeforeArmingResetEveryFrame) {
  const std::string script =
      "0 began 1 160 460\n"  // finger 1 at (160, 20)
      "1 began 2 300 100\n"  // a second finger
      "2 moved 1 160 450\n"
      "3 ended 2 300 100\n"   // finger 1 alone again: a fresh start at (160, 30)
      "4 moved 1 160 400\n";  // 50 up from the fresh start: not armed
  Play(script, 5);
  const std::vector<std::size_t> histories{1, 0, 0, 1, 1};
  for (std::size_t i = 0; i < histories.size(); ++i) EXPECT_EQ(frames_[i].histories, histories[i]) << i;
  EXPECT_EQ(frames_[2].gesture_points, 0);
  EXPECT_EQ(ArmedFrame(), -1);
  EXPECT_EQ(tracker_->GetHistories().front().touches.front().y, 30);
}

TEST_F(KickTrackerTest, AfterArmingOnlyTheActiveFingerAddsPoints) {
  const std::string script =
      "0 began 1 160 460\n"  // (160, 20)
      "1 moved 1 160 380\n"  // (160, 100): armed
      "2 began 2 40 300\n"   // another finger: ignored
      "3 moved 2 60 250\n"
      "4 moved 1 150 350\n"  // the active finger moves on: one more point
      "5 moved 2 80 200\n"
      "6 ended 1 150 350\n"  // the active finger lifts: the other is now slot 0
      "7 moved 2 90 150\n";
  Play(script, 8);
  EXPECT_EQ(ArmedFrame(), 1);
  const std::vector<int> points{1, 2, 2, 2, 3, 3, 3, 3};
  for (std::size_t i = 0; i < points.size(); ++i) EXPECT_EQ(frames_[i].gesture_points, points[i]) << i;
  EXPECT_EQ(frames_.back().last_point, VyrVector2(150, 130));
  EXPECT_NE(frames_.back().armed, 0);
  QexUITouch touch;
  EXPECT_FALSE(tracker_->GetActiveKickTouch(touch));
}

TEST_F(KickTrackerTest, TheActiveTouchAndItsHistoryFollowTheArmingFinger) {
  Play("0 began 7 160 460\n1 moved 7 170 380\n2 moved 7 200 300\n", 3);
  ASSERT_EQ(ArmedFrame(), 1);
  QexUITouch touch;
  ASSERT_TRUE(tracker_->GetActiveKickTouch(touch));
  EXPECT_EQ(touch.x, 200);
  EXPECT_EQ(touch.y, 180);
  EXPECT_EQ(touch.id, tracker_->GetActiveTouchId());
  const TouchHistory* history = tracker_->GetKickTouchHistory();
  ASSERT_NE(history, nullptr);
  ASSERT_EQ(history->touches.size(), 2u);
  EXPECT_EQ(history->touches[0].y, 20);
  EXPECT_EQ(history->touches[1].x, 170);
  EXPECT_EQ(history->touches[1].y, 100);

  game_->Touch(plat::TouchListener::Phase::Ended, 7, 200, 300);
  game_->RunFrames(1);
  EXPECT_FALSE(tracker_->GetActiveKickTouch(touch));
  EXPECT_NE(tracker_->GetKickTouchHistory(), nullptr);

  GameTestContext::ClearLog();
  tracker_->ResetKick();
  EXPECT_EQ(tracker_->GetKickTouchHistory(), nullptr);
  const auto& log = GameTestContext::log();
  EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& line) {
    return line.find("Touch not found") != std::string::npos;
  }));
}

TEST_F(KickTrackerTest, ADisabledTrackerIgnoresTouches) {
  tracker_->SetEnabled(false);
  Play(SwipeScript::Swipe(SwipeScript::ExampleKickPoints(0)), 17);
  EXPECT_EQ(ArmedFrame(), -1);
  EXPECT_EQ(frames_.back().gesture_points, 0);
}

TEST_F(KickTrackerTest, TheBallsScreenPositionMovesTheBandAndIsMarkedOnTheDebugOverlay) {
  DebugView::ClearPrints();
  tracker_->SetScreenSpaceBallPosition(VyrVector3(200.5f, 300.7f, 0.0f));
  ASSERT_EQ(DebugView::GetNumPrints(), 1);
  const DebugView::Print& mark = DebugView::GetPrint(0);
  EXPECT_EQ(mark.x, 200);
  EXPECT_EQ(mark.y, 300);
  EXPECT_STREQ(mark.text, "X");
  // The band now ends at y 400.7 and the column spans 140.5 < x < 260.5.
  Play(SwipeScript::Swipe(std::vector<VyrVector2>{{250, 350}, {250, 411}}, 1, 0, true), 2);
  EXPECT_EQ(ArmedFrame(), 1);
}

TEST(InputRectangleTest, PhonesMapTouchesUnchangedAndTheTabletIntoItsInputSpace) {
  struct Case {
    int ui_type;
    QexUITouch screen;
    int x;
    int y;
  };
  const Case cases[] = {
      {0, {64, 44, 3, 5, nullptr}, 64, 44},
      {0, {0, 479, 3, 5, nullptr}, 0, 479},
      // The adapter keeps whole points: a touch at (64, 44.736) arrives as (64, 44).
      {InputRectangle::kTabletUIType, {64, 44, 3, 5, nullptr}, 0, 0},
      // trunc(164 - 63.999996) = 100, 100 / 0.6 = 166.7; trunc(344 - 44.736) = 299, 299 / 0.6 = 498.3.
      {InputRectangle::kTabletUIType, {164, 344, 3, 5, nullptr}, 166, 498},
      // Left of the origin both steps truncate toward zero.
      {InputRectangle::kTabletUIType, {63, 40, 3, 5, nullptr}, 0, -6},
  };
  for (const Case& c : cases) {
    const QexUITouch input = InputRectangle(c.ui_type).ScreenToInputCoord(c.screen);
    EXPECT_EQ(input.x, c.x) << c.ui_type << " " << c.screen.x;
    EXPECT_EQ(input.y, c.y) << c.ui_type << " " << c.screen.y;
    EXPECT_EQ(input.id, 3);
    EXPECT_EQ(input.frames, c.screen.frames);
  }
}

TEST_F(KickTrackerTest, ATabletTouchThroughTheAdapterMapsToTheInputOrigin) {
  Play("0 began 1 64 435.264\n", 1);
  const QexUITouch input =
      InputRectangle(InputRectangle::kTabletUIType).ScreenToInputCoord(tracker_->GetTouch(0));
  EXPECT_EQ(input.x, 0);
  EXPECT_EQ(input.y, 0);
  // This machine is no tablet: the tracker's own rectangle is the identity.
  EXPECT_EQ(IPhoneApplication::GetUIType(), 0);
  EXPECT_EQ(tracker_->GetTouch(0).y, 44);
}

}  // namespace
