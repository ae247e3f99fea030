// Property value text forms: type names by key, intermediate types, value to text per type, text
// to value per type name (case rules, parse failures, vectors with empty and long elements), and
// the round trip the properties serialiser relies on.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/VyrCentral/objects/VyrPropertyValueConversion.h"

namespace {

// Checks property values in both directions: a key gives the type name, ConvertAnyToString writes
// the value as text, and ConvertStringToAny reads text back by type name. The tables pair an input
// with the expected text or with a check function built by the Expect helpers. The directions are
// not symmetrical. The types short, uchar, ushort, uint and double are read from text but not
// written, and a char is written as its number but read as a character. The last test therefore
// uses only types whose text reads back to the same value.
const uintptr_t kObjectKey = VyrPropertyValueType<VyrObject*>::Key();

TEST(VyrPropertyValueConversionTest, TypeNamesAndIntermediateTypesByKey) {
  struct Case {
    uintptr_t key;
    const char* name;
    bool intermediate;
  };
  // Having a name and being intermediate are separate answers: 101 and 102 have names but are not
  // intermediate. Keys without a name, including that of an object pointer, give an empty string
  // and not null.
  for (const Case& c : {Case{2, "bool", true},
                        Case{3, "char", true},
                        Case{4, "short", true},
                        Case{5, "int", true},
                        Case{8, "uchar", true},
                        Case{9, "ushort", true},
                        Case{10, "uint", true},
                        Case{13, "float", true},
                        Case{14, "double", true},
                        Case{15, "string", true},
                        Case{17, "vector3", true},
                        Case{18, "vector4", true},
                        Case{19, "quaternion", true},
                        Case{101, "intvector", false},
                        Case{102, "floatvector", false},
                        Case{103, "", false},
                        Case{0, "", false},
                        Case{1, "", false},
                        Case{6, "", false},
                        Case{16, "", false},
                        Case{kObjectKey, "", false}}) {
    SCOPED_TRACE(c.key);
    EXPECT_STREQ(GetTypeName(c.key), c.name);
    EXPECT_EQ(IsIntermediateType(c.key), c.intermediate);
  }
  // A string vector still holds its own name.
  EXPECT_STREQ(boost::any(VyrVector<VyrString>()).type_name(), "stringvector");
}

TEST(VyrPropertyValueConversionTest, ValuesToText) {
  VyrObject object;
  VyrVector4 vector4(1, 2, 3);
  // The constructor call above sets three components, so w is set on its own.
  vector4.w = -4;
  struct Case {
    const char* label;
    boost::any value;
    const char* text;  // null: the output keeps what it held
  };
  // There are three outcomes. Supported types replace the output, with floats written to six
  // decimals (1.5 gives "1.500000"); short, uchar, ushort, uint and double leave it untouched; an
  // empty value, an int vector and an object pointer clear it.
  const std::vector<Case> cases = {
      {"bool", true, "1"},
      {"char", 'A', "65"},
      {"int", -12, "-12"},
      {"float", 1.5f, "1.500000"},
      {"string", VyrString("a, b"), "a, b"},
      {"vector3", VyrVector3(1, 2, 3), "1.000000,2.000000,3.000000"},
      {"vector4", vector4, "1.000000,2.000000,3.000000,-4.000000"},
      {"quaternion", VyrQuaternion(0, 0, 0, 1), "0.000000,0.000000,0.000000,1.000000"},
      {"short", short{3}, nullptr},
      {"uchar", static_cast<unsigned char>(3), nullptr},
      {"ushort", static_cast<unsigned short>(3), nullptr},
      {"uint", 3u, nullptr},
      {"double", 3.0, nullptr},
      {"empty", boost::any(), ""},
      {"int vector", VyrVector<int>(), ""},
      {"object", &object, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The starting text tells an output that was cleared from one that was never touched.
    VyrString out = "before";
    ConvertAnyToString(&c.value, out);
    EXPECT_EQ(out, c.text != nullptr ? c.text : "before");
  }
  VyrString out = "before";
  // A null value pointer clears the output, as an empty value does.
  ConvertAnyToString(nullptr, out);
  EXPECT_EQ(out, "");
}

// Builds a check that requires exactly the type T: any_cast to a pointer gives null for any other
// held type, so Expect(1.5f) fails on a double. The lambda must return void, because ASSERT_NE
// leaves it with a plain return.
template <typename T>
std::function<void(const boost::any&)> Expect(T expected) {
  return [expected](const boost::any& value) {
    const T* held = boost::any_cast<T>(&value);
    ASSERT_NE(held, nullptr) << "holds " << value.type_name();
    EXPECT_EQ(*held, expected);
  };
}

// Checks a vector or quaternion by its key: 17 is vector3, 18 vector4 and 19 quaternion. The w
// argument is ignored for 17, which has no fourth component.
std::function<void(const boost::any&)> ExpectComponents(float x, float y, float z, float w, uintptr_t key) {
  return [=](const boost::any& value) {
    ASSERT_EQ(value.type(), key);
    // The later components are read by index from x, which relies on x, y, z and w lying one after
    // another as floats.
    const float* components = nullptr;
    if (key == 17) components = &boost::any_cast<VyrVector3>(&value)->x;
    if (key == 18) components = &boost::any_cast<VyrVector4>(&value)->x;
    if (key == 19) components = &boost::any_cast<VyrQuaternion>(&value)->x;
    ASSERT_NE(components, nullptr);
    EXPECT_FLOAT_EQ(components[0], x);
    EXPECT_FLOAT_EQ(components[1], y);
    EXPECT_FLOAT_EQ(components[2], z);
    if (key != 17) {
      EXPECT_FLOAT_EQ(components[3], w);
    }
  };
}

// Copies the held elements into a std::vector, so number and order are compared in one step.
template <typename T>
std::function<void(const boost::any&)> ExpectVector(std::vector<T> expected) {
  return [expected](const boost::any& value) {
    const VyrVector<T>* held = boost::any_cast<VyrVector<T>>(&value);
    ASSERT_NE(held, nullptr) << "holds " << value.type_name();
    EXPECT_EQ(std::vector<T>(held->begin(), held->end()), expected);
  };
}

void ExpectEmpty(const boost::any& value) { EXPECT_TRUE(value.empty()) << "holds " << value.type_name(); }

TEST(VyrPropertyValueConversionTest, TextToValueByTypeName) {
  // Both long elements have 60 characters, and the number is still worth 1; they must come through
  // whole.
  const std::string long_element(60, 's');
  const std::string long_number = "1." + std::string(58, '0');
  struct Case {
    const char* type_name;
    std::string text;
    std::function<void(const boost::any&)> check;
  };
  // Scalar names match in any case. Text that isn't a number gives 0 and trailing characters are
  // dropped, so "abc" gives 0 and "12x" gives 12. For bool, "YES" is true but "2" is false. A char
  // takes the character itself, or the zero character for empty text. An unknown or empty type
  // name gives an empty value.
  const std::vector<Case> cases = {
      {"FLOAT", "1.5", Expect(1.5f)},
      {"float", "abc", Expect(0.0f)},
      {"Bool", "YES", Expect(true)},
      {"bool", "2", Expect(false)},
      {"double", "2.25", Expect(2.25)},
      {"char", "A", Expect('A')},
      {"char", "", Expect('\0')},
      {"short", "-7", Expect(short{-7})},
      {"int", "12x", Expect(12)},
      {"INT", "x", Expect(0)},
      {"uchar", "z", Expect(static_cast<unsigned char>('z'))},
      {"ushort", "300", Expect(static_cast<unsigned short>(300))},
      {"uint", "42", Expect(42u)},
      {"String", " a b ", Expect(VyrString(" a b "))},
      {"vector3", "1,2", ExpectComponents(1, 2, 0, 0, 17)},
      {"vector4", "1,2,3,4", ExpectComponents(1, 2, 3, 4, 18)},
      {"vector4", "1.0,2.0", ExpectComponents(1, 2, 0, 0, 18)},
      {"Quaternion", "0.5,0.5", ExpectComponents(0.5f, 0.5f, 0, 0, 19)},
      {"floatvector", "1,,2,", ExpectVector<float>({1, 2})},
      {"floatvector", long_number + ",2", ExpectVector<float>({1, 2})},
      {"intvector", ",3,x,,4", ExpectVector<int>({3, 0, 4})},
      {"intvector", "", ExpectVector<int>({})},
      {"stringvector", " a,b ," + long_element,
       ExpectVector<VyrString>({" a", "b ", VyrString(long_element)})},
      {"FloatVector", "1,2", ExpectEmpty},
      {"matrix", "1", ExpectEmpty},
      {"", "1", ExpectEmpty},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type_name) + " <- \"" + c.text + "\"");
    // Fixed-size vectors fill missing components with 0, so "1,2" gives 1, 2, 0. List types split
    // at commas and skip empty elements, but an unreadable number stays as 0: ",3,x,,4" gives 3,
    // 0, 4. Strings keep their blanks. List names must match in case, so "FloatVector" gives an
    // empty value.
    c.check(ConvertStringToAny(c.type_name, VyrString(c.text)));
  }
}

TEST(VyrPropertyValueConversionTest, VectorReadersAcceptOnlyTheirOwnName) {
  // Starts with an int, so that a refused call can be seen to leave the output alone.
  boost::any out = 5;
  EXPECT_FALSE(ConvertStringToAnyVector<int>("floatvector", "1,2", out));
  EXPECT_FALSE(ConvertStringToAnyVector<float>("FLOATVECTOR", "1,2", out));
  EXPECT_FALSE(ConvertStringToAnyVector<VyrString>("intvector", "1,2", out));
  EXPECT_EQ(*boost::any_cast<int>(&out), 5);  // left alone
  // Success replaces the old value, type included: the int gives way to a string vector with key
  // 103.
  EXPECT_TRUE(ConvertStringToAnyVector<VyrString>("stringvector", "p,q", out));
  EXPECT_EQ(out.type(), 103u);
}

TEST(VyrPropertyValueConversionTest, ValuesWithATextFormSurviveTheRoundTrip) {
  VyrVector4 vector4(0.25f, -2, 8);
  vector4.w = 16;
  // The fractions are exact in binary and fit into six decimals, so no digits are lost: 0.125
  // becomes "0.125000" and reads back as 0.125. The string shows that '=' and '|' need no escaping
  // here.
  for (const boost::any& value : {boost::any(true), boost::any(false), boost::any(-123), boost::any(0.125f),
                                  boost::any(VyrString("x=1|y")), boost::any(VyrVector3(1, -2, 3.5f)),
                                  boost::any(vector4), boost::any(VyrQuaternion(0.5f, 0.5f, -0.5f, 0.5f))}) {
    SCOPED_TRACE(value.type_name());
    VyrString text;
    ConvertAnyToString(&value, text);
    const boost::any back = ConvertStringToAny(GetTypeName(value.type()), text);
    // An unrecognised name would give an empty value, which has to stop the test before the texts
    // are compared.
    ASSERT_EQ(back.type(), value.type());
    VyrString text_again;
    ConvertAnyToString(&back, text_again);
    // Comparing the two texts covers every type in the list without a cast for each.
    EXPECT_EQ(text_again, text);
  }
}

}  // namespace
