// VyrLocalePortuguese: the conventions of the locale "pr" (Português).
#pragma once

#include "engine/VyrLocale/VyrLocaleInterface.h"

inline constexpr const char* ML_PORTUGUESE_LOCALE_CODE = "pr";
inline constexpr const char* ML_PORTUGUESE_LOCALE_NAME = "Português";

class VyrLocalePortuguese : public VyrLocaleInterface {
 public:
  VyrLocalePortuguese();
};
