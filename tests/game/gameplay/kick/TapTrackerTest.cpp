// The double-tap tracker against the frame clock: presses and releases a number of frames apart.
#include <gtest/gtest.h>

#include <vector>

#include "game/gameplay/kick/TapTracker.h"
#include "tests/game/context/GameTestContext.h"

namespace {

enum class Tap { Press, Release };

struct TapStep {
  // Counted from the previous step, not from the start of the case.
  int frames_before;  // 1/60 s frames run before the step
  Tap tap;
};

struct TapCase {
  const char* name;
  std::vector<TapStep> steps;
  bool executed;
};

TEST(TapTrackerTest, TwoTapsMustFallWithinTheWindow) {
  GameTestContext& game = GameTestContext::Get();
  // The window of 1 s is 60 frames. The late second release falls 6 + 24 + 36 = 66 frames after
  // the first press, so it fails. In the new series the press at frame 76 starts over, and its two
  // taps take 18 frames. Three taps within 15 frames also fail: the count must be exactly two.
  const std::vector<TapCase> cases = {
      {"OneTapIsNotEnough", {{0, Tap::Press}, {6, Tap::Release}}, false},
      {"TwoTapsInTheWindow", {{0, Tap::Press}, {6, Tap::Release}, {6, Tap::Press}, {6, Tap::Release}}, true},
      {"SecondReleaseAfterTheWindow",
       {{0, Tap::Press}, {6, Tap::Release}, {24, Tap::Press}, {36, Tap::Release}},
       false},
      {"PressAfterTheWindowStartsANewSeries",
       {{0, Tap::Press},
        {6, Tap::Release},
        {70, Tap::Press},
        {6, Tap::Release},
        {6, Tap::Press},
        {6, Tap::Release}},
       true},
      {"AThirdTapSpoilsTheSeries",
       {{0, Tap::Press},
        {3, Tap::Release},
        {3, Tap::Press},
        {3, Tap::Release},
        {3, Tap::Press},
        {3, Tap::Release}},
       false},
  };
  for (const TapCase& c : cases) {
    SCOPED_TRACE(c.name);
    TapTracker tracker(2, 1.0f);
    for (const TapStep& step : c.steps) {
      // Pressed and Released take no time argument, so running frames is what puts time between
      // the taps.
      game.RunFrames(step.frames_before);
      if (step.tap == Tap::Press) {
        tracker.Pressed();
      } else {
        tracker.Released();
      }
    }
    EXPECT_EQ(tracker.TapExecuted(), c.executed);
    tracker.Reset();
    EXPECT_FALSE(tracker.TapExecuted());
  }
}

}  // namespace
