// The JSON form of property-list values: every kind round-trips, malformed or too deeply nested text
// is refused.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/ns/collections/Dictionary.h"
#include "platform/ns/data/PropertyListJson.h"

namespace {

// Encodes values to JSON text, decodes that text and compares the result with the start value,
// then feeds both directions input they must refuse. Marker is an object of no storable kind, used
// to make the encoder fail. Both calls report refusal through an empty optional, so a test asserts
// success before it dereferences. nestedText and nestedValue build the same nesting as text and as
// a value, which lets the depth limit be tested from both sides.
class Marker : public ns::Object {};

TEST(NsPropertyListJson, EveryStorableKindRoundTripsInOrder) {
  const uint8_t bytes[] = {0x00, 0xff, 0x10, 0x7f};
  ns::Dictionary nested{{"z", 1}, {"a", ns::Array{true, "x", ns::Value()}}};
  ns::Dictionary original{
      {"int", -42},
      {"big", 9007199254740993LL},
      {"double", 0.1},
      {"whole double", 2.0},
      {"flag", false},
      {"text", "h\xc3\xa9llo \"quoted\""},
      {"data", ns::Data(bytes, sizeof bytes)},
      {"empty data", ns::Data()},
      {"date", ns::Date(1289260800.25)},
      {"null", ns::Value()},
      {"nested", nested},
      {"infinite", std::numeric_limits<double>::infinity()},
      {"$data", "a key that looks like a tag"},
      {"$$", "dollars"},
  };
  auto text = ns::encodePropertyList(original);
  ASSERT_TRUE(text);
  auto decoded = ns::decodePropertyList(*text);
  ASSERT_TRUE(decoded);
  const ns::Dictionary* dictionary = decoded->dictionary();
  ASSERT_NE(dictionary, nullptr);
  EXPECT_EQ(dictionary->allKeys(), original.allKeys());
  for (const auto& [key, value] : original) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(dictionary->contains(key));
    // The type is compared apart from the value, so 2.0 coming back as an integer would fail here
    // whatever equality makes of it.
    EXPECT_EQ(dictionary->objectForKey(key).type(), value.type());
    EXPECT_EQ(dictionary->objectForKey(key), value);
  }
  // The order check above covers the outer keys only; here the nested ones must keep theirs, z put
  // in before a.
  EXPECT_EQ(dictionary->objectForKey("nested").dictionary()->allKeys(), nested.allKeys());
  // Integers stay exact beyond a double's 53 bits.
  EXPECT_EQ(dictionary->objectForKey("big").longLongValue(), 9007199254740993LL);
}

TEST(NsPropertyListJson, NotANumberSurvives) {
  auto text = ns::encodePropertyList(ns::Value(std::numeric_limits<double>::quiet_NaN()));
  ASSERT_TRUE(text);
  auto decoded = ns::decodePropertyList(*text);
  ASSERT_TRUE(decoded);
  // NaN is unequal to itself, so this value needs isnan and cannot join the equality loop above.
  EXPECT_TRUE(std::isnan(decoded->doubleValue()));
}

TEST(NsPropertyListJson, ObjectsAndInvalidTextCannotBeEncoded) {
  // The object sits inside an array, so the encoder has to look into containers to refuse it.
  EXPECT_FALSE(ns::encodePropertyList(ns::Value(ns::Array{ns::Value(ns::make<Marker>())})));
  EXPECT_FALSE(ns::encodePropertyList(ns::Value("\xff\xfe not UTF-8")));
}

TEST(NsPropertyListJson, MalformedInputIsRejected) {
  const char* inputs[] = {
      "",
      "{",
      "{\"a\": }",
      "{\"$data\": \"abc\"}",        // odd number of hex digits
      "{\"$data\": \"zz\"}",         // not hex
      "{\"$date\": \"yesterday\"}",  // not a number
      "{\"$unknown\": 1}",           // unknown tag
      "{\"a\": 1, \"$date\": 2}",    // a tag-like key in a dictionary
      "{\"$double\": \"big\"}",
  };
  for (const char* input : inputs) EXPECT_FALSE(ns::decodePropertyList(input)) << input;
}

// Arrays or dictionaries nested levels deep, as text and as a value.
std::string nestedText(int levels, bool dictionaries) {
  // For example, two levels of dictionaries give {"k": {"k": 1}} and zero levels give a bare 1.
  std::string text;
  for (int level = 0; level < levels; ++level) text += dictionaries ? "{\"k\": " : "[";
  text += "1";
  for (int level = 0; level < levels; ++level) text += dictionaries ? "}" : "]";
  return text;
}

ns::Value nestedValue(int levels) {
  ns::Value value(1);
  for (int level = 0; level < levels; ++level) value = ns::Value(ns::Array{value});
  return value;
}

TEST(NsPropertyListJson, NestingDeeperThanTheLimitIsMalformed) {
  const int limit = ns::kMaximumPropertyListDepth;
  struct Case {
    int levels;
    bool dictionaries;
    bool accepted;
  };
  // The limit counts containers and not the 1 inside them: exactly limit levels pass and one more
  // fails. The two huge depths must also end in a plain refusal; a parser recursing without a
  // bound could exhaust the stack there.
  const Case cases[] = {{limit, false, true},     {limit, true, true},   {limit + 1, false, false},
                        {limit + 1, true, false}, {20000, false, false}, {200000, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.levels) + (c.dictionaries ? " dictionaries" : " arrays"));
    EXPECT_EQ(ns::decodePropertyList(nestedText(c.levels, c.dictionaries)).has_value(), c.accepted);
  }
  std::optional<std::string> deepest = ns::encodePropertyList(nestedValue(limit));
  ASSERT_TRUE(deepest);
  EXPECT_EQ(ns::decodePropertyList(*deepest), nestedValue(limit));
  EXPECT_FALSE(ns::encodePropertyList(nestedValue(limit + 1))) << "nothing is written that cannot be read";
}

}  // namespace
