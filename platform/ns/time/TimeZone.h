// ns::TimeZone: the time zones the client's date formatters use: GMT (and other fixed offsets), US
// Pacific time with its daylight-saving rules ("PST"), and the system's zone (the TZ variable, read
// again on each use). Answers the offset and abbreviation at an instant, and the instant of a
// wall-clock time. Value type; thread-safe.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/ns/time/Date.h"

namespace ns {

class TimeZone {
 public:
  static TimeZone gmt() { return fixed(0, "GMT"); }
  // A zone that is always secondsFromGMT away from GMT, shown as abbreviation.
  static TimeZone fixed(int secondsFromGMT, std::string abbreviation);
  // US Pacific time: -8 hours, -7 while daylight time runs (the US rules of 2007, 1987 and 1976).
  static TimeZone usPacific();
  static TimeZone system();
  // "GMT" or "UTC" (either with "+h", "+hh", "+hhmm" or "+hh:mm", or the same with "-"), the US
  // zone abbreviations (EST, EDT, CST, CDT, MST, MDT, PST, PDT) as fixed offsets: the zone a date
  // text names. Nothing for any other text.
  static std::optional<TimeZone> abbreviated(std::string_view abbreviation);
  // A zone by the name a formatter is given: "GMT"/"UTC" and "PST" (US Pacific with daylight time).
  static std::optional<TimeZone> zoneNamed(std::string_view name);

  // Seconds to add to GMT for the wall clock of this zone at date.
  int secondsFromGMT(const Date& date) const;
  // The zone's short name at date ("GMT", "PST"/"PDT", the system's own).
  std::string abbreviation(const Date& date) const;
  // The instant at which this zone's wall clock shows localSeconds (seconds since 1970-01-01 00:00
  // of the wall clock). A time skipped by a daylight change is read as standard time; a time that
  // occurs twice is the earlier instant.
  Date dateForLocalTime(long long localSeconds) const;

 private:
  enum class Kind { Fixed, USPacific, System };
  TimeZone(Kind kind, int offset, std::string name) : mKind(kind), mOffset(offset), mName(std::move(name)) {}

  Kind mKind;
  int mOffset;
  std::string mName;
};

// Days since 1970-01-01 of a civil (proleptic Gregorian) date; month 1 to 12.
long long daysFromCivil(long long year, int month, int day);
struct CivilDate {
  long long year;
  int month;
  int day;
};
CivilDate civilFromDays(long long days);

}  // namespace ns
