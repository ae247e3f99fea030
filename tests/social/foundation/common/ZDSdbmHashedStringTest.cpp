// The sdbm hash of names: known values, bytes taken as unsigned, and unsigned ordering.
#include <gtest/gtest.h>

#include <cstdint>

#include "social/foundation/common/ZDSdbmHashedString.h"

namespace {

struct HashCase {
  const char* text;
  std::uint32_t hash;
};

TEST(ZDSdbmHashedString, HashesKnownNames) {
  // For "ab" the hash is 97 * 65599 + 98 = 6363201. The byte 0xff must count as 255; taken as a
  // signed char it would be -1 and give 4294967295.
  const HashCase cases[] = {
      {nullptr, 0},
      {"", 0},
      {"a", 97},
      {"ab", 6363201},
      {"\xff", 255},
      {"ZDSmartObject", 484360510u},
      {"ZDRTTI", 3879957729u},
  };
  for (const HashCase& c : cases) {
    EXPECT_EQ(ZDSdbmHashedString(c.text).GetHash(), c.hash) << (c.text ? c.text : "(null)");
  }
  EXPECT_EQ(ZDSdbmHashedString::sNullHash.GetHash(), 0u);
  // Compiles only while the constructor and GetHash can run at compile time.
  static_assert(ZDSdbmHashedString("ab").GetHash() == 6363201);
}

TEST(ZDSdbmHashedString, OrdersByUnsignedHash) {
  const ZDSdbmHashedString small("ab");
  // Read as a signed number this hash would be negative and sort before "ab", so the pair tells
  // the two orderings apart.
  const ZDSdbmHashedString large("ZDRTTI");  // above 2^31
  EXPECT_TRUE(small < large);
  EXPECT_FALSE(large < small);
  EXPECT_FALSE(small < small);
  EXPECT_TRUE(ZDSdbmHashedString::sNullHash < small);
  EXPECT_TRUE(small == ZDSdbmHashedString("ab"));
  EXPECT_FALSE(small == large);
}

}  // namespace
