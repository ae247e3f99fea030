// VyrStringList::ExpandList: separators, stripping, quoting directly after a separator, empty items.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/VyrCore/strings/VyrStringList.h"

namespace {

std::vector<std::string> Expand(const char* text, char separator = ',') {
  VyrVector<VyrString> out;
  out.push_back("stale");
  VyrStringList::ExpandList(out, text, separator);
  return std::vector<std::string>(out.begin(), out.end());
}

using Items = std::vector<std::string>;

TEST(VyrStringList, ExpandsListsAsQuotedAndPlainItems) {
  struct Case {
    const char* text;
    Items items;
  };
  const Case cases[] = {
      {"a, b ,c", {"a", "b", "c"}},
      {"x,'p,q',y", {"x", "p,q", "y"}},
      {"'p,q',y", {"'p", "q'", "y"}},  // no quoting at the very start
      {"a,,b,", {"a", "", "b"}},       // empty middle item kept, empty last item dropped
      {"a, ", {"a", ""}},              // a blank last item is not empty until stripped
      {"x,\"p, q\" ,y", {"x", "p, q", "y"}},
      {"x, 'p,q'", {"x", "'p", "q'"}},               // a blank after the separator ends quoting's chance
      {"x,'it\\'s,ok',y", {"x", "it\\'s,ok", "y"}},  // an escaped quote does not close; the backslash stays
      {"x,'a\"b,c'", {"x", "a\"b,c"}},               // the other quote is ordinary inside
      {"x,''p,q''", {"x", "p,q'"}},  // a quote right after a quote opens again instead of closing
      {"x,'open,to the end", {"x", "open,to the end"}},
      {"a'b,c", {"a'b", "c"}},
      {"", {}},
      {",", {""}},
      {"  lone  ", {"lone"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Expand(c.text), c.items) << c.text;
}

TEST(VyrStringList, UsesTheGivenSeparator) {
  EXPECT_EQ(Expand("a;b, c;'d;e'", ';'), (Items{"a", "b, c", "d;e"}));
  EXPECT_EQ(Expand("one two", ' '), (Items{"one", "two"}));
}

TEST(VyrStringList, ANullTextGivesNoItems) { EXPECT_EQ(Expand(nullptr), Items{}); }

}  // namespace
