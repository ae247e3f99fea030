// Every interface screen at rest, as a table: the title, each menu page, the quote card, the intro
// card every mode plays first (alone and over the HUD), the pause menu, a help bubble of each kind,
// the HUD of each mode with the bubbles its mode shows over it and with a time bonus, each results
// screen. Each row is checked by ScreenCheck (inside the screen, labels inside the panels drawn for
// them, no art or text over buttons or over the HUD's figures, each figure in its own pill and over
// no other panel, no overlapping buttons, readable text at its font's size) and,
// at one pixel a point, drawn against a golden capture (small per-pixel tolerance). The suite runs
// again at two pixels a point (GAME_TEST_SCALE=2), where only the checks run. Regenerate after a
// deliberate change and look at every changed image:
//   SCREEN_GOLDENS_UPDATE=1 build/test/game_menus_tests --gtest_filter='ScreenLayout*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/GLVyrGfx/GLVyrFileBytes.h"
#include "engine/GLVyrGfx/GLVyrPNGTextureLoader.h"
#include "engine/VyrCore/math/VyrMath.h"
#include "engine/VyrGfx/VyrTextureResourceFile.h"
#include "framework/IPhoneApp/ui/JovHelperFunctions.h"
#include "game/frontend/common/Statistics.h"
#include "game/frontend/hud/InGameHUD.h"
#include "game/frontend/hud/InGameHelp.h"
#include "game/frontend/menus/MainMenuLayout.h"
#include "game/frontend/menus/MenuLayout.h"
#include "game/frontend/menus/PauseMenu.h"
#include "game/frontend/results/GameResultsScreen.h"
#include "game/frontend/results/HorseResultsScreen.h"
#include "game/frontend/results/SweetSpotResultsScreen.h"
#include "game/frontend/results/TargetPracticeResultsScreen.h"
#include "game/frontend/results/TutorialResultsScreen.h"
#include "game/gameplay/modes/SkillShotMode.h"
#include "tests/game/context/GoldenImage.h"
#include "tests/game/frontend/menus/MenuTestSupport.h"
#include "tests/game/frontend/menus/ScreenCheck.h"
#include "tests/game/gameplay/GameEventLists.h"

namespace {

// Pixels a point for this run: 1, or 2 when GAME_TEST_SCALE asks for it (the game's --scale 2).
int RequestedScale() {
  const char* scale = std::getenv("GAME_TEST_SCALE");
  return scale != nullptr && std::string(scale) == "2" ? 2 : 1;
}

// The game starts at the scale asked for, before the first test starts it.
const bool kConfigured = [] {
  GameTestContext::Options options;
  options.scale = RequestedScale();
  GameTestContext::Configure(options);
  return true;
}();

using menu_test::CountingMode;
using menu_test::MenuTest;

// A screen brought to rest: the trees it draws, in order, and the subtrees that are its own.
struct Shown {
  std::vector<JovObject*> drawn;
  std::vector<JovObject*> own;
  std::function<void()> draw;
  std::vector<std::shared_ptr<void>> keep;
  std::set<const JovObject*> scrolling;
  std::map<const JovObject*, const JovObject*> panels = {};
  std::set<const JovObject*> blank = {};
  std::set<std::string> backdrops = {};
  std::set<const JovObject*> figures = {};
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

// A mode's HUD dressed as in play, with the help bubble its mode shows over it (0: none), or the
// intro card every mode starts with laid over it.
struct HudScreen {
  GameEventLists events;
  menu_test::RecordingDelegate world;
  std::unique_ptr<PauseMenu> pause_menu = std::make_unique<PauseMenu>(&g_mode, 0);
  std::unique_ptr<InGameHUD> hud = std::make_unique<InGameHUD>(&world, pause_menu.get(), events.Record());
  InGameHelp help;

  void Score(int score, int best) {
    ScoreInfo info;
    info.score = score;
    info.best = best;
    events.score_changed(info);
  }
  void Kicks(int kicks, int goals) {
    GoalTrackerInfo info;
    info.kicks = kicks;
    info.goals = goals;
    events.tracker_info(info);
  }
};

enum class Over { Nothing, Intro };

Shown Hud(const std::function<void(HudScreen&)>& dress, HELP_MESSAGE bubble, Over over = Over::Nothing) {
  auto screen = std::make_shared<HudScreen>();
  dress(*screen);
  if (bubble != 0) screen->help.ShowHelpMessage(bubble);
  for (int i = 0; i < 40; ++i) {
    screen->hud->Tick(menu_test::kFrame);
    screen->help.Tick(menu_test::kFrame);
  }
  // The intro card holds still for its first half second.
  for (int i = 0; i < 10 && over == Over::Intro; ++i) screen->pause_menu->Tick(menu_test::kFrame);
  const InGameHUDLayout::Widgets& widgets = screen->hud->GetLayout().GetWidgets();
  Shown shown;
  shown.own = {screen->hud->GetRoot()};
  if (over == Over::Intro) shown.own.push_back(screen->pause_menu->GetRoot());
  if (bubble != 0) shown.own.push_back(screen->help.GetMessage(bubble).bubble.get());
  shown.draw = [screen, over] {
    screen->hud->Draw();
    if (over == Over::Intro) screen->pause_menu->Draw();
    screen->help.Draw();
  };
  shown.keep = {screen};
  shown.panels = {{widgets.distance_label, widgets.distance_background}};
  for (int i = 0; i < InGameHUDLayout::kTimeBonusLabels; ++i) {
    shown.panels[widgets.time_bonus_labels[i]] = widgets.time_bonus_pills[i];
  }
  // The dark bands along the screen's edges lie under everything the HUD draws.
  shown.backdrops = {"hud_overlay"};
  // The time bonuses wait, empty and see-through, for the first bonus.
  for (JovLabel* label : widgets.time_bonus_labels) shown.blank.insert(label);
  shown.figures = {widgets.score_label,      widgets.multiplier_label, widgets.best_score_label,
                   widgets.timer_label,      widgets.distance_label,   widgets.second_score_label,
                   widgets.kick_count_label, widgets.percentage_label};
  shown.figures.insert(widgets.time_bonus_labels.begin(), widgets.time_bonus_labels.end());
  return shown;
}

void DressClassic(HudScreen& s) {
  s.hud->ShowClassic(true);
  s.Score(1234, 5000);
  s.events.multiplier_changed(3);
  s.events.lives_changed(LivesInfo{2, -1});
  s.events.new_kick(KickFrom(0, 25.0f));
}

void DressTimeAttack(HudScreen& s) {
  s.hud->ShowTimeAttack(true);
  s.Score(300, 450);
  s.hud->SetTimerWidget(75.5f);
  s.events.new_kick(KickFrom(0, 18.0f));
}

// Time attack just after a goal: its bonus has popped up and holds still before it flies to the clock.
void DressTimeBonus(HudScreen& s) {
  DressTimeAttack(s);
  s.hud->ShowTimeBonus(5.0f, 0);
}

void DressPractice(HudScreen& s) {
  s.hud->AddPracticeToolbar(&s.world);
  s.hud->ShowPractice(true);
  s.Score(12, 0);
  s.Kicks(20, 12);
  s.events.new_kick(KickFrom(0, 22.0f));
}

void DressSkillShot(HudScreen& s) {
  s.hud->ShowSkillShot(true);
  s.Score(3, 5);
  s.events.new_kick(KickFrom(0, 20.0f));
}

void DressHeadToHead(HudScreen& s) {
  s.hud->ShowDistance(false);  // the letters game shows no distance: its shot clock sits there
  s.hud->ShowHorse(true);
  s.hud->ResetHorsePlayers(2);
  s.hud->SetHorsePlayerString(0, "Ann");
  s.hud->SetHorsePlayerString(1, "Bob");
  s.hud->SetHorseCurrentPlayer(0, "Ann");
  s.hud->ShowHorseRound(2);
  s.hud->FadeStopWatch(true);
  s.hud->UpdateHorseKickTimer(7);
  s.events.new_kick(KickFrom(0, 20.0f));
}

struct Row {
  const char* name;
  std::function<Shown()> show;
  std::set<std::string> parked;
};

std::vector<Row> Rows() {
  return {
      {"title",
       [] {
         return Menu(true, -544, 0,
                     [](const MainMenuLayout& l) { return std::vector<JovObject*>{l.GetRoot()}; });
       },
       {}},
      {"main_page", [] { return Menu(false, -32, 0, MainPageNodes); }, {}},
      {"game_modes_page",
       [] {
         return Menu(false, 480, MainMenuLayout::kGameModesPage, PageOf(MainMenuLayout::kGameModesPage));
       },
       {}},
      {"head_to_head_page",
       [] {
         return Menu(false, 480, MainMenuLayout::kHeadToHeadPage, PageOf(MainMenuLayout::kHeadToHeadPage));
       },
       {}},
      {"information_page",
       [] {
         return Menu(false, 480, MainMenuLayout::kInformationPage, PageOf(MainMenuLayout::kInformationPage));
       },
       {}},
      {"my_progress_page",
       [] {
         return Menu(false, 480, MainMenuLayout::kMyProgressPage, PageOf(MainMenuLayout::kMyProgressPage));
       },
       {}},
      {"statistics_page",
       [] {
         return Menu(false, 480, MainMenuLayout::kStatisticsPage, PageOf(MainMenuLayout::kStatisticsPage));
       },
       {}},
      {"credits_page",
       [] {
         return Menu(false, 992, MainMenuLayout::kInformationPage, PageOf(MainMenuLayout::kCreditsPage));
       },
       {}},
      {"quote_page",
       [] { return Menu(false, 992, MainMenuLayout::kGameModesPage, PageOf(MainMenuLayout::kQuotePage)); },
       {}},
      {"pause_menu",
       [] {
         auto menu = std::make_shared<PauseMenu>(&g_mode, 0);
         for (int i = 0; i < 66; ++i) menu->Tick(menu_test::kFrame);
         menu->ButtonReleased(PauseMenu::kOpen);
         for (int i = 0; i < 36; ++i) menu->Tick(menu_test::kFrame);
         JovObject* root = menu->GetRoot();
         return Shown{{root}, {root}, [menu] { menu->Draw(); }, {menu}, {}};
       },
       {"pm_bg_bottom"}},  // the foot of the intro card above, seen as it slides
      {"intro", Intro, {}},
      // One bubble of each of the four kinds: 8 and 7 of the random tips, the first two how-to-play ones.
      {"help_bubble_kind0", [] { return Help(14); }, {}},
      {"help_bubble_kind1", [] { return Help(13); }, {}},
      {"help_bubble_kind2", [] { return Help(1); }, {}},
      {"help_bubble_kind3", [] { return Help(2); }, {}},
      {"results_classic",
       [] {
         return Results<GameResultsScreen>(
             std::make_shared<GameResultsScreen>(200.0f),
             [](GameResultsScreen& s) { s.SlideOn(40, 31, 123450, 734.5f, &g_mode); });
       },
       {}},
      // Skill shot: its own line and its sweet goals as the score.
      {"results_skill_shot",
       [] {
         return Results<GameResultsScreen>(
             std::make_shared<GameResultsScreen>(SkillShotMode::kResultsLineY),
             [](GameResultsScreen& s) { s.SlideOn(12, 5, 2, 59.996f, &g_mode); });
       },
       {}},
      // Time attack: two minutes on the clock plus a second a goal, three for a sweet one.
      {"results_time_attack",
       [] {
         return Results<SweetSpotResultsScreen>(
             std::make_shared<SweetSpotResultsScreen>(),
             [](SweetSpotResultsScreen& s) { s.SlideOn(38, 29, 29, 163.0f, 7, &g_mode); });
       },
       {}},
      {"results_target_practice",
       [] {
         return Results<TargetPracticeResultsScreen>(
             std::make_shared<TargetPracticeResultsScreen>(),
             [](TargetPracticeResultsScreen& s) { s.SlideOn(20, 14, 3, 2450, 61.5f, &g_mode); });
       },
       {}},
      {"results_tutorial",
       [] {
         return Results<TutorialResultsScreen>(std::make_shared<TutorialResultsScreen>(),
                                               [](TutorialResultsScreen& s) { s.SlideOn(&g_mode); });
       },
       {}},
      {"results_head_to_head",
       [] {
         return Results<HorseResultsScreen>(
             std::make_shared<HorseResultsScreen>(),
             [](HorseResultsScreen& s) { s.SlideOn(0, 7, "RED", 4, "BLUE", 3, &g_mode); });
       },
       {}},
      // Each mode's HUD with a bubble its mode queues: a random tip of each side, the first bullseye
      // tip, practice's two pointers at its toolbar, a turn message.
      {"hud_classic", [] { return Hud(DressClassic, 9); }, {}},
      {"hud_time_attack", [] { return Hud(DressTimeAttack, 7); }, {}},
      {"hud_target_practice", [] { return Hud(DressTimeAttack, 16); }, {}},
      {"hud_time_bonus", [] { return Hud(DressTimeBonus, 0); }, {}},
      {"hud_practice_retry", [] { return Hud(DressPractice, 20); }, {}},
      {"hud_practice_shuffle", [] { return Hud(DressPractice, 21); }, {}},
      {"hud_skill_shot", [] { return Hud(DressSkillShot, 0); }, {}},
      {"hud_head_to_head", [] { return Hud(DressHeadToHead, 22); }, {}},
      // The intro card's foot waits over the HUD for half a second as every mode starts.
      {"hud_under_intro", [] { return Hud(DressClassic, 0, Over::Intro); }, {"pm_bg_bottom"}},
  };
}

// The size in points each of the game's fonts is made for, from the font list of its assets.
std::map<std::string, float> DesignedFontSizes() {
  std::map<std::string, float> sizes;
  std::ifstream list(std::filesystem::path(TEST_SOURCE_DIR) / "assets/game/fonts/fonts.fonts");
  for (std::string line; std::getline(list, line);) {
    std::istringstream words(line);
    std::string name, word;
    words >> name;
    if (name.empty() || name[0] == '#') continue;
    while (words >> word) {
      if (word.starts_with("size=")) sizes[name] = std::stof(word.substr(5));
    }
  }
  return sizes;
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
    options.panels = shown.panels;
    options.blank = shown.blank;
    options.figures = shown.figures;
    options.backdrops.insert(shown.backdrops.begin(), shown.backdrops.end());
    options.font_sizes = DesignedFontSizes();
    ASSERT_FALSE(options.font_sizes.empty());
    for (const std::string& finding : screen_check::Check(shown.own, options)) ADD_FAILURE() << finding;
    if (RequestedScale() != 1) continue;  // the goldens are of one pixel a point
    golden_image::ExpectMatches(
        std::filesystem::path(TEST_SOURCE_DIR) / "tests/fixtures/screens" / (std::string(row.name) + ".png"),
        golden_image::Capture(shown.draw, VyrColour::Black), "SCREEN_GOLDENS_UPDATE", TEST_BINARY_DIR);
  }
}

// Each tip is words under its "TIP n" pill: the art's middle rows (below the pill, above the foot
// that stays below the screen's edge) carry white letters.
TEST_F(ScreenLayoutTest, EachTipCarriesItsWordsUnderItsPill) {
  for (int tip = 1; tip <= 9; ++tip) {
    const std::string name = "mm_blurb0" + std::to_string(tip);
    SCOPED_TRACE(name);
    const std::unique_ptr<JovImage> image(MenuLayout::CreateRandomBlurb(0, tip));
    const auto* file = dynamic_cast<const VyrTextureResourceFile*>(image->GetTexture());
    ASSERT_NE(file, nullptr);
    const auto bytes = GLVyrReadFileBytes(file->GetPath(), "ScreenLayoutTest");
    ASSERT_TRUE(bytes.has_value());
    const auto decoded = GLVyrPNGTextureLoader::Decode(bytes->data(), bytes->size(), name.c_str());
    ASSERT_TRUE(decoded.has_value());
    ASSERT_EQ(decoded->bytes_per_pixel, 4);
    int letters = 0;
    for (int y = decoded->height * 3 / 10; y < decoded->height * 7 / 10; ++y) {
      for (int x = 0; x < decoded->width; ++x) {
        const uint8_t* texel = &decoded->pixels[(static_cast<std::size_t>(y) * decoded->width + x) * 4];
        letters += texel[0] > 230 && texel[1] > 230 && texel[2] > 230 && texel[3] > 230 ? 1 : 0;
      }
    }
    EXPECT_GT(letters, 100 * RequestedScale() * RequestedScale());
  }
}

}  // namespace
