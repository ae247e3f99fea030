// Drag scrolling under scripted touches: nothing until enabled, axis locks and the clamped end
// point, the snap choice, frames with a zero step (nothing divides by them; a release on one still
// glides and snaps), the control zone, and buttons inside a dragged panel.
#include <gtest/gtest.h>

#include <cmath>

#include "framework/IPhoneApp/ui/JovHelperFunctions.h"
#include "framework/IPhoneApp/widgets/JovButtonBehaviour.h"
#include "framework/IPhoneApp/widgets/JovUserScrollBehaviour.h"
#include "tests/framework/IPhoneApp/widgets/WidgetTestSupport.h"

namespace widget_test {
namespace {

JovObject::JovBox Bounds(float x0, float y0, float x1, float y1) {
  JovObject::JovBox box{};
  box.corners[0] = {x0, y0, 0};
  box.corners[1] = {x1, y0, 0};
  box.corners[2] = {x0, y1, 0};
  box.corners[3] = {x1, y1, 0};
  return box;
}

// A touch that begins at (x, y) and moves by (dx, dy) on each of `moves` frames, then lifts.
std::string Drag(int id, int x, int y, int dx, int dy, int moves) {
  std::string script = TouchLine(0, "began", id, x, y);
  for (int i = 1; i <= moves; ++i) script += TouchLine(i, "moved", id, x + dx * i, y + dy * i);
  return script + TouchLine(moves + 1, "ended", id, x + dx * moves, y + dy * moves);
}

class UserScrollTest : public WidgetTest {
 protected:
  // A 100 × 100 panel with its lower left corner at (100, 100), free within (0,0)-(300,300).
  void SetUp() override {
    WidgetTest::SetUp();
    panel = new JovObject();
    panel->SetDimensions({100, 100, 0});
    panel->SetPosition({100, 100, 0});
    root->AddObject(panel);
  }
  JovUserScrollBehaviour* Build(const VyrVector3& scaler, float friction, JovObject* zone = nullptr) {
    return JovHelperFunctions::CreateUserScrollObject(Bounds(0, 0, 300, 300), scaler, panel, zone, friction);
  }

  JovObject* panel = nullptr;
};

TEST_F(UserScrollTest, DoesNothingUntilEnabled) {
  JovUserScrollBehaviour* scroll = Build({1, 1, 0}, 1.0f);
  EXPECT_EQ(panel->GetNumberOfBehaviours(), 1);
  Script(Drag(1, 150, 150, 5, 0, 10));
  Play(40);
  EXPECT_FALSE(scroll->IsEnabled());
  EXPECT_FLOAT_EQ(panel->GetPosition().x, 100);
  panel->Enable();
  Script(Drag(2, 150, 150, 5, 0, 10));
  Play(8);
  EXPECT_TRUE(scroll->IsDragging());
  EXPECT_GT(panel->GetPosition().x, 100);
}

TEST_F(UserScrollTest, TheVelocityScalerLocksAnAxisAndTheEndPointIsClamped) {
  JovUserScrollBehaviour* scroll = Build({0, 1, 0}, 1.0f);
  panel->Enable();
  Script(Drag(1, 150, 150, 4, 4, 8));
  Play(9);
  EXPECT_FLOAT_EQ(scroll->GetTargetPosition().x, 100);
  EXPECT_GT(scroll->GetTargetPosition().y, 110);
  Play(1);  // released: far beyond the bounds, so clamped
  EXPECT_NEAR(scroll->GetTargetPosition().x, 100, 1e-3f);
  EXPECT_FLOAT_EQ(scroll->GetTargetPosition().y, 300);
  Play(120);
  EXPECT_NEAR(panel->GetPosition().x, 100, 1e-3f);
  EXPECT_NEAR(panel->GetPosition().y, 300, 0.05f);
}

TEST_F(UserScrollTest, EndPointMovesByVelocityTimesSpeedOverFrictionWithinTheBounds) {
  JovUserScrollBehaviour* scroll = Build({1, 1, 0}, 1.0f);
  struct Case {
    VyrVector3 velocity;
    float x, y;
  };
  const Case cases[] = {
      {{0, 0, 0}, 100, 100}, {{0, 2, 0}, 100, 104}, {{3, 4, 0}, 115, 120},
      {{0, -100, 0}, 100, 0}, {{1000, 0, 0}, 300, 100},
  };
  for (const Case& c : cases) {
    const VyrVector3 end = scroll->ExtrapolateEndPoint(c.velocity);
    EXPECT_FLOAT_EQ(end.x, c.x) << c.velocity.x << "," << c.velocity.y;
    EXPECT_FLOAT_EQ(end.y, c.y) << c.velocity.x << "," << c.velocity.y;
  }
  scroll->SetFriction(10.0f);
  EXPECT_FLOAT_EQ(scroll->ExtrapolateEndPoint({3, 4, 0}).x, 101.5f);
}

TEST_F(UserScrollTest, SnapsToTheLastPointWithinSixtyDegreesOrElseTheLastPoint) {
  panel->SetPosition({0, 0, 0});
  JovUserScrollBehaviour* scroll = Build({1, 1, 0}, 1.0f);
  scroll->AddSnapPoint({100, 0, 0});
  scroll->AddSnapPoint({0, 100, 0});
  scroll->AddSnapPoint({-100, 0, 0});
  struct Case {
    VyrVector3 direction;
    float x, y;
  };
  const Case cases[] = {
      {{1, 0.1f, 0}, 100, 0},   // only the first qualifies
      {{0, 1, 0}, 0, 100},      // only the second
      {{1, 1, 0}, 0, 100},      // both at 45°: the later one
      {{0, -1, 0}, -100, 0},    // none: the last point
      {{0, 0, 0}, -100, 0},     // no direction: the last point
  };
  for (const Case& c : cases) {
    const VyrVector3 choice = scroll->FindNearestSnapPoint(c.direction);
    EXPECT_FLOAT_EQ(choice.x, c.x) << c.direction.x << "," << c.direction.y;
    EXPECT_FLOAT_EQ(choice.y, c.y) << c.direction.x << "," << c.direction.y;
  }
}

TEST_F(UserScrollTest, FramesWithAZeroStepAddNothingAndKeepTheVelocity) {
  JovUserScrollBehaviour* scroll = Build({1, 1, 0}, 1.0f);
  panel->Enable();
  Script(Drag(1, 150, 150, -6, 3, 12));
  Play(1);
  Play(1, 0.0f);  // the finger moved on a frame without time
  EXPECT_EQ(scroll->GetDragMeasure(), 0.0f);
  Play(1);
  EXPECT_NEAR(scroll->GetDragMeasure(), std::hypot(360.0f, 180.0f), 1e-2f);
  Play(2);  // dragging
  ASSERT_TRUE(scroll->IsDragging());
  const VyrVector3 velocity = scroll->GetVelocity();
  EXPECT_NEAR(velocity.x, -360.0f, 1e-2f);
  EXPECT_NEAR(velocity.y, 180.0f, 1e-2f);
  Play(1, 0.0f);
  EXPECT_EQ(scroll->GetVelocity().x, velocity.x);
  EXPECT_EQ(scroll->GetVelocity().y, velocity.y);
  EXPECT_TRUE(std::isfinite(scroll->GetTargetPosition().x));
}

TEST_F(UserScrollTest, AReleaseOnAZeroStepFrameStillGlidesToAFiniteEndPoint) {
  struct Case {
    const char* label;
    bool snaps;
  };
  for (const Case c : {Case{"snaps to the point in the drag's direction", true},
                       Case{"extrapolates inside the bounds", false}}) {
    SCOPED_TRACE(c.label);
    panel->RemoveAllBehaviours();
    panel->SetPosition({100, 100, 0});
    JovUserScrollBehaviour* scroll = Build({1, 0, 0}, 1e8f);
    if (c.snaps) {
      scroll->AddSnapPoint({0, 100, 0});
      scroll->AddSnapPoint({200, 100, 0});
    }
    panel->Enable();
    Script(Drag(1, 150, 150, -6, 0, 6));
    Play(7);
    Play(1, 0.0f);  // the lift arrives on a frame without time
    const VyrVector3 end = scroll->GetTargetPosition();
    ASSERT_TRUE(std::isfinite(end.x) && std::isfinite(end.y));
    if (c.snaps) {
      EXPECT_FLOAT_EQ(end.x, 0);
      EXPECT_FLOAT_EQ(end.y, 100);
    } else {
      EXPECT_GT(end.x, 0);  // not thrown onto the bound
      EXPECT_LT(end.x, 100);
    }
    Play(120);
    EXPECT_NEAR(panel->GetPosition().x, end.x, 0.05f);
    EXPECT_NEAR(panel->GetPosition().y, 100, 0.05f);
  }
}

TEST_F(UserScrollTest, TouchesCountOnlyInTheControlZone) {
  auto* zone = new JovObject();
  zone->SetDimensions({50, 50, 0});
  zone->SetPosition({0, 400, 0});
  root->AddObject(zone);
  Build({1, 1, 0}, 1.0f, zone);
  panel->Enable();
  Script(Drag(1, 150, 150, 5, 0, 10));  // on the panel, outside the zone
  Play(40);
  EXPECT_NEAR(panel->GetPosition().x, 100, 1e-3f);
  Script(Drag(2, 20, 420, 5, 0, 10));
  Play(40);
  EXPECT_GT(panel->GetPosition().x, 120);
}

TEST_F(UserScrollTest, ButtonsInsideADraggedPanelStopReacting) {
  auto* button = new JovObject();
  button->SetDimensions({60, 30, 0});
  button->SetPosition({20, 20, 0});
  button->AddBehaviour(new JovButtonBehaviour(button, -1, -1, &delegate, 5));
  panel->AddObject(button);
  Build({1, 1, 0}, 1e8f);
  panel->Enable();
  Script(Drag(1, 140, 130, 6, 0, 10));  // starts on the button
  Play(120);
  // Pressed before the drag was known; the drag ended the press without a click.
  EXPECT_EQ(delegate.calls, std::vector<std::string>{"pressed 5"});
  // Settled: a tap on the button where it now is clicks it.
  const VyrVector3 centre = button->GetAbsoluteTransform().TransformPos(VyrVector3(30, 15, 0));
  const int x = static_cast<int>(centre.x);
  const int y = static_cast<int>(centre.y);
  Script(TouchLine(0, "began", 2, x, y) + TouchLine(2, "ended", 2, x, y));
  Play(4);
  EXPECT_EQ(delegate.calls, (std::vector<std::string>{"pressed 5", "pressed 5", "released 5"}));
}

}  // namespace
}  // namespace widget_test
