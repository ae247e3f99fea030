// The client's four date formatters: rails dates are the same instant in every system zone, HTTP
// dates round-trip, and dates shown to the player keep US Pacific daylight time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "social/core/device/DateFormatterZuraDuzav.h"

namespace {

TEST(DateFormatterZuraDuzav, RailsTextIsOneInstantWhateverTheSystemZone) {
  std::optional<ns::Date> readIn[2];
  const char* zones[] = {"Asia/Tokyo", "America/Los_Angeles"};
  for (int index = 0; index < 2; ++index) {
    // The C library takes up a changed TZ at tzset(), so both calls are needed, and the formatter
    // is fetched again after each change.
    setenv("TZ", zones[index], 1);
    tzset();
    readIn[index] = DateFormatterZuraDuzav::railsFormatter().dateFromString("2011-06-15T08:30:00Z");
    EXPECT_EQ(DateFormatterZuraDuzav::railsFormatter().stringFromDate(ns::Date(1308126600)),
              "2011-06-15T08:30:00Z");
  }
  // TZ belongs to the whole process, so it is removed before the checks and later tests do not run
  // in Los Angeles time.
  unsetenv("TZ");
  tzset();
  EXPECT_EQ(readIn[0], ns::Date(1308126600));
  EXPECT_EQ(readIn[0], readIn[1]);
  // Text without the T and the Z is refused rather than read in some assumed zone.
  EXPECT_EQ(DateFormatterZuraDuzav::railsFormatter().dateFromString("2011-06-15 08:30:00"), std::nullopt);
}

TEST(DateFormatterZuraDuzav, HttpDatesRoundTrip) {
  ns::DateFormatter http = DateFormatterZuraDuzav::httpFormatter();
  std::optional<ns::Date> date = http.dateFromString("Mon, 01 Jan 2024 12:00:00 +0000");
  ASSERT_TRUE(date);
  EXPECT_EQ(http.stringFromDate(*date), "Mon, 01 Jan 2024 12:00:00 +0000");
}

TEST(DateFormatterZuraDuzav, ShownDatesUsePacificTime) {
  ns::DateFormatter normal = DateFormatterZuraDuzav::normalFormatter();
  // 1720094400 is 12:00 UTC, so seven hours less gives 05:00AM. The January value is also noon UTC
  // and lands on 04:00AM, eight hours less. Reading 05:00PM back gives the July instant plus
  // twelve hours.
  EXPECT_EQ(normal.stringFromDate(ns::Date(1720094400)), "Jul 04, 2024 05:00AM") << "daylight time, UTC-7";
  EXPECT_EQ(normal.stringFromDate(ns::Date(1704110400)), "Jan 01, 2024 04:00AM") << "standard time, UTC-8";
  EXPECT_EQ(normal.dateFromString("Jul 04, 2024 05:00PM"), ns::Date(1720094400 + 12 * 3600));
  EXPECT_EQ(DateFormatterZuraDuzav::railsLocalDateFormatter().dateFormat(), "yyyy-MM-dd");
}

}  // namespace
