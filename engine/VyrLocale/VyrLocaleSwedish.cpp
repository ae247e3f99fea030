// VyrLocaleSwedish: the values of the locale, set once at construction.
#include "engine/VyrLocale/VyrLocaleSwedish.h"

VyrLocaleSwedish::VyrLocaleSwedish()
    : VyrLocaleInterface(Definition{ML_SWEDISH_LOCALE_NAME, ML_SWEDISH_LOCALE_CODE, "ladda", "%H:%02M",
                                    "%02d/%02m/%Y", "%A %d %B %Y", ",", " ", "-n", 2, ",", ".", "kr", "n ",
                                    "n "}) {}
