// VyrLocaleEnglishUK: the values of the locale, set once at construction.
#include "engine/VyrLocale/VyrLocaleEnglishUK.h"

VyrLocaleEnglishUK::VyrLocaleEnglishUK()
    : VyrLocaleInterface(Definition{ML_ENGLISH_UK_LOCALE_NAME, ML_ENGLISH_UK_LOCALE_CODE, "Loading",
                                    "%02H:%02M", "%02d/%02m/%Y", "%02d %B %Y", ".", ",", "-n", 2, ".", ",",
                                    "£", "$n", "-$n"}) {}
