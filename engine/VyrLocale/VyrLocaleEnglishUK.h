// VyrLocaleEnglishUK: the conventions of the locale "uk" (English (UK)).
#pragma once

#include "engine/VyrLocale/VyrLocaleInterface.h"

inline constexpr const char* ML_ENGLISH_UK_LOCALE_CODE = "uk";
inline constexpr const char* ML_ENGLISH_UK_LOCALE_NAME = "English (UK)";

class VyrLocaleEnglishUK : public VyrLocaleInterface {
 public:
  VyrLocaleEnglishUK();
};
