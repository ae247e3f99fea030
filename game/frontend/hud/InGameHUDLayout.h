// InGameHUDLayout: builds the in-game HUD's widget tree once, in the 320 by 480 space of its root
// (y up, origin bottom left): the overlay, the kick distance, the score, time, practice, lives and
// head-to-head groups, the pause and help buttons, the 38 feedback popups and the floating number.
// It keeps a pointer to every node the HUD drives; the HUD (InGameHUD) adds the behaviour. Every
// mode group is built visible; the HUD hides them all when it is made.
//
// Ownership: the layout owns the root, and the root owns every widget. The pause menu and the world
// only hear their buttons; neither is owned, and both must outlive the tree.
// Threads: main thread, after the preload (images and fonts come from it).
#pragma once

#include <array>
#include <memory>

#include "engine/VyrCore/math/VyrColour.h"
#include "engine/VyrCore/math/VyrVector3.h"
#include "framework/IPhoneApp/ui/JovObject.h"
#include "game/frontend/hud/PopupDefinitions.h"

class JovImage;
class JovLabel;
class JovObjectDelegate;

// Where a time bonus rises from, in its pill just under the clock (clear of the score panel), and
// where it flies to, into the clock, as it fades.
inline constexpr VyrVector3 TIME_BONUS_START{257.0f, 396.0f, 0.0f};
inline constexpr VyrVector3 TIME_ATTACK_POPUP_DESTINATION{281.0f, 442.0f, 0.0f};
inline constexpr VyrColour TRANSPARENT{1.0f, 1.0f, 1.0f, 0.0f};
// The colour the timer pulses to when time runs short: (218, 54, 22) / 255.
inline constexpr VyrColour TIMER_PULSE_COLOUR{218.0f / 255.0f, 54.0f / 255.0f, 22.0f / 255.0f, 1.0f};

class InGameHUDLayout {
 public:
  // Button ids: the pause button's (to the pause menu), the help area's and the practice toolbar's
  // (to the world).
  enum ButtonId : int { kPauseButton = 4, kShuffleButton = 5, kHelpButton = 6, kRetryButton = 11 };

  static constexpr int kLives = 3;
  static constexpr int kPlayers = 2;
  static constexpr int kTimeBonusLabels = 3;
  static constexpr int kLargeCrosses = 4;

  // The two strokes of the cross drawn over a ball when a life is lost.
  struct BallCrosses {
    JovImage* first = nullptr;
    JovImage* second = nullptr;
  };

  // The nodes the HUD drives; all owned by the root.
  struct Widgets {
    JovImage* distance_background = nullptr;
    JovLabel* distance_label = nullptr;
    JovImage* score_group = nullptr;
    JovLabel* score_label = nullptr;
    JovLabel* multiplier_label = nullptr;
    JovLabel* best_score_label = nullptr;
    JovObject* time_group = nullptr;
    JovLabel* timer_label = nullptr;
    std::array<JovLabel*, kTimeBonusLabels> time_bonus_labels{};
    // Each time bonus's pill, drawn under it and moved with it.
    std::array<JovImage*, kTimeBonusLabels> time_bonus_pills{};
    JovImage* goals_group = nullptr;
    JovImage* kicks_group = nullptr;
    JovLabel* second_score_label = nullptr;
    JovLabel* kick_count_label = nullptr;
    JovLabel* percentage_label = nullptr;
    JovObject* lives_group = nullptr;
    std::array<JovImage*, kLives> lives_balls{};
    std::array<BallCrosses, kLives> lives_crosses{};
    JovObject* horse_group = nullptr;
    JovLabel* round_label = nullptr;
    JovObject* shot_clock_node = nullptr;
    JovLabel* shot_clock_label = nullptr;
    // Red pair (player panel 0), then blue pair (panel 1).
    std::array<JovImage*, kLargeCrosses> large_crosses{};
    JovLabel* turn_label = nullptr;
    // Child 0 of each panel is its name label.
    std::array<JovObject*, kPlayers> player_panels{};
    // Player-major: entry player * 3 + life.
    std::array<BallCrosses, kPlayers * kLives> player_crosses{};
    JovObject* pause_button = nullptr;
    JovObject* help_button = nullptr;
    std::array<JovImage*, kPopupCount> popups{};
    JovLabel* floating_number_label = nullptr;
  };

  // Builds the tree; `pause_menu` hears the pause button and `world` the help area (either may be
  // null: that button then reports to nobody).
  InGameHUDLayout(JovObjectDelegate* pause_menu, JovObjectDelegate* world);
  ~InGameHUDLayout();
  InGameHUDLayout(const InGameHUDLayout&) = delete;
  InGameHUDLayout& operator=(const InGameHUDLayout&) = delete;

  // Adds the practice toolbar, reporting to `world`: retry (id 11) at (308, 54) and shuffle (id 5)
  // at (308, 96), both aligned to their bottom right corner. The buttons are returned.
  std::array<JovObject*, 2> AddPracticeToolbar(JovObjectDelegate* world);

  JovObject* GetRoot() const { return root_.get(); }
  const Widgets& GetWidgets() const { return widgets_; }

 private:
  void AddDistanceGroup();
  void AddScoreGroup();
  void AddTimeGroup();
  void AddPracticeGroups();
  void AddLivesGroup();
  void AddHorseGroup();
  void AddHorseShotClock(JovObject* horse_group);
  void AddPlayerPanel(JovObject* horse_group, int player);
  void AddButtons(JovObjectDelegate* pause_menu, JovObjectDelegate* world);
  void AddPopups();
  void AddFloatingNumber();

  std::unique_ptr<JovObject> root_;
  Widgets widgets_;
};
