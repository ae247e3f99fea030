// VyrLocaleNumberFormat: a locale's formats of amounts of money and of plain numbers. In patterns
// "n" stands for the number and "$" for the currency symbol. Carried for the game: nothing in the
// engine formats numbers, and the three integers of each part are stored without a reader.
#pragma once

#include <cstdint>

#include "engine/VyrCore/strings/VyrString.h"

struct VyrLocaleNumberFormat {
  struct MLNCurrency {
    VyrString decimal_separator = ".";
    VyrString group_separator = ",";
    VyrString symbol = "$";
    VyrString positive_pattern = "$n";
    VyrString negative_pattern = "-$n";
    int32_t digits = 2;
    int32_t group_size = 3;
    int32_t option = 0;
  };
  struct MLNDecimal {
    VyrString decimal_separator = ".";
    VyrString group_separator = ",";
    VyrString positive_sign = "+";
    VyrString negative_sign = "-";
    VyrString negative_pattern = "-n";
    int32_t digits = 2;
    int32_t group_size = 3;
    int32_t option = 1;
  };

  MLNCurrency currency;
  MLNDecimal decimal;
};
