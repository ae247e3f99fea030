// VyrLocaleInterface: one language's conventions: its display name, its two-letter code (the
// system's own codes, such as "uk", "pr" or "sp", not the ISO ones), the text shown while loading,
// quotation marks, number and currency formats, and time and date formats. The eleven locales are
// its subclasses; VyrLocaleFactory makes them from their codes. A locale never changes after it is
// constructed; all texts are UTF-8.
#pragma once

#include <cstdint>

#include "engine/VyrCore/strings/VyrString.h"
#include "engine/VyrLocale/VyrLocaleDateTimeFormat.h"
#include "engine/VyrLocale/VyrLocaleNumberFormat.h"
#include "engine/VyrLocale/VyrLocaleStringFormat.h"

class VyrLocaleInterface {
 public:
  // Every value a locale sets. The number and currency parts not listed keep the same values in
  // every locale: signs "+" and "-", decimal integers 3 and 1 after the digits, currency integers
  // 2, 3 and 0.
  struct Definition {
    const char* name;
    const char* code;
    const char* loading_text;
    const char* time;
    const char* short_date;
    const char* long_date;
    const char* decimal_separator;
    const char* group_separator;
    const char* negative_pattern;
    int32_t decimal_digits;
    const char* currency_decimal_separator;
    const char* currency_group_separator;
    const char* currency_symbol;
    const char* currency_positive_pattern;
    const char* currency_negative_pattern;
  };

  // The defaults of every part; name, code and loading text empty.
  VyrLocaleInterface() = default;
  virtual ~VyrLocaleInterface() = default;
  VyrLocaleInterface(const VyrLocaleInterface&) = delete;
  VyrLocaleInterface& operator=(const VyrLocaleInterface&) = delete;

  const VyrLocaleStringFormat& GetStringFormat() const { return string_format_; }
  const VyrLocaleNumberFormat& GetNumberFormat() const { return number_format_; }
  const VyrLocaleDateTimeFormat& GetDateTimeFormat() const { return date_time_format_; }
  const VyrString& GetLanguageName() const { return language_name_; }
  const VyrString& GetLanguageCode() const { return language_code_; }
  const VyrString& GetLoadingText() const { return loading_text_; }

 protected:
  explicit VyrLocaleInterface(const Definition& definition);

 private:
  VyrLocaleStringFormat string_format_;
  VyrLocaleNumberFormat number_format_;
  VyrLocaleDateTimeFormat date_time_format_;
  VyrString language_name_;
  VyrString language_code_;
  VyrString loading_text_;
};
