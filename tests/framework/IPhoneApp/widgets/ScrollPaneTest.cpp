// The scroll pane under scripted touches: the drag threshold, half speed beyond the ends, the
// sine-eased spring-back and its time, a flick re-aimed to come to rest on the end, content no
// longer than the pane, a second finger, a release on a frame without time, and the horizontal
// range.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "framework/IPhoneApp/widgets/JovScrollPane.h"
#include "tests/framework/IPhoneApp/widgets/WidgetTestSupport.h"

namespace widget_test {
namespace {

class ScrollPaneTest : public WidgetTest {
 protected:
  // A 200 × 300 pane with its lower left corner at (50, 100) (on screen x 50-250, y 100-400).
  JovObject* Build(bool vertical, float content_width, float content_height) {
    pane = new JovScrollPane(vertical);
    pane->SetDimensions({200, 300, 0});
    pane->SetPosition({50, 100, 0});
    root->AddObject(pane);
    auto* content = new JovObject();
    content->SetDimensions({content_width, content_height, 0});
    pane->AddObject(content);
    if (vertical) content->SetPosition({100, content->GetPosition().y, 0});
    return content;
  }
  // Frames with the touch moving by `dy` each, from (150, y).
  static std::string Pull(int id, int y, int dy, int moves) {
    std::string script = TouchLine(0, "began", id, 150, y);
    for (int i = 1; i <= moves; ++i) script += TouchLine(i, "moved", id, 150, y + dy * i);
    return script + TouchLine(moves + 1, "ended", id, 150, y + dy * moves);
  }

  JovScrollPane* pane = nullptr;
};

TEST_F(ScrollPaneTest, ATouchScrollsOnlyOnceItHasMovedMoreThanTenUnits) {
  JovObject* content = Build(true, 200, 900);
  EXPECT_FLOAT_EQ(content->GetPosition().y, 300);  // the top edge at the pane's top
  Script(TouchLine(0, "began", 1, 150, 200) + TouchLine(1, "moved", 1, 150, 210) +
         TouchLine(2, "moved", 1, 150, 211) + TouchLine(3, "moved", 1, 150, 215));
  Play(2);
  EXPECT_FLOAT_EQ(content->GetPosition().y, 300);
  EXPECT_FALSE(pane->GetTouch().moved);
  Play(1);  // 11 units: only this frame's unit
  EXPECT_FLOAT_EQ(content->GetPosition().y, 301);
  Play(1);
  EXPECT_FLOAT_EQ(content->GetPosition().y, 305);
}

TEST_F(ScrollPaneTest, BeyondTheEndsTheContentMovesAtHalfSpeedAndSpringsBack) {
  struct Case {
    int start_y, moves;
    float pulled_y;  // where the content is when released
    int spring_frames;
  };
  // 20 units per frame downwards: the first frame passes the threshold and moves 20 at half speed.
  const Case cases[] = {{300, 2, 280, 12}, {390, 14, 160, 24}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moves);
    root->RemoveAllObjects();
    delete pane;
    JovObject* content = Build(true, 200, 900);
    Script(Pull(1, c.start_y, -20, c.moves));
    Play(c.moves + 1);
    EXPECT_FLOAT_EQ(content->GetPosition().y, c.pulled_y);
    Play(1);  // released: a spring-back of max(distance / 350, 0.2) s
    EXPECT_EQ(content->GetNumberOfPendingFunctors(), 1);
    const float distance = 300 - c.pulled_y;
    EXPECT_EQ(c.spring_frames, static_cast<int>(std::lround(std::max(distance / 350.0f, 0.2f) * 60)));
    Play(c.spring_frames / 2);
    EXPECT_NEAR(content->GetPosition().y, c.pulled_y + distance * std::sin(3.14159265f / 4), 0.01f);
    Play(c.spring_frames / 2 - 1);
    EXPECT_LT(content->GetPosition().y, 300);
    Play(2);
    EXPECT_FLOAT_EQ(content->GetPosition().y, 300);
    EXPECT_EQ(content->GetNumberOfFunctors(), 0);
  }
}

TEST_F(ScrollPaneTest, AFlickThatWouldOvershootIsReAimedToComeToRestOnTheEnd) {
  JovObject* content = Build(true, 200, 900);
  content->SetPosition({100, 800, 0});
  Script(Pull(1, 150, 30, 2));  // 30 units a frame: 1800 units per second
  Play(3);
  ASSERT_FLOAT_EQ(content->GetPosition().y, 860);
  Play(1);
  // Unchecked it would glide 1800² / 2000 = 1620 on; re-aimed it stops 40 on, at the end. The
  // release frame already glides one step.
  EXPECT_NEAR(pane->GetVelocity().y, std::sqrt(2 * 1000.0f * 40) - 1000.0f / 60, 0.01f);
  float highest = content->GetPosition().y;
  for (int frame = 0; frame < 60; ++frame) {
    Play(1);
    highest = std::max(highest, content->GetPosition().y);
  }
  EXPECT_GT(highest, 898);
  EXPECT_LT(highest, 902);  // within the glide's last steps
  EXPECT_FLOAT_EQ(content->GetPosition().y, 900);
}

TEST_F(ScrollPaneTest, AFlickInsideTheRangeGlidesAndSlowsDown) {
  JovObject* content = Build(true, 200, 900);
  Script(Pull(1, 150, 10, 3));
  Play(4);
  const float released_at = content->GetPosition().y;
  Play(1);  // released at 600 units per second; the frame glides one step and slows
  EXPECT_NEAR(pane->GetVelocity().y, 600 - 1000.0f / 60, 0.01f);
  Play(60);
  EXPECT_LE(pane->GetVelocity().y, JovScrollPane::kGlideSpeed);
  // About 600² / 2000 on, less the slowest part of the glide.
  EXPECT_NEAR(content->GetPosition().y - released_at, 180, 12);
}

TEST_F(ScrollPaneTest, ContentNoLongerThanThePaneTakesNoInput) {
  JovObject* content = Build(true, 200, 250);
  Script(Pull(1, 150, 20, 6));
  Play(10);
  EXPECT_FLOAT_EQ(content->GetPosition().y, 300);
  EXPECT_EQ(pane->GetTouch().id, -1);
}

TEST_F(ScrollPaneTest, ASecondFingerNeverTakesOver) {
  JovObject* content = Build(true, 200, 900);
  std::string script = TouchLine(0, "began", 1, 150, 200) + TouchLine(1, "began", 2, 100, 300);
  for (int frame = 2; frame <= 5; ++frame) script += TouchLine(frame, "moved", 2, 100, 300 + 20 * (frame - 1));
  script += TouchLine(6, "ended", 1, 150, 200);
  for (int frame = 7; frame <= 10; ++frame) script += TouchLine(frame, "moved", 2, 100, 380 - 20 * (frame - 6));
  script += TouchLine(11, "ended", 2, 100, 300) + TouchLine(12, "began", 3, 150, 150) +
            TouchLine(13, "moved", 3, 150, 180);
  Script(script);
  Play(1);
  const int first = adapter().touches[0].id;
  Play(5);
  EXPECT_EQ(pane->GetTouch().id, first);
  EXPECT_FLOAT_EQ(content->GetPosition().y, 300);
  Play(5);  // the first finger lifted; the second is still no new touch
  EXPECT_EQ(pane->GetTouch().id, -1);
  EXPECT_FLOAT_EQ(content->GetPosition().y, 300);
  Play(3);  // a new finger is tracked and scrolls
  EXPECT_EQ(pane->GetTouch().id, adapter().touches[0].id);
  EXPECT_FLOAT_EQ(content->GetPosition().y, 330);
}

TEST_F(ScrollPaneTest, AReleaseOnAFrameWithoutTimeStillGlides) {
  JovObject* content = Build(true, 200, 900);
  Script(Pull(1, 150, 10, 3));
  Play(4);
  Play(1, 0.0f);  // the lift arrives on a frame without time: the last step stands in
  EXPECT_NEAR(pane->GetVelocity().y, 600, 0.01f);  // and the glide moves nothing yet
  Play(60);
  EXPECT_TRUE(std::isfinite(content->GetPosition().y));
  EXPECT_GT(content->GetPosition().y, 400);
  EXPECT_LT(content->GetPosition().y, 900);
}

TEST_F(ScrollPaneTest, HorizontalContentScrollsBetweenPaneWidthLessContentWidthAndZero) {
  JovObject* content = Build(false, 900, 300);
  EXPECT_FLOAT_EQ(pane->RangeMin(), -700);
  EXPECT_FLOAT_EQ(pane->RangeMax(), 0);
  std::string script = TouchLine(0, "began", 1, 200, 200);
  for (int frame = 1; frame <= 4; ++frame) script += TouchLine(frame, "moved", 1, 200 - 20 * frame, 200);
  script += TouchLine(8, "ended", 1, 120, 200);  // held still before lifting: no glide
  Script(script);
  Play(30);
  EXPECT_FLOAT_EQ(content->GetPosition().x, -80);  // inside the range: stays
  EXPECT_FLOAT_EQ(pane->ScrollParameterToPosition(1).x, -700);
}

}  // namespace
}  // namespace widget_test
