// VyrLocaleSpanish: the conventions of the locale "sp" (Español).
#pragma once

#include "engine/VyrLocale/VyrLocaleInterface.h"

inline constexpr const char* ML_SPANISH_LOCALE_CODE = "sp";
inline constexpr const char* ML_SPANISH_LOCALE_NAME = "Español";

class VyrLocaleSpanish : public VyrLocaleInterface {
 public:
  VyrLocaleSpanish();
};
