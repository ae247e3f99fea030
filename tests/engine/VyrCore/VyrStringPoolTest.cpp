// VyrStringPool and VyrGlobalStringPool: interning, reference counts, growth and its log line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/VyrCore/strings/VyrGlobalStringPool.h"
#include "engine/VyrCore/strings/VyrStringPool.h"
#include "tests/support/VyrLogCapture.h"

namespace {

class VyrStringPoolTest : public ::testing::Test {
 protected:
  // Declared before the tests' view of the lines, which is a reference to one static list rather
  // than a list for each fixture.
  test_support::VyrLogCapture capture_{LOGCHANNEL_SYSTEM};
  std::vector<std::string>& logged = test_support::VyrLogCapture::lines();

  // Adds `count` distinct texts "<prefix><i>" and returns their pooled copies.
  static std::vector<const char*> Fill(VyrStringPool& pool, int count, const std::string& prefix) {
    std::vector<const char*> pooled;
    // The temporary string dies at the end of this statement, so the returned pointers are usable
    // only because the pool keeps its own copy of each text.
    for (int i = 0; i < count; ++i) pooled.push_back(pool.AddString((prefix + std::to_string(i)).c_str()));
    return pooled;
  }
};

TEST_F(VyrStringPoolTest, EqualTextsShareOneCopyAndCountReferences) {
  VyrStringPool pool(16, -1, "names");
  char abc[] = "abc";
  const char* first = pool.AddString(abc);
  const char* second = pool.AddString("abc");
  EXPECT_EQ(first, second);
  EXPECT_NE(first, abc);  // a private copy
  EXPECT_STREQ(first, "abc");
  EXPECT_EQ(pool.ReferenceCount("abc"), 2);
  EXPECT_NE(pool.AddString("abd"), first);
  EXPECT_EQ(pool.Count(), 2u);

  // Counts may fall below zero; the text stays pooled and is found again.
  for (int i = 0; i < 3; ++i) pool.RemoveString("abc");
  // Two adds and three removals give 2 - 3 = -1, and the next add brings the count back to 0.
  EXPECT_EQ(pool.ReferenceCount("abc"), -1);
  EXPECT_EQ(pool.AddString("abc"), first);
  EXPECT_EQ(pool.ReferenceCount("abc"), 0);
  EXPECT_EQ(pool.Count(), 2u);

  // Removing an unknown text or null changes nothing; in particular, it creates no entry with a
  // negative count.
  pool.RemoveString("never pooled");
  pool.RemoveString(nullptr);
  EXPECT_EQ(pool.AddString(nullptr), nullptr);
  EXPECT_EQ(pool.Count(), 2u);
  EXPECT_TRUE(logged.empty());
}

TEST_F(VyrStringPoolTest, GrowsByAtMost512AndLogsEachGrowthOnce) {
  struct Case {
    unsigned long size;
    unsigned long grown;
  };
  // The capacity doubles, but by no more than 512 entries: 512 becomes 1024, 1000 becomes 1512 and
  // 3 becomes 6.
  for (const Case& c : {Case{512, 1024}, Case{1000, 1512}, Case{3, 6}}) {
    // The list of lines is shared, so those of the previous size must go before this one is
    // checked.
    logged.clear();
    VyrStringPool pool(c.size, -1, "POOLNAME");
    const std::vector<const char*> before = Fill(pool, static_cast<int>(c.size), "t");
    EXPECT_EQ(pool.Capacity(), c.size);
    EXPECT_TRUE(logged.empty());

    // The pool is exactly full here, so one new text is enough to make it grow.
    const char* extra = pool.AddString("one more");
    EXPECT_EQ(pool.Capacity(), c.grown);
    EXPECT_EQ(logged,
              std::vector<std::string>{"POOLNAME VYRSTRINGPOOL: Resizing to " + std::to_string(c.grown)});

    // Pooled copies survive the growth and are still found.
    for (int i = 0; i < static_cast<int>(c.size); ++i) {
      // Equal pointers mean that growth did not move the texts, so pointers handed out earlier
      // stay usable. Finding a pooled text takes no new entry and causes no further growth.
      ASSERT_EQ(pool.AddString(("t" + std::to_string(i)).c_str()), before[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(pool.AddString("one more"), extra);
    EXPECT_EQ(logged.size(), 1u);
  }
}

TEST_F(VyrStringPoolTest, AnEmptyPoolGrowsOnItsFirstText) {
  VyrStringPool pool(0, -1, "empty");
  const char* text = pool.AddString("first");
  EXPECT_STREQ(text, "first");
  // Doubling 0 would leave the pool at 0, so an empty pool takes the whole step.
  EXPECT_EQ(pool.Capacity(), VyrStringPool::kGrowthStep);
  EXPECT_EQ(pool.AddString("first"), text);
}

TEST_F(VyrStringPoolTest, ReserveNeverDropsTextsInUse) {
  VyrStringPool pool(8, -1, "reserve");
  const std::vector<const char*> pooled = Fill(pool, 5, "r");
  pool.Reserve(2);
  // The request for 2 lowers the capacity from 8, but only to the 5 entries in use.
  EXPECT_EQ(pool.Capacity(), 5u);
  pool.Reserve(100);
  EXPECT_EQ(pool.Capacity(), 100u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(pool.AddString(("r" + std::to_string(i)).c_str()), pooled[i]);
}

TEST_F(VyrStringPoolTest, AFullPoolRefusesNewTextsWithAnError) {
  // The name index addresses at most 65,535 entries.
  VyrStringPool pool(VyrStringPool::kMaxEntries - 10, -1, "big");
  Fill(pool, static_cast<int>(VyrStringPool::kMaxEntries - 10), "");
  const std::vector<const char*> last = Fill(pool, 10, "last");
  // A full step of 512 would pass the limit, so the single growth stops at the maximum and adds
  // just the ten entries that were missing.
  EXPECT_EQ(pool.Capacity(), VyrStringPool::kMaxEntries);
  EXPECT_EQ(logged.size(), 1u);

  // A full pool returns null for a new text, so callers have to allow for that, while texts
  // already pooled are still found.
  EXPECT_EQ(pool.AddString("refused"), nullptr);
  ASSERT_EQ(logged.size(), 2u);
  EXPECT_EQ(logged[1], "big VYRSTRINGPOOL: Full at 65535 entries, \"refused\" not pooled");
  EXPECT_EQ(pool.AddString("last9"), last[9]);
  EXPECT_EQ(pool.AddString("0"), pool.AddString("0"));
}

TEST(VyrGlobalStringPool, IsCreatedOnceAndKept) {
  VyrGlobalStringPool::Initialise(4, 0);
  VyrStringPool* pool = VyrGlobalStringPool::GetInstance();
  ASSERT_NE(pool, nullptr);
  const char* name = pool->AddString("global name");
  // The second call is ignored, size included. Replacing the pool would invalidate the pointers to
  // texts it has already handed out.
  VyrGlobalStringPool::Initialise(100, 0);
  EXPECT_EQ(VyrGlobalStringPool::GetInstance(), pool);
  EXPECT_EQ(pool->AddString("global name"), name);
}

}  // namespace
