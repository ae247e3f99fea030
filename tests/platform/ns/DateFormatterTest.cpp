// Date formatters: patterns written and read strictly, zones fixed, US Pacific with its daylight
// rules, and the system zone following TZ.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>

#include "platform/ns/time/DateFormatter.h"

namespace {

// Sets TZ for the life of the guard.
class ScopedTZ {
 public:
  explicit ScopedTZ(const char* zone) {
    if (const char* old = std::getenv("TZ")) mOld = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~ScopedTZ() {
    if (mOld) {
      setenv("TZ", mOld->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  std::optional<std::string> mOld;
};

// 2024-01-01 12:00:00 UTC, a Monday.
constexpr double kNewYearNoon = 1704110400;

TEST(NsDateFormatter, WritesAndReadsBackEveryField) {
  struct Case {
    const char* format;
    double seconds;
    const char* text;
  };
  const Case cases[] = {
      {"yyyy-MM-dd'T'HH:mm:ss'Z'", kNewYearNoon + 0.9, "2024-01-01T12:00:00Z"},
      {"ccc',' dd LLL yyyy HH:mm:ss ZZ", kNewYearNoon, "Mon, 01 Jan 2024 12:00:00 +0000"},
      {"EEEE d MMMM yy h a", 951782400 + 13 * 3600, "Tuesday 29 February 00 1 PM"},
      {"yyy-MM-dd HH:mm:ss zzz", 0, "1970-01-01 00:00:00 GMT"},
      {"''hh:mm''", 0, "'12:00'"},
      {"y.M.d", -86400, "1969.12.31"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    ns::DateFormatter formatter(c.format, ns::TimeZone::gmt());
    EXPECT_EQ(formatter.stringFromDate(ns::Date(c.seconds)), c.text);
    EXPECT_EQ(formatter.dateFromString(c.text), ns::Date(std::floor(c.seconds)));
  }
}

TEST(NsDateFormatter, ReadsStrictly) {
  ns::DateFormatter rails("yyyy-MM-dd'T'HH:mm:ss'Z'", ns::TimeZone::gmt());
  ns::DateFormatter http("ccc',' dd LLL yyyy HH:mm:ss ZZ", ns::TimeZone::gmt());
  const char* railsRefused[] = {"",
                                "2024-01-01",
                                "2024-01-01T12:00:00",
                                "2024-01-01T12:00:00Z ",
                                "2024-1-01T12:00:00Z",
                                "2024-13-01T12:00:00Z",
                                "2023-02-29T12:00:00Z",
                                "2024-01-01T24:00:00Z",
                                "2024-01-01T12:60:00Z",
                                "2024-01-01 12:00:00Z",
                                "20240-01-01T12:00:00Z",
                                "2024-01-01T12:00:00+0000"};
  for (const char* text : railsRefused) EXPECT_EQ(rails.dateFromString(text), std::nullopt) << text;
  EXPECT_EQ(http.dateFromString("Tue, 01 Jan 2024 12:00:00 +0000"), std::nullopt) << "wrong weekday";
  EXPECT_EQ(http.dateFromString("Mon, 01 jan 2024 12:00:00 +0000"), std::nullopt);
  EXPECT_EQ(http.dateFromString("Mon, 01 Jan 2024 12:00:00 +2400"), std::nullopt);
  EXPECT_EQ(http.dateFromString("Mon, 01 Jan 2024 13:30:00 +0130"), ns::Date(kNewYearNoon))
      << "the text's zone wins";
  ns::DateFormatter zoned("yyy-MM-dd HH:mm:ss zzz", ns::TimeZone::gmt());
  EXPECT_EQ(zoned.dateFromString("2024-01-01 04:00:00 PST"), ns::Date(kNewYearNoon));
  EXPECT_EQ(zoned.dateFromString("2024-01-01 21:00:00 GMT+09:00"), ns::Date(kNewYearNoon));
  EXPECT_EQ(zoned.dateFromString("2024-01-01 12:00:00 XYZ"), std::nullopt);
}

TEST(NsDateFormatter, PacificTimeKeepsDaylightSaving) {
  ns::DateFormatter pacific("LLL dd',' yyyy hh:mma zzz", ns::TimeZone::usPacific());
  struct Case {
    double utc;
    const char* text;
  };
  const Case cases[] = {
      {kNewYearNoon, "Jan 01, 2024 04:00AM PST"},
      {1720094400 /* 2024-07-04 12:00 UTC */, "Jul 04, 2024 05:00AM PDT"},
      {1710064800 - 1 /* 2024-03-10 09:59:59 UTC */, "Mar 10, 2024 01:59AM PST"},
      {1710064800 /* 2024-03-10 10:00 UTC */, "Mar 10, 2024 03:00AM PDT"},
      {1730624400 - 1 /* 2024-11-03 08:59:59 UTC */, "Nov 03, 2024 01:59AM PDT"},
      {1730624400 /* 2024-11-03 09:00 UTC */, "Nov 03, 2024 01:00AM PST"},
      {1151755200 /* 2006-07-01 12:00 UTC, older rules */, "Jul 01, 2006 05:00AM PDT"},
      {1162717200 /* 2006-11-05 09:00 UTC, after the 1987 rule's end */, "Nov 05, 2006 01:00AM PST"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pacific.stringFromDate(ns::Date(c.utc)), c.text) << static_cast<long long>(c.utc);
  }
  ns::DateFormatter unzoned("yyyy-MM-dd HH:mm", ns::TimeZone::usPacific());
  EXPECT_EQ(unzoned.dateFromString("2024-07-04 05:00"), ns::Date(1720094400));
  EXPECT_EQ(unzoned.dateFromString("2024-11-03 01:30"), ns::Date(1730624400 - 1800)) << "the earlier one";
}

TEST(NsDateFormatter, TheSystemZoneFollowsTZ) {
  ns::DateFormatter local("yyyy-MM-dd HH:mm zzz", ns::TimeZone::system());
  {
    ScopedTZ tokyo("Asia/Tokyo");
    EXPECT_EQ(local.stringFromDate(ns::Date(kNewYearNoon)), "2024-01-01 21:00 JST");
    ns::DateFormatter localDate("yyyy-MM-dd", ns::TimeZone::system());
    EXPECT_EQ(localDate.dateFromString("2024-01-02"), ns::Date(kNewYearNoon + 3 * 3600));
  }
  {
    ScopedTZ losAngeles("America/Los_Angeles");
    EXPECT_EQ(local.stringFromDate(ns::Date(kNewYearNoon)), "2024-01-01 04:00 PST");
    ns::DateFormatter unzoned("yyyy-MM-dd HH:mm", ns::TimeZone::system());
    EXPECT_EQ(unzoned.dateFromString("2024-11-03 01:30"), ns::Date(1730624400 - 1800));
    EXPECT_EQ(unzoned.dateFromString("2024-03-10 02:30"), ns::Date(1710064800 + 1800))
        << "skipped: standard time";
  }
}

}  // namespace
