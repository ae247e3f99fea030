// VyrLocaleGerman: the values of the locale, set once at construction.
#include "engine/VyrLocale/VyrLocaleGerman.h"

VyrLocaleGerman::VyrLocaleGerman()
    : VyrLocaleInterface(Definition{ML_GERMAN_LOCALE_NAME, ML_GERMAN_LOCALE_CODE, "Wird geladen", "%02H:%02M",
                                    "%02d.%02m.%Y", "%A, %d. %B %Y", ",", ".", "-n", 2, ",", ".", "€", "n $",
                                    "-n $"}) {}
