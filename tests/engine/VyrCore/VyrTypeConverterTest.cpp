// VyrTypeConverter: reading vectors, quaternions and colours from text (partial reads included)
// and the text forms written for each value type.
#include <gtest/gtest.h>

#include <climits>
#include <limits>

#include "engine/VyrCore/values/VyrTypeConverter.h"

namespace {

// Checks VyrTypeConverter in both directions, text to value and value to text. A read writes into
// the caller's object and returns whether enough components were found, so the tests also look at
// the target after a failed read. Colour text counts in 255ths, while vector and quaternion text
// holds the floats themselves.
TEST(VyrTypeConverterTest, ColourTextWithThreeOrFourComponents) {
  struct Case {
    const char* text;
    bool ok;
    VyrColour expected;
  };
  const VyrColour before(0.1f, 0.2f, 0.3f, 0.4f);
  // 51 / 255 gives the alpha of 0.2. A missing alpha becomes 1, and a negative one keeps the
  // earlier 0.4. Text with too few components fails but still writes: missing r, g and b become 0,
  // so nothing of the earlier colour survives.
  for (const Case& c : {
           Case{"255,128,0", true, VyrColour(1.0f, 128.0f / 255.0f, 0.0f, 1.0f)},
           Case{"255,128,0,51", true, VyrColour(1.0f, 128.0f / 255.0f, 0.0f, 0.2f)},
           Case{"255,128,0,-1", true, VyrColour(1.0f, 128.0f / 255.0f, 0.0f, 0.4f)},  // alpha kept
           Case{"255", false, VyrColour(1.0f, 0.0f, 0.0f, 1.0f)},
           Case{"", false, VyrColour(0.0f, 0.0f, 0.0f, 1.0f)},
       }) {
    SCOPED_TRACE(c.text);
    VyrColour colour = before;
    EXPECT_EQ((VyrTypeConverter<const char*, VyrColour>::Convert(c.text, colour)), c.ok);
    EXPECT_FLOAT_EQ(colour.r, c.expected.r);
    EXPECT_FLOAT_EQ(colour.g, c.expected.g);
    EXPECT_FLOAT_EQ(colour.b, c.expected.b);
    EXPECT_FLOAT_EQ(colour.a, c.expected.a);
  }
}

TEST(VyrTypeConverterTest, VectorAndQuaternionTextNeedEveryComponent) {
  VyrVector3 vector(9, 9, 9);
  EXPECT_TRUE((VyrTypeConverter<const char*, VyrVector3>::Convert("1.5,-2,3e2", vector)));
  EXPECT_FLOAT_EQ(vector.x, 1.5f);
  EXPECT_FLOAT_EQ(vector.y, -2.0f);
  EXPECT_FLOAT_EQ(vector.z, 300.0f);
  // False does not mean untouched: x and y have already been overwritten with 4 and 5.
  EXPECT_FALSE((VyrTypeConverter<const char*, VyrVector3>::Convert("4,5", vector)));
  EXPECT_FLOAT_EQ(vector.x, 4.0f);
  EXPECT_FLOAT_EQ(vector.z, 300.0f);  // components not read keep their value

  VyrQuaternion quaternion(9, 9, 9, 9);
  EXPECT_TRUE((VyrTypeConverter<const char*, VyrQuaternion>::Convert("0,0.5,0,0.75", quaternion)));
  EXPECT_FLOAT_EQ(quaternion.y, 0.5f);
  EXPECT_FLOAT_EQ(quaternion.w, 0.75f);
  EXPECT_FALSE((VyrTypeConverter<const char*, VyrQuaternion>::Convert("1,2,3", quaternion)));

  VyrVector4 vector4;
  EXPECT_TRUE((VyrTypeConverter<const char*, VyrVector4>::Convert("1,2,3,4", vector4)));
  EXPECT_FLOAT_EQ(vector4.w, 4.0f);
  EXPECT_FALSE((VyrTypeConverter<const char*, VyrVector4>::Convert("1.0,2.0", vector4)));
}

TEST(VyrTypeConverterTest, ValuesToText) {
  VyrString text;
  VyrTypeConverter<bool, VyrString>::Convert(true, text);
  EXPECT_EQ(text, "1");
  VyrTypeConverter<int, VyrString>::Convert(INT_MIN, text);
  EXPECT_EQ(text, "-2147483648");
  VyrTypeConverter<long long, VyrString>::Convert(LLONG_MAX, text);
  EXPECT_EQ(text, "9223372036854775807");
  VyrTypeConverter<float, VyrString>::Convert(1.5f, text);
  EXPECT_EQ(text, "1.500000");
  VyrTypeConverter<VyrVector3, VyrString>::Convert(VyrVector3(1, 2, 3), text);
  EXPECT_EQ(text, "1.000000,2.000000,3.000000");
  VyrVector4 vector4(1, 2, 3);
  // The constructor takes three components, so w is set by itself.
  vector4.w = 4;
  VyrTypeConverter<VyrVector4, VyrString>::Convert(vector4, text);
  EXPECT_EQ(text, "1.000000,2.000000,3.000000,4.000000");
  // A default quaternion is the identity, with w at 1.
  VyrTypeConverter<VyrQuaternion, VyrString>::Convert(VyrQuaternion(), text);
  EXPECT_EQ(text, "0.000000,0.000000,0.000000,1.000000");

  // Colour bytes are truncated; products outside the int range saturate and NaN writes 0.
  VyrTypeConverter<VyrColour, VyrString>::Convert(VyrColour(0.999f, 2.0f, -1.0f, 0.5f), text);
  // 0.999 x 255 = 254.745 is cut to 254. Nothing clamps to 0..255, so 2.0 gives 510 and -1.0 gives
  // -255. Alpha is not written.
  EXPECT_EQ(text, "254,510,-255");
  const float nan = std::numeric_limits<float>::quiet_NaN();
  VyrTypeConverter<VyrColour, VyrString>::Convert(VyrColour(nan, 1e30f, -1e30f, 0.0f), text);
  // 1e30 x 255 lies far beyond int, so it ends at INT_MAX, and its negative at INT_MIN.
  EXPECT_EQ(text, "0,2147483647,-2147483648");
}

}  // namespace
