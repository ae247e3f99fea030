// VyrLocaleDutch: the conventions of the locale "nl" (Nederlands).
#pragma once

#include "engine/VyrLocale/VyrLocaleInterface.h"

inline constexpr const char* ML_DUTCH_LOCALE_CODE = "nl";
inline constexpr const char* ML_DUTCH_LOCALE_NAME = "Nederlands";

class VyrLocaleDutch : public VyrLocaleInterface {
 public:
  VyrLocaleDutch();
};
