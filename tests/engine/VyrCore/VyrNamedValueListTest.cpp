// VyrNamedValue, VyrNamedValueList and VyrStringNamedValueList: pooled names, slot reuse, name
// replacement, index upkeep as the slots grow, and the "name=value|..." parser.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/VyrCore/common/VyrLog.h"
#include "engine/VyrCore/strings/VyrGlobalStringPool.h"
#include "engine/VyrCore/values/VyrNamedValueList.h"
#include "engine/VyrCore/values/VyrStringNamedValueList.h"

namespace {

// Shared by RecordLog and the cases. SetUp empties it last, so a case finds here only the lines
// logged since its own set-up, in order.
std::vector<std::string> logged;
// The global pool lives for the process and was sized by whichever case made it first: its growth
// lines depend on the cases before, not on the lists.
void RecordLog(const char* text) {
  // Leaving the pool's lines out keeps the checks on an empty or one-line log true in whatever
  // order the cases run.
  if (std::string_view(text).find("VYRSTRINGPOOL") == std::string_view::npos) logged.emplace_back(text);
}

class VyrNamedValueListTest : public ::testing::Test {
 protected:
  // The callback is installed before the log is started with the callback target, and the list is
  // cleared at the end, so lines logged by the set-up itself are not counted against a case.
  void SetUp() override {
    VyrGlobalStringPool::Initialise(64, -1);
    VyrLog::log_function = RecordLog;
    VyrLog::Initialise("", VyrLog::kTargetCallback);
    VyrLog::EnableChannels(LOGCHANNEL_SYSTEM);
    VyrLog::EnableType(LOGTYPE_ERROR, true);
    logged.clear();
  }
  // The log is shut down before its callback is taken away. The pool is left alone: it stays for
  // the next case.
  void TearDown() override {
    VyrLog::Cleanup();
    VyrLog::log_function = nullptr;
  }

  // Dereferences the instance without a check, so it may be called only after SetUp has
  // initialised the pool.
  static VyrStringPool& Pool() { return *VyrGlobalStringPool::GetInstance(); }

  // A missing name gives "<absent>" and not "", so a value that is present but empty, like flag in
  // the parser case, can be told from one that was never added.
  static std::string TextOf(const VyrNamedValueList& list, const char* name) {
    const VyrVariant* value = list.GetNamedValue(name);
    return value == nullptr ? "<absent>" : std::string(value->ToString());
  }
};

// Counts are compared with the one taken at the start, because the pool outlives the case. The
// copy brings it to +2, the rename to +1, the assignment back to +2, the null name to +1, and the
// end of the scope to 0.
TEST_F(VyrNamedValueListTest, NamesArePooledAndReleased) {
  const int before = Pool().ReferenceCount("pooled-name");
  {
    VyrNamedValue first("pooled-name", 1, -1);
    // Heap -1 was passed in, and the value reports heap 0.
    EXPECT_EQ(first.GetHeap(), 0);
    VyrNamedValue second(first);
    EXPECT_EQ(first.GetName(), second.GetName());  // one pooled text
    EXPECT_STREQ(second.GetName(), "pooled-name");
    EXPECT_EQ(Pool().ReferenceCount("pooled-name"), before + 2);

    second.SetName("other-name");
    EXPECT_STREQ(second.GetName(), "other-name");
    EXPECT_EQ(Pool().ReferenceCount("pooled-name"), before + 1);
    second = first;
    EXPECT_EQ(second.GetName(), first.GetName());
    EXPECT_EQ(second.ToInt(), 1);

    second.SetName(second.GetName());  // renaming to its own pooled text keeps it
    EXPECT_STREQ(second.GetName(), "pooled-name");
    // A null name is allowed: it leaves the value nameless and gives its reference back, so only
    // the one held by first remains.
    second.SetName(static_cast<const char*>(nullptr));
    EXPECT_EQ(second.GetName(), nullptr);
    EXPECT_EQ(Pool().ReferenceCount("pooled-name"), before + 1);
  }
  EXPECT_EQ(Pool().ReferenceCount("pooled-name"), before);
}

// Freed slots are handed out like a stack. Removing a (slot 0) and then c (slot 2) makes d take 2
// and e take 0; with none left free, f opens slot 3.
TEST_F(VyrNamedValueListTest, RemovedSlotsAreReusedLastFreedFirst) {
  VyrNamedValueList list(8, -1);
  EXPECT_EQ(list.GetNumValuesInUse(), 0);  // slot 0 exists, free
  EXPECT_EQ(list.AddValue(VyrNamedValue("a", 1, -1)), 0);
  EXPECT_EQ(list.AddValue(VyrNamedValue("b", 2, -1)), 1);
  EXPECT_EQ(list.AddValue(VyrNamedValue("c", 3, -1)), 2);
  EXPECT_EQ(list.GetNumValuesInUse(), 3);

  EXPECT_TRUE(list.RemoveNamedValue("a"));
  EXPECT_TRUE(list.RemoveNamedValue("c"));
  // The second removal has to fail without freeing anything: if slot 2 were freed twice, two later
  // values would be given the same slot.
  EXPECT_FALSE(list.RemoveNamedValue("c"));
  EXPECT_EQ(list.GetNamedValue("a"), nullptr);
  EXPECT_EQ(list.GetNamedValue("c"), nullptr);
  EXPECT_EQ(list.GetNumValuesInUse(), 1);
  // The freed slot keeps its old value, nameless.
  EXPECT_EQ(list.GetValues()[2].GetName(), nullptr);
  EXPECT_EQ(list.GetValues()[2].ToString(), "3");

  EXPECT_EQ(list.AddValue(VyrNamedValue("d", 4, -1)), 2);
  EXPECT_EQ(list.AddValue(VyrNamedValue("e", 5, -1)), 0);
  EXPECT_EQ(list.AddValue(VyrNamedValue("f", 6, -1)), 3);
  // b never moved, while d and e sit in slots that had other names; the lookup must lead to the
  // new owners.
  for (const char* name : {"b", "d", "e", "f"}) EXPECT_NE(list.GetNamedValue(name), nullptr) << name;
  EXPECT_EQ(list.GetNamedValue("d")->ToInt(), 4);
  EXPECT_EQ(list.GetNamedValue(nullptr), nullptr);
}

TEST_F(VyrNamedValueListTest, ARepeatedNameKeepsOneSlotWithTheLaterValue) {
  VyrNamedValueList list(4, -1);
  const int slot = list.AddValue(VyrNamedValue("key", "first", -1));
  // Adding a name that is already held returns its existing slot and overwrites the value there,
  // so the count in use stays at 1.
  EXPECT_EQ(list.AddValue(VyrNamedValue("key", "second", -1)), slot);
  EXPECT_EQ(list.GetNumValuesInUse(), 1);
  EXPECT_EQ(TextOf(list, "key"), "second");

  // SetValue updates in place (the type may change) or adds.
  list.SetValue("key", 12);
  EXPECT_EQ(list.GetNamedValue("key")->GetType(), VyrVariant::TYPE_INT);
  list.SetValue("new", VyrString("text"));
  EXPECT_EQ(list.GetNumValuesInUse(), 2);
  EXPECT_EQ(TextOf(list, "key"), "12");
  EXPECT_EQ(TextOf(list, "new"), "text");
}

TEST_F(VyrNamedValueListTest, IndexFollowsTheSlotsAsTheyGrowAndAfterClear) {
  // Each capacity is far below the 100 values added, so the slots must grow on the way. Zero also
  // covers a list that starts with no slot.
  for (int capacity : {0, 1, 3}) {
    SCOPED_TRACE(capacity);
    VyrNamedValueList list(capacity, -1);
    EXPECT_EQ(list.GetNamedValue("v0"), nullptr);
    for (int i = 0; i < 100; ++i) list.SetValue(("v" + std::to_string(i)).c_str(), i);
    for (int i = 0; i < 100; ++i) {
      const VyrVariant* value = list.GetNamedValue(("v" + std::to_string(i)).c_str());
      ASSERT_NE(value, nullptr) << i;
      EXPECT_EQ(std::string(value->ToString()), std::to_string(i));
    }
    // Removing the even names leaves 50 odd ones, which must still be found between the freed
    // slots.
    for (int i = 0; i < 100; i += 2) EXPECT_TRUE(list.RemoveNamedValue(VyrString(30, "v%d", i)));
    for (int i = 1; i < 100; i += 2) EXPECT_NE(list.GetNamedValue(VyrString(30, "v%d", i).c_str()), nullptr);
    EXPECT_EQ(list.GetNumValuesInUse(), 50);

    list.Clear();
    EXPECT_EQ(list.GetNumValuesInUse(), 0);
    EXPECT_EQ(list.GetNamedValue("v1"), nullptr);
    // Clear goes back to the state after construction: one free slot if a capacity was given, none
    // for capacity 0.
    EXPECT_EQ(list.GetValues().size(), capacity > 0 ? 1u : 0u);
    list.SetValue("after", true);
    EXPECT_EQ(TextOf(list, "after"), "1");

    // Refilled past the constructor's capacity, within the room the slots grew to before Clear:
    // each value is found at once, and setting it again updates it in place.
    for (int i = 0; i < 100; ++i) {
      const std::string name = "again" + std::to_string(i);
      list.SetValue(name.c_str(), i);
      ASSERT_NE(list.GetNamedValue(name.c_str()), nullptr) << i;
      list.SetValue(name.c_str(), i + 1);
      EXPECT_EQ(TextOf(list, name.c_str()), std::to_string(i + 1));
    }
    // The 100 "again" names plus "after". The second SetValue of each round must not have added a
    // slot.
    EXPECT_EQ(list.GetNumValuesInUse(), 101);
    for (const std::string& line : logged)
      EXPECT_EQ(line.find("VyrNamedValueList"), std::string::npos) << line;
  }
}

TEST_F(VyrNamedValueListTest, ParsesNameValueText) {
  VyrNamedValueList list("name=logo|path=\"a b.png\"| flag |size=1=2|name=again|quoted=\"x|y\"", "|", 10, -1);
  EXPECT_EQ(TextOf(list, "name"), "again");
  EXPECT_EQ(TextOf(list, "path"), "a b.png");
  EXPECT_EQ(TextOf(list, "flag"), "");
  EXPECT_EQ(list.GetNamedValue("flag")->GetType(), VyrVariant::TYPE_TEXT);
  // An item is split at its first '=' only, so the rest of "size=1=2" stays in the value.
  EXPECT_EQ(TextOf(list, "size"), "1=2");
  EXPECT_EQ(TextOf(list, "quoted"), "x");  // the separator splits inside a quoted value
  EXPECT_EQ(list.GetNamedValue("path")->GetType(), VyrVariant::TYPE_TEXT);
  // The text gives seven items but six names: name comes twice and keeps the later value, and the
  // tail y" cut off the quoted item counts as a name of its own.
  EXPECT_EQ(list.GetNumValuesInUse(), 6);

  // Only the first character of the separator counts; the name is not trimmed around '='.
  VyrNamedValueList spaced("a = 1;b=2", ";,", 4, -1);
  EXPECT_EQ(TextOf(spaced, "a "), " 1");
  EXPECT_EQ(TextOf(spaced, "b"), "2");
  EXPECT_EQ(logged, std::vector<std::string>{});
}

// One quote at most is taken from each end, so ""v"" keeps its inner pair. A lone quote must be
// consumed once, leaving an empty value, and an unclosed one loses just its opening quote.
TEST_F(VyrNamedValueListTest, QuotesAreStrippedOncePerEnd) {
  struct Case {
    const char* item;
    const char* name;
    const char* value;
  };
  for (const Case& c :
       {Case{"k=\"\"v\"\"", "k", "\"v\""}, Case{"k=\"", "k", ""}, Case{"k=\"open", "k", "open"},
        Case{"k=", "k", ""}, Case{"=v", "", "v"}, Case{"bare", "bare", ""}}) {
    SCOPED_TRACE(c.item);
    const VyrNamedValue value = VyrStringNamedValueList::ConvertToNamedValue(c.item);
    EXPECT_STREQ(value.GetName(), c.name);
    EXPECT_EQ(value.GetType(), VyrVariant::TYPE_TEXT);
    EXPECT_EQ(value.ToString(), c.value);
  }
}

TEST_F(VyrNamedValueListTest, AnEmptySeparatorAddsNothingAndLogs) {
  VyrNamedValueList list("a=1|b=2", "", 4, -1);
  EXPECT_EQ(list.GetNumValuesInUse(), 0);
  // Stops the case here if the count is wrong, since the next line reads the first entry.
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("empty separator"), std::string::npos);
}

}  // namespace
