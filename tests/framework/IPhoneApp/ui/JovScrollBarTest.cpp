// The scroll pane's bar: placement on the pane, and the thumb's layout for content positions from
// pulled below the start to past the end, a tiny thumb held at the caps' size, and content exactly
// as tall as the pane (the thumb fills the bar).
#include <gtest/gtest.h>

#include "framework/IPhoneApp/ui/JovImage.h"
#include "framework/IPhoneApp/widgets/JovScrollBar.h"
#include "tests/framework/IPhoneApp/ui/UiTestSupport.h"

namespace {

using ui_test::SizedTexture;

class JovScrollBarTest : public ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    new SizedTexture("bar_top", 12, 6, 1.0f);
    new SizedTexture("bar_middle", 12, 4, 1.0f);
    new SizedTexture("bar_bottom", 12, 6, 1.0f);
  }
};

TEST_F(JovScrollBarTest, VerticalBarHangsFromThePanesTopRightInsideTheInset) {
  JovScrollPane pane(true);
  pane.SetDimensions({200, 300, 0});
  pane.AddScrollBar("bar_top", "bar_middle", "bar_bottom", 4.0f);
  JovScrollPane::JovScrollBar* bar = pane.GetScrollBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->GetParent(), &pane);
  EXPECT_EQ(pane.GetContent(), nullptr);  // the bar is not content
  EXPECT_FLOAT_EQ(bar->GetPosition().x, 196);
  EXPECT_FLOAT_EQ(bar->GetPosition().y, 300);
  EXPECT_FLOAT_EQ(bar->GetDimensions().y, 300);
  EXPECT_FLOAT_EQ(bar->Middle()->GetAlignment().x, 1);
  EXPECT_FLOAT_EQ(bar->Middle()->GetAlignment().y, 1);

  JovScrollPane across(false);
  across.SetDimensions({200, 300, 0});
  across.AddScrollBar("bar_top", "bar_middle", "bar_bottom", 4.0f);
  EXPECT_FLOAT_EQ(across.GetScrollBar()->GetPosition().y, 5);
  EXPECT_FLOAT_EQ(across.GetScrollBar()->Top()->GetAlignment().y, 0);
}

TEST_F(JovScrollBarTest, ThumbLayout) {
  struct Case {
    const char* label;
    float content_height, content_y;
    float top_y, bottom_y, middle_y, middle_height;
  };
  // Pane 200 × 300, caps 6 high: the thumb is 300²/900 = 100 long for 900-high content.
  const Case cases[] = {
      {"at the start", 900, 300, 300, 206, 294, 88},
      {"half way", 900, 600, 200, 106, 194, 88},
      {"at the end", 900, 900, 100, 6, 94, 88},
      {"pulled past the end", 900, 1000, 100, 6, 94, 88},
      {"pulled below the start", 900, 250, 300, 206, 294, 88},
      {"a thumb no shorter than both caps", 30000, 300, 300, 294, 294, 0},
      {"content as tall as the pane fills the bar", 300, 300, 300, 6, 294, 288},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    JovScrollPane pane(true);
    pane.SetDimensions({200, 300, 0});
    auto* content = new JovObject();
    content->SetDimensions({200, c.content_height, 0});
    pane.AddObject(content);
    pane.AddScrollBar("bar_top", "bar_middle", "bar_bottom", 0.0f);
    content->SetPosition({100, c.content_y, 0});
    JovScrollPane::JovScrollBar& bar = *pane.GetScrollBar();
    bar.Notify(pane, *content);
    EXPECT_FLOAT_EQ(bar.Top()->GetPosition().x, 200);
    EXPECT_FLOAT_EQ(bar.Top()->GetPosition().y, c.top_y);
    EXPECT_FLOAT_EQ(bar.Bottom()->GetPosition().y, c.bottom_y);
    EXPECT_FLOAT_EQ(bar.Middle()->GetPosition().y, c.middle_y);
    EXPECT_FLOAT_EQ(bar.Middle()->GetDimensions().y, c.middle_height);
    EXPECT_FLOAT_EQ(bar.Middle()->GetDimensions().x, 12);
  }
}

TEST_F(JovScrollBarTest, NotifyRefreshesTheBarsTransformsThoughItsOwnTickDoesNothing) {
  JovScrollPane pane(true);
  pane.SetDimensions({200, 300, 0});
  pane.SetPosition({10, 20, 0});
  auto* content = new JovObject();
  content->SetDimensions({200, 900, 0});
  pane.AddObject(content);
  pane.AddScrollBar("bar_top", "bar_middle", "bar_bottom", 0.0f);
  pane.Enable();
  pane.Tick(0.0f);
  // The top cap's top right corner sits on the pane's top right corner, on screen.
  JovImage& top = *pane.GetScrollBar()->Top();
  const VyrVector3 corner = top.GetAbsoluteTransform().TransformPos(VyrVector3(12, 6, 0));
  EXPECT_FLOAT_EQ(corner.x, 210);
  EXPECT_FLOAT_EQ(corner.y, 320);
}

}  // namespace
