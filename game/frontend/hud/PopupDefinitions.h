// PopupDefinitions: the numbering of the 38 feedback popups ("popup_message_%02d", 0 to 37; 39 is
// none) and the table that groups them into 18 types, each with how long it shows and whether it
// holds back the next kick.
#pragma once

#include <array>

using POPUP_MESSAGE_INDEX = int;

inline constexpr POPUP_MESSAGE_INDEX kNoPopup = 39;
inline constexpr int kPopupCount = 38;
// What GetPopupType answers for a number no type holds (38, 39): one past the table.
inline constexpr int kNoPopupType = 18;

struct PopupDefinition {
  const char* name;
  POPUP_MESSAGE_INDEX first;
  POPUP_MESSAGE_INDEX last;
  float duration;  // seconds
  bool holds_next_kick;
};

extern const std::array<PopupDefinition, kNoPopupType> popup_definitions;

// The first type whose range holds the number, or kNoPopupType.
int GetPopupType(POPUP_MESSAGE_INDEX popup);
