// VyrLocaleFrench: the values of the locale, set once at construction.
#include "engine/VyrLocale/VyrLocaleFrench.h"

VyrLocaleFrench::VyrLocaleFrench()
    : VyrLocaleInterface(Definition{ML_FRENCH_LOCALE_NAME, ML_FRENCH_LOCALE_CODE, "Chargement", "%02H:%02M",
                                    "%02d/%02m/%Y", "%A %d %B %Y", ",", " ", "-n", 2, ",", " ", "€", "n $",
                                    "-n $"}) {}
