// VyrLocaleItalian: the values of the locale, set once at construction.
#include "engine/VyrLocale/VyrLocaleItalian.h"

VyrLocaleItalian::VyrLocaleItalian()
    : VyrLocaleInterface(Definition{ML_ITALIAN_LOCALE_NAME, ML_ITALIAN_LOCALE_CODE, "Caricamento in corso",
                                    "%H:%02M", "%02d/%02m/%Y", "%A %d %B %Y", ",", ".", "- n", 2, ",", ".",
                                    "€", "$ n", "-$ n"}) {}
