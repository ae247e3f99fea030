// VyrLocaleItalian: the conventions of the locale "it" (Italiano).
#pragma once

#include "engine/VyrLocale/VyrLocaleInterface.h"

inline constexpr const char* ML_ITALIAN_LOCALE_CODE = "it";
inline constexpr const char* ML_ITALIAN_LOCALE_NAME = "Italiano";

class VyrLocaleItalian : public VyrLocaleInterface {
 public:
  VyrLocaleItalian();
};
