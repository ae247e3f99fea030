// VyrLocaleInterface: a locale's values from its definition.
#include "engine/VyrLocale/VyrLocaleInterface.h"

// Spreads one flat Definition over the nested format structs. Members it does not assign, such as
// the quotation marks and the signs, keep their in-class defaults.
VyrLocaleInterface::VyrLocaleInterface(const Definition& definition)
    : language_name_(definition.name),
      language_code_(definition.code),
      loading_text_(definition.loading_text) {
  date_time_format_.time = definition.time;
  date_time_format_.short_date = definition.short_date;
  date_time_format_.long_date = definition.long_date;
  VyrLocaleNumberFormat::MLNDecimal& decimal = number_format_.decimal;
  decimal.decimal_separator = definition.decimal_separator;
  decimal.group_separator = definition.group_separator;
  decimal.negative_pattern = definition.negative_pattern;
  // This sets the digits of plain numbers alone. Japanese passes 0 and gets decimal.digits 0,
  // while its currency.digits keeps the default 2.
  decimal.digits = definition.decimal_digits;
  // A reference, like decimal above, so the assignments land in number_format_ itself.
  VyrLocaleNumberFormat::MLNCurrency& currency = number_format_.currency;
  currency.decimal_separator = definition.currency_decimal_separator;
  currency.group_separator = definition.currency_group_separator;
  currency.symbol = definition.currency_symbol;
  currency.positive_pattern = definition.currency_positive_pattern;
  currency.negative_pattern = definition.currency_negative_pattern;
}
