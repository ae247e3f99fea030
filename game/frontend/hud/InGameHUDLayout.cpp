// InGameHUDLayout: the HUD's nodes, in the root's drawing order.
#include "game/frontend/hud/InGameHUDLayout.h"

#include "engine/VyrCore/strings/VyrString.h"
#include "framework/IPhoneApp/ui/JovHelperFunctions.h"
#include "framework/IPhoneApp/ui/JovImage.h"
#include "framework/IPhoneApp/ui/JovLabel.h"

namespace {

constexpr float kScreenWidth = 320.0f;
constexpr float kScreenHeight = 480.0f;
constexpr float kTextSize = 20.0f;
// These five are fractions of an object's own size with y up, used to pick which point of the
// object, or of a label's text box, is meant. With kTopRight at (317, 472), for instance, it is
// the object's top right corner that lands there.
constexpr VyrVector3 kBottomLeft{0.0f, 0.0f, 0.0f};
constexpr VyrVector3 kTopLeft{0.0f, 1.0f, 0.0f};
constexpr VyrVector3 kTopRight{1.0f, 1.0f, 0.0f};
constexpr VyrVector3 kBottomRight{1.0f, 0.0f, 0.0f};
constexpr VyrVector3 kCentre{0.5f, 0.5f, 0.0f};
constexpr VyrVector3 kScreenSize{kScreenWidth, kScreenHeight, 0.0f};
constexpr VyrVector3 kPopupPosition{160.0f, 350.0f, 0.0f};
// Room for a bonus of two figures, "+15:00".
constexpr VyrVector3 kTimeBonusPillSize{96.0f, 32.0f, 0.0f};
// Popup 28 is taller than the others and sits lower.
constexpr int kLowPopup = 28;
constexpr VyrVector3 kLowPopupPosition{160.0f, 320.0f, 0.0f};

void Place(JovObject* object, const VyrVector3& alignment, const VyrVector3& position) {
  object->SetAlignment(alignment);
  object->SetPosition(position);
}

// The parent takes ownership in AddObject, so the returned pointer is for use, not for deletion.
// Children draw in the order they are added, which makes the order of these calls decide what
// covers what.
JovImage* AddImage(JovObject* parent, const char* name, const VyrVector3& alignment,
                   const VyrVector3& position) {
  auto* image = new JovImage(name);
  Place(image, alignment, position);
  parent->AddObject(image);
  return image;
}

// A translated label sized to its text.
JovLabel* AddLabel(JovObject* parent, const char* text, const char* font, const VyrVector3& alignment,
                   const VyrVector3& position) {
  auto* label = new JovLabel(text, font, kTextSize, true);
  Place(label, alignment, position);
  parent->AddObject(label);
  return label;
}

// A centred label with its text centred too.
JovLabel* AddCentredLabel(JovObject* parent, const char* text, const char* font, const VyrVector3& position) {
  // The first kCentre, passed on by AddLabel, centres the label's box on the position; the second
  // centres the text inside that box. They are separate settings, and other labels here combine
  // different values.
  JovLabel* label = AddLabel(parent, text, font, kCentre, position);
  label->SetTextAlignment(kCentre);
  return label;
}

// An empty node of the screen's size at the origin.
JovObject* AddScreenNode(JovObject* parent) {
  // A full-size node at the origin lets its children use plain screen coordinates while still
  // being shown or hidden as one group.
  auto* node = new JovObject();
  node->SetDimensions(kScreenSize);
  Place(node, kBottomLeft, VyrVector3());
  parent->AddObject(node);
  return node;
}

// The two strokes of a cross, over (and drawn after) the ball at `position` in `parent`.
InGameHUDLayout::BallCrosses AddCrosses(JovObject* parent, const char* first, const char* second,
                                        const VyrVector3& position) {
  // A braced list is evaluated from left to right, so the first stroke is added before the second
  // and lies under it. A plain function call would not guarantee that order.
  return {AddImage(parent, first, kCentre, position), AddImage(parent, second, kCentre, position)};
}

}  // namespace

InGameHUDLayout::InGameHUDLayout(JovObjectDelegate* pause_menu, JovObjectDelegate* world)
    : root_(std::make_unique<JovObject>()) {
  root_->SetDimensions(kScreenSize);
  JovImage* overlay = AddImage(root_.get(), "hud_overlay", kBottomLeft, VyrVector3());
  overlay->SetDimensions(kScreenSize);
  // From here on the order is the drawing order: the overlay lies under everything, while the
  // popups and the floating number come last so that they cover the groups and buttons.
  AddDistanceGroup();
  AddScoreGroup();
  AddTimeGroup();
  AddPracticeGroups();
  AddLivesGroup();
  AddHorseGroup();
  AddButtons(pause_menu, world);
  AddPopups();
  AddFloatingNumber();
}

InGameHUDLayout::~InGameHUDLayout() = default;

void InGameHUDLayout::AddDistanceGroup() {
  JovObject* group = AddScreenNode(root_.get());
  widgets_.distance_background =
      AddImage(group, "hud_distance_background", kBottomLeft, VyrVector3(-5.0f, -3.0f, 0.0f));
  widgets_.distance_label = AddLabel(group, "0", "hud_score", kBottomLeft, VyrVector3(16.0f, 19.0f, 0.0f));
  widgets_.distance_label->SetTextAlignment(kCentre);
}

void InGameHUDLayout::AddScoreGroup() {
  JovImage* group = AddImage(root_.get(), "hud_score_background", kTopLeft, VyrVector3(4.0f, 472.0f, 0.0f));
  // Children are placed from the panel's bottom left, so subtracting from the height measures down
  // from its top. The score label's top is at h - 30, which is 472 - 30 = 442 on screen whatever
  // the image's height.
  const float h = group->GetDimensions().y;
  widgets_.score_group = group;
  widgets_.score_label = AddLabel(group, "0", "hud_score", kTopLeft, VyrVector3(10.0f, h - 30.0f, 0.0f));
  widgets_.multiplier_label =
      AddLabel(group, "0", "hud_grey_dropshadow", kTopLeft, VyrVector3(120.0f, h - 10.0f, 0.0f));
  widgets_.best_score_label =
      AddLabel(group, "0", "hud_grey_dropshadow", kTopLeft, VyrVector3(9.0f, h - 78.0f, 0.0f));
}

void InGameHUDLayout::AddTimeGroup() {
  JovObject* group = AddScreenNode(root_.get());
  widgets_.time_group = group;
  // The timer label is a child of this background and is placed relative to it. The bonuses below
  // are children of the screen-sized group instead, because TIME_BONUS_START and their destination
  // are screen positions.
  JovImage* background = AddImage(group, "hud_time_background", kTopRight, VyrVector3(317.0f, 472.0f, 0.0f));
  const VyrVector3& size = background->GetDimensions();
  widgets_.timer_label =
      AddLabel(background, "0", "hud_time", kTopRight, VyrVector3(size.x - 7.0f, size.y - 22.0f, 0.0f));
  for (int i = 0; i < kTimeBonusLabels; ++i) {
    // A small copy of the clock's pill, which the bonus flies into.
    widgets_.time_bonus_pills[i] = AddImage(group, "hud_time_background", kCentre, TIME_BONUS_START);
    widgets_.time_bonus_pills[i]->SetDimensions(kTimeBonusPillSize);
    widgets_.time_bonus_labels[i] = AddCentredLabel(group, "", "zub_bonus_time", TIME_BONUS_START);
  }
}

void InGameHUDLayout::AddPracticeGroups() {
  JovImage* goals = AddImage(root_.get(), "hud_goals_bg", kTopLeft, VyrVector3(5.0f, 473.0f, 0.0f));
  JovImage* kicks = AddImage(root_.get(), "hud_kicks_bg", kTopRight, VyrVector3(315.0f, 473.0f, 0.0f));
  widgets_.goals_group = goals;
  widgets_.kicks_group = kicks;
  const float goals_h = goals->GetDimensions().y;
  const VyrVector3& kicks_size = kicks->GetDimensions();
  widgets_.second_score_label =
      AddLabel(goals, "0", "hud_score", kTopLeft, VyrVector3(10.0f, goals_h - 30.0f, 0.0f));
  // Text is held at the left edge here and at the right edge for the kick count, so extra digits
  // run inwards from the side of the screen each panel hangs on.
  widgets_.second_score_label->SetTextAlignment(VyrVector3(0.0f, 0.5f, 0.0f));
  widgets_.kick_count_label = AddLabel(kicks, "0", "hud_score", kTopRight,
                                       VyrVector3(kicks_size.x - 12.0f, kicks_size.y - 29.0f, 0.0f));
  widgets_.kick_count_label->SetTextAlignment(VyrVector3(1.0f, 0.5f, 0.0f));
  // This label hangs from the middle of its top edge, so x = 25 is its centre line and not its
  // left side as for the score above it.
  widgets_.percentage_label = AddLabel(goals, "0", "hud_score", VyrVector3(0.5f, 1.0f, 0.0f),
                                       VyrVector3(25.0f, goals_h - 29.0f, 0.0f));
  widgets_.percentage_label->SetTextAlignment(kCentre);
}

void InGameHUDLayout::AddLivesGroup() {
  JovObject* group = AddScreenNode(root_.get());
  widgets_.lives_group = group;
  JovImage* panel = AddImage(group, "hud_lives", kTopRight, VyrVector3(316.0f, 472.0f, 0.0f));
  const VyrVector3& size = panel->GetDimensions();
  for (int i = 0; i < kLives; ++i) {
    // The centres lie 64, 39 and 14 in from the panel's right edge for lives 0, 1 and 2. With that
    // edge at 316 they are at x = 252, 277 and 302 on screen, and y = 472 - 38 = 434.
    const VyrVector3 position(size.x - 80.0f + 25.0f * static_cast<float>(i) + 16.0f, size.y - 38.0f, 0.0f);
    widgets_.lives_balls[i] = AddImage(panel, "hud_ball", kCentre, position);
    widgets_.lives_crosses[i] = AddCrosses(panel, "hud_lose_lives1", "hud_lose_lives2", position);
  }
}

void InGameHUDLayout::AddHorseGroup() {
  auto* group = new JovObject();
  root_->AddObject(group);
  widgets_.horse_group = group;
  // No pointer to this title is kept in the widgets, so later code can reach it only through the
  // group's children, where it is the first. Adding something before it would shift that index.
  AddCentredLabel(group, "ROUND", "hud_small", VyrVector3(160.0f, 461.0f, 0.0f))->SetVisible(false, false);
  widgets_.round_label = AddCentredLabel(group, "1", "zub_bonus_time", VyrVector3(155.0f, 435.0f, 0.0f));
  widgets_.round_label->SetVisible(false, false);
  AddHorseShotClock(group);
  widgets_.turn_label =
      AddCentredLabel(group, "HOME PLAYERS'S TURN", "hud_small", VyrVector3(160.0f, 28.0f, 0.0f));
  widgets_.turn_label->SetVisible(false, false);
  for (int player = 0; player < kPlayers; ++player) AddPlayerPanel(group, player);
}

void InGameHUDLayout::AddHorseShotClock(JovObject* horse_group) {
  // The stopwatch, number and crosses are placed relative to this node, so moving the node moves
  // the whole clock. No position is set here; the small coordinates below are not screen
  // positions.
  auto* clock = new JovObject();
  horse_group->AddObject(clock);
  widgets_.shot_clock_node = clock;
  AddImage(clock, "hud_stopwatch", kBottomLeft, VyrVector3())->SetVisible(false, false);
  widgets_.shot_clock_label = AddCentredLabel(clock, "1", "zub_bonus_time", VyrVector3(26.0f, 30.0f, 0.0f));
  widgets_.shot_clock_label->SetVisible(false, false);
  // Player p's strokes are entries 2p and 2p + 1, so panel 1 uses 2 and 3. All four share one
  // centre, which is why a pair has to be picked by index.
  constexpr const char* kLargeCrossImages[kLargeCrosses] = {
      "hud_lose_lives1_large_red", "hud_lose_lives2_large_red", "hud_lose_lives1_large_blue",
      "hud_lose_lives2_large_blue"};
  for (int i = 0; i < kLargeCrosses; ++i) {
    widgets_.large_crosses[i] =
        AddImage(clock, kLargeCrossImages[i], kCentre, VyrVector3(32.0f, 32.0f, 0.0f));
  }
}

void InGameHUDLayout::AddPlayerPanel(JovObject* horse_group, int player) {
  const bool right = player == 1;
  // As 0 or 1, n serves both as the horizontal alignment and as a factor that mirrors the layout.
  // Panel 0 hangs from (0, 480) by its top left corner, panel 1 from (320, 480) by its top right,
  // and each fills half the width.
  const float n = static_cast<float>(player);
  const VyrVector3 size(160.0f, 60.0f, 1.0f);
  auto* panel = new JovObject();
  panel->SetDimensions(size);
  Place(panel, VyrVector3(n, 1.0f, 0.0f), VyrVector3(kScreenWidth * n, kScreenHeight, 0.0f));
  horse_group->AddObject(panel);
  widgets_.player_panels[player] = panel;

  const float inset = right ? -10.0f : 10.0f;
  // The name must stay the first child added, since the panel's child 0 is taken to be its name
  // label. It starts at x = 10 for player 0 and ends at 160 - 10 = 150 for player 1.
  JovLabel* name = AddLabel(panel, "Player Name", "hud_name", VyrVector3(n, 1.0f, 0.0f),
                            VyrVector3(inset + n * size.x, size.y - 6.0f, 0.0f));
  name->SetTextAlignment(VyrVector3(n, 0.5f, 0.0f));

  const char* ball = right ? "hud_ball_blue" : "hud_ball_red";
  const char* first = right ? "hud_lose_lives1_blue" : "hud_lose_lives1";
  const char* second = right ? "hud_lose_lives2_blue" : "hud_lose_lives2";
  const float direction = right ? -1.0f : 1.0f;
  for (int life = 0; life < kLives; ++life) {
    // Life 0 is nearest the screen's outer edge and the rest step inwards by 27: x is 21, 48 and
    // 75 in the left panel, and 139, 112 and 85 in the right one.
    const VyrVector3 position(n * size.x + direction * (21.0f + 27.0f * static_cast<float>(life)), 16.0f,
                              0.0f);
    AddImage(panel, ball, kCentre, position);
    // Player 1's life 2 goes to entry 1 * 3 + 2 = 5, the last of the six.
    widgets_.player_crosses[player * kLives + life] = AddCrosses(panel, first, second, position);
  }
}

void InGameHUDLayout::AddButtons(JovObjectDelegate* pause_menu, JovObjectDelegate* world) {
  JovObject* pause = JovHelperFunctions::CreateButton("hud_pause", "hud_pause", pause_menu, kPauseButton);
  Place(pause, kBottomRight, VyrVector3(308.0f, 12.0f, 0.0f));
  root_->AddObject(pause);
  widgets_.pause_button = pause;

  // An invisible touch area over the pitch, below the HUD's bottom strip.
  JovObject* help =
      JovHelperFunctions::CreateButton("in_game_help_go", "in_game_help_go", world, kHelpButton);
  // The start at 32 plus the height of 448 reaches the screen's 480, so the lowest 32 units, where
  // the pause button's corner sits, stay outside the area.
  help->SetDimensions(VyrVector3(kScreenWidth, 448.0f, 0.0f));
  help->SetPosition(VyrVector3(0.0f, 32.0f, 0.0f));
  help->SetColour(TRANSPARENT, true);
  root_->AddObject(help);
  widgets_.help_button = help;
}

void InGameHUDLayout::AddPopups() {
  for (int n = 0; n < kPopupCount; ++n) {
    // The number is padded to two digits, so popup 7 loads popup_message_07. The temporary string
    // lives until the whole statement ends, which keeps its c_str() valid throughout the AddImage
    // call.
    JovImage* popup = AddImage(root_.get(), VyrString(0, "popup_message_%02d", n).c_str(), kCentre,
                               n == kLowPopup ? kLowPopupPosition : kPopupPosition);
    // A popup starts both fully transparent and hidden, so showing one means undoing both. The
    // loop number is also the index in the array, which popup numbers rely on.
    popup->SetColour(TRANSPARENT, false);
    popup->SetVisible(false, false);
    widgets_.popups[n] = popup;
  }
}

void InGameHUDLayout::AddFloatingNumber() {
  // Text, font and position are placeholders until a number is shown. Being the constructor's last
  // addition, it draws over the popups.
  widgets_.floating_number_label = AddLabel(root_.get(), "", "zubresnuml", kCentre, VyrVector3());
  widgets_.floating_number_label->SetVisible(false, false);
}

// The buttons are not recorded in the widgets, so the caller has to keep the returned pointers,
// retry first and shuffle second, to show or hide them later. A further call would add another
// pair on top of the first.
std::array<JovObject*, 2> InGameHUDLayout::AddPracticeToolbar(JovObjectDelegate* world) {
  struct ToolbarButton {
    const char* image;
    int id;
    float y;
  };
  constexpr ToolbarButton kToolbar[] = {{"hud_retry", kRetryButton, 54.0f},
                                        {"hud_shuffle", kShuffleButton, 96.0f}};
  std::array<JovObject*, 2> buttons{};
  // The bound is the size of the returned array, not of the table, so a third button needs both
  // enlarged.
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    JovObject* button =
        JovHelperFunctions::CreateButton(kToolbar[i].image, kToolbar[i].image, world, kToolbar[i].id);
    Place(button, kBottomRight, VyrVector3(308.0f, kToolbar[i].y, 0.0f));
    root_->AddObject(button);
    buttons[i] = button;
  }
  return buttons;
}
