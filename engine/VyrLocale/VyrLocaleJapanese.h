// VyrLocaleJapanese: the conventions of the locale "ja" (Japanese).
#pragma once

#include "engine/VyrLocale/VyrLocaleInterface.h"

inline constexpr const char* ML_JAPANESE_LOCALE_CODE = "ja";
inline constexpr const char* ML_JAPANESE_LOCALE_NAME = "Japanese";

class VyrLocaleJapanese : public VyrLocaleInterface {
 public:
  VyrLocaleJapanese();
};
