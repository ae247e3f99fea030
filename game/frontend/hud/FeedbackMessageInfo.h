// FeedbackMessageInfo: what a game mode tells FeedbackMessages about the kick just taken.
#pragma once

#include "game/frontend/hud/PopupDefinitions.h"

struct FeedbackMessageInfo {
  int points_to_best = 0;  // best score minus score, never below 0
  int goal_streak = 0;
  bool best_passed = false;  // the best score was passed on this kick
  bool sweet_spot = false;
  bool goal = false;
  POPUP_MESSAGE_INDEX forced_popup = kNoPopup;
};
