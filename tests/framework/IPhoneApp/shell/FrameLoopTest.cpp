// The frame loop, frame-exact from scripted events: phase changes, suspension, the first step after a
// start, touch ages and the touch table's limits, strokes in window coordinates, life-cycle events.
#include <gtest/gtest.h>

#include "framework/IPhoneApp/input/QexUIInputAdapteriPhone.h"
#include "platform/gfx/TouchSource.h"
#include "platform/plat/input/Accelerometer.h"
#include "tests/framework/IPhoneApp/shell/PollWaits.h"
#include "tests/framework/IPhoneApp/shell/ShellFixture.h"

namespace shell_test {
namespace {

class FrameLoopTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_TRUE(Start(DefaultConfig()));
    journal_.events.clear();
    journal_.tick_steps.clear();
    journal_.touch_ages.clear();
  }
  // Delivers the script's events of each frame, then runs the frame.
  void Play(const std::string& script, int frames) {
    ASSERT_TRUE(touches_.loadScript(script));
    for (int frame = 0; frame < frames; ++frame) {
      touches_.deliverFrame(frame, controller());
      RunFrames(1);
    }
  }
  QexUIInputAdapteriPhone& adapter() { return *IPhoneApplication::GetInputAdapter(); }

  plat::TouchSource touches_;
};

TEST_F(FrameLoopTest, ANonZeroTickReleasesItsPhaseAtTheEndOfItsFrame) {
  // Counted over the whole run: the start-up frame ticked once already.
  journal_.tick_results.assign(static_cast<std::size_t>(journal_.ticks) + 3, 0);
  journal_.tick_results[static_cast<std::size_t>(journal_.ticks) + 1] = 5;
  RunFrames(3);
  EXPECT_EQ(journal_.events, (std::vector<std::string>{"tick -1", "draw -1", "tick -1", "draw -1", "delete -1",
                                                        "build 5", "tick 5", "draw 5"}));
  EXPECT_EQ(controller().screenMode(), 5);
}

TEST_F(FrameLoopTest, FramesOnTheFrameExactClockRunWhatIsReadyWithoutWaitingForWallTime) {
  // Before drawing, a frame runs the loop's ready work; with nothing ready, waiting out the draw
  // slice (2 ms) would only add wall time, since the frame-exact clock stands still meanwhile.
  int ran = 0;
  ns::RunLoop::main().perform([&ran] { ++ran; });
  constexpr int kFrames = 100;
  const int drawn_before = journal_.draws;
  const PollWaits waits;
  RunFrames(kFrames);
  EXPECT_EQ(waits.longestWait(), 0) << "a frame waited for wall time";
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(journal_.draws, drawn_before + kFrames);
  // What a frame that sat out its draw slice asks for.
  ns::RunLoop::main().waitAndRunOnce(0.002);
  EXPECT_EQ(waits.longestWait(), 2);
}

TEST_F(FrameLoopTest, SuspendedFramesDoNothingAndTheFirstFrameAfterAStartGetsOneSixtieth) {
  RunFrames(2);
  ASSERT_EQ(journal_.tick_steps.size(), 2u);
  EXPECT_FLOAT_EQ(journal_.tick_steps[0], 1.0f / 60.0f);
  Play("0 resign\n0 background\n", 1);
  EXPECT_TRUE(controller().applicationSuspended());
  EXPECT_TRUE(IPhoneApplication::GetApplicationSuspended());
  EXPECT_FALSE(controller().animTimer().isAnimating());
  controller().tickGame(0.5f);  // a stray firing while suspended
  RunFrames(30);
  EXPECT_EQ(journal_.tick_steps.size(), 2u);
  EXPECT_EQ(journal_.resigns, 1);

  clock_->Advance(10.0);  // time passes in the background
  controller().lifeCycle(plat::TouchListener::LifeCycle::BecomeActive);
  EXPECT_FALSE(controller().applicationSuspended());
  EXPECT_FALSE(IPhoneApplication::GetApplicationInBackground());
  EXPECT_EQ(journal_.activations, 1);
  RunFrames(2);
  ASSERT_EQ(journal_.tick_steps.size(), 4u);
  EXPECT_FLOAT_EQ(journal_.tick_steps[2], 1.0f / 60.0f);
  EXPECT_FLOAT_EQ(journal_.tick_steps[3], 1.0f / 60.0f);
}

TEST_F(FrameLoopTest, AFrameDueWhileAFrameRunsIsDropped) {
  // The phase spins the run loop past the next frame's time from inside its Tick.
  journal_.during_tick = [this] { clock_->Advance(1.0 / 60.0); };
  RunFrames(1);
  journal_.during_tick = nullptr;
  EXPECT_EQ(journal_.tick_steps.size(), 1u);
  RunFrames(1);
  EXPECT_EQ(journal_.tick_steps.size(), 2u);
}

TEST_F(FrameLoopTest, ResigningActiveAloneKeepsFramesRunning) {
  Play("0 resign\n", 3);
  EXPECT_TRUE(controller().applicationInBackground());
  EXPECT_FALSE(controller().applicationSuspended());
  EXPECT_EQ(journal_.tick_steps.size(), 3u);
  EXPECT_EQ(journal_.resigns, 1);
}

TEST_F(FrameLoopTest, TouchesAgeFromZeroAndTheTableEmptiesOnAnEleventhOrUnknownTouch) {
  Play("0 began 1 10 20\n", 3);
  EXPECT_EQ(journal_.touch_ages, (std::vector<int>{0, 1, 2}));
  ASSERT_EQ(adapter().NumTouches(), 1);
  // Portrait: y counts from the bottom of the 480-point view.
  EXPECT_EQ(adapter().touches[0].x, 10);
  EXPECT_EQ(adapter().touches[0].y, 460);

  struct Case {
    const char* name;
    const char* script;
    int touches_after;
  };
  const Case cases[] = {
      {"ten touches fill the table", "0 began 1 1 1\n0 began 2 2 2\n0 began 3 3 3\n0 began 4 4 4\n0 began 5 5 5\n"
                                     "0 began 6 6 6\n0 began 7 7 7\n0 began 8 8 8\n0 began 9 9 9\n0 began 10 10 10\n",
       10},
      {"an eleventh empties it", "0 began 11 11 11\n", 0},
      {"a move of an unknown touch empties it", "0 began 1 1 1\n0 began 2 2 2\n0 moved 7 5 5\n", 0},
      {"an end of an unknown touch empties it", "0 began 1 1 1\n0 ended 9 5 5\n", 0},
      {"a known end removes only its entry", "0 began 1 1 1\n0 began 2 2 2\n0 ended 1 1 1\n", 1},
      {"a cancel empties it", "0 began 1 1 1\n0 cancelled 1 1 1\n", 0},
  };
  for (const Case& test : cases) {
    if (std::string(test.name) != "an eleventh empties it") adapter().num_touches = 0;
    ASSERT_TRUE(touches_.loadScript(test.script));
    touches_.deliverFrame(0, controller());
    EXPECT_EQ(adapter().NumTouches(), test.touches_after) << test.name;
  }
}

TEST_F(FrameLoopTest, StrokesReachTheRecogniserInWindowCoordinates) {
  Play("0 began 1 30 40\n1 moved 1 60 90\n2 ended 1 90 140\n", 3);
  ASSERT_EQ(application().first_points.size(), 1u);
  EXPECT_FLOAT_EQ(application().first_points[0].x, 30.0f);
  EXPECT_FLOAT_EQ(application().first_points[0].y, 40.0f);
  EXPECT_EQ(application().recogniser().GetNumActiveGestures(), 0);
}

TEST_F(FrameLoopTest, AccelerometerSamplesComeFromTheScript) {
  EXPECT_EQ(plat::Accelerometer::sharedAccelerometer().delegate(), &controller());
  EXPECT_FLOAT_EQ(controller().accelerometerInterval(), 0.01f);
  Play("0 accel 1.0 0.0 -1.0\n", 1);
  EXPECT_FLOAT_EQ(adapter().accel_x, 0.1f);
  EXPECT_FLOAT_EQ(adapter().accel_z, -0.1f);
}

// A page of the interface may take the shared accelerometer's samples for a while.
TEST_F(FrameLoopTest, ScriptedSamplesReachWhoeverHoldsTheSharedAccelerometer) {
  struct Taker final : plat::AccelerometerDelegate {
    void accelerometer(plat::Accelerometer&, const plat::Acceleration& acceleration) override {
      xs.push_back(acceleration.x);
    }
    std::vector<double> xs;
  } taker;
  plat::Accelerometer& shared = plat::Accelerometer::sharedAccelerometer();
  plat::AccelerometerDelegate* previous = shared.delegate();
  shared.setDelegate(&taker);
  Play("0 accel 2.0 0.0 0.0\n1 accel -2.0 0.0 0.0\n", 2);
  EXPECT_EQ(taker.xs, (std::vector<double>{2.0, -2.0}));
  EXPECT_FLOAT_EQ(adapter().accel_x, 0.0f) << "the adapter hears nothing meanwhile";
  shared.setDelegate(previous);
  Play("0 accel 1.0 0.0 0.0\n", 1);
  EXPECT_FLOAT_EQ(adapter().accel_x, 0.1f);
  EXPECT_EQ(taker.xs.size(), 2u);
}

}  // namespace
}  // namespace shell_test
