// The HUD's widget tree as built: the order of the root's children, every node's image or font,
// position and alignment (children placed from their parent's size), the buttons and whom they
// tell, and the state a new HUD starts in (every mode group hidden, the distance faded out).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/VyrGfx/VyrFontResource.h"
#include "tests/game/frontend/hud/HudTestSupport.h"

namespace {

using hud_test::Alpha;
using hud_test::HudTest;
using hud_test::kFrame;
using menu_test::Describe;
using Strings = std::vector<std::string>;

// Builds a HUD through the HudTest fixture and compares its finished widget tree with tables of
// expected values. Each row is a NodeCase that ExpectNode checks for kind, image or font, position
// and alignment. Offsets that depend on a parent's size are worked out from that parent's live
// dimensions, so the parents are measured before the table is filled. The remaining tests follow
// each button's delegate, append the practice toolbar to the root, and read the visibility and
// alpha a new HUD starts with.
class InGameHUDLayoutTest : public HudTest {
 protected:
  static VyrFont* Font(const char* name) {
    auto* resource = VyrCast<VyrFontResource>(VyrGlobalResourceSet::FetchResource(name));
    return resource != nullptr ? resource->GetFont() : nullptr;
  }
};

// One expected row. A null font marks a node that is not a label and skips the font check.
// Position and alignment are compared in x and y; z is carried along but not looked at.
struct NodeCase {
  const char* name;
  const JovObject* node;
  std::string description;  // Describe()'s words
  const char* font;         // labels only
  VyrVector3 position;
  VyrVector3 alignment;
};

// An ASSERT here returns from this function alone, so a missing node ends its own row while the
// caller's loop carries on with the next. The trace puts the row's name into each failure, which
// would otherwise all point at the same few lines.
void ExpectNode(const NodeCase& c) {
  SCOPED_TRACE(c.name);
  ASSERT_NE(c.node, nullptr);
  EXPECT_EQ(Describe(c.node), c.description);
  // Label rows are checked by font identity: the name is resolved through the global resource set,
  // and the label has to hold the very font object that resource owns. Two fonts that merely look
  // alike would not pass.
  if (c.font != nullptr) {
    const auto* label = dynamic_cast<const JovLabel*>(c.node);
    ASSERT_NE(label, nullptr);
    auto* resource = VyrCast<VyrFontResource>(VyrGlobalResourceSet::FetchResource(c.font));
    ASSERT_NE(resource, nullptr) << c.font;
    EXPECT_EQ(label->GetFont(), resource->GetFont()) << c.font;
  }
  EXPECT_FLOAT_EQ(c.node->GetPosition().x, c.position.x);
  EXPECT_FLOAT_EQ(c.node->GetPosition().y, c.position.y);
  EXPECT_FLOAT_EQ(c.node->GetAlignment().x, c.alignment.x);
  EXPECT_FLOAT_EQ(c.node->GetAlignment().y, c.alignment.y);
}

VyrVector3 V(float x, float y) { return VyrVector3(x, y, 0.0f); }

// The child order is the drawing order, so it is compared as one complete list: a swapped, missing
// or extra child fails even when every single widget is right.
TEST_F(InGameHUDLayoutTest, TheRootHoldsTheGroupsButtonsPopupsAndFloatingNumberInDrawingOrder) {
  const JovObject* root = hud_->GetRoot();
  EXPECT_FLOAT_EQ(root->GetDimensions().x, 320.0f);
  EXPECT_FLOAT_EQ(root->GetDimensions().y, 480.0f);
  Strings expected = {"image hud_overlay",
                      "node",
                      "image hud_score_background",
                      "node",
                      "image hud_goals_bg",
                      "image hud_kicks_bg",
                      "node",
                      "node",
                      "button hud_pause #4",
                      "button in_game_help_go #6"};
  // Popup names carry a two-digit number, so a zero is put in front below ten: 7 gives
  // popup_message_07 and 12 gives popup_message_12.
  for (int n = 0; n < kPopupCount; ++n)
    expected.push_back("image popup_message_" + std::string(n < 10 ? "0" : "") + std::to_string(n));
  // The floating number is the last child, after the popups, and starts with an empty text.
  expected.push_back("label ");
  EXPECT_EQ(menu_test::DescribeChildren(root), expected);
  // Child 0 is the overlay image; it has to be as large as the root, 320 by 480.
  EXPECT_FLOAT_EQ(root->GetObject(0)->GetDimensions().x, 320.0f);
  EXPECT_FLOAT_EQ(root->GetObject(0)->GetDimensions().y, 480.0f);
}

TEST_F(InGameHUDLayoutTest, NodesSitWhereTheTableSays) {
  const auto& w = Widgets();
  // Sizes come from the built widgets, not from constants, so the expected offsets follow the
  // artwork: score_h - 30 stays 30 units short of the background's height whatever image is
  // loaded.
  const float score_h = w.score_group->GetDimensions().y;
  const VyrVector3 time = w.timer_label->GetParent()->GetDimensions();
  const float goals_h = w.goals_group->GetDimensions().y;
  const VyrVector3 kicks = w.kicks_group->GetDimensions();
  const JovObject* lives_panel = w.lives_balls[0]->GetParent();
  const VyrVector3 lives = lives_panel->GetDimensions();
  const JovObject* horse = w.horse_group;
  const JovObject* clock = w.shot_clock_node;
  const VyrVector3 centre(0.5f, 0.5f, 0.0f);
  // Indexes into the panels follow from their build order. Child 0 is the name, then each ball
  // brings three children, itself and two strokes, so ball 0 is child 1 and ball 2 is child 1 + 2
  // * 3 = 7. player_crosses runs over both panels, three a panel: panel 1, ball 2 is 1 * 3 + 2 =
  // 5. The panels mirror each other in their width of 160: ball 2 sits at 75 in one and at 160 -
  // 75 = 85 in the other.
  const NodeCase cases[] = {
      {"distance background", w.distance_background, "image hud_distance_background", nullptr, V(-5, -3),
       V(0, 0)},
      {"distance label", w.distance_label, "label 0", "hud_score", V(16, 19), V(0, 0)},
      {"score group", w.score_group, "image hud_score_background", nullptr, V(4, 472), V(0, 1)},
      {"score label", w.score_label, "label 0", "hud_score", V(10, score_h - 30), V(0, 1)},
      {"multiplier label", w.multiplier_label, "label 0", "hud_grey_dropshadow", V(120, score_h - 10),
       V(0, 1)},
      {"best-score label", w.best_score_label, "label 0", "hud_grey_dropshadow", V(9, score_h - 78), V(0, 1)},
      {"time background", w.timer_label->GetParent(), "image hud_time_background", nullptr, V(317, 472),
       V(1, 1)},
      {"timer label", w.timer_label, "label 0", "hud_time", V(time.x - 7, time.y - 22), V(1, 1)},
      {"time bonus 0", w.time_bonus_labels[0], "label ", "zub_bonus_time", V(257, 396), centre},
      {"time bonus 2", w.time_bonus_labels[2], "label ", "zub_bonus_time", V(257, 396), centre},
      {"time bonus pill 2", w.time_bonus_pills[2], "image hud_time_background", nullptr, V(257, 396), centre},
      {"goals group", w.goals_group, "image hud_goals_bg", nullptr, V(5, 473), V(0, 1)},
      {"kicks group", w.kicks_group, "image hud_kicks_bg", nullptr, V(315, 473), V(1, 1)},
      {"second score label", w.second_score_label, "label 0", "hud_score", V(10, goals_h - 30), V(0, 1)},
      {"kick count label", w.kick_count_label, "label 0", "hud_score", V(kicks.x - 12, kicks.y - 29),
       V(1, 1)},
      {"percentage label", w.percentage_label, "label 0", "hud_score", V(25, goals_h - 29), V(0.5f, 1)},
      {"lives panel", lives_panel, "image hud_lives", nullptr, V(316, 472), V(1, 1)},
      {"ball 0", w.lives_balls[0], "image hud_ball", nullptr, V(lives.x - 64, lives.y - 38), centre},
      {"ball 2", w.lives_balls[2], "image hud_ball", nullptr, V(lives.x - 14, lives.y - 38), centre},
      {"ball 2 first stroke", w.lives_crosses[2].first, "image hud_lose_lives1", nullptr,
       V(lives.x - 14, lives.y - 38), centre},
      {"ball 2 second stroke", w.lives_crosses[2].second, "image hud_lose_lives2", nullptr,
       V(lives.x - 14, lives.y - 38), centre},
      {"round title", horse->GetObject(0), "label ROUND", "hud_small", V(160, 461), centre},
      {"round label", w.round_label, "label 1", "zub_bonus_time", V(155, 435), centre},
      {"stopwatch", clock->GetObject(0), "image hud_stopwatch", nullptr, V(0, 0), V(0, 0)},
      {"shot-clock label", w.shot_clock_label, "label 1", "zub_bonus_time", V(26, 30), centre},
      {"large red cross", w.large_crosses[0], "image hud_lose_lives1_large_red", nullptr, V(32, 32), centre},
      {"large blue cross", w.large_crosses[3], "image hud_lose_lives2_large_blue", nullptr, V(32, 32),
       centre},
      {"turn label", w.turn_label, "label HOME PLAYERS'S TURN", "hud_small", V(160, 28), centre},
      {"panel 0", w.player_panels[0], "node", nullptr, V(0, 480), V(0, 1)},
      {"panel 1", w.player_panels[1], "node", nullptr, V(320, 480), V(1, 1)},
      {"name 0", w.player_panels[0]->GetObject(0), "label Player Name", "hud_name", V(10, 54), V(0, 1)},
      {"name 1", w.player_panels[1]->GetObject(0), "label Player Name", "hud_name", V(150, 54), V(1, 1)},
      {"panel 0 ball 2", w.player_crosses[2].first->GetParent()->GetObject(7), "image hud_ball_red", nullptr,
       V(75, 16), centre},
      {"panel 0 ball 2 stroke", w.player_crosses[2].first, "image hud_lose_lives1", nullptr, V(75, 16),
       centre},
      {"panel 1 ball 0", w.player_panels[1]->GetObject(1), "image hud_ball_blue", nullptr, V(139, 16),
       centre},
      {"panel 1 ball 2 stroke", w.player_crosses[5].second, "image hud_lose_lives2_blue", nullptr, V(85, 16),
       centre},
      {"pause button", w.pause_button, "button hud_pause #4", nullptr, V(308, 12), V(1, 0)},
      {"help button", w.help_button, "button in_game_help_go #6", nullptr, V(0, 32), V(0, 0)},
      {"popup 0", w.popups[0], "image popup_message_00", nullptr, V(160, 350), centre},
      {"popup 28", w.popups[28], "image popup_message_28", nullptr, V(160, 320), centre},
      {"popup 37", w.popups[37], "image popup_message_37", nullptr, V(160, 350), centre},
      {"floating number", w.floating_number_label, "label ", "zubresnuml", V(0, 0), centre},
  };
  for (const NodeCase& c : cases) ExpectNode(c);

  // Positions are relative to the parent, so the right numbers under the wrong parent would still
  // draw in the wrong place. These lines pin the parents that the table does not reach through.
  EXPECT_EQ(w.time_bonus_labels[1]->GetParent(), w.time_group);
  EXPECT_EQ(w.time_bonus_pills[1]->GetParent(), w.time_group);
  EXPECT_EQ(w.kick_count_label->GetParent(), w.kicks_group);
  EXPECT_EQ(w.percentage_label->GetParent(), w.goals_group);
  EXPECT_EQ(clock->GetParent(), horse);
  // Each panel takes half of the root's width of 320, which is why panel 1 can hang from x = 320
  // with its right edge aligned.
  EXPECT_FLOAT_EQ(w.player_panels[1]->GetDimensions().x, 160.0f);
  EXPECT_FLOAT_EQ(w.player_panels[1]->GetDimensions().y, 60.0f);
  // The help button starts at y = 32 and is 448 high, so it reaches 32 + 448 = 480, the root's
  // full height, over the whole width.
  EXPECT_FLOAT_EQ(w.help_button->GetDimensions().x, 320.0f);
  EXPECT_FLOAT_EQ(w.help_button->GetDimensions().y, 448.0f);
  // Both the button and its child image are transparent, yet the button stays visible, as the last
  // test of this suite checks. Hiding is done by alpha here, not by the visibility flag.
  EXPECT_FLOAT_EQ(Alpha(w.help_button), 0.0f);
  EXPECT_FLOAT_EQ(Alpha(w.help_button->GetObject(0)), 0.0f) << "the touch area draws nothing";
  // Text alignment is separate from the node's own alignment: the distance label is placed by its
  // left edge but centres its text, while the kick count is set flush right.
  EXPECT_FLOAT_EQ(w.distance_label->GetTextAlignment().x, 0.5f);
  EXPECT_FLOAT_EQ(w.kick_count_label->GetTextAlignment().x, 1.0f);
  EXPECT_FLOAT_EQ(w.player_panels[1]->GetObject(0)->GetAlignment().x, 1.0f);
}

TEST_F(InGameHUDLayoutTest, ButtonsTellThePauseMenuAndTheWorld) {
  // The button behaviour has to be the node's first behaviour. The casts are asserted before use
  // because a null result would be dereferenced below.
  const auto* pause = dynamic_cast<const JovBaseButtonBehaviour*>(Widgets().pause_button->GetBehaviour(0));
  const auto* help = dynamic_cast<const JovBaseButtonBehaviour*>(Widgets().help_button->GetBehaviour(0));
  ASSERT_NE(pause, nullptr);
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(pause->GetDelegate(), pause_menu_.get());
  EXPECT_EQ(help->GetDelegate(), &world_);

  // The toolbar's buttons are appended to the root, so the child count taken beforehand is the
  // index of the first new one. The count is asserted next, since the rows read those two indexes.
  const int before = hud_->GetRoot()->GetNumberOfObjects();
  hud_->AddPracticeToolbar(&world_);
  const JovObject* root = hud_->GetRoot();
  ASSERT_EQ(root->GetNumberOfObjects(), before + 2);
  // The column continues upwards from the pause button in steps of 42: 12, then 54 and 96.
  const NodeCase toolbar[] = {
      {"retry", root->GetObject(before), "button hud_retry #11", nullptr, V(308, 54), V(1, 0)},
      {"shuffle", root->GetObject(before + 1), "button hud_shuffle #5", nullptr, V(308, 96), V(1, 0)},
  };
  for (const NodeCase& c : toolbar) {
    ExpectNode(c);
    EXPECT_EQ(dynamic_cast<const JovBaseButtonBehaviour*>(c.node->GetBehaviour(0))->GetDelegate(), &world_);
  }
}

TEST_F(InGameHUDLayoutTest, ANewHUDStartsWithEveryModeHiddenAndTheDistanceFadedOut) {
  const auto& w = Widgets();
  const JovObject* groups[] = {w.score_group, w.time_group,  w.goals_group,
                               w.kicks_group, w.lives_group, w.horse_group};
  // Group and direct children are both checked, so a child left switched on inside a hidden group
  // fails too.
  for (const JovObject* group : groups) {
    EXPECT_FALSE(group->IsVisible());
    for (int i = 0; i < group->GetNumberOfObjects(); ++i) EXPECT_FALSE(group->GetObject(i)->IsVisible());
  }
  EXPECT_FALSE(w.score_label->IsVisible());
  EXPECT_FALSE(w.turn_label->IsVisible());
  EXPECT_FALSE(hud_->AreModeWidgetsShown());
  for (const JovImage* popup : w.popups) {
    EXPECT_FALSE(popup->IsVisible());
    EXPECT_FLOAT_EQ(Alpha(popup), 0.0f);
  }
  EXPECT_FALSE(w.floating_number_label->IsVisible());

  EXPECT_FALSE(hud_->IsWindShown());
  // The alphas are read after one tick of the HUD itself, not of its widget tree as Run() does.
  // The distance widgets are faded out by alpha, whereas the mode groups above are hidden by their
  // visibility flag.
  hud_->Tick(kFrame);
  EXPECT_FLOAT_EQ(Alpha(w.distance_background), 0.0f);
  EXPECT_FLOAT_EQ(Alpha(w.distance_label), 0.0f);
  // The two buttons belong to no mode group, so they are there before a mode has been shown.
  EXPECT_TRUE(w.pause_button->IsVisible());
  EXPECT_TRUE(w.help_button->IsVisible());
}

}  // namespace
