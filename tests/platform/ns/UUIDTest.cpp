// Random identifiers: the text form and uniqueness.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "platform/ns/objects/UUID.h"

namespace {

// A thousand new identifiers must each match the pattern, which pins the 4 and the 8, 9, A or B
// after it, and be new to the set.
TEST(NsUUID, TextFormIsVersion4InUpperCaseAndEveryIdentifierIsNew) {
  const std::regex form("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}");
  std::set<std::string> seen;
  for (int index = 0; index < 1000; ++index) {
    std::string text = ns::UUID().UUIDString();
    ASSERT_TRUE(std::regex_match(text, form)) << text;
    EXPECT_TRUE(seen.insert(text).second) << text;
  }
}

}  // namespace
