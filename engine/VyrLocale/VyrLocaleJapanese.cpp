// VyrLocaleJapanese: the values of the locale, set once at construction.
#include "engine/VyrLocale/VyrLocaleJapanese.h"

VyrLocaleJapanese::VyrLocaleJapanese()
    : VyrLocaleInterface(Definition{ML_JAPANESE_LOCALE_NAME, ML_JAPANESE_LOCALE_CODE, "Loading", "%H:%02M",
                                    "%Y/%02m/%02d", "%Y %m %d", ".", ",", "-n", 0, ".", ",", "¥", "$n",
                                    "-$n"}) {}
