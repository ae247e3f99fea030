// Value serialisers: the text forms of every plain type (written text, parsing, failures), the
// binary images, the bounded C-string buffer, and short writes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/VyrCentral/serialisation/VyrSerialiserBinCString.h"
#include "engine/VyrCentral/serialisation/VyrSerialiserBinPOD.h"
#include "engine/VyrCentral/serialisation/VyrSerialiserBinStdString.h"
#include "engine/VyrCentral/serialisation/VyrSerialiserTextCString.h"
#include "engine/VyrCentral/serialisation/VyrSerialiserTextTypeConverter.h"
#include "tests/engine/VyrCentral/SerialiserTestSupport.h"
#include "tests/support/VyrLogCapture.h"

namespace {

using serialiser_test::LimitedStream;
using serialiser_test::StreamOf;
using serialiser_test::TextOf;

// Returns the converter's whole output; a failed write is reported here, so callers compare only
// the text.
template <typename T>
std::string Written(const T& value) {
  VyrSerialiserTextTypeConverter<T> converter;
  VyrStreamMemory stream(-1);
  EXPECT_TRUE(converter.Serialise(&value, &stream));
  return TextOf(stream);
}

// Passes the converter's result on and leaves the value as the read left it, so tests can examine
// what a failed parse stores.
template <typename T>
bool ReadInto(const std::string& text, T& value) {
  VyrSerialiserTextTypeConverter<T> converter;
  VyrStreamMemory stream = StreamOf(text);
  return converter.DeSerialise(&stream, &value);
}

// A character is written as its code, so 'A' gives 65, and strings are not quoted. A colour
// becomes three integers: 0.5 * 255 = 127.5 is cut to 127, and alpha is not written.
TEST(VyrSerialiserTextTest, WritesEachTypeInItsForm) {
  EXPECT_EQ(Written(true), "1");
  EXPECT_EQ(Written(false), "0");
  EXPECT_EQ(Written(-42), "-42");
  // Above the largest signed 32-bit value, so a signed conversion would show up as a negative
  // number.
  EXPECT_EQ(Written(4000000000u), "4000000000");
  EXPECT_EQ(Written('A'), "65");
  EXPECT_EQ(Written(1.5f), "1.500000");
  EXPECT_EQ(Written(VyrString("a b,c")), "a b,c");
  EXPECT_EQ(Written(VyrVector2(1.0f, 2.0f)), "1.000000,2.000000");
  EXPECT_EQ(Written(VyrVector3(1.0f, -2.0f, 0.5f)), "1.000000,-2.000000,0.500000");
  VyrVector4 four(1.0f, 2.0f, 3.0f);
  four.w = 4.0f;
  EXPECT_EQ(Written(four), "1.000000,2.000000,3.000000,4.000000");
  EXPECT_EQ(Written(VyrQuaternion(0.0f, 0.5f, 0.0f, 1.0f)), "0.000000,0.500000,0.000000,1.000000");
  EXPECT_EQ(Written(VyrColour(1.0f, 0.5f, 0.0f, 0.25f)), "255,127,0");
  EXPECT_EQ(Written(VyrVariant(7, -1)), "7");
}

TEST(VyrSerialiserTextTest, ReadsNumbersAndFailsOnTextThatDoesNotParse) {
  int number = 99;
  EXPECT_TRUE(ReadInto("12", number));
  EXPECT_EQ(number, 12);
  // A failed parse does not keep the old value: the 12 read before is replaced by 0.
  EXPECT_FALSE(ReadInto("x", number));
  EXPECT_EQ(number, 0);
  EXPECT_FALSE(ReadInto("", number));

  float real = 3.0f;
  EXPECT_FALSE(ReadInto("none", real));
  EXPECT_EQ(real, 0.0f);

  unsigned int large = 0;
  EXPECT_TRUE(ReadInto("4000000000", large));
  EXPECT_EQ(large, 4000000000u);

  // Two of four fields: the missing ones are 0, w included.
  VyrVector4 four(9.0f, 9.0f, 9.0f);
  four.w = 9.0f;
  EXPECT_FALSE(ReadInto("1.0,2.0", four));
  EXPECT_EQ(four.x, 1.0f);
  EXPECT_EQ(four.y, 2.0f);
  EXPECT_EQ(four.z, 0.0f);
  EXPECT_EQ(four.w, 0.0f);

  VyrVector2 two(5.0f, 5.0f);
  // Failure does not mean untouched: the one field present is stored, the missing one becomes 0,
  // and the result is false.
  EXPECT_FALSE(ReadInto("7", two));
  EXPECT_EQ(two.x, 7.0f);
  EXPECT_EQ(two.y, 0.0f);

  VyrQuaternion rotation;
  EXPECT_FALSE(ReadInto("1,2,3", rotation));
  VyrColour colour;
  EXPECT_FALSE(ReadInto("1,2", colour));
}

TEST(VyrSerialiserTextTest, ReadsTheOtherForms) {
  bool flag = false;
  EXPECT_TRUE(ReadInto("Yes", flag));
  EXPECT_TRUE(flag);
  EXPECT_TRUE(ReadInto("nonsense", flag));  // always converts
  EXPECT_FALSE(flag);

  char character = 0;
  EXPECT_TRUE(ReadInto("65", character));  // the code, as written
  EXPECT_EQ(character, 'A');
  EXPECT_TRUE(ReadInto("x", character));  // a plain character
  EXPECT_EQ(character, 'x');
  EXPECT_FALSE(ReadInto("", character));

  VyrString text("old");
  EXPECT_TRUE(ReadInto("  spaced text  ", text));
  EXPECT_EQ(text, "  spaced text  ");

  // The whole rest of the stream, however long.
  const std::string long_text(5000, 'q');
  EXPECT_TRUE(ReadInto(long_text, text));
  EXPECT_EQ(text.size(), 5000u);

  VyrColour colour;
  // Reading accepts a fourth field for alpha although writing produces only three. Each field is
  // divided by 255, so 51 gives 0.2.
  EXPECT_TRUE(ReadInto("255,0,51,255", colour));
  EXPECT_FLOAT_EQ(colour.r, 1.0f);
  EXPECT_FLOAT_EQ(colour.b, 0.2f);
  EXPECT_FLOAT_EQ(colour.a, 1.0f);

  // Starts as an integer to show that reading replaces the type as well as the value.
  VyrVariant variant(3, -1);
  EXPECT_TRUE(ReadInto("hello", variant));
  EXPECT_EQ(variant.GetType(), VyrVariant::TYPE_TEXT);
  EXPECT_EQ(variant.ToString(), "hello");
}

// The fractions chosen are exact both in binary and in six decimals, so they can be compared for
// equality after the trip through text.
TEST(VyrSerialiserTextTest, EveryValueSurvivesItsOwnTextForm) {
  const auto round_trip = [](auto value) {
    decltype(value) back{};
    EXPECT_TRUE(ReadInto(Written(value), back));
    return back;
  };
  // Written as a subtraction because 2147483648 does not fit an int; negating that literal would
  // give a wider type and select a different converter.
  EXPECT_EQ(round_trip(-2147483647 - 1), -2147483647 - 1);
  EXPECT_EQ(round_trip(0xFFFFFFFFu), 0xFFFFFFFFu);
  EXPECT_EQ(round_trip('\x7f'), '\x7f');
  // A digit is the awkward case: '0' is written as "48" and must be read back as a code, not as
  // the character '4'.
  EXPECT_EQ(round_trip('0'), '0');
  EXPECT_EQ(round_trip(-0.25f), -0.25f);
  EXPECT_EQ(round_trip(VyrString("x,y")), "x,y");
  const VyrVector3 v3 = round_trip(VyrVector3(1.5f, -2.0f, 3.25f));
  EXPECT_EQ(v3.x, 1.5f);
  EXPECT_EQ(v3.z, 3.25f);
  const VyrQuaternion q = round_trip(VyrQuaternion(0.5f, 0.5f, 0.5f, 0.5f));
  EXPECT_EQ(q.w, 0.5f);
}

// The text "1.500000" needs eight characters and the stream is limited to four, so the write must
// report failure. The resident size is that of the value in memory, not of its text: three floats
// of 4 bytes make 12.
TEST(VyrSerialiserTextTest, ReportsAStreamThatDoesNotTakeTheText) {
  VyrSerialiserTextTypeConverter<float> converter;
  LimitedStream stream(4);
  const float value = 1.5f;
  EXPECT_FALSE(converter.Serialise(&value, &stream));
  EXPECT_EQ(converter.GetResidentSize(), sizeof(float));
  EXPECT_EQ(VyrSerialiserTextTypeConverter<VyrVector3>().GetResidentSize(), 12u);
}

TEST(VyrSerialiserBinPODTest, WritesTheMemoryImageAndReadsItBack) {
  VyrSerialiserBinPOD<VyrVector3> serialiser;
  VyrStreamMemory stream(-1);
  const VyrVector3 value(1.0f, 2.0f, 3.0f);
  ASSERT_TRUE(serialiser.Serialise(&value, &stream));
  ASSERT_EQ(stream.Size(), 12u);
  float first = 0.0f;
  // Copied out byte by byte because the raw buffer need not be aligned for a float; x comes first
  // in the image.
  std::memcpy(&first, stream.RawBuffer(), 4);
  EXPECT_EQ(first, 1.0f);

  // Returns to the start of the stream so that the bytes just written are the ones read.
  stream.Reset();
  VyrVector3 back;
  ASSERT_TRUE(serialiser.DeSerialise(&stream, &back));
  EXPECT_EQ(back.z, 3.0f);

  // A short read fails and leaves the value alone.
  VyrStreamMemory short_stream = StreamOf(std::string(11, '\0'));
  back = VyrVector3(7.0f, 7.0f, 7.0f);
  EXPECT_FALSE(serialiser.DeSerialise(&short_stream, &back));
  EXPECT_EQ(back.x, 7.0f);

  EXPECT_EQ(VyrSerialiserBinPOD<bool>().GetResidentSize(), 1u);
  EXPECT_EQ(VyrSerialiserBinPOD<char>().GetResidentSize(), 1u);
  EXPECT_EQ(VyrSerialiserBinPOD<int>().GetResidentSize(), 4u);
  EXPECT_EQ(VyrSerialiserBinPOD<VyrVector2>().GetResidentSize(), 8u);
  EXPECT_EQ(VyrSerialiserBinPOD<VyrVector4>().GetResidentSize(), 16u);
  EXPECT_EQ(VyrSerialiserBinPOD<VyrQuaternion>().GetResidentSize(), 16u);
  EXPECT_EQ(VyrSerialiserBinPOD<VyrColour>().GetResidentSize(), 16u);
}

TEST(VyrSerialiserBinPODTest, KeepsTheFourthComponentAndReadsAnyNonZeroByteAsTrue) {
  VyrSerialiserBinPOD<VyrVector4> serialiser;
  VyrVector4 value(1.0f, 2.0f, 3.0f);
  // Set separately because the constructor takes only three components; a serialiser that treated
  // the type as three floats would lose it.
  value.w = 4.0f;
  VyrStreamMemory stream(-1);
  ASSERT_TRUE(serialiser.Serialise(&value, &stream));
  stream.Reset();
  VyrVector4 back;
  ASSERT_TRUE(serialiser.DeSerialise(&stream, &back));
  EXPECT_EQ(back.w, 4.0f);

  VyrSerialiserBinPOD<bool> flag_serialiser;
  // The byte 2 is neither 0 nor 1, so reading has to turn it into a proper true.
  VyrStreamMemory flag_stream = StreamOf(std::string(1, '\x02'));
  bool flag = false;
  ASSERT_TRUE(flag_serialiser.DeSerialise(&flag_stream, &flag));
  EXPECT_TRUE(flag);

  // One byte short of the four that an int needs.
  LimitedStream full(3);
  const int number = 5;
  EXPECT_FALSE(VyrSerialiserBinPOD<int>().Serialise(&number, &full));
}

TEST(VyrSerialiserTextCStringTest, NeverFillsMoreThanTheBufferAndAlwaysTerminates) {
  test_support::VyrLogCapture log;
  VyrSerialiserTextCString serialiser(8);
  EXPECT_EQ(serialiser.GetResidentSize(), 8u);

  // Twice the size the serialiser is told about. The upper eight bytes are filled with '#' as a
  // guard, so a write past the bound becomes visible without leaving the array.
  char buffer[16];
  std::memset(buffer, '#', sizeof(buffer));
  // The longest text that fits: seven characters and the terminator fill all eight bytes.
  VyrStreamMemory fits = StreamOf("seven77");
  EXPECT_TRUE(serialiser.DeSerialise(&fits, buffer));
  EXPECT_STREQ(buffer, "seven77");

  std::memset(buffer, '#', sizeof(buffer));
  VyrStreamMemory too_long = StreamOf("abcdefghijklmnop");
  // Seven of the sixteen characters are kept and the eighth byte is the terminator. The cut counts
  // as failure and is logged, but the buffer still holds a usable string.
  EXPECT_FALSE(serialiser.DeSerialise(&too_long, buffer));
  EXPECT_STREQ(buffer, "abcdefg");
  EXPECT_EQ(std::string(buffer + 8, 8), "########");
  EXPECT_FALSE(test_support::VyrLogCapture::lines().empty());

  // Writing stops at the terminator, or at the buffer's end when there is none.
  VyrStreamMemory out(-1);
  EXPECT_TRUE(serialiser.Serialise("abc", &out));
  EXPECT_EQ(TextOf(out), "abc");
  VyrStreamMemory unterminated(-1);
  // These eight bytes contain no terminator and end where the array ends, so the writer must stop
  // at its bound of 8.
  EXPECT_TRUE(serialiser.Serialise(buffer + 8, &unterminated));
  EXPECT_EQ(TextOf(unterminated), "########");

  EXPECT_FALSE(serialiser.Serialise(nullptr, &out));
  // A size of 0 leaves no room even for the terminator, so reading fails.
  EXPECT_FALSE(VyrSerialiserTextCString(0).DeSerialise(&fits, buffer));
}

// This converter receives no size from its caller, so any buffer passed to it must hold at least
// kBufferSize bytes.
TEST(VyrSerialiserTextCStringTest, TheCharPointerConverterIsABoundedBuffer) {
  VyrSerialiserTextTypeConverter<char*> converter;
  EXPECT_EQ(converter.GetResidentSize(), VyrSerialiserTextTypeConverter<char*>::kBufferSize);
  char buffer[VyrSerialiserTextTypeConverter<char*>::kBufferSize];
  VyrStreamMemory long_text = StreamOf(std::string(1000, 'z'));
  EXPECT_FALSE(converter.DeSerialise(&long_text, buffer));
  EXPECT_EQ(std::strlen(buffer), sizeof(buffer) - 1);
}

TEST(VyrSerialiserBinStringTest, WritesALengthAndTheCharactersAndReadsThemBack) {
  VyrSerialiserBinStdString strings;
  VyrStreamMemory stream(-1);
  const VyrString text("wall");
  ASSERT_TRUE(strings.Serialise(&text, &stream));
  // The length takes two bytes, low byte first, followed by the characters without a terminator.
  // The expected string needs its explicit size of 6 because the zero byte would otherwise end it.
  EXPECT_EQ(TextOf(stream), std::string("\x04\x00wall", 6));
  stream.Reset();
  VyrString back("old");
  ASSERT_TRUE(strings.DeSerialise(&stream, &back));
  EXPECT_EQ(back, "wall");
  EXPECT_EQ(strings.GetResidentSize(), sizeof(VyrString));

  // The length promises five characters and only two follow, so the read fails and the old value
  // stays. The literal is split because "a" and "b" would otherwise be read as further hex digits.
  VyrStreamMemory cut =
      StreamOf(std::string("\x05\x00"
                           "ab",
                           4));
  EXPECT_FALSE(strings.DeSerialise(&cut, &back));
  EXPECT_EQ(back, "wall");
  // More than 65535, the largest number two bytes can hold, so it is refused before a byte is
  // written.
  const VyrString too_long(70000, 'l');
  VyrStreamMemory untouched(-1);
  EXPECT_FALSE(strings.Serialise(&too_long, &untouched));
  EXPECT_EQ(untouched.Size(), 0u);

  VyrSerialiserBinCString buffers(16);
  VyrStreamMemory out(-1);
  ASSERT_TRUE(buffers.Serialise("post", &out));
  EXPECT_EQ(TextOf(out), std::string("\x04\x00post", 6));
  out.Reset();
  char buffer[16];
  ASSERT_TRUE(buffers.DeSerialise(&out, buffer));
  EXPECT_STREQ(buffer, "post");

  // A null buffer is written as length 0 and reported.
  VyrStreamMemory null_out(-1);
  EXPECT_FALSE(buffers.Serialise(nullptr, &null_out));
  EXPECT_EQ(TextOf(null_out), std::string(2, '\0'));
}

TEST(VyrSerialiserBinStringTest, ALengthFromAFileNeverRunsPastTheBuffer) {
  test_support::VyrLogCapture log;
  VyrSerialiserBinCString buffers(8);
  // Low byte first: 0xE8 + 3 * 256 = 232 + 768 = 1000.
  std::string record("\xE8\x03", 2);  // 1000
  record += std::string(1000, 'z');
  record += "next";
  VyrStreamMemory stream = StreamOf(record);
  char buffer[16];
  std::memset(buffer, '#', sizeof(buffer));
  EXPECT_FALSE(buffers.DeSerialise(&stream, buffer));
  // The buffer's bound decides how much is stored, seven characters and a terminator, while the
  // stored length decides how much is read. Skipping the surplus keeps the stream in step for the
  // record that follows.
  EXPECT_STREQ(buffer, "zzzzzzz");
  EXPECT_EQ(std::string(buffer + 8, 8), "########");
  char rest[4];
  EXPECT_EQ(stream.Read(rest, 4), 4u);  // the whole record was consumed
  EXPECT_EQ(std::string(rest, 4), "next");

  // Here the length of 9 exceeds the three characters present, so the stream runs out first.
  VyrStreamMemory short_record =
      StreamOf(std::string("\x09\x00"
                           "abc",
                           5));
  EXPECT_FALSE(buffers.DeSerialise(&short_record, buffer));
  // A single byte cannot hold the two-byte length, so the read fails before any character is
  // reached.
  VyrStreamMemory no_length = StreamOf(std::string(1, '\x01'));
  EXPECT_FALSE(buffers.DeSerialise(&no_length, buffer));
}

}  // namespace
