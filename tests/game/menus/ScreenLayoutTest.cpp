// Every interface screen at rest, as a table: the title, each menu page, the quote card, the intro
// card every mode plays first, the pause menu, a help bubble of each kind, each results screen. Each row is checked by ScreenCheck (inside the screen, labels inside
// their panels, no overlapping buttons, readable text) and drawn against a golden capture (small
// per-pixel tolerance). Regenerate after a deliberate change and look at every changed image:
//   SCREEN_GOLDENS_UPDATE=1 build/test/game_menus_tests --gtest_filter='ScreenLayout*'
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "IPhoneApp/JovHelperFunctions.h"
#include "MenuTestSupport.h"
#include "ScreenCheck.h"
#include "VyrCore/VyrMath.h"
#include "context/GoldenImage.h"
#include "frontend/GameResultsScreen.h"
#include "frontend/HorseResultsScreen.h"
#include "frontend/InGameHelp.h"
#include "frontend/MainMenuLayout.h"
#include "frontend/PauseMenu.h"
#include "frontend/Statistics.h"
#include "frontend/SweetSpotResultsScreen.h"
#include "frontend/TargetPracticeResultsScreen.h"
#include "frontend/TutorialResultsScreen.h"
#include "gameplay/SkillShotMode.h"

namespace {

using menu_test::CountingMode;
using menu_test::MenuTest;

// A screen brought to rest: the trees it draws, in order, and the subtrees that are its own.
struct Shown {
  std::vector<JovObject*> drawn;
  std::vector<JovObject*> own;
  std::function<void()> draw;
  std::vector<std::shared_ptr<void>> keep;
  std::set<const JovObject*> scrolling;
};

MainMenuLayout::Inputs MenuInputs(bool start_up) {
  Statistics statistics;
  statistics.seconds_practice = 3725;
  statistics.total_kicks = 40;
  statistics.total_converts = 30;
  statistics.longest_convert = 30;
  statistics.UpdateNames();
  statistics.UpdateFormattedValues();
  MainMenuLayout::Inputs inputs;
  inputs.start_up = start_up;
  inputs.quote_id = 3;
  inputs.match_service_available = true;
  inputs.statistic_names = statistics.GetNames();
  inputs.statistic_values = statistics.GetFormattedValues();
  return inputs;
}

menu_test::RecordingDelegate g_delegate;
CountingMode g_mode;

// The menu with its root at `root_y` and, among the depth-one pages, only `page` shown; `own` picks
// the page's subtrees out of the layout.
Shown Menu(bool start_up, float root_y, int page,
           const std::function<std::vector<JovObject*>(const MainMenuLayout&)>& own) {
  auto layout = std::make_shared<MainMenuLayout>(MenuInputs(start_up), &g_delegate);
  JovObject* root = layout->GetRoot();
  root->SetPosition(VyrVector3(0, root_y, 0));
  root->Tick(0);
  // After the tick: a toggle's behaviour shows its current state image as it ticks.
  for (const auto& [number, node] : layout->GetSubWindows()) {
    if (node->GetParent() == root) node->SetVisible(number == page, true);
  }
  return {{root}, own(*layout), [root] { root->DrawTopLevelObject(); }, {layout},
          {layout->GetSubWindow(MainMenuLayout::kCreditsScroller)}};
}

auto PageOf(int page) {
  return [page](const MainMenuLayout& layout) { return std::vector<JovObject*>{layout.GetSubWindow(page)}; };
}

// The main page's own nodes: the main container and the root's heading and footer images.
std::vector<JovObject*> MainPageNodes(const MainMenuLayout& layout) {
  std::vector<JovObject*> nodes{layout.GetMainContainer()};
  JovObject* root = layout.GetRoot();
  for (int i = root->GetNumberOfObjects() - 2; i < root->GetNumberOfObjects(); ++i) nodes.push_back(root->GetObject(i));
  return nodes;
}

template <typename Screen>
Shown Results(std::shared_ptr<Screen> screen, const std::function<void(Screen&)>& slide_on) {
  slide_on(*screen);
  for (int i = 0; i < 300; ++i) screen->Tick(menu_test::kFrame);
  JovObject* root = screen->GetRoot();
  return {{root}, {root}, [screen] { screen->Draw(); }, {screen}, {}};
}

// Help bubble `message` on screen over the pitch, faded in.
Shown Help(HELP_MESSAGE message) {
  auto help = std::make_shared<InGameHelp>();
  help->ShowHelpMessage(message);
  for (int i = 0; i < 60; ++i) help->Tick(menu_test::kFrame);
  JovObject* bubble = help->GetMessage(message).bubble.get();
  return {{bubble}, {bubble}, [help] { help->Draw(); }, {help}, {}};
}

// The intro card every mode plays as it starts, a few frames in (it holds still for its first 0.5 s).
// Only the card's foot is on screen then, so the controls head-to-head and a sent shot remove from
// their pause menu make no difference to it.
Shown Intro() {
  auto menu = std::make_shared<PauseMenu>(&g_mode, 0);
  for (int i = 0; i < 10; ++i) menu->Tick(menu_test::kFrame);
  JovObject* root = menu->GetRoot();
  return Shown{{root}, {root}, [menu] { menu->Draw(); }, {menu}, {}};
}

struct Row {
  const char* name;
  std::function<Shown()> show;
  std::set<std::string> parked;
};

std::vector<Row> Rows() {
  return {
      {"title", [] { return Menu(true, -544, 0, [](const MainMenuLayout& l) {
                          return std::vector<JovObject*>{l.GetRoot()};
                        }); }, {}},
      {"main_page", [] { return Menu(false, -32, 0, MainPageNodes); }, {}},
      {"game_modes_page", [] { return Menu(false, 480, MainMenuLayout::kGameModesPage,
                                            PageOf(MainMenuLayout::kGameModesPage)); }, {}},
      {"head_to_head_page", [] { return Menu(false, 480, MainMenuLayout::kHeadToHeadPage,
                                              PageOf(MainMenuLayout::kHeadToHeadPage)); }, {}},
      {"information_page", [] { return Menu(false, 480, MainMenuLayout::kInformationPage,
                                             PageOf(MainMenuLayout::kInformationPage)); }, {}},
      {"my_progress_page", [] { return Menu(false, 480, MainMenuLayout::kMyProgressPage,
                                             PageOf(MainMenuLayout::kMyProgressPage)); }, {}},
      {"statistics_page", [] { return Menu(false, 480, MainMenuLayout::kStatisticsPage,
                                            PageOf(MainMenuLayout::kStatisticsPage)); }, {}},
      {"credits_page", [] { return Menu(false, 992, MainMenuLayout::kInformationPage,
                                         PageOf(MainMenuLayout::kCreditsPage)); }, {}},
      {"quote_page", [] { return Menu(false, 992, MainMenuLayout::kGameModesPage,
                                       PageOf(MainMenuLayout::kQuotePage)); }, {}},
      {"pause_menu", [] {
         auto menu = std::make_shared<PauseMenu>(&g_mode, 0);
         for (int i = 0; i < 66; ++i) menu->Tick(menu_test::kFrame);
         menu->ButtonReleased(PauseMenu::kOpen);
         for (int i = 0; i < 36; ++i) menu->Tick(menu_test::kFrame);
         JovObject* root = menu->GetRoot();
         return Shown{{root}, {root}, [menu] { menu->Draw(); }, {menu}, {}};
       }, {"pm_bg_bottom"}},  // the foot of the intro card above, seen as it slides
      {"intro", Intro, {}},
      // One bubble of each of the four kinds: 8 and 7 of the random tips, the first two how-to-play ones.
      {"help_bubble_kind0", [] { return Help(14); }, {}},
      {"help_bubble_kind1", [] { return Help(13); }, {}},
      {"help_bubble_kind2", [] { return Help(1); }, {}},
      {"help_bubble_kind3", [] { return Help(2); }, {}},
      {"results_classic", [] { return Results<GameResultsScreen>(std::make_shared<GameResultsScreen>(200.0f),
                                   [](GameResultsScreen& s) { s.SlideOn(40, 31, 123450, 734.5f, &g_mode); }); }, {}},
      // Skill shot: its own line and its sweet goals as the score.
      {"results_skill_shot", [] { return Results<GameResultsScreen>(
                                      std::make_shared<GameResultsScreen>(SkillShotMode::kResultsLineY),
                                      [](GameResultsScreen& s) { s.SlideOn(12, 5, 2, 59.996f, &g_mode); }); }, {}},
      // Time attack: two minutes on the clock plus a second a goal, three for a sweet one.
      {"results_time_attack", [] { return Results<SweetSpotResultsScreen>(std::make_shared<SweetSpotResultsScreen>(),
                                       [](SweetSpotResultsScreen& s) { s.SlideOn(38, 29, 29, 163.0f, 7, &g_mode); }); }, {}},
      {"results_target_practice", [] { return Results<TargetPracticeResultsScreen>(
                                           std::make_shared<TargetPracticeResultsScreen>(),
                                           [](TargetPracticeResultsScreen& s) { s.SlideOn(20, 14, 3, 2450, 61.5f, &g_mode); }); }, {}},
      {"results_tutorial", [] { return Results<TutorialResultsScreen>(std::make_shared<TutorialResultsScreen>(),
                                    [](TutorialResultsScreen& s) { s.SlideOn(&g_mode); }); }, {}},
      {"results_head_to_head", [] { return Results<HorseResultsScreen>(std::make_shared<HorseResultsScreen>(),
                                        [](HorseResultsScreen& s) { s.SlideOn(0, 7, "RED", 4, "BLUE", 3, &g_mode); }); }, {}},
  };
}

class ScreenLayoutTest : public MenuTest {};

TEST_F(ScreenLayoutTest, EveryScreenAtRest) {
  for (const Row& row : Rows()) {
    SCOPED_TRACE(row.name);
    // Each row draws its random tip and quote from the same start, whatever rows come before it.
    VyrMath::SeedRand(1234);
    Shown shown = row.show();
    screen_check::Options options;
    options.parked = row.parked;
    options.scrolling = shown.scrolling;
    for (const std::string& finding : screen_check::Check(shown.own, options)) ADD_FAILURE() << finding;
    golden_image::ExpectMatches(
        std::filesystem::path(TEST_SOURCE_DIR) / "tests/fixtures/screens" / (std::string(row.name) + ".png"),
        golden_image::Capture(shown.draw, VyrColour::Black), "SCREEN_GOLDENS_UPDATE", TEST_BINARY_DIR);
  }
}

}  // namespace
