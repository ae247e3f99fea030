// PopupDefinitions: the type table.
#include "game/frontend/hud/PopupDefinitions.h"

// Maps popup numbers to types by inclusive ranges that run from 0 to 37 without gaps or overlaps,
// so at most one row matches a number. The row index is the type GetPopupType returns, so
// reordering rows renumbers the types.
const std::array<PopupDefinition, kNoPopupType> popup_definitions{{
    {"popup_streak", 0, 2, 1.0f, false},
    {"popup_highscore", 3, 6, 1.0f, false},
    {"popup_missed", 7, 15, 1.0f, true},
    {"popup_scored", 16, 21, 1.0f, false},
    {"popup_sweet_goal", 22, 23, 0.75f, false},
    {"popup_not_far_enough", 24, 24, 1.0f, true},
    {"popup_extra_life", 25, 25, 0.75f, false},
    {"popup_last_life", 26, 26, 1.0f, true},
    {"popup_out_of_time", 27, 27, 1.0f, false},
    {"popup_bullseye", 28, 28, 0.75f, false},
    {"popup_hattrick", 29, 29, 0.75f, false},
    {"popup_bullseye_hattrick", 30, 30, 0.75f, false},
    {"popup_foul_ball", 31, 32, 0.75f, true},
    {"popup_get_in_the_zone", 33, 33, 0.75f, true},
    {"popup_send_the_shot_back", 34, 34, 1.5f, true},
    {"popup_opponent_replay", 35, 35, 1.5f, true},
    {"popup_youve_lost", 36, 36, 1.5f, true},
    {"popup_game_over", 37, 37, 2.2f, true},
}};

// Popup 19 falls in 16 to 21 and gives type 3. Negative numbers also give kNoPopupType, which must
// not be used to index the table.
int GetPopupType(POPUP_MESSAGE_INDEX popup) {
  for (int type = 0; type < kNoPopupType; ++type) {
    const PopupDefinition& definition = popup_definitions[static_cast<std::size_t>(type)];
    if (popup >= definition.first && popup <= definition.last) return type;
  }
  return kNoPopupType;
}
