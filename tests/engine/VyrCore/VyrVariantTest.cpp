// VyrVariant: inline and separate storage, copies, the int/bool/text conversions and their
// failures, write-back of ToInt/ToBoolean, and binary blocks.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/VyrCore/values/VyrVariant.h"

namespace {

// Pins down how VyrVariant stores, copies and converts its value. Small values sit in a 16-byte
// inline buffer and larger ones in a separate buffer. CheckConversionTo writes to an output and
// leaves the variant alone, while ToInt and ToBoolean replace the stored value when they succeed.
// A test that needs the original type or text must therefore read it before calling those two.
TEST(VyrVariantTest, TextUpTo15CharactersIsInlineLongerTakesAnExactSeparateBuffer) {
  VyrVariant value(-1);
  EXPECT_EQ(value.GetType(), VyrVariant::TYPE_EMPTY);
  EXPECT_EQ(value.GetHeap(), 0);  // clamped

  // 15 characters and the terminator fill the 16 inline bytes exactly.
  value.SetValue("fifteen chars!!");
  EXPECT_TRUE(value.IsInline());
  EXPECT_EQ(value.ToString(), "fifteen chars!!");

  value.SetValue("sixteen chars!!!");
  EXPECT_FALSE(value.IsInline());
  // 16 characters plus the terminator.
  EXPECT_EQ(value.GetCapacity(), 17u);
  EXPECT_EQ(value.ToString(), "sixteen chars!!!");

  value.SetValue("abc");
  // Text that fits inline goes back there, even though the 17-byte buffer could hold it.
  EXPECT_TRUE(value.IsInline());
  EXPECT_EQ(value.GetCapacity(), 16u);
  EXPECT_EQ(value.ToString(), "abc");

  // A separate buffer is kept while it is big enough, and replaced by an exact one when not.
  value.SetValue(std::string(29, 'x').c_str());
  EXPECT_EQ(value.GetCapacity(), 30u);
  value.SetValue(std::string(20, 'y').c_str());
  // 20 characters need 21 bytes, so the 30-byte buffer stays and the capacity does not shrink.
  EXPECT_EQ(value.GetCapacity(), 30u);
  EXPECT_EQ(std::string(value.ToString()), std::string(20, 'y'));
  value.SetValue(std::string(40, 'z').c_str());
  EXPECT_EQ(value.GetCapacity(), 41u);
  EXPECT_EQ(std::string(value.ToString()), std::string(40, 'z'));

  // A small value after a long text goes back inline.
  value.SetValue(7);
  EXPECT_TRUE(value.IsInline());
  EXPECT_EQ(value.GetType(), VyrVariant::TYPE_INT);
  EXPECT_EQ(value.ToInt(), 7);

  // Null text is stored as empty text, with type TEXT and not EMPTY. The cast settles that the
  // argument is text.
  value.SetValue(static_cast<const char*>(nullptr));
  EXPECT_EQ(value.GetType(), VyrVariant::TYPE_TEXT);
  EXPECT_EQ(value.ToString(), "");
}

TEST(VyrVariantTest, CopiesOwnTheirBuffersAndKeepEveryComponent) {
  const std::string long_text(50, 'q');
  VyrVariant source(long_text.c_str(), 3);
  VyrVariant copy(source);
  EXPECT_EQ(copy.GetHeap(), 3);
  EXPECT_FALSE(copy.IsInline());
  source.SetValue(std::string(50, 'r').c_str());  // reuses source's buffer in place
  // A copy that shared the buffer would now read as a row of r.
  EXPECT_EQ(std::string(copy.ToString()), long_text);

  // Assignment into a variant whose separate buffer is big enough reuses that buffer.
  VyrVariant target(std::string(80, 't').c_str(), 0);
  target = copy;
  // Still the 80 characters plus terminator of the old text, although the new one needs only 51
  // bytes.
  EXPECT_EQ(target.GetCapacity(), 81u);
  EXPECT_EQ(std::string(target.ToString()), long_text);
  target = VyrVariant(true, 0);
  EXPECT_TRUE(target.IsInline());
  EXPECT_EQ(target.ToString(), "1");

  VyrVariant& self = target;
  // An assignment that let go of its old value before reading the source would lose the "1" here.
  target = self;
  EXPECT_EQ(target.ToString(), "1");

  // Four-float values keep their fourth component through copies.
  VyrVariant quaternion(VyrQuaternion(0.5f, -0.5f, 0.25f, 0.75f), 0);
  VyrVariant quaternion_copy(quaternion);
  EXPECT_EQ(quaternion_copy.GetType(), VyrVariant::TYPE_QUATERNION);
  EXPECT_EQ(quaternion_copy.ToString(), "0.500000,-0.500000,0.250000,0.750000");
  VyrVariant colour(-1);
  colour = VyrVariant(VyrColour(1.0f, 0.5f, 0.0f, 0.25f), 0);
  EXPECT_EQ(colour.GetType(), VyrVariant::TYPE_COLOUR);
  // 0.5 x 255 = 127.5 is cut to 127.
  EXPECT_EQ(colour.ToString(), "255,127,0");  // alpha is not part of the text
}

// One source value with the outcome of its three conversions. The value fields count for refused
// conversions too: they then hold what the output must contain afterwards.
struct ConversionCase {
  const char* label;
  VyrVariant value;
  bool int_ok;
  int int_value;
  bool bool_ok;
  bool bool_value;
  bool text_ok;
  const char* text;
};

TEST(VyrVariantTest, ConversionsByTypeWithTheirFailures) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // 3.0e9 exceeds the largest int, 2147483647, so it is refused, yet it is true as a bool, and so
  // is NaN. Text is read as a number from its leading part, which gives 17 for "  17 apples". As a
  // bool, text always converts, and what is not recognised as true becomes false, even that same "
  // 17 apples".
  const std::vector<ConversionCase> cases = {
      {"bool true", VyrVariant(true, 0), true, 1, true, true, true, "1"},
      {"bool false", VyrVariant(false, 0), true, 0, true, false, true, "0"},
      {"int", VyrVariant(-42, 0), true, -42, true, true, true, "-42"},
      {"int zero", VyrVariant(0, 0), true, 0, true, false, true, "0"},
      {"float", VyrVariant(-2.75f, 0), true, -2, true, true, true, "-2.750000"},
      {"float zero", VyrVariant(0.0f, 0), true, 0, true, false, true, "0.000000"},
      {"float too big for int", VyrVariant(3.0e9f, 0), false, 99, true, true, true, "3000000000.000000"},
      {"float NaN", VyrVariant(nan, 0), false, 99, true, true, true, "nan"},
      {"int64", VyrVariant(-9000000000LL, 0), false, 99, false, true, true, "-9000000000"},
      {"vector3", VyrVariant(VyrVector3(1, 2.5f, -3), 0), false, 99, false, true, true,
       "1.000000,2.500000,-3.000000"},
      {"quaternion", VyrVariant(VyrQuaternion(0, 0, 0, 1), 0), false, 99, false, true, true,
       "0.000000,0.000000,0.000000,1.000000"},
      {"colour", VyrVariant(VyrColour(1.0f, 0.502f, 0.0f, 1.0f), 0), false, 99, false, true, true,
       "255,128,0"},
      {"text number", VyrVariant("  17 apples", 0), true, 17, true, false, true, "  17 apples"},
      {"text word", VyrVariant("abc", 0), false, 0, true, false, true, "abc"},
      {"text empty", VyrVariant("", 0), false, 0, true, false, true, ""},
      {"text ON", VyrVariant("ON", 0), false, 0, true, true, true, "ON"},
      {"text 1", VyrVariant("1", 0), true, 1, true, true, true, "1"},
  };
  for (const ConversionCase& c : cases) {
    SCOPED_TRACE(c.label);
    // 99 shows whether a refused conversion wrote: numbers and vectors leave it in place, while
    // text without a number sets it to 0.
    int int_out = 99;
    EXPECT_EQ(c.value.CheckConversionTo(int_out), c.int_ok);
    EXPECT_EQ(int_out, c.int_value);
    // Starts as true, which is why the refused rows expect true.
    bool bool_out = true;
    EXPECT_EQ(c.value.CheckConversionTo(bool_out), c.bool_ok);
    EXPECT_EQ(bool_out, c.bool_value);
    VyrString text_out = "untouched";
    EXPECT_EQ(c.value.CheckConversionTo(text_out), c.text_ok);
    EXPECT_EQ(text_out, c.text);
  }
}

TEST(VyrVariantTest, EmptyConvertsWithoutWritingAndBinaryBlocksDoNotConvert) {
  const VyrVariant empty(-1);
  int int_out = 5;
  bool bool_out = true;
  VyrString text_out = "kept";
  // Success does not promise a written output: an empty variant returns true and leaves it alone,
  // so a caller must initialise it first.
  EXPECT_TRUE(empty.CheckConversionTo(int_out));
  EXPECT_TRUE(empty.CheckConversionTo(bool_out));
  EXPECT_TRUE(empty.CheckConversionTo(text_out));
  EXPECT_EQ(int_out, 5);
  EXPECT_TRUE(bool_out);
  EXPECT_EQ(text_out, "kept");
  EXPECT_EQ(empty.ToString(), "");

  VyrVariant block(-1);
  // In SetValue the second argument is a byte count and makes a binary block. In the constructor
  // it is the heap, and the same text would stay text.
  block.SetValue("abc", 3);
  EXPECT_FALSE(block.CheckConversionTo(int_out));
  EXPECT_FALSE(block.CheckConversionTo(bool_out));
  EXPECT_FALSE(block.CheckConversionTo(text_out));
  EXPECT_EQ(block.ToString(), "");
  EXPECT_EQ(block.ToInt(), 0);
  EXPECT_EQ(block.GetType(), VyrVariant::TYPE_BINARY);
}

TEST(VyrVariantTest, ToIntAndToBooleanStoreTheResultOnlyWhenTheyConvert) {
  VyrVariant number("42abc", 0);
  // The leading 42 replaces the whole text, so "abc" is gone afterwards.
  EXPECT_EQ(number.ToInt(), 42);
  EXPECT_EQ(number.GetType(), VyrVariant::TYPE_INT);

  VyrVariant word("abc", 0);
  // The returned 0 alone does not tell failure from a real 0; the unchanged type does.
  EXPECT_EQ(word.ToInt(), 0);
  EXPECT_EQ(word.GetType(), VyrVariant::TYPE_TEXT);
  EXPECT_EQ(word.ToString(), "abc");

  VyrVariant yes("Yes", 0);
  EXPECT_TRUE(yes.ToBoolean());
  EXPECT_EQ(yes.GetType(), VyrVariant::TYPE_BOOL);
  VyrVariant no("no", 0);
  EXPECT_FALSE(no.ToBoolean());
  // False from "no" is a successful conversion and is stored. The vector below also returns false,
  // but as a failure that keeps its type.
  EXPECT_EQ(no.GetType(), VyrVariant::TYPE_BOOL);
  EXPECT_EQ(no.ToString(), "0");

  VyrVariant truncated(9.99f, 0);
  EXPECT_EQ(truncated.ToInt(), 9);
  EXPECT_EQ(truncated.GetType(), VyrVariant::TYPE_INT);

  VyrVariant vector(VyrVector3(1, 2, 3), 0);
  EXPECT_FALSE(vector.ToBoolean());
  EXPECT_EQ(vector.GetType(), VyrVariant::TYPE_VECTOR3);

  VyrVariant empty(-1);
  // Converting an empty variant counts as a success, so the 0 is stored and the type becomes INT.
  EXPECT_EQ(empty.ToInt(), 0);
  EXPECT_EQ(empty.GetType(), VyrVariant::TYPE_INT);

  // ToString never changes the variant.
  VyrVariant text_number("12", 0);
  EXPECT_EQ(text_number.ToString(), "12");
  EXPECT_EQ(text_number.GetType(), VyrVariant::TYPE_TEXT);
}

TEST(VyrVariantTest, BinaryBlocksHandBackTheirBytesWhereverTheyAreStored) {
  const std::string small = "0123456789AB";  // 4 + 12 bytes: inline
  const std::string large(300, '\x7f');
  // The three sizes are the largest inline block, a separate one and an empty one.
  for (const std::string& bytes : {small, large, std::string()}) {
    VyrVariant block(-1);
    block.SetValue(bytes.data(), bytes.size());
    EXPECT_EQ(block.IsInline(), bytes.size() <= 12);
    // Reading through a copy shows that the bytes were carried over, inline or not.
    const VyrVariant copy(block);
    const void* data = nullptr;
    unsigned long size = 99;
    copy.GetInto(data, size);
    ASSERT_EQ(size, bytes.size());
    // An empty block gives a pointer too, with size 0.
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::string(static_cast<const char*>(data), size), bytes);
  }

  // The address only serves as a recognisable value. GetInto on a variant that holds no block must
  // leave both outputs as they were.
  const void* data = &small;
  unsigned long size = 7;
  VyrVariant("text", 0).GetInto(data, size);
  EXPECT_EQ(data, &small);
  EXPECT_EQ(size, 7u);

  // A block made from the variant's own bytes.
  VyrVariant block(-1);
  block.SetValue(large.data(), large.size());
  block.GetInto(data, size);
  // data points into the block's own 300-byte buffer, while the 10 new bytes fit inline. They must
  // be copied out before that buffer is released or overwritten.
  block.SetValue(data, 10);
  // Fetched again, since the earlier pointer referred to the former storage.
  block.GetInto(data, size);
  EXPECT_EQ(std::string(static_cast<const char*>(data), size), large.substr(0, 10));
}

}  // namespace
