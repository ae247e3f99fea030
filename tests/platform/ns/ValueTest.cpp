// Values: kinds, typed access, conversions and equality.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "platform/ns/collections/Dictionary.h"
#include "platform/ns/collections/Value.h"

namespace {

// Values are checked for the kind they report, for what they convert to and for when two of them
// are equal. Conversions run from one table, each row naming a value and the result expected from
// every getter. This empty type gives the tests an object with nothing to compare, so only its
// identity and its reference count matter.
class ValueMarker : public ns::Object {};

TEST(NsValue, KindsAndTypedAccess) {
  EXPECT_TRUE(ns::Value().isNull());
  EXPECT_TRUE(ns::Value(nullptr).isNull());
  EXPECT_EQ(ns::Value(true).type(), ns::Value::Type::Bool);
  EXPECT_EQ(ns::Value(7).type(), ns::Value::Type::Integer);
  EXPECT_EQ(ns::Value(7u).type(), ns::Value::Type::Integer);
  EXPECT_EQ(ns::Value(1.5f).type(), ns::Value::Type::Double);
  EXPECT_EQ(*ns::Value("text").string(), "text");
  // Asking for another kind than the one held gives null; these accessors do not convert.
  EXPECT_EQ(ns::Value("text").data(), nullptr);
  EXPECT_EQ(ns::Value(ns::Data::fromString("ab")).data()->length(), 2u);
  EXPECT_EQ(ns::Value(ns::Date(12.5)).date()->timeIntervalSince1970(), 12.5);
  ns::Value array(ns::Array{1, "two"});
  ASSERT_NE(array.array(), nullptr);
  EXPECT_EQ(array.array()->size(), 2u);
  ns::Value dictionary(ns::Dictionary{{"key", 1}});
  ASSERT_NE(dictionary.dictionary(), nullptr);
  EXPECT_EQ(dictionary.dictionary()->objectForKey("key"), ns::Value(1));

  ns::Ref<ValueMarker> marker = ns::make<ValueMarker>();
  ns::Value object(marker);
  EXPECT_EQ(object.object().get(), marker.get());
  EXPECT_EQ(object.objectAs<ValueMarker>().get(), marker.get());
  EXPECT_EQ(ns::Value(1).object(), nullptr);
  // One reference belongs to marker and one to object; the temporary ones from the checks above
  // are gone.
  EXPECT_EQ(marker->retainCount(), 2);  // the value holds a reference
}

TEST(NsValue, ConversionsFollowTheNumberAndStringRules) {
  struct Case {
    ns::Value value;
    bool flag;
    int integer;
    long long wide;
    double real;
    const char* text;
  };
  // An integer too wide for int keeps its low 32 bits, 0x100000005 giving 5, while a double out of
  // range stops at the limit, 1e20 giving INT_MAX. Fractions are cut toward zero, -2.75 to -2.
  // Truth does not follow the number for text: "YES" is true with number 0, and "0.5" is false
  // with number 0.5.
  const Case cases[] = {
      {ns::Value(), false, 0, 0, 0.0, ""},
      {ns::Value(true), true, 1, 1, 1.0, "1"},
      {ns::Value(false), false, 0, 0, 0.0, "0"},
      {ns::Value(-12), true, -12, -12, -12.0, "-12"},
      {ns::Value(0), false, 0, 0, 0.0, "0"},
      {ns::Value(0x100000005LL), true, 5, 0x100000005LL, 4294967301.0, "4294967301"},
      {ns::Value(2.75), true, 2, 2, 2.75, "2.75"},
      {ns::Value(-2.75), true, -2, -2, -2.75, "-2.75"},
      {ns::Value(0.0), false, 0, 0, 0.0, "0"},
      {ns::Value(1e20), true, INT_MAX, LLONG_MAX, 1e20, "1e+20"},
      {ns::Value(std::nan("")), true, 0, 0, std::nan(""), "nan"},
      {ns::Value(" 42x"), true, 42, 42, 42.0, " 42x"},
      {ns::Value("YES"), true, 0, 0, 0.0, "YES"},
      {ns::Value("0.5"), false, 0, 0, 0.5, "0.5"},
      {ns::Value(ns::Data::fromString("1")), false, 0, 0, 0.0, ""},
      {ns::Value(ns::Array{1}), false, 0, 0, 0.0, ""},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.text);
    EXPECT_EQ(test.value.boolValue(), test.flag);
    EXPECT_EQ(test.value.intValue(), test.integer);
    EXPECT_EQ(test.value.integerValue(), test.integer);
    EXPECT_EQ(test.value.longLongValue(), test.wide);
    // NaN is equal to nothing, not even itself, so its row needs a check of its own.
    if (std::isnan(test.real)) {
      EXPECT_TRUE(std::isnan(test.value.doubleValue()));
    } else {
      EXPECT_EQ(test.value.doubleValue(), test.real);
    }
    EXPECT_EQ(test.value.stringValue(), test.text);
  }
}

// Bool, integer and double compare as numbers, also inside an array, but text never equals a
// number. Order counts in arrays and not in dictionaries, and objects are equal only when they are
// the same one.
TEST(NsValue, EqualityComparesNumbersByValueAndContainersByContents) {
  EXPECT_EQ(ns::Value(1), ns::Value(true));
  EXPECT_EQ(ns::Value(2), ns::Value(2.0));
  EXPECT_FALSE(ns::Value(2) == ns::Value(2.5));
  EXPECT_FALSE(ns::Value(1) == ns::Value("1"));
  EXPECT_FALSE(ns::Value() == ns::Value(0));
  EXPECT_EQ(ns::Value(), ns::Value(nullptr));
  EXPECT_EQ(ns::Value(ns::Array{1, "a"}), ns::Value(ns::Array{1.0, "a"}));
  EXPECT_FALSE(ns::Value(ns::Array{1, "a"}) == ns::Value(ns::Array{"a", 1}));
  EXPECT_EQ(ns::Value(ns::Dictionary{{"a", 1}, {"b", 2}}), ns::Value(ns::Dictionary{{"b", 2}, {"a", 1}}));
  ns::Ref<ValueMarker> first = ns::make<ValueMarker>();
  ns::Ref<ValueMarker> second = ns::make<ValueMarker>();
  EXPECT_EQ(ns::Value(first), ns::Value(first));
  EXPECT_FALSE(ns::Value(first) == ns::Value(second));
}

TEST(NsValue, CopiesShareContainersWithoutCopyingThem) {
  ns::Value original(ns::Array{1, 2, 3});
  ns::Value copy = original;
  // Compares the two pointers, not the contents: both values refer to one array.
  EXPECT_EQ(copy.array(), original.array());
}

}  // namespace
