// ns::Date: a point in time as seconds since 1970-01-01 00:00:00 UTC (fractional), held by value.
#pragma once

#include <compare>

namespace ns {

class Date {
 public:
  // Seconds from 1970-01-01 to the platform's reference date, 2001-01-01 00:00:00 UTC.
  static constexpr double kTimeIntervalBetween1970AndReferenceDate = 978307200.0;

  constexpr Date() = default;
  constexpr explicit Date(double secondsSince1970) : seconds_(secondsSince1970) {}

  // The current wall-clock time.
  static Date now();

  constexpr double timeIntervalSince1970() const { return seconds_; }
  // Seconds since 2001-01-01 00:00:00 UTC, the platform's reference date.
  constexpr double timeIntervalSinceReferenceDate() const {
    return seconds_ - kTimeIntervalBetween1970AndReferenceDate;
  }
  // Seconds from other to this date (negative when this date is earlier).
  constexpr double timeIntervalSinceDate(const Date& other) const { return seconds_ - other.seconds_; }
  double timeIntervalSinceNow() const { return timeIntervalSinceDate(now()); }
  constexpr Date dateByAddingTimeInterval(double seconds) const { return Date(seconds_ + seconds); }

  constexpr auto operator<=>(const Date&) const = default;

 private:
  double seconds_ = 0.0;
};

}  // namespace ns
