// VyrLocaleFrench: the conventions of the locale "fr" (Français).
#pragma once

#include "engine/VyrLocale/VyrLocaleInterface.h"

inline constexpr const char* ML_FRENCH_LOCALE_CODE = "fr";
inline constexpr const char* ML_FRENCH_LOCALE_NAME = "Français";

class VyrLocaleFrench : public VyrLocaleInterface {
 public:
  VyrLocaleFrench();
};
