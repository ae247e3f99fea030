// VyrLocaleEnglishUS: the values of the locale, set once at construction.
#include "engine/VyrLocale/VyrLocaleEnglishUS.h"

VyrLocaleEnglishUS::VyrLocaleEnglishUS()
    : VyrLocaleInterface(Definition{ML_ENGLISH_US_LOCALE_NAME, ML_ENGLISH_US_LOCALE_CODE, "Loading",
                                    "%I:%02M %p", "%m/%d/%Y", "%A, %B %02d, %Y", ".", ",", "-n", 2, ".", ",",
                                    "$", "$n", "-$n"}) {}
