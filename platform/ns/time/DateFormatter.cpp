// Pattern-driven date writing and strict reading.
#include "platform/ns/time/DateFormatter.h"

#include <array>
#include <cmath>
#include <cstdlib>

#include "platform/ns/strings/AsciiText.h"
#include "platform/ns/strings/Format.h"

namespace ns {
namespace {

// Converts between instants and text by a token list that the constructor cuts from the pattern
// once. Writing shifts the instant by the zone's offset, splits it into a day number and a second
// of the day, and prints one token after another. Reading walks the same tokens with a Reader,
// collects values in Fields, and checks and combines them only when the whole text has been
// consumed. Both directions are const and keep their working state in local variables.
constexpr std::array<const char*, 12> kMonths = {"January",   "February", "March",    "April",
                                                 "May",       "June",     "July",     "August",
                                                 "September", "October",  "November", "December"};
constexpr std::array<const char*, 7> kWeekdays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};
constexpr long long kDay = 86400;

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Rounds down, where C++ division rounds toward zero. Second -1 must fall on day -1: (-1 - 86400 +
// 1) / 86400 is -1, which leaves 86399 as the second of that day.
long long floorDivide(long long value, long long divisor) {
  return value >= 0 ? value / divisor : (value - divisor + 1) / divisor;
}

// Day 0, 1 January 1970, was a Thursday, index 4. Adding 7 after the first remainder keeps days
// before 1970 in range: day -5 gives -1, then 6, Saturday.
int weekdayOfDays(long long days) { return static_cast<int>(((days + 4) % 7 + 7) % 7); }

bool isLeapYear(long long year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month indexes the table, so it must already be known to lie in 1 to 12.
int daysInMonth(long long year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// Counts below 4 give the first three letters, so each name in the tables must have at least
// three.
std::string nameOf(const char* full, int count) { return count >= 4 ? full : std::string(full, 3); }

// What a strict read has found so far.
struct Fields {
  // A field missing from the pattern keeps its default, so a time-only pattern reads as a time on
  // 1 January 1970.
  long long year = 1970;
  int month = 1, day = 1, hour = 0, minute = 0, second = 0;
  // These are optional because absence matters: a missing weekday is not checked, and a missing
  // offset leaves the choice to the formatter's zone.
  std::optional<int> hour12;
  std::optional<bool> afternoon;
  std::optional<int> weekday;
  std::optional<int> offset;
};

// A forward-only cursor over the text being read. It holds a view, so the text must outlive it. A
// failed literal leaves the position alone, which lets callers try alternatives; a failed number
// may already have moved it, so the read has to be given up.
class Reader {
 public:
  explicit Reader(std::string_view text) : mText(text) {}

  bool atEnd() const { return mAt == mText.size(); }
  bool literal(std::string_view expected) {
    if (mText.substr(mAt, expected.size()) != expected) return false;
    mAt += expected.size();
    return true;
  }
  // minDigits to maxDigits decimal digits.
  std::optional<long long> number(int minDigits, int maxDigits) {
    size_t start = mAt;
    long long value = 0;
    while (mAt < mText.size() && isAsciiDigit(mText[mAt]) && static_cast<int>(mAt - start) < maxDigits)
      value = value * 10 + (mText[mAt++] - '0');
    if (static_cast<int>(mAt - start) < minDigits) return std::nullopt;
    if (mAt < mText.size() && isAsciiDigit(mText[mAt]) && static_cast<int>(mAt - start) == maxDigits)
      return std::nullopt;
    return value;
  }
  // The index of the name (full or three-letter, as count says) that the text continues with.
  template <size_t N>
  std::optional<int> name(const std::array<const char*, N>& names, int count) {
    // No name in either table is the beginning of another, in full or cut to three letters, so the
    // order of the tries does not affect the result.
    for (size_t index = 0; index < N; ++index) {
      if (literal(nameOf(names[index], count))) return static_cast<int>(index);
    }
    return std::nullopt;
  }
  // The longest run of characters that can belong to a zone abbreviation.
  std::string_view zoneText() {
    size_t start = mAt;
    while (mAt < mText.size() && (isLetter(mText[mAt]) || isAsciiDigit(mText[mAt]) || mText[mAt] == '+' ||
                                  mText[mAt] == '-' || mText[mAt] == ':'))
      ++mAt;
    return mText.substr(start, mAt - start);
  }

 private:
  std::string_view mText;
  size_t mAt = 0;
};

// Reads one field into fields; false when the text does not follow it.
bool readField(Reader& reader, char letter, int count, Fields& fields) {
  auto twoDigits = [&](int& into) {
    // "d" takes one or two digits, "dd" exactly two, so "7" is refused under "dd".
    std::optional<long long> value = reader.number(count >= 2 ? 2 : 1, 2);
    if (!value) return false;
    into = static_cast<int>(*value);
    return true;
  };
  switch (letter) {
    case 'y': {
      // "yy" takes exactly two digits and "yyyy" exactly four, while a single "y" takes one to
      // four.
      std::optional<long long> value =
          count == 2 ? reader.number(2, 2) : reader.number(count, std::max(count, 4));
      if (!value) return false;
      // Two-digit years fall between 1950 and 2049: 49 reads as 2049 and 50 as 1950.
      fields.year = count == 2 ? (*value < 50 ? 2000 + *value : 1900 + *value) : *value;
      return true;
    }
    case 'M':
    case 'L':
      if (count >= 3) {
        std::optional<int> month = reader.name(kMonths, count);
        if (!month) return false;
        fields.month = *month + 1;
        return true;
      }
      return twoDigits(fields.month);
    case 'd':
      return twoDigits(fields.day);
    case 'H':
      return twoDigits(fields.hour);
    case 'h': {
      int hour = 0;
      if (!twoDigits(hour)) return false;
      // The hour cannot be settled yet, because the AM or PM marker may come later in the text;
      // dateFromString combines the two.
      fields.hour12 = hour;
      return true;
    }
    case 'm':
      return twoDigits(fields.minute);
    case 's':
      return twoDigits(fields.second);
    case 'a':
      if (reader.literal("AM")) {
        fields.afternoon = false;
      } else if (reader.literal("PM")) {
        fields.afternoon = true;
      } else {
        return false;
      }
      return true;
    case 'E':
    case 'c':
      fields.weekday = reader.name(kWeekdays, count);
      return fields.weekday.has_value();
    case 'Z': {
      bool negative;
      if (reader.literal("+")) {
        negative = false;
      } else if (reader.literal("-")) {
        negative = true;
      } else {
        return false;
      }
      std::optional<long long> digits = reader.number(4, 4);
      if (!digits || *digits / 100 > 18 || *digits % 100 > 59) return false;
      // The four digits are read as one number: "+0530" gives 530, so 5 * 3600 + 30 * 60 = 19800
      // seconds east of GMT.
      int offset = static_cast<int>(*digits / 100 * 3600 + *digits % 100 * 60);
      fields.offset = negative ? -offset : offset;
      return true;
    }
    case 'z': {
      std::optional<TimeZone> zone = TimeZone::abbreviated(reader.zoneText());
      if (!zone) return false;
      // TimeZone::abbreviated returns only fixed zones, so any date gives the same offset; "PDT"
      // means seven hours behind GMT even in winter.
      fields.offset = zone->secondsFromGMT(Date());
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

DateFormatter::DateFormatter(std::string format, TimeZone zone)
    : mFormat(std::move(format)), mZone(std::move(zone)) {
  // The view must be of the member, since the parameter has been moved from.
  std::string_view pattern = mFormat;
  for (size_t at = 0; at < pattern.size();) {
    char c = pattern[at];
    if (c == '\'') {
      std::string text;
      if (at + 1 < pattern.size() && pattern[at + 1] == '\'') {
        text = "'";
        at += 2;
      } else {
        size_t end = pattern.find('\'', at + 1);
        // Without a closing quote, the literal runs to the end of the pattern.
        text = std::string(pattern.substr(at + 1, end == std::string_view::npos ? end : end - at - 1));
        at = end == std::string_view::npos ? pattern.size() : end + 1;
      }
      mTokens.push_back({0, 0, text});
    } else if (isLetter(c)) {
      size_t end = at;
      while (end < pattern.size() && pattern[end] == c) ++end;
      // A run of one letter makes one token whose count selects the form: "yyyy-MM" becomes y with
      // 4, the literal "-", and M with 2.
      mTokens.push_back({c, static_cast<int>(end - at), ""});
      at = end;
    } else {
      mTokens.push_back({0, 0, std::string(1, c)});
      ++at;
    }
  }
}

std::string DateFormatter::stringFromDate(const Date& date) const {
  // Rounding down keeps times before 1970 in the right second: -0.5 belongs to second -1, which is
  // 23:59:59.
  double whole = std::floor(date.timeIntervalSince1970());
  // NaN, infinities and extreme values have to be stopped before the cast to long long, whose
  // result would be undefined for values out of its range.
  if (!std::isfinite(whole) || std::fabs(whole) > 1.0e15) return "";
  int offset = mZone.secondsFromGMT(date);
  long long local = static_cast<long long>(whole) + offset;
  long long days = floorDivide(local, kDay);
  // The result is always 0 to 86399. Instant 0 at offset -28800 is local second -28800: day -1 and
  // second 57600, so 16:00 on 31 December 1969.
  long long secondOfDay = local - days * kDay;
  CivilDate civil = civilFromDays(days);
  int hour = static_cast<int>(secondOfDay / 3600);
  int minute = static_cast<int>(secondOfDay % 3600 / 60);
  int second = static_cast<int>(secondOfDay % 60);

  std::string text;
  for (const Token& token : mTokens) {
    int count = token.count;
    // The letter count is the minimum width: day 7 is "7" for "d" and "07" for "dd", and longer
    // values are not cut.
    auto padded = [&](long long value) { text += format("%0*lld", count, value); };
    switch (token.letter) {
      case 0:
        text += token.text;
        break;
      case 'y':
        if (count == 2) {
          // The second remainder keeps the two digits positive for years below zero: -1 gives 99.
          text += format("%02lld", ((civil.year % 100) + 100) % 100);
        } else {
          padded(civil.year);
        }
        break;
      case 'M':
      case 'L':
        if (count >= 3) {
          text += nameOf(kMonths[civil.month - 1], count);
        } else {
          padded(civil.month);
        }
        break;
      case 'd':
        padded(civil.day);
        break;
      case 'H':
        padded(hour);
        break;
      case 'h':
        // Midnight and noon are both 12 on this clock, and 13 becomes 1.
        padded(hour % 12 == 0 ? 12 : hour % 12);
        break;
      case 'm':
        padded(minute);
        break;
      case 's':
        padded(second);
        break;
      case 'a':
        text += hour < 12 ? "AM" : "PM";
        break;
      case 'E':
      case 'c':
        text += nameOf(kWeekdays[weekdayOfDays(days)], count);
        break;
      case 'Z': {
        int minutes = std::abs(offset) / 60;
        // The sign comes from the offset and the digits from its absolute value, so -28800 gives
        // 480 minutes and "-0800".
        text += format("%c%02d%02d", offset < 0 ? '-' : '+', minutes / 60, minutes % 60);
        break;
      }
      case 'z':
        text += mZone.abbreviation(date);
        break;
      default:
        text.append(static_cast<size_t>(count), token.letter);
        break;
    }
  }
  return text;
}

std::optional<Date> DateFormatter::dateFromString(std::string_view text) const {
  Reader reader(text);
  Fields fields;
  for (const Token& token : mTokens) {
    bool read =
        token.letter == 0 ? reader.literal(token.text) : readField(reader, token.letter, token.count, fields);
    if (!read) return std::nullopt;
  }
  // Text left over after the last token makes the read fail.
  if (!reader.atEnd()) return std::nullopt;
  if (fields.hour12) {
    if (*fields.hour12 < 1 || *fields.hour12 > 12) return std::nullopt;
    // The remainder turns 12 into 0 before the half day is added, so 12 AM is hour 0 and 12 PM is
    // hour 12. Without a marker the hour counts as AM.
    fields.hour = *fields.hour12 % 12 + (fields.afternoon.value_or(false) ? 12 : 0);
  } else if (fields.afternoon && fields.hour < 12) {
    // With a 24-hour field, PM moves only hours below 12: 3 PM becomes 15, and 15 PM stays 15.
    fields.hour += *fields.afternoon ? 12 : 0;
  }
  // The month test must stay ahead of daysInMonth, which uses the month as an index; the || stops
  // before that call.
  if (fields.month < 1 || fields.month > 12 || fields.day < 1 ||
      fields.day > daysInMonth(fields.year, fields.month) || fields.hour > 23 || fields.minute > 59 ||
      fields.second > 59) {
    return std::nullopt;
  }
  long long days = daysFromCivil(fields.year, fields.month, fields.day);
  if (fields.weekday && *fields.weekday != weekdayOfDays(days)) return std::nullopt;
  long long local = days * kDay + fields.hour * 3600 + fields.minute * 60 + fields.second;
  // Local time minus the offset is UTC: 12:00 with "+0100" is 11:00 UTC.
  if (fields.offset) return Date(static_cast<double>(local - *fields.offset));
  return mZone.dateForLocalTime(local);
}

}  // namespace ns
