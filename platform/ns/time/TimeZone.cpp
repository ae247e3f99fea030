// Zone offsets: fixed, US Pacific rules, and the C library's system zone.
#include "platform/ns/time/TimeZone.h"

#include <cmath>
#include <ctime>

namespace ns {
namespace {

// Answers which offset and abbreviation apply at an instant, and which instant a local wall-clock
// time means. The zone's kind selects the path: a fixed zone returns its stored values, US Pacific
// works out the daylight rules from day numbers, and the system zone asks localtime_r. Instants
// pass through wholeSeconds before the last two look at them. The conversions between day numbers
// and calendar dates carry the Pacific rules and serve DateFormatter as well.
constexpr long long kSecondsPerDay = 86400;
constexpr int kHour = 3600;
constexpr int kPacificStandard = -8 * kHour;
constexpr int kPacificDaylight = -7 * kHour;

// Day number of the nth (1-based; 0 means last) weekday (0 Sunday) of a month.
long long nthWeekday(long long year, int month, int weekday, int nth) {
  if (nth == 0) {
    // The last day of a month is the day before the first of the next, which for December lies in
    // the next year.
    long long last = (month == 12 ? daysFromCivil(year + 1, 1, 1) : daysFromCivil(year, month + 1, 1)) - 1;
    long long lastWeekday = ((last + 4) % 7 + 7) % 7;
    // Steps back 0 to 6 days. October 2000 ends on a Tuesday, so the last Sunday is two days
    // earlier, the 29th.
    return last - ((lastWeekday - weekday + 7) % 7);
  }
  long long first = daysFromCivil(year, month, 1);
  long long firstWeekday = ((first + 4) % 7 + 7) % 7;
  // March 2024 begins on a Friday, so the first Sunday is 2 days later and the second 9 days
  // later, on the 10th.
  return first + (weekday - firstWeekday + 7) % 7 + 7 * (nth - 1);
}

// True when US Pacific daylight time runs at the instant (seconds since 1970, UTC).
bool isPacificDaylight(long long utc) {
  // The year is taken from the date in standard time, which is enough because daylight time never
  // runs across New Year. The second branch rounds down for instants before 1970.
  long long standardDay = (utc + kPacificStandard) >= 0
                              ? (utc + kPacificStandard) / kSecondsPerDay
                              : ((utc + kPacificStandard) - kSecondsPerDay + 1) / kSecondsPerDay;
  long long year = civilFromDays(standardDay).year;
  long long startDay, endDay;
  if (year >= 2007) {
    startDay = nthWeekday(year, 3, 0, 2);
    endDay = nthWeekday(year, 11, 0, 1);
  } else if (year >= 1987) {
    startDay = nthWeekday(year, 4, 0, 1);
    endDay = nthWeekday(year, 10, 0, 0);
  } else {
    // This rule, last Sunday of April to last Sunday of October, is applied to all years before
    // 1987.
    startDay = nthWeekday(year, 4, 0, 0);
    endDay = nthWeekday(year, 10, 0, 0);
  }
  // Both changes happen at 02:00 of the wall clock then in force.
  long long start = startDay * kSecondsPerDay + 2 * kHour - kPacificStandard;
  // Daylight time thus starts at 10:00 UTC and ends at 09:00 UTC, as the clock in force before
  // each change differs. The start belongs to the period and the end does not.
  long long end = endDay * kSecondsPerDay + 2 * kHour - kPacificDaylight;
  return utc >= start && utc < end;
}

long long wholeSeconds(const Date& date) {
  double seconds = std::floor(date.timeIntervalSince1970());
  // Values that cannot be cast sensibly are looked up as instant 0, so callers still get an
  // offset.
  if (!std::isfinite(seconds) || std::fabs(seconds) > 1.0e15) return 0;
  return static_cast<long long>(seconds);
}

std::tm systemLocalTime(long long utc) {
  tzset();  // the zone follows TZ even when it changes while the process runs
  std::time_t time = static_cast<std::time_t>(utc);
  // Zeroed first, so that if localtime_r fails the offset reads as 0 and tm_zone stays null, which
  // abbreviation() checks for.
  std::tm local{};
  localtime_r(&time, &local);
  return local;
}

// Takes the text after the sign and returns unsigned seconds; the caller applies the sign. "0530"
// gives 5 * 3600 + 30 * 60 = 19800, while "530" fails because one digit is left over after the
// hours.
std::optional<int> offsetDigits(std::string_view text) {
  // "h", "hh", "hhmm" or "hh:mm" after the sign.
  auto digit = [&](size_t at) { return at < text.size() && text[at] >= '0' && text[at] <= '9'; };
  auto value = [&](size_t at) { return text[at] - '0'; };
  int hours, minutes = 0;
  if (text.size() == 1 && digit(0)) {
    hours = value(0);
  } else if (text.size() >= 2 && digit(0) && digit(1)) {
    hours = value(0) * 10 + value(1);
    std::string_view rest = text.substr(2);
    if (!rest.empty() && rest.front() == ':') rest.remove_prefix(1);
    if (!rest.empty()) {
      if (rest.size() != 2 || !(rest[0] >= '0' && rest[0] <= '9') || !(rest[1] >= '0' && rest[1] <= '9'))
        return std::nullopt;
      minutes = (rest[0] - '0') * 10 + (rest[1] - '0');
    }
  } else {
    return std::nullopt;
  }
  if (hours > 18 || minutes > 59) return std::nullopt;
  return hours * kHour + minutes * 60;
}

}  // namespace

// Counts years from March, so that the leap day comes last and month lengths follow one formula.
// For 1 January 1970 the year becomes 1969: era 4, year 369 of the era, day 306 of the year, which
// add up to 719468, and the subtraction gives 0. Month and day are not checked.
long long daysFromCivil(long long year, int month, int day) {
  year -= month <= 2;
  // An era is 400 years or 146097 days. Rounding down keeps the year within the era between 0 and
  // 399 for negative years too.
  const long long era = (year >= 0 ? year : year - 399) / 400;
  const long long yearOfEra = year - era * 400;
  const long long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

CivilDate civilFromDays(long long days) {
  days += 719468;
  const long long era = (days >= 0 ? days : days - 146096) / 146097;
  const long long dayOfEra = days - era * 146097;
  // Takes out the leap days before dividing by 365. The last term matters on the final day of an
  // era: 146096 - 100 + 4 - 1 = 145999, which still gives year 399 and not 400.
  const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const long long monthIndex = (5 * dayOfYear + 2) / 153;
  const int day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
  const int month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
  // January and February belong to the March-based year before, so one is added to get back to the
  // calendar year.
  return {yearOfEra + era * 400 + (month <= 2), month, day};
}

TimeZone TimeZone::fixed(int secondsFromGMT, std::string abbreviation) {
  return TimeZone(Kind::Fixed, secondsFromGMT, std::move(abbreviation));
}

TimeZone TimeZone::usPacific() { return TimeZone(Kind::USPacific, kPacificStandard, "PST"); }

TimeZone TimeZone::system() { return TimeZone(Kind::System, 0, ""); }

std::optional<TimeZone> TimeZone::zoneNamed(std::string_view name) {
  if (name == "GMT" || name == "UTC") return gmt();
  // The name "PST" means the zone that follows daylight time here, whereas abbreviated("PST")
  // gives a fixed eight hours behind GMT.
  if (name == "PST") return usPacific();
  return std::nullopt;
}

std::optional<TimeZone> TimeZone::abbreviated(std::string_view abbreviation) {
  struct Known {
    const char* name;
    int offset;
  };
  static const Known kKnown[] = {{"GMT", 0},          {"UTC", 0},          {"EST", -5 * kHour},
                                 {"EDT", -4 * kHour}, {"CST", -6 * kHour}, {"CDT", -5 * kHour},
                                 {"MST", -7 * kHour}, {"MDT", -6 * kHour}, {"PST", -8 * kHour},
                                 {"PDT", -7 * kHour}};
  for (const Known& known : kKnown) {
    if (abbreviation == known.name) return fixed(known.offset, known.name);
  }
  for (std::string_view prefix : {"GMT", "UTC"}) {
    // After the prefix there must be a sign and at least one more character, so "GMT+5" is the
    // shortest form accepted.
    if (!abbreviation.starts_with(prefix) || abbreviation.size() < prefix.size() + 2) continue;
    char sign = abbreviation[prefix.size()];
    if (sign != '+' && sign != '-') return std::nullopt;
    std::optional<int> offset = offsetDigits(abbreviation.substr(prefix.size() + 1));
    if (!offset) return std::nullopt;
    // The zone keeps the text as its abbreviation, so "GMT+5" is written back as it was read.
    return fixed(sign == '-' ? -*offset : *offset, std::string(abbreviation));
  }
  return std::nullopt;
}

int TimeZone::secondsFromGMT(const Date& date) const {
  switch (mKind) {
    case Kind::Fixed:
      return mOffset;
    case Kind::USPacific:
      return isPacificDaylight(wholeSeconds(date)) ? kPacificDaylight : kPacificStandard;
    case Kind::System:
      return static_cast<int>(systemLocalTime(wholeSeconds(date)).tm_gmtoff);
  }
  return 0;
}

std::string TimeZone::abbreviation(const Date& date) const {
  switch (mKind) {
    case Kind::Fixed:
      return mName;
    case Kind::USPacific:
      return isPacificDaylight(wholeSeconds(date)) ? "PDT" : "PST";
    case Kind::System: {
      std::tm local = systemLocalTime(wholeSeconds(date));
      return local.tm_zone != nullptr ? local.tm_zone : "";
    }
  }
  return "";
}

Date TimeZone::dateForLocalTime(long long localSeconds) const {
  switch (mKind) {
    case Kind::Fixed:
      return Date(static_cast<double>(localSeconds - mOffset));
    case Kind::USPacific: {
      long long daylight = localSeconds - kPacificDaylight;
      // Trying daylight time first makes a wall time that occurs twice in autumn mean its earlier
      // instant. In the skipped spring hour, 02:30 taken as daylight time is 09:30 UTC, before the
      // 10:00 start, so standard time applies and gives 10:30 UTC, which a clock shows as 03:30.
      if (isPacificDaylight(daylight)) return Date(static_cast<double>(daylight));
      return Date(static_cast<double>(localSeconds - kPacificStandard));
    }
    case Kind::System: {
      // Try the offsets in force a day either side and at the time itself; keep the earliest
      // instant whose wall clock reads back as localSeconds. None reads back inside a skipped hour:
      // then the offset from before the change (standard time) applies.
      std::optional<long long> earliest;
      for (long long probe : {localSeconds - kSecondsPerDay, localSeconds, localSeconds + kSecondsPerDay}) {
        // The probe treats local seconds as if they were UTC, which is good enough to pick an
        // offset to try; the next line tests whether that offset really fits.
        long long candidate = localSeconds - secondsFromGMT(Date(static_cast<double>(probe)));
        bool readsBack = candidate + secondsFromGMT(Date(static_cast<double>(candidate))) == localSeconds;
        if (readsBack && (!earliest || candidate < *earliest)) earliest = candidate;
      }
      if (!earliest)
        earliest = localSeconds - secondsFromGMT(Date(static_cast<double>(localSeconds - kSecondsPerDay)));
      return Date(static_cast<double>(*earliest));
    }
  }
  return Date();
}

}  // namespace ns
