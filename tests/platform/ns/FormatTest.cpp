// printf-style formatting into strings, short and longer than the stack buffer.
#include <gtest/gtest.h>

#include <string>

#include "platform/ns/strings/Format.h"

namespace {

TEST(NsFormat, FormatsShortAndLongTexts) {
  EXPECT_EQ(ns::format("%s=%d&%.2f", "score", 1200, 0.5), "score=1200&0.50");
  EXPECT_EQ(ns::format("%s", ""), "");
  std::string longText(1000, 'x');
  std::string formatted = ns::format("[%s]%d", longText.c_str(), 7);
  EXPECT_EQ(formatted, "[" + longText + "]7");
}

}  // namespace
