// ns::DateFormatter: turns dates into text and back by a pattern of the platform's date-format
// language, in the en_US locale and a given zone. Pattern letters: y (year; yy two digits, else at
// least that many), M and L (month: 1-2 digits, 3 "Jan", 4 "January"), d, H, h (1-12), m, s,
// a ("AM"/"PM"), E and c (weekday: 3 "Mon", 4 "Monday"), Z (offset "+0000"), z (zone abbreviation);
// text in single quotes, and anything that is not a letter, stands as it is ('' is a quote).
//
// Reading is strict: the whole text must follow the pattern (two-letter numbers have exactly two
// digits, names match exactly, a weekday must be the date's), values must be in range, and
// anything else gives no date. A zone in the text (Z, z) wins over the formatter's zone. Fractions
// of a second are cut off when writing. Value type; thread-safe.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ns/time/Date.h"
#include "platform/ns/time/TimeZone.h"

namespace ns {

class DateFormatter {
 public:
  DateFormatter(std::string format, TimeZone zone);

  const std::string& dateFormat() const { return mFormat; }
  const TimeZone& timeZone() const { return mZone; }
  // Always "en_US": the only locale of this platform.
  static constexpr const char* kLocaleIdentifier = "en_US";

  std::string stringFromDate(const Date& date) const;
  std::optional<Date> dateFromString(std::string_view text) const;

 private:
  struct Token {
    char letter;  // 0 for literal text
    int count;
    std::string text;
  };

  std::string mFormat;
  TimeZone mZone;
  std::vector<Token> mTokens;
};

}  // namespace ns
