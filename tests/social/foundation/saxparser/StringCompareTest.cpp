// saxparser::strcasecmp: exact -1, 0 and 1 results, case folding and the order of high bytes.
#include <gtest/gtest.h>

#include "social/foundation/saxparser/StringCompare.h"

namespace {

struct CompareCase {
  const char* a;
  const char* b;
  int expected;
};

TEST(StringCompare, OrdersIgnoringCaseWithExactResults) {
  const CompareCase cases[] = {
      {"UTF-8", "utf-8", 0}, {"", "", 0},       {"ab", "abc", -1}, {"abc", "ab", 1},
      {"b", "A", 1},         {"A", "b", -1},    {"", "a", -1},     {"a", "", 1},
      {"Yes", "yES", 0},     {"abd", "ABC", 1}, {"[", "a", 1},     {"_", "A", 1},
  };
  for (const CompareCase& c : cases) {
    EXPECT_EQ(saxparser::strcasecmp(c.a, c.b), c.expected) << '"' << c.a << "\" vs \"" << c.b << '"';
  }
}

TEST(StringCompare, HighBytesSortBelowAscii) {
  // Compared as signed bytes: 0xE9 is negative and so below every ASCII character.
  EXPECT_EQ(saxparser::strcasecmp("\xE9", "A"), -1);
  EXPECT_EQ(saxparser::strcasecmp("z", "\x80"), 1);
  EXPECT_EQ(saxparser::strcasecmp("\xE9", "\xE9"), 0);
}

}  // namespace
