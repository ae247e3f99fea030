// VyrLocaleDutch: the values of the locale, set once at construction.
#include "engine/VyrLocale/VyrLocaleDutch.h"

VyrLocaleDutch::VyrLocaleDutch()
    : VyrLocaleInterface(Definition{ML_DUTCH_LOCALE_NAME, ML_DUTCH_LOCALE_CODE, "Bezig met Laden", "%H:%02M",
                                    "%d-%m-%Y", "%A %d %B %Y", ",", ".", "-n", 2, ",", ".", "€", "$ n",
                                    "$ -n"}) {}
