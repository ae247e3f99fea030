// ns::Date: a point in time as seconds since 1970-01-01 00:00:00 UTC (fractional), held by value.
#pragma once

#include <compare>

namespace ns {

class Date {
 public:
  constexpr Date() = default;
  constexpr explicit Date(double secondsSince1970) : seconds_(secondsSince1970) {}

  // The current wall-clock time.
  static Date now();

  constexpr double timeIntervalSince1970() const { return seconds_; }
  // Seconds from other to this date (negative when this date is earlier).
  constexpr double timeIntervalSinceDate(const Date& other) const { return seconds_ - other.seconds_; }
  double timeIntervalSinceNow() const { return timeIntervalSinceDate(now()); }
  constexpr Date dateByAddingTimeInterval(double seconds) const { return Date(seconds_ + seconds); }

  constexpr auto operator<=>(const Date&) const = default;

 private:
  double seconds_ = 0.0;
};

}  // namespace ns
