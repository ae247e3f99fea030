// VyrTranslationManager and VyrGlobalTranslationManager: tokens, escapes, nested answers, the depth
// limit, translator order, removal and ownership.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/VyrLocale/VyrGlobalTranslationManager.h"
#include "engine/VyrLocale/VyrTranslationManager.h"

namespace {

using Table = std::map<std::string, std::string>;

// Answers from a fixed table and counts its destructions.
class TableTranslator : public VyrTranslator {
 public:
  explicit TableTranslator(Table table, int* destroyed = nullptr)
      : table_(std::move(table)), destroyed_(destroyed) {}
  ~TableTranslator() override {
    if (destroyed_ != nullptr) ++*destroyed_;
  }
  bool Translate(const VyrString& key, VyrString& result) override {
    ++asked;
    const auto it = table_.find(std::string(key));
    if (it == table_.end()) return false;
    result = it->second.c_str();
    return true;
  }
  int asked = 0;

 private:
  Table table_;
  int* destroyed_;
};

std::string Expand(const VyrTranslationManager& manager, const std::string& text) {
  return std::string(manager.Translate(VyrString(text.c_str()), 0));
}

TEST(VyrTranslationManager, ExpandsTokensAndEscapes) {
  VyrTranslationManager manager;
  manager.AddTranslator("ID", new TableTranslator(Table{{"HELLO", "Hello"}, {"QUOTE_3", "Third quote"}}));
  struct Case {
    std::string text;
    std::string expected;
  };
  const Case cases[] = {
      {"[ID_HELLO], world", "Hello, world"},
      {"<[ID_QUOTE_3]>", "<Third quote>"},  // the key keeps its own underscores
      {"[ID_UNKNOWN] stays", "[ID_UNKNOWN] stays"},
      {"[[ID_HELLO]", "[ID_HELLO]"},  // "[[" is one "[" and opens nothing
      {"a ] b", "a ] b"},
      {"one\\\\two", "one\\two"},
      {"one\\ntwo\\tthree", "one\ntwo\tthree"},
      {"\\x41\\x62c", "Abc"},
      {"\\x00x", "x"},         // a zero value adds nothing
      {"\\x4zQ", "\x04Q"},     // the escape always spans four characters
      {"end\\x4", "end\x04"},  // ... but never beyond the end of the text
      {"end\\x", "end"},
      {"\\q and \\", "\\q and \\"},  // other letters and a final backslash stay
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Expand(manager, c.text), c.expected) << c.text;
}

TEST(VyrTranslationManager, MalformedTokensReturnTheWholeInputUnchanged) {
  VyrTranslationManager manager;
  manager.AddTranslator("ID", new TableTranslator(Table{{"HELLO", "Hello"}}));
  const std::string inputs[] = {
      "[ID_HELLO] then [ID_HELLO\\n",  // unterminated: earlier tokens and escapes are dropped too
      "\\n[IDHELLO]",                  // no "_"
      "\\n[NOPE_HELLO]",               // no list under that name
      "\\n[ID] x_",                    // the first "_" lies after the "]"
      "trailing [",
  };
  for (const std::string& input : inputs) EXPECT_EQ(Expand(manager, input), input) << input;
}

TEST(VyrTranslationManager, AnswersAreExpandedAgain) {
  VyrTranslationManager manager;
  manager.AddTranslator(
      "ID", new TableTranslator(
                Table{{"GREETING", "[ID_HELLO]\\n[ID_NAME]"}, {"HELLO", "Hello"}, {"NAME", "[[you]"}}));
  EXPECT_EQ(Expand(manager, "[ID_GREETING]!"), "Hello\n[you]!");
}

TEST(VyrTranslationManager, SelfReferenceStopsAtTheDepthLimitWithTheTokenUnexpanded) {
  VyrTranslationManager manager;
  auto* loop = new TableTranslator(Table{{"LOOP", "x[ID_LOOP]"}, {"A", "[ID_B]"}, {"B", "[ID_A]"}});
  manager.AddTranslator("ID", loop);
  const std::string expanded = Expand(manager, "[ID_LOOP]");
  EXPECT_EQ(expanded, std::string(VyrTranslationManager::kMaxExpansionDepth, 'x') + "[ID_LOOP]");
  EXPECT_EQ(Expand(manager, "[ID_A]"), "[ID_A]");  // an even number of hops leads back to A
}

TEST(VyrTranslationManager, EarlierTranslatorsOfANameAreAskedFirst) {
  VyrTranslationManager manager;
  auto* first = new TableTranslator(Table{{"A", "first A"}});
  auto* second = new TableTranslator(Table{{"A", "second A"}, {"B", "second B"}});
  manager.AddTranslator("ID", first);
  manager.AddTranslator("ID", second);
  manager.AddTranslator("PLT", new TableTranslator(Table{{"A", "platform A"}}));
  EXPECT_EQ(Expand(manager, "[ID_A] [ID_B] [PLT_A]"), "first A second B platform A");
  EXPECT_EQ(second->asked, 1);  // only for B
}

TEST(VyrTranslationManager, RemovalTakesEveryOccurrenceAndDestroysNothing) {
  int destroyed = 0;
  TableTranslator twice(Table{{"A", "a"}}, &destroyed);
  TableTranslator never(Table{}, &destroyed);
  {
    VyrTranslationManager manager;
    manager.AddTranslator("ID", &twice);
    manager.AddTranslator("ID", &twice);
    manager.AddTranslator("X", &twice);
    EXPECT_TRUE(manager.RemoveTranslator(&twice));
    EXPECT_FALSE(manager.RemoveTranslator(&twice));
    EXPECT_FALSE(manager.RemoveTranslator(&never));
    // The emptied list still exists, so its tokens are kept rather than failing the whole text.
    EXPECT_EQ(Expand(manager, "[ID_A] \\n"), "[ID_A] \n");
  }
  EXPECT_EQ(destroyed, 0);
}

TEST(VyrTranslationManager, DestroysEachRegisteredTranslatorOnce) {
  int destroyed = 0;
  {
    VyrTranslationManager manager;
    auto* shared = new TableTranslator(Table{}, &destroyed);
    manager.AddTranslator("ID", shared);
    manager.AddTranslator("ID", shared);
    manager.AddTranslator("PLT", shared);
    manager.AddTranslator("PLT", new TableTranslator(Table{}, &destroyed));
    manager.AddTranslator("PLT", nullptr);
  }
  EXPECT_EQ(destroyed, 2);
}

TEST(VyrGlobalTranslationManager, InstanceIsSetForTheManagersLifetime) {
  EXPECT_EQ(VyrGlobalTranslationManager::instance, nullptr);
  {
    VyrGlobalTranslationManager manager;
    EXPECT_EQ(VyrGlobalTranslationManager::instance, &manager);
  }
  EXPECT_EQ(VyrGlobalTranslationManager::instance, nullptr);
}

}  // namespace
