// FeedbackMessages: chooses the popup a game mode shows after each kick, if any: the approach to
// the best score (each step once per game), goal streaks (each step once per streak), sweet-spot
// goals and random congratulations, the last two held back by cool-downs of 5 to 9 kicks drawn
// with the engine's RandInt. One instance per game mode.
//
// Threads: main thread only.
#pragma once

#include "engine/VyrCore/containers/VyrContainers.h"
#include "game/frontend/hud/FeedbackMessageInfo.h"
#include "game/frontend/hud/PopupDefinitions.h"

class FeedbackMessages {
 public:
  struct Step {
    int threshold;
    POPUP_MESSAGE_INDEX popup;
  };

  // Fills the streak and high-score steps and draws both cool-downs.
  FeedbackMessages();
  virtual ~FeedbackMessages() = default;

  // The popup for the kick, or kNoPopup. A forced popup comes back unchanged and changes nothing.
  POPUP_MESSAGE_INDEX GetMessage(const FeedbackMessageInfo& info);
  // A new streak may bring the streak popups again (the mode's streak has ended).
  void ResetStreakMessages() { next_streak_step_ = 0; }

  POPUP_MESSAGE_INDEX GetStreakMessage(int streak);
  POPUP_MESSAGE_INDEX GetHighScoreMessage(int points_to_best, bool best_passed);
  POPUP_MESSAGE_INDEX GetSweetSpotMessage();
  POPUP_MESSAGE_INDEX GetCongratulatoryMessage();

  // The popup's type's display time and hold flag; 0 and false for a number no type holds.
  static float GetPopupDuration(POPUP_MESSAGE_INDEX popup);
  static bool ShouldDelayNewKick(POPUP_MESSAGE_INDEX popup);

  int GetCongratulationCooldown() const { return congratulation_cooldown_; }
  int GetSweetSpotCooldown() const { return sweet_spot_cooldown_; }

 private:
  static int DrawCooldown();

  VyrVector<Step> streak_steps_;
  VyrVector<Step> high_score_steps_;
  int congratulation_cooldown_;
  int sweet_spot_cooldown_;
  std::size_t next_streak_step_ = 0;
  std::size_t next_high_score_step_ = 0;
};
