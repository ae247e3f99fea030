// Counts in words: the noun agrees with its count, and a wait reads in the unit that suits it.
#include <gtest/gtest.h>

#include <string>

#include "platform/ns/strings/CountedWords.h"

namespace {

TEST(NsCountedWords, TheNounAgreesWithItsCount) {
  const struct {
    long long count;
    const char* text;
  } cases[] = {{1, "1 point"}, {0, "0 points"}, {2, "2 points"}, {-1, "-1 point"}, {1200, "1200 points"}};
  for (const auto& c : cases) EXPECT_EQ(ns::countedNoun(c.count, "point", "points"), c.text);
}

TEST(NsCountedWords, AWaitReadsInSecondsMinutesOrHoursRoundedUp) {
  const struct {
    double seconds;
    const char* text;
  } cases[] = {
      {0, "0 seconds"},      {0.2, "1 second"},  {30, "30 seconds"},  {119, "119 seconds"},
      {119.5, "2 minutes"},  {120, "2 minutes"}, {121, "3 minutes"},  {599.4, "10 minutes"},
      {7199, "120 minutes"}, {7200, "2 hours"},  {86400, "24 hours"}, {-4, "0 seconds"},
  };
  for (const auto& c : cases) EXPECT_EQ(ns::durationInWords(c.seconds), c.text) << c.seconds;
}

}  // namespace
