// How long a reply asks its client to wait (its "Retry-After"): whole seconds or an HTTP date in any
// of its three forms, read against the time given; anything else names no wait.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/ns/net/RetryAfter.h"

namespace {

TEST(NsRetryAfter, SecondsOrADateAfterNowAndNothingElse) {
  // Sun, 06 Nov 1994 08:49:37 GMT.
  const ns::Date now(784111777.0);
  struct Case {
    std::optional<std::string> field;
    std::optional<double> seconds;
  };
  const Case cases[] = {
      {"120", 120.0},
      {" 0 ", 0.0},
      {"99999999999999999999999", static_cast<double>(1ull << 40)},
      {"Sun, 06 Nov 1994 08:51:37 GMT", 120.0},
      {"Sunday, 06-Nov-94 08:50:37 GMT", 60.0},
      {"Sun Nov  6 08:49:47 1994", 10.0},
      // A date gone by asks for no wait.
      {"Sat, 05 Nov 1994 08:49:37 GMT", 0.0},
      {"-5", std::nullopt},
      {"1.5", std::nullopt},
      {"soon", std::nullopt},
      {"", std::nullopt},
      {std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    ns::HTTPHeaderFields fields;
    if (c.field) fields.setValue(*c.field, "Retry-After");
    const ns::URLResponse response(*ns::URL::URLWithString("https://kicks.test/"), 503, fields);
    EXPECT_EQ(ns::retryAfterSeconds(response, now), c.seconds) << c.field.value_or("<none>");
  }
}

}  // namespace
