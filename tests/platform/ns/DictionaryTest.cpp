// Insertion-ordered dictionaries: order, replacement, removal and equality.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ns/collections/Dictionary.h"

namespace {

std::vector<std::string> keysInOrder(const ns::Dictionary& dictionary) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : dictionary) keys.push_back(key);
  return keys;
}

TEST(NsDictionary, IteratesInInsertionOrder) {
  ns::Dictionary dictionary;
  dictionary.reserve(20);
  for (const char* key : {"zeta", "alpha", "mu", "beta", "omega", "delta"}) dictionary.setObject(key, key);
  EXPECT_EQ(keysInOrder(dictionary),
            (std::vector<std::string>{"zeta", "alpha", "mu", "beta", "omega", "delta"}));
  EXPECT_EQ(dictionary.allKeys(), keysInOrder(dictionary));
  EXPECT_EQ(dictionary.count(), 6u);
}

TEST(NsDictionary, ReplacingKeepsThePlaceAndRemovingClosesTheGap) {
  ns::Dictionary dictionary{{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}};
  dictionary.setObject("two", "b");
  EXPECT_EQ(keysInOrder(dictionary), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(dictionary.objectForKey("b"), ns::Value("two"));

  dictionary.removeObjectForKey("b");
  dictionary.removeObjectForKey("missing");
  EXPECT_EQ(keysInOrder(dictionary), (std::vector<std::string>{"a", "c", "d"}));
  // Lookups still find the entries that moved up.
  EXPECT_EQ(dictionary.objectForKey("c"), ns::Value(3));
  EXPECT_EQ(dictionary.objectForKey("d"), ns::Value(4));
  EXPECT_FALSE(dictionary.contains("b"));

  dictionary.setObject(5, "b");  // a removed key comes back at the end
  EXPECT_EQ(keysInOrder(dictionary), (std::vector<std::string>{"a", "c", "d", "b"}));
  EXPECT_EQ(dictionary.objectForKey("d"), ns::Value(4));
}

TEST(NsDictionary, MissingKeysReadAsNull) {
  ns::Dictionary dictionary{{"present", ns::Value()}};
  EXPECT_EQ(dictionary.find("absent"), nullptr);
  EXPECT_TRUE(dictionary.objectForKey("absent").isNull());
  // A stored null (the platform's null object) is present.
  EXPECT_TRUE(dictionary.contains("present"));
}

TEST(NsDictionary, EqualityIgnoresOrder) {
  ns::Dictionary first{{"a", 1}, {"b", "x"}};
  ns::Dictionary second{{"b", "x"}, {"a", 1}};
  EXPECT_EQ(first, second);
  second.setObject("y", "b");
  EXPECT_FALSE(first == second);
  second.removeAllObjects();
  EXPECT_TRUE(second.empty());
  EXPECT_FALSE(first == second);
}

}  // namespace
