// The list helpers: statistics rows laid out from the top and refilled in place, the help page's
// sections, and the text page's backgrounds, heading and blurb.
#include <gtest/gtest.h>

#include "framework/IPhoneApp/ui/JovLabel.h"
#include "game/frontend/common/Statistics.h"
#include "game/frontend/menus/UIStatsUtility.h"
#include "tests/game/frontend/menus/MenuTestSupport.h"

namespace {

using menu_test::Describe;
using menu_test::DescribeChildren;
using menu_test::MenuTest;

class UIStatsUtilityTest : public MenuTest {
 protected:
  static JovLabel* LabelAt(const JovObject& container, int index) {
    return dynamic_cast<JovLabel*>(container.GetObject(index));
  }
};

TEST_F(UIStatsUtilityTest, StatisticsRowsHangFromTheTopAndARefillKeepsThem) {
  Statistics statistics;
  statistics.seconds_practice = 3725;
  statistics.UpdateNames();
  statistics.UpdateFormattedValues();
  ASSERT_EQ(statistics.GetNames().size(), 30u);

  JovObject list;
  list.SetDimensions(VyrVector3(320, 260, 0));
  const float height = UIStatsUtility::LoadStatistics(&list, statistics.GetNames(),
                                                      statistics.GetFormattedValues(), "zubcrsm");
  ASSERT_EQ(list.GetNumberOfObjects(), 90);
  // Key, value and separator per row, in display order.
  // Key (translated), value and separator per row, in display order.
  EXPECT_EQ(Describe(list.GetObject(0)), "label Time played");
  EXPECT_EQ(Describe(list.GetObject(1)), "label 01:02:05");
  EXPECT_EQ(Describe(list.GetObject(2)), "image rm_dots");
  EXPECT_EQ(Describe(list.GetObject(87)), "label Multiplayer rank");

  // Each row starts one rendered key height + 15 below the last (a key may wrap to two lines), and
  // the whole list is lifted by its height less 15 so that it starts at the top of the list's box.
  const float x = 8 + 160;
  const float lift = height - 15;
  float y = 0;
  for (int row = 0; row < 30; ++row) {
    SCOPED_TRACE(row);
    const JovObject* key = list.GetObject(3 * row);
    EXPECT_NEAR(key->GetPosition().x, 20, 1e-4f);
    EXPECT_NEAR(key->GetPosition().y, 12 - y + lift, 1e-3f);
    EXPECT_NEAR(list.GetObject(3 * row + 1)->GetPosition().x, x + 12, 1e-4f);
    EXPECT_NEAR(list.GetObject(3 * row + 1)->GetPosition().y, 12 - y + lift, 1e-3f);
    EXPECT_NEAR(list.GetObject(3 * row + 2)->GetPosition().x, x, 1e-4f);
    EXPECT_NEAR(list.GetObject(3 * row + 2)->GetPosition().y, -y + lift, 1e-3f);
    const float key_height = LabelAt(list, 3 * row)->GetRenderDimensions().y;
    ASSERT_GT(key_height, 0.0f);
    y += key_height + 15;
  }
  EXPECT_NEAR(height, y, 1e-3f);
  EXPECT_EQ(list.GetObject(0)->GetDimensions().x, x - 26);
  EXPECT_EQ(list.GetObject(1)->GetDimensions().x, x - 68);
  EXPECT_EQ(LabelAt(list, 0)->GetTextAlignment().x, 1.0f);
  EXPECT_EQ(LabelAt(list, 1)->GetTextAlignment().x, 0.0f);

  // A refill (after a reset) takes the new texts into the same rows, which stay where they are.
  const VyrVector3 first_key = list.GetObject(0)->GetPosition();
  statistics.seconds_practice = 0;
  statistics.UpdateFormattedValues();
  const float refilled = UIStatsUtility::LoadStatistics(&list, statistics.GetNames(),
                                                        statistics.GetFormattedValues(), "zubcrsm");
  EXPECT_EQ(list.GetNumberOfObjects(), 90);
  EXPECT_EQ(LabelAt(list, 1)->GetText(), "00:00:00");
  EXPECT_EQ(list.GetObject(0)->GetPosition().y, first_key.y);
  EXPECT_NEAR(refilled, height, 1e-3f);
}

TEST_F(UIStatsUtilityTest, TextBlocksStackEachHeadingOverItsText) {
  JovObject block;
  VyrVector<VyrString> headings;
  VyrVector<VyrString> texts;
  for (const char* heading : {"[ID_HELP_KICKING_HEADING]", "[ID_HELP_PRACTICE_HEADING]"})
    headings.push_back(heading);
  for (const char* text : {"[ID_HELP_KICKING_TEXT]", "[ID_HELP_PRACTICE_TEXT]"}) texts.push_back(text);
  const float height = UIStatsUtility::LoadText(&block, headings, texts);
  ASSERT_EQ(DescribeChildren(&block), (std::vector<std::string>{"label Kicking", "label Practice"}));
  const auto* first = LabelAt(block, 0);
  const auto* first_text = LabelAt(*first, 0);
  ASSERT_NE(first_text, nullptr);
  EXPECT_TRUE(first_text->GetText().starts_with("Put your finger on the ball")) << first_text->GetText();
  const float first_height = first->GetRenderDimensions().y + first_text->GetRenderDimensions().y + 15;
  EXPECT_GT(first_text->GetRenderDimensions().y, first->GetRenderDimensions().y)
      << "the help text is longer than a line";
  const float second_height = LabelAt(block, 1)->GetRenderDimensions().y +
                              LabelAt(*LabelAt(block, 1), 0)->GetRenderDimensions().y + 15;
  EXPECT_NEAR(height, first_height + second_height, 1e-3f);
  // The second heading starts where the first block ends; both lifted by the height less 15.
  EXPECT_NEAR(block.GetObject(0)->GetPosition().y, height - 15, 1e-3f);
  EXPECT_NEAR(block.GetObject(1)->GetPosition().y, -first_height + height - 15, 1e-3f);
  EXPECT_EQ(block.GetObject(0)->GetPosition().x, 20.0f);
}

TEST_F(UIStatsUtilityTest, TextViewerAddsBackgroundsHeadingAndBlurb) {
  JovObject page;
  UIStatsUtility::CreateTextViewer(&page, "hm_heading", 300);
  const std::vector<std::string> children = DescribeChildren(&page);
  ASSERT_EQ(children.size(), 4u);
  EXPECT_EQ(children[0], "image cm_bg_top");
  EXPECT_EQ(children[1], "image cm_bg_bottom");
  EXPECT_EQ(children[2], "image hm_heading");
  EXPECT_TRUE(children[3].starts_with("image mm_blurb0")) << children[3];
  EXPECT_EQ(page.GetObject(0)->GetPosition().x, 150.0f);
  EXPECT_EQ(page.GetObject(0)->GetPosition().y, 512.0f);
  EXPECT_EQ(page.GetObject(0)->GetAlignment().y, 1.0f);
  EXPECT_EQ(page.GetObject(1)->GetPosition().y, 0.0f);
  EXPECT_EQ(page.GetObject(2)->GetPosition().x, 320.0f);
}

}  // namespace
