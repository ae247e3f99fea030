// VyrString formatting and the engine containers: first-buffer and retry sizes, formatting
// errors, heap tags, and element strings copied up to their source's first NUL.
#include <gtest/gtest.h>

#include <string>

#include "engine/VyrCore/containers/VyrContainers.h"
#include "engine/VyrCore/strings/VyrString.h"

namespace {

TEST(VyrString, FormatsShortAndLongResults) {
  EXPECT_EQ(VyrString().sprintf("%d-%s", 42, "x"), "42-x");
  EXPECT_EQ(VyrString(1000, "%d", 5), "5");

  // Results longer than the first 256-byte buffer are formatted again into a big enough one.
  const std::string long_text(300, 'q');
  EXPECT_EQ(std::string_view(VyrString().sprintf("%s!", long_text.c_str())), long_text + "!");
  const std::string huge_text(100000, 'z');
  EXPECT_EQ(VyrString(0, "<%s>", huge_text.c_str()).size(), huge_text.size() + 2);
  EXPECT_EQ(VyrString().sprintf(10UL, "%s", std::string(255, 'a').c_str()).size(), 255u);
  EXPECT_EQ(VyrString().sprintf(10UL, "%s", std::string(256, 'a').c_str()).size(), 256u);
}

TEST(VyrString, SprintfReplacesContentsAndReturnsItself) {
  VyrString text("old");
  VyrString& result = text.sprintf("%05.1f", 2.25);
  EXPECT_EQ(&result, &text);
  EXPECT_EQ(text, "002.2");
}

TEST(VyrString, AFormattingErrorLeavesTheStringAsItWas) {
  // A wide character the default locale cannot write makes the formatter fail.
  const wchar_t* unwritable = L"caf\u00e9";
  VyrString text("kept");
  EXPECT_EQ(&text.sprintf("%ls", unwritable), &text);
  EXPECT_EQ(text, "kept");
  EXPECT_EQ(text.sprintf(1000UL, "%ls", unwritable), "kept");
  EXPECT_EQ(VyrString(0, "%ls", unwritable), "");
}

TEST(VyrString, CarriesHeapZeroWithoutAHeapId) {
  EXPECT_EQ(VyrString("abc").get_allocator().heap(), 0);
  EXPECT_EQ(VyrString().get_allocator().heap(), 0);
}

TEST(VyrContainers, CarryTheirHeapTag) {
  VyrVector<int> vector(7);
  vector.push_back(1);
  EXPECT_EQ(vector.get_allocator().heap(), 7);
  const VyrVector<int> copy(vector);
  EXPECT_EQ(copy.get_allocator().heap(), -1);
  EXPECT_EQ(copy.size(), 1u);

  VyrVector<int> filled(3, 9, 4);
  EXPECT_EQ(filled.size(), 3u);
  EXPECT_EQ(filled[2], 9);

  VyrMap<int, VyrString> map(5);
  map[2] = "two";
  EXPECT_EQ(map.get_allocator().heap(), 5);
  VyrList<int> list(6);
  list.push_back(3);
  EXPECT_EQ(list.get_allocator().heap(), 6);
  VyrSet<int> set(8);
  set.insert(4);
  EXPECT_EQ(set.get_allocator().heap(), 8);
  VyrStack<int> stack(9);
  stack.push(1);
  stack.push(2);
  EXPECT_EQ(stack.top(), 2);
  VyrArray<int, 4> array;
  for (int value : array) EXPECT_EQ(value, 0);
}

TEST(VyrContainers, ElementStringsEndAtTheSourcesFirstNul) {
  VyrString with_nul("ab");
  with_nul.push_back('\0');
  with_nul.append("cd");
  ASSERT_EQ(with_nul.size(), 5u);

  VyrVector<VyrString> strings;
  strings.push_back(with_nul);
  EXPECT_EQ(strings[0], "ab");
  EXPECT_NE(strings[0].data(), with_nul.data());
}

}  // namespace
