// The gesture display in the running game: its stroke texture, the demonstration clock with its
// pause, indices past the six kicks, and drawing the ribbon on the GL ES 1.1 context.
#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <memory>

#include "game/gameplay/kick/GestureDisplay.h"
#include "game/gameplay/kick/GestureRibbon.h"
#include "tests/game/context/GameTestContext.h"
#include "tests/game/gameplay/kick/CallbackPhase.h"

namespace {

// Each test gets its own display, and so a fresh clock, while the game context is shared.
class GestureDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game_ = &GameTestContext::Get();
    ASSERT_TRUE(game_->started());
    display_ = std::make_unique<GestureDisplay>();
  }
  void TearDown() override {
    // The drawing test's screen holds references to that test's locals, so it is replaced, and a
    // frame is run, before another test plays frames.
    game_->SwitchScreen(1, nullptr);
    game_->RunFrames(1);
  }

  GameTestContext* game_ = nullptr;
  std::unique_ptr<GestureDisplay> display_;
};

TEST_F(GestureDisplayTest, TheDemonstrationClockRunsToTheLastPointThenPausesForASecond) {
  ASSERT_TRUE(display_->HasStrokeTexture());
  const QexGesture& kick = display_->GetDemoGesture(0);
  const float end = kick.GetPointTime(kick.GetNumPoints() - 1);
  display_->StartDemoGesture(0);
  EXPECT_FLOAT_EQ(display_->GetDemonstrationTime(), 0.0f);
  display_->DrawDemoGesture(0, 0.25f);
  EXPECT_FLOAT_EQ(display_->GetDemonstrationTime(), 0.25f);
  display_->DrawDemoGesture(0, end - 0.25f);
  EXPECT_FLOAT_EQ(display_->GetDemonstrationTime(), end);
  // Stepping past the end drops the 0.01 s overshoot and sets the clock to the pause value
  // instead.
  display_->DrawDemoGesture(0, 0.01f);
  EXPECT_FLOAT_EQ(display_->GetDemonstrationTime(), GestureDisplay::kPauseTime);
  // Through the pause nothing is drawn; after a second the stroke starts again.
  display_->DrawDemoGesture(0, 0.5f);
  EXPECT_FALSE(GestureRibbon::Build(kick, display_->GetDemonstrationTime()).IsDrawable());
  // The pause is negative time running up to zero: -1 + 0.5 = -0.5 draws nothing, and another 0.6
  // carries the clock to 0.1 within the stroke.
  display_->DrawDemoGesture(0, 0.6f);
  EXPECT_NEAR(display_->GetDemonstrationTime(), 0.1f, 1e-5f);
}

TEST_F(GestureDisplayTest, AnIndexPastTheSixKicksDrawsNothingAndLeavesTheClockAlone) {
  display_->StartDemoGesture(0);
  // Started with kick 0 but drawn with kick 1: the clock belongs to the display, not to a kick.
  // Valid indices are 0 to 5.
  display_->DrawDemoGesture(1, 0.2f);
  for (int index : {6, 7, -1}) {
    display_->DrawDemoGesture(index, 0.3f);
    EXPECT_FLOAT_EQ(display_->GetDemonstrationTime(), 0.2f) << index;
  }
}

TEST_F(GestureDisplayTest, EachDemonstrationDrawsItsRibbonWithoutAGLError) {
  GLenum error = GL_NO_ERROR;
  int lesson = 0;
  int drawn_frames = 0;
  // The callbacks capture by reference, so the loop below changes the lesson being drawn without
  // switching screens again.
  game_->SwitchScreen(5, [&](int) {
    return std::make_unique<CallbackPhase>(
        [](float) {},
        [&] {
          glMatrixMode(GL_PROJECTION);
          glLoadIdentity();
          glOrthof(0.0f, 320.0f, 0.0f, 480.0f, -1.0f, 1.0f);
          glMatrixMode(GL_MODELVIEW);
          glLoadIdentity();
          glEnableClientState(GL_VERTEX_ARRAY);
          display_->DrawDemoGesture(lesson, 1.0f / 60.0f);
          // Built after the draw call has advanced the clock, so it counts the ribbon for the time
          // just drawn.
          if (GestureRibbon::Build(display_->GetDemoGesture(lesson), display_->GetDemonstrationTime())
                  .IsDrawable()) {
            ++drawn_frames;
          }
          // An error from any frame is kept; later frames without one do not clear it.
          if (const GLenum e = glGetError(); e != GL_NO_ERROR) error = e;
        });
  });
  for (lesson = 0; lesson < ExampleKicks::kCount; ++lesson) {
    display_->StartDemoGesture(lesson);
    drawn_frames = 0;
    // Sixty frames are one second of demonstration. Not each of them draws, since a stroke's first
    // samples are too few for a ribbon.
    game_->RunFrames(60);
    EXPECT_GT(drawn_frames, 10) << lesson;
  }
  EXPECT_EQ(error, static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
