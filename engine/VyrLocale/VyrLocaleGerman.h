// VyrLocaleGerman: the conventions of the locale "de" (Deutsch).
#pragma once

#include "engine/VyrLocale/VyrLocaleInterface.h"

inline constexpr const char* ML_GERMAN_LOCALE_CODE = "de";
inline constexpr const char* ML_GERMAN_LOCALE_NAME = "Deutsch";

class VyrLocaleGerman : public VyrLocaleInterface {
 public:
  VyrLocaleGerman();
};
