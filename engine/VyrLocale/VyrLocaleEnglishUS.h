// VyrLocaleEnglishUS: the conventions of the locale "us" (English (US)).
#pragma once

#include "engine/VyrLocale/VyrLocaleInterface.h"

inline constexpr const char* ML_ENGLISH_US_LOCALE_CODE = "us";
inline constexpr const char* ML_ENGLISH_US_LOCALE_NAME = "English (US)";

class VyrLocaleEnglishUS : public VyrLocaleInterface {
 public:
  VyrLocaleEnglishUS();
};
