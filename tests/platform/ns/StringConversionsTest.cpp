// Numbers and flags read from the start of a text.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

#include "platform/ns/strings/StringConversions.h"

namespace {

// Runs tables of texts through the conversions and compares each result with the value expected
// from the longest usable start of the text. Leading white space and one sign are accepted,
// reading stops at the first character that does not fit, and a text with nothing usable gives
// zero or false. Numbers too large for the type stop at its limits, or become infinite for
// doubles.
TEST(NsStringConversions, IntegersReadTheLeadingNumber) {
  struct Case {
    const char* text;
    long long expected;
  };
  const Case cases[] = {
      {"42", 42},    {"  \t\n42", 42}, {"+42", 42}, {"-42", -42},
      {"42abc", 42}, {"4 2", 4},       {"007", 7},  {"abc", 0},
      {"", 0},       {"-", 0},         {"+-3", 0},  {"- 3", 0},
      {"3.9", 3},    {"1e3", 1},       {"0x1F", 0}, {"12345678901", 12345678901},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(ns::longLongValue(test.text), test.expected) << '"' << test.text << '"';
    // The int forms share the table, so the expectation is narrowed: 12345678901 becomes
    // 2147483647, while the small values stay as they are.
    long long clamped = std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, test.expected));
    EXPECT_EQ(ns::intValue(test.text), clamped) << '"' << test.text << '"';
    EXPECT_EQ(ns::integerValue(test.text), clamped) << '"' << test.text << '"';
  }
}

TEST(NsStringConversions, IntegersSaturateAtTheirLimits) {
  EXPECT_EQ(ns::intValue("2147483647"), INT_MAX);
  EXPECT_EQ(ns::intValue("2147483648"), INT_MAX);
  EXPECT_EQ(ns::intValue("-2147483648"), INT_MIN);
  EXPECT_EQ(ns::intValue("-99999999999999"), INT_MIN);
  EXPECT_EQ(ns::longLongValue("9223372036854775807"), LLONG_MAX);
  EXPECT_EQ(ns::longLongValue("9223372036854775808"), LLONG_MAX);
  EXPECT_EQ(ns::longLongValue("-9223372036854775808"), LLONG_MIN);
  EXPECT_EQ(ns::longLongValue("-99999999999999999999999"), LLONG_MIN);
}

TEST(NsStringConversions, DoublesReadSignDigitsFractionAndExponent) {
  struct Case {
    const char* text;
    double expected;
  };
  // An exponent counts only when digits follow it: 2e+ is 2, and 1.5e2.5 is 1.5 times 100,
  // stopping at the second point.
  const Case cases[] = {
      {"3.25", 3.25},      {"  -3.25xyz", -3.25}, {"+.5", 0.5},    {"5.", 5.0},  {".", 0.0},
      {"-.", 0.0},         {"1e3", 1000.0},       {"1E-2", 0.01},  {"2e", 2.0},  {"2e+", 2.0},
      {"2e+x", 2.0},       {"1.5e2.5", 150.0},    {"abc", 0.0},    {"", 0.0},    {"inf", 0.0},
      {"nan", 0.0},        {"0x10", 0.0},         {"100", 100.0},  {"1,5", 1.0}, {"  \n7", 7.0},
      {"1e400", HUGE_VAL}, {"-1e400", -HUGE_VAL}, {"1e-400", 0.0},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(ns::doubleValue(test.text), test.expected) << '"' << test.text << '"';
    // 0.01 has no exact float, so the expected double is narrowed the same way.
    EXPECT_EQ(ns::floatValue(test.text), static_cast<float>(test.expected)) << '"' << test.text << '"';
  }
}

TEST(NsStringConversions, FlagsAreTrueForYesTrueOrNonZeroNumbers) {
  struct Case {
    const char* text;
    bool expected;
  };
  // Space, one sign and zeros are passed over before the deciding character: in 00y that is y,
  // hence true, while 0.5 stops at the point and is false.
  const Case cases[] = {
      {"YES", true},  {"yes", true},   {"Y", true},   {"true", true}, {"TRUE", true},   {"t", true},
      {"1", true},    {"9", true},     {"  1", true}, {"-1", true},   {"+5", true},     {"0001", true},
      {"00y", true},  {"  -0t", true}, {"NO", false}, {"no", false},  {"false", false}, {"0", false},
      {"000", false}, {"0.5", false},  {"", false},   {"  ", false},  {"x1", false},    {"--1", false},
      {"ja", false},  {"-", false},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(ns::boolValue(test.text), test.expected) << '"' << test.text << '"';
  }
}

}  // namespace
