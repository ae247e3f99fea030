// VyrLocaleSpanish: the values of the locale, set once at construction.
#include "engine/VyrLocale/VyrLocaleSpanish.h"

VyrLocaleSpanish::VyrLocaleSpanish()
    : VyrLocaleInterface(Definition{ML_SPANISH_LOCALE_NAME, ML_SPANISH_LOCALE_CODE, "Cargando", "%H:%02M",
                                    "%02d/%02m/%Y", "%A, %d de %B de %Y", ",", ".", "-n", 2, ",", ".", "€",
                                    "n $", "-n $"}) {}
