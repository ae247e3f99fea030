// VyrLocalePortuguese: the values of the locale, set once at construction.
#include "engine/VyrLocale/VyrLocalePortuguese.h"

VyrLocalePortuguese::VyrLocalePortuguese()
    : VyrLocaleInterface(Definition{ML_PORTUGUESE_LOCALE_NAME, ML_PORTUGUESE_LOCALE_CODE, "Carregando",
                                    "%H:%02M", "%02d-%02m-%Y", "%A, %d de %B de %Y", ",", ".", "-n", 2, ",",
                                    ".", "€", "n $", "-n $"}) {}
