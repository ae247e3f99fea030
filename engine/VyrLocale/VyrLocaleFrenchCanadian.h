// VyrLocaleFrenchCanadian: the conventions of the locale "fc" (Français).
#pragma once

#include "engine/VyrLocale/VyrLocaleInterface.h"

inline constexpr const char* ML_FRENCH_CANADIAN_LOCALE_CODE = "fc";
inline constexpr const char* ML_FRENCH_CANADIAN_LOCALE_NAME = "Français";

class VyrLocaleFrenchCanadian : public VyrLocaleInterface {
 public:
  VyrLocaleFrenchCanadian();
};
