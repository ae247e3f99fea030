// The main menu's main, information and statistics pages drawn headless at 320 by 480 and compared
// with golden captures (small per-pixel tolerance): they catch rotation about the wrong point and
// y-up slips. Regenerate after a deliberate change and look at every changed image:
//   MENU_GOLDENS_UPDATE=1 build/test/game_menus_tests --gtest_filter='MenuGolden*'
#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "MenuTestSupport.h"
#include "VyrCore/VyrMath.h"
#include "context/GoldenImage.h"
#include "frontend/MainMenuLayout.h"
#include "frontend/Statistics.h"

namespace {

using menu_test::MenuTest;

class MenuGoldenTest : public MenuTest {
 protected:
  // The return branch's tree with a fixed seed, statistics of a known player, and only `page` among
  // the depth-one pages shown (the menu's behaviour shows one at a time).
  std::unique_ptr<MainMenuLayout> Build() {
    VyrMath::SeedRand(1234);
    Statistics statistics;
    statistics.seconds_practice = 3725;
    statistics.total_kicks = 40;
    statistics.total_converts = 30;
    statistics.longest_convert = 30;
    statistics.UpdateNames();
    statistics.UpdateFormattedValues();
    MainMenuLayout::Inputs inputs;
    inputs.quote_id = 3;
    inputs.match_service_available = true;
    inputs.statistic_names = statistics.GetNames();
    inputs.statistic_values = statistics.GetFormattedValues();
    return std::make_unique<MainMenuLayout>(inputs, &delegate_);
  }

  static void ShowOnly(MainMenuLayout& layout, int page) {
    for (const auto& [number, node] : layout.GetSubWindows()) {
      if (node->GetParent() == layout.GetRoot()) node->SetVisible(number == page, true);
    }
  }

  static std::vector<uint8_t> Draw(JovObject* root, float root_y) {
    root->SetPosition(VyrVector3(0, root_y, 0));
    root->Tick(0);
    return golden_image::Capture([root] { root->DrawTopLevelObject(); }, VyrColour::Black);
  }

  static void ExpectGolden(const std::string& name, const std::vector<uint8_t>& pixels) {
    golden_image::ExpectMatches(
        std::filesystem::path(TEST_SOURCE_DIR) / "tests/fixtures/menus" / (name + ".png"), pixels,
        "MENU_GOLDENS_UPDATE", TEST_BINARY_DIR);
  }

  menu_test::RecordingDelegate delegate_;
};

TEST_F(MenuGoldenTest, Pages) {
  struct Case {
    const char* golden;
    int page;  // 0: the main page
    float root_y;
  };
  const Case cases[] = {
      {"main_page", 0, -32},
      {"information_page", MainMenuLayout::kInformationPage, 480},
      {"statistics_page", MainMenuLayout::kStatisticsPage, 480},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    std::unique_ptr<MainMenuLayout> layout = Build();
    ShowOnly(*layout, c.page);
    ExpectGolden(c.golden, Draw(layout->GetRoot(), c.root_y));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }
}

}  // namespace
