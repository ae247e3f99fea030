// VyrLocaleSwedish: the conventions of the locale "sv" (svenska).
#pragma once

#include "engine/VyrLocale/VyrLocaleInterface.h"

inline constexpr const char* ML_SWEDISH_LOCALE_CODE = "sv";
inline constexpr const char* ML_SWEDISH_LOCALE_NAME = "svenska";

class VyrLocaleSwedish : public VyrLocaleInterface {
 public:
  VyrLocaleSwedish();
};
