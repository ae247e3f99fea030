// View bounds, resolution search paths, orientation, and the frame timer's slices by device class.
#include <gtest/gtest.h>

#include "engine/VyrCore/files/VyrFileSystem.h"
#include "framework/IPhoneApp/shell/IPhoneAnimationTimer.h"
#include "framework/IPhoneApp/shell/IPhoneViewController.h"
#include "framework/IPhoneApp/shell/SystemVersion.h"
#include "tests/framework/IPhoneApp/shell/PollWaits.h"
#include "tests/framework/IPhoneApp/shell/ShellFixture.h"

namespace shell_test {
namespace {

// Checks the shell's geometry and timing rules, first as plain calculations and then on a running
// shell. The table tests need no fixture, since they call static functions or build a timer
// without a controller. The others call Start first, because search paths, framebuffer size and
// ticks exist only in a started shell. The schedule tests stop the controller's own timer and
// drive a second one by advancing the manual clock, reading its effect from the journal's tick
// count.
TEST(ViewBoundsTest, DisplayModesGiveFrameAndScale) {
  struct Case {
    int mode;
    float width, height;
    ViewBounds expected;
  };
  // In mode 1 the origin is half the space left over: (768 - 640) / 2 = 64 and (1004 - 960) / 2 =
  // 22. For 1024 by 748 the short side is 748, giving (748 - 640) / 2 = 54 and (1024 - 960) / 2 =
  // 32. A view smaller than the design gets a negative origin: (300 - 320) / 2 = -10.
  const Case cases[] = {
      {1, 768, 1004, {64, 22, 640, 960, 2}},
      {1, 320, 480, {0, 0, 320, 480, 1}},
      {1, 640, 960, {0, 0, 640, 960, 2}},
      {1, 1024, 748, {54, 32, 640, 960, 2}},  // sides taken short and long
      {1, 300, 400, {-10, -40, 320, 480, 1}},  // smaller than the design: scale 1
      {0, 768, 1004, {0, 0, 320, 480, 1}},
      {2, 768, 1004, {0, 0, 768, 1004, 1}},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(IPhoneViewController::CalculateViewBounds(test.mode, test.width, test.height), test.expected)
        << "mode " << test.mode << " " << test.width << "x" << test.height;
  }
  EXPECT_EQ(IPhoneViewController::GetCentering({768, 1004}, {640, 960}), (VyrPoint<float>{64, 22}));
}

TEST(SystemVersionTest, ComparesNumerically) {
  // Parts compare as whole numbers, so 10 is above 1; read as decimals the two versions would be
  // equal.
  EXPECT_LT(SystemVersion::Compare("4.1", "4.10"), 0);
  // A part that is absent counts as zero.
  EXPECT_EQ(SystemVersion::Compare("4.0", "4"), 0);
  EXPECT_GT(SystemVersion::Compare("5.0", "4.1"), 0);
  EXPECT_TRUE(SystemVersion::AtLeast("3.1.3", "3.1"));
  EXPECT_FALSE(SystemVersion::AtLeast("3.0", "3.1"));
}

class SearchPathTest : public ShellTest {};

TEST_F(SearchPathTest, LargeFramebuffersAddTheirResolutionFolderFirst) {
  ASSERT_TRUE(Start(DefaultConfig()));
  const auto first = [] { return std::string(VyrFileSystem::GetSearchPaths().front().c_str()); };
  // The base size, here with its sides swapped, adds no folder, so the first configured path stays
  // in front.
  IPhoneViewController::ConfigureResolutionSearchPaths(false, {480, 320});
  EXPECT_EQ(first(), "fs:data/");
  IPhoneViewController::ConfigureResolutionSearchPaths(false, {640, 960});
  EXPECT_EQ(first(), "zqcmn:640x960px/");
  // The sides are rounded, 639.6 to 640 and 960.4 to 960, then swapped for the folder name;
  // cutting off the fraction would give 639.
  IPhoneViewController::ConfigureResolutionSearchPaths(true, {639.6f, 960.4f});
  EXPECT_EQ(first(), "zqcmn:960x640px/");
}

TEST_F(SearchPathTest, ScaleTwoBuildsADoubleFramebufferAndItsSearchPath) {
  // Replaces the scale of 1.0 from SetUp. It has to come before Start, which sizes the framebuffer
  // from it: 320 by 480 points become 640 by 960 pixels, while the content size stays in points.
  ui::Screen::mainScreen().configure(ui::Size{320, 480}, 2.0, 0);
  ASSERT_TRUE(Start(DefaultConfig()));
  EXPECT_EQ(controller().GetFramebufferSize(), (VyrPoint<float>{640, 960}));
  EXPECT_EQ(IPhoneApplication::GetFramebufferSize(), (VyrPoint<float>{640, 960}));
  EXPECT_EQ(controller().GetContentSize(), (VyrPoint<float>{320, 480}));
  EXPECT_EQ(std::string(VyrFileSystem::GetSearchPaths().front().c_str()), "zqcmn:640x960px/");
}

TEST_F(SearchPathTest, OrientationTransformFlipsPortraitAndSwapsLandscape) {
  ASSERT_TRUE(Start(DefaultConfig()));
  VyrPoint<float> portrait{10.5f, 100.0f};
  controller().transformOrientation(portrait);
  // Only y is flipped, 480 - 100 = 380; x keeps its fraction.
  EXPECT_EQ(portrait, (VyrPoint<float>{10.5f, 380.0f}));
  // Ends the first shell before the second is built; the assignment inside Start would delete the
  // old delegate only after constructing the new one.
  delegate_.reset();

  IPhoneAppConfig landscape = DefaultConfig();
  landscape.landscape = 1;
  ASSERT_TRUE(Start(landscape));
  VyrPoint<float> turned{10.7f, 100.0f};
  controller().transformOrientation(turned);
  // The old y becomes x, and the old x becomes y without its fraction, 10.7 to 10.
  EXPECT_EQ(turned, (VyrPoint<float>{100.0f, 10.0f}));
}

TEST(AnimationTimerTest, SlicesFollowDeviceClassThrottleAndSlowMode) {
  struct Case {
    int device_class;
    const char* version;
    bool throttled, slow;
    double slice;
    int interval;
    bool display_link;
  };
  // Slow mode multiplies the slice by ten, as 0.008 to 0.08 for class 2. Throttling changes only
  // class 0 here, to four times the slice and an interval of 4; classes 1, 4 and -1 keep their
  // values. Class -1 uses the display link with version 5.0 but not with 3.0.
  const Case cases[] = {
      {0, "4.0", false, false, 0.008, 2, false}, {0, "4.0", true, false, 0.032, 4, false},
      {2, "4.0", false, true, 0.08, 2, false},   {4, "3.1", true, false, 0.008, 2, false},
      {1, "4.0", true, false, 0.004, 2, false},  {3, "4.0", false, true, 0.04, 2, false},
      {-1, "5.0", true, false, 0.002, 1, true},  {-1, "5.0", false, true, 0.02, 1, true},
      {-1, "3.0", false, false, 0.002, 1, false},
  };
  for (const Case& test : cases) {
    IPhoneAnimationTimer timer(nullptr, ns::RunLoop::main(), test.device_class, test.version);
    timer.setThrottled_mode(test.throttled);
    timer.SetSlowMode(test.slow);
    EXPECT_DOUBLE_EQ(timer.processingSlice(), test.slice) << "class " << test.device_class << " " << test.version;
    EXPECT_EQ(timer.currentAnimationInterval(), test.interval) << "class " << test.device_class;
    EXPECT_EQ(timer.use_display_link(), test.display_link) << "class " << test.device_class;
  }
  IPhoneAnimationTimer timer(nullptr, ns::RunLoop::main(), 1, "4.0");
  // Values below 1 are ignored, so the interval of 2 that class 1 starts with remains.
  timer.setAnimationFrameInterval(0);
  timer.setAnimationFrameInterval(-3);
  EXPECT_EQ(timer.animationFrameInterval(), 2);
}

class TimerScheduleTest : public ShellTest {};

TEST_F(TimerScheduleTest, AnOldDeviceFiresASliceAfterTheFramesWork) {
  // A device-class-1 timer on the running shell: period 2/60 s, next firing the end of the frame's
  // work plus 0.004 s (ten times that in slow mode).
  ASSERT_TRUE(Start(DefaultConfig()));
  // Otherwise the controller's own timer would add ticks to the count checked below.
  controller().stopAnimation();
  IPhoneAnimationTimer timer(&controller(), ns::RunLoop::main(), 1, "4.0");
  timer.startAnimation();
  const double started = clock_->Now();
  const int ticks = journal_.ticks;
  clock_->Advance(2.0 / 60.0);
  EXPECT_EQ(journal_.ticks, ticks + 1);
  EXPECT_NEAR(timer.frameDriver()->nextFireTime(), started + 2.0 / 60.0 + 0.004, 1e-9);
  // The next firing is already set 0.004 s ahead, so slow mode first shows in the one after it:
  // 0.04 s later, which 0.039 falls short of and a further 0.002 passes.
  timer.SetSlowMode(true);
  clock_->Advance(0.004);
  EXPECT_EQ(journal_.ticks, ticks + 2);
  clock_->Advance(0.039);
  EXPECT_EQ(journal_.ticks, ticks + 2);
  clock_->Advance(0.002);
  EXPECT_EQ(journal_.ticks, ticks + 3);
  timer.stopAnimation();
}

TEST_F(TimerScheduleTest, WaitingForTheEventSourceOnTheFrameExactClockTakesNoWallTime) {
  // Nothing outside the run can arrive while a manual clock stands still: what is ready runs, and the
  // wait ends at once instead of sitting out its limit.
  ASSERT_TRUE(Start(DefaultConfig()));
  controller().stopAnimation();
  IPhoneAnimationTimer timer(&controller(), ns::RunLoop::main(), 1, "4.0");
  int ran = 0;
  // The two callbacks add 1 and 10, so the total tells which have run: 1 for the ready one alone,
  // 11 for both.
  ns::RunLoop::main().perform([&ran] { ++ran; });
  ns::RunLoop::main().performAfterDelay(0.5, [&ran] { ran += 10; });
  {
    // Made after Start, so polls during start-up don't count.
    const PollWaits waits;
    timer.WaitUntilEventSourceProcessed();
    EXPECT_EQ(waits.longestWait(), 0) << "the wait sat out its limit";
    // The counter-check: 0.002 s must be heard as 2 ms, which shows that the 0 above did not come
    // from a poll() nobody was listening to.
    ns::RunLoop::main().waitAndRunOnce(0.002);
    EXPECT_EQ(waits.longestWait(), 2) << "a wait of the loop is heard";
  }
  EXPECT_EQ(ran, 1);
  clock_->Advance(0.5);
  EXPECT_EQ(ran, 11);
}

}  // namespace
}  // namespace shell_test
