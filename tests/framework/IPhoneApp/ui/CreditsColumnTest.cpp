// The credits column built from the asset pack's credits file (converted by xdstool): one label
// per entry in file order, spaced by each entry's prefix, its label's height, its suffix and the
// line gap; the container as tall as the column; a missing file gives an empty column.
#include <gtest/gtest.h>

#include <memory>

#include "framework/IPhoneApp/ui/JovHelperFunctions.h"
#include "framework/IPhoneApp/ui/JovLabel.h"
#include "framework/IPhoneApp/ui/QexUICreditsObject.h"
#include "tests/framework/IPhoneApp/ui/UiTestSupport.h"

namespace {

class CreditsColumnTest : public ui_test::UiTest {
 protected:
  std::string CreditsPath() {
    const auto path = directory.path() / "credits.xds";
    EXPECT_TRUE(
        framework_test::ConvertFixture("credits_text_data_entries", "../../assets/ui/credits.xml", path));
    return "fs:" + path.string();
  }
};

TEST_F(CreditsColumnTest, LabelsFollowTheEntriesInOrder) {
  std::unique_ptr<JovObject> column(
      JovHelperFunctions::CreateCreditsJovObject(CreditsPath().c_str(), "gfx_test", 320.0f, 480.0f));
  QexUICreditsObject entries(JovHelperFunctions::kCreditsResourceName);
  entries.OnCreate();  // the file stays loaded
  ASSERT_GT(entries.GetNumLines(), 3);
  ASSERT_EQ(column->GetNumberOfObjects(), entries.GetNumLines());

  float y = 0.0f;
  std::vector<float> expected_y;
  for (int i = 0; i < entries.GetNumLines(); ++i) {
    const QEX_UI_CREDIT_TEXT_DATA_ENTRY& entry = *entries.GetLineData(i);
    auto* label = static_cast<JovLabel*>(column->GetObject(i));
    EXPECT_EQ(std::string(label->GetText()), entry.text_string);
    EXPECT_FLOAT_EQ(label->GetScale().x, entry.text_scale);
    EXPECT_FLOAT_EQ(label->GetTextAlignment().x, 0.5f);
    EXPECT_GT(label->GetDimensions().y, 0.0f);
    y -= entry.spacing_prefix;
    expected_y.push_back(y);
    y -= label->GetDimensions().y + entry.spacing_suffix + JovHelperFunctions::kCreditsLineGap;
  }
  EXPECT_FLOAT_EQ(column->GetDimensions().y, -y);
  EXPECT_FLOAT_EQ(column->GetDimensions().x, 320.0f);
  for (int i = 0; i < column->GetNumberOfObjects(); ++i) {
    EXPECT_FLOAT_EQ(column->GetObject(i)->GetPosition().y, expected_y[static_cast<std::size_t>(i)] - y) << i;
    EXPECT_FLOAT_EQ(column->GetObject(i)->GetPosition().x, 160.0f);
  }
  EXPECT_FLOAT_EQ(column->GetPosition().x, 160.0f);
}

TEST_F(CreditsColumnTest, AMissingFileGivesAnEmptyColumn) {
  std::unique_ptr<JovObject> column(JovHelperFunctions::CreateCreditsJovObject(
      ("fs:" + (directory / "missing.xds")).c_str(), "gfx_test", 320.0f, 480.0f));
  EXPECT_EQ(column->GetNumberOfObjects(), 0);
  EXPECT_FLOAT_EQ(column->GetDimensions().y, 0.0f);
  EXPECT_FALSE(log.lines().empty());
}

}  // namespace
