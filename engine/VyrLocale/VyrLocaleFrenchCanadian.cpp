// VyrLocaleFrenchCanadian: the values of the locale, set once at construction.
#include "engine/VyrLocale/VyrLocaleFrenchCanadian.h"

VyrLocaleFrenchCanadian::VyrLocaleFrenchCanadian()
    : VyrLocaleInterface(Definition{ML_FRENCH_CANADIAN_LOCALE_NAME, ML_FRENCH_CANADIAN_LOCALE_CODE,
                                    "Chargement", "%02H:%02M", "%Y-%02m-%02d", "%d %B %Y", ",", " ", "-n", 2,
                                    ",", " ", "$", "n $", "-n $"}) {}
