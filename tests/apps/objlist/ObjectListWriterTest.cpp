// objlist: the file layout a level loads (header, 64-byte definitions, attribute word table with
// shared sections), the name and attribute-start limits, the text form, and the demonstration
// level's list as the build wrote it.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "apps/assettext/AssetSource.h"
#include "apps/objlist/ObjectListSource.h"
#include "apps/objlist/ObjectListWriter.h"
#include "framework/GameCore3D/math/MathFuncs.h"

namespace {

// Reads a little-endian word from its highest byte down. The cast to uint8_t stops a byte above
// 127 from sign-extending over the bytes already gathered, and at() throws on a file that is too
// short, which fails the test instead of reading past the end.
uint32_t Word(const std::string& bytes, std::size_t at) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i)
    value = (value << 8) | static_cast<uint8_t>(bytes.at(at + static_cast<std::size_t>(i)));
  return value;
}
// Signed, because a start of -1 (bytes FF FF) marks a definition without attributes.
int16_t Half(const std::string& bytes, std::size_t at) {
  return static_cast<int16_t>(static_cast<uint8_t>(bytes.at(at)) |
                              (static_cast<uint8_t>(bytes.at(at + 1)) << 8));
}
float FloatAt(const std::string& bytes, std::size_t at) { return std::bit_cast<float>(Word(bytes, at)); }
// Reads up to the first zero byte, so a name stored without its terminator would run on into the
// next field and fail the comparison.
std::string TextAt(const std::string& bytes, std::size_t at) { return std::string(bytes.c_str() + at); }

// The words of the definition's section, from its start through the closing 1.
std::vector<uint32_t> Section(const std::string& bytes, std::size_t definition) {
  const std::size_t table = Word(bytes, 8);
  // The header's second word gives where the definitions begin; they are 64 bytes apart and hold
  // their section start at byte 4.
  const int16_t start = Half(bytes, Word(bytes, 4) + definition * 64 + 4);
  std::vector<uint32_t> words;
  if (start < 0) return words;
  // The start counts words from the beginning of the table, not bytes, hence the factor of 4.
  for (std::size_t at = table + static_cast<std::size_t>(start) * 4;; at += 4) {
    words.push_back(Word(bytes, at));
    // With n pairs the closing 1 is word 2n + 2, an even count, while attribute values fall on odd
    // counts. For team=1 the words are 0, hash, 1, 1: the third is passed over as a value and the
    // fourth ends the section.
    if (words.size() > 1 && words.size() % 2 == 0 && words.back() == 1) break;
  }
  return words;
}

// The numbers differ from one another so that swapped or shifted fields show up in the layout
// test.
ObjectListEntry Entry(const std::string& name, std::vector<ObjectListAttribute> attributes = {}) {
  ObjectListEntry entry;
  entry.type = 3;
  entry.scale = 0.5f;
  entry.position = {1.0f, 2.0f, -3.0f};
  entry.further = {4.0f, 5.0f, 6.0f};
  entry.model = "blocker.pod";
  entry.name = name;
  entry.attributes = std::move(attributes);
  return entry;
}

// The flag says which of the two values counts; the other stays zero.
ObjectListAttribute Int(const std::string& name, int32_t value) { return {name, false, value, 0.0f}; }
ObjectListAttribute Float(const std::string& name, float value) { return {name, true, 0, value}; }

TEST(ObjectListWriterTest, LaysOutHeaderDefinitionsAndSections) {
  std::string bytes;
  std::string error;
  ASSERT_TRUE(ObjectListWriter::Write(
      {Entry("wall1", {Int("team", 2), Float("jump", 0.25f)}), Entry("plain")}, bytes, error))
      << error;
  // Header: count, definitions at 20, table after both definitions; empty third and fourth tables.
  EXPECT_EQ(Word(bytes, 0), 2u);
  EXPECT_EQ(Word(bytes, 4), 20u);
  // The table follows the last definition directly: 20 + 128 = 148.
  EXPECT_EQ(Word(bytes, 8), 20u + 2 * 64);
  EXPECT_EQ(Word(bytes, 12), bytes.size());
  EXPECT_EQ(Word(bytes, 16), bytes.size());
  // First definition, field by field.
  EXPECT_EQ(Half(bytes, 20), 3);
  EXPECT_EQ(Half(bytes, 22), 0);  // free to activate
  EXPECT_EQ(Half(bytes, 24), 0);  // its section starts at word 0
  EXPECT_EQ(FloatAt(bytes, 28), 0.5f);
  // Within the definition the position takes bytes 12 to 23 and the further vector bytes 24 to 35.
  // The first and last component of each are checked, which pins both ends.
  EXPECT_EQ(FloatAt(bytes, 32), 1.0f);
  EXPECT_EQ(FloatAt(bytes, 40), -3.0f);
  EXPECT_EQ(FloatAt(bytes, 44), 4.0f);
  EXPECT_EQ(FloatAt(bytes, 52), 6.0f);
  // The model field is 20 bytes, from 36 to 55, and the name field the last 8 of the 64.
  EXPECT_EQ(TextAt(bytes, 20 + 36), "blocker.pod");
  EXPECT_EQ(TextAt(bytes, 20 + 56), "wall1");
  // Its section: open 0, (hash, value) pairs, close 1; then the table's end.
  const std::vector<uint32_t> expected{
      0, MathFuncs::stringHash("team"), 2, MathFuncs::stringHash("jump"), std::bit_cast<uint32_t>(0.25f), 1};
  // An integer is stored as its own value and a float as its bit pattern; the section itself does
  // not record which it was.
  EXPECT_EQ(Section(bytes, 0), expected);
  EXPECT_EQ(Half(bytes, 20 + 64 + 4), -1);  // no attributes
  EXPECT_EQ(Word(bytes, bytes.size() - 4), 0xFFFFFFFFu);
  // 20 + 128 + 7 * 4 = 176 bytes: six words of section and one end word, with nothing after them.
  EXPECT_EQ(bytes.size(), 20u + 2 * 64 + (expected.size() + 1) * 4);
}

TEST(ObjectListWriterTest, IdenticalSectionsAreStoredOnce) {
  std::string bytes;
  std::string error;
  const std::vector<ObjectListEntry> entries{Entry("a", {Int("team", 1)}), Entry("b", {Int("team", 2)}),
                                             Entry("c", {Int("team", 1)})};
  ASSERT_TRUE(ObjectListWriter::Write(entries, bytes, error)) << error;
  // The first and third entries have the same attribute and value, so they share a start even
  // though another section was written between them. The second differs in value alone and needs
  // its own.
  EXPECT_EQ(Half(bytes, 20 + 4), Half(bytes, 20 + 2 * 64 + 4));
  EXPECT_NE(Half(bytes, 20 + 4), Half(bytes, 20 + 64 + 4));
  EXPECT_EQ(Word(bytes, 8) + (2 * 4 + 1) * 4, bytes.size());  // two sections of 4 words and the end
}

TEST(ObjectListWriterTest, NamesAtTheirLimitsFitAndLongerOnesAreRefused) {
  std::string bytes;
  std::string error;
  // One byte of each field goes to the terminator, so 7 of 8 bytes are left for the name and 19 of
  // 20 for the model.
  ObjectListEntry longest = Entry("1234567");
  longest.model = std::string(19, 'm');
  ASSERT_TRUE(ObjectListWriter::Write({longest}, bytes, error)) << error;
  EXPECT_EQ(TextAt(bytes, 20 + 36), longest.model);
  EXPECT_EQ(TextAt(bytes, 20 + 56), "1234567");

  // The name stays at its allowed length, so the refusal can come only from the model.
  ObjectListEntry long_model = longest;
  long_model.model += "m";
  EXPECT_FALSE(ObjectListWriter::Write({long_model}, bytes, error));
  EXPECT_NE(error.find("longer than 19"), std::string::npos) << error;
  EXPECT_FALSE(ObjectListWriter::Write({Entry("12345678")}, bytes, error));
  EXPECT_NE(error.find("longer than 7"), std::string::npos) << error;
}

TEST(ObjectListWriterTest, SectionsStartingBeyondInt16AreRefused) {
  // Distinct one-attribute sections of 4 words each: the 8,193rd would start at word 32,768.
  std::vector<ObjectListEntry> entries;
  for (int32_t i = 0; i < 8192; ++i) entries.push_back(Entry("o", {Int("id", i)}));
  std::string bytes;
  std::string error;
  ASSERT_TRUE(ObjectListWriter::Write(entries, bytes, error)) << error;
  // The last section starts at 8191 * 4 = 32,764, the highest multiple of 4 that an int16_t can
  // hold.
  EXPECT_EQ(Half(bytes, 20 + 8191 * 64 + 4), 32764);
  // A shared section still fits; a new one does not.
  entries.push_back(Entry("o", {Int("id", 5)}));
  EXPECT_TRUE(ObjectListWriter::Write(entries, bytes, error)) << error;
  // 9000 lies outside the ids 0 to 8191 already stored, so no section can be shared and a new one
  // would have to start at 32,768.
  entries.push_back(Entry("o", {Int("id", 9000)}));
  EXPECT_FALSE(ObjectListWriter::Write(entries, bytes, error));
  EXPECT_NE(error.find("32767"), std::string::npos) << error;
}

TEST(ObjectListSourceTest, ReadsDefinitionsAndTellsIntegersFromFloats) {
  std::vector<ObjectListEntry> entries;
  std::string error;
  ASSERT_TRUE(
      ObjectListSource::Parse("# comment\n\n4 0.75 1,2,3 4,5,6 target.pod tgt a=7 b=-2 c=0.5 d=1e3\n"
                              "5 1 0,0,0 0,0,0 NoModel -\n",
                              entries, error))
      << error;
  // The comment and the blank line yield no entries.
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].type, 4);
  EXPECT_EQ(entries[0].scale, 0.75f);
  EXPECT_EQ(entries[0].position[2], 3.0f);
  EXPECT_EQ(entries[0].further[0], 4.0f);
  EXPECT_EQ(entries[0].model, "target.pod");
  ASSERT_EQ(entries[0].attributes.size(), 4u);
  // The written form decides the type: 7 and -2 are integers, 0.5 is a float, and 1e3 is one
  // through its exponent, without a decimal point.
  EXPECT_FALSE(entries[0].attributes[0].is_float);
  EXPECT_EQ(entries[0].attributes[1].int_value, -2);
  EXPECT_TRUE(entries[0].attributes[2].is_float);
  EXPECT_EQ(entries[0].attributes[3].float_value, 1000.0f);
  // A lone dash in the source stands for an empty name.
  EXPECT_EQ(entries[1].name, "");
}

TEST(ObjectListSourceTest, MalformedStatementsNameTheirLine) {
  const struct {
    const char* text;
    const char* problem;
  } cases[] = {
      {"1 1 0,0,0 0,0,0 ball.pod\n", "line 1"},
      {"\n-1 1 0,0,0 0,0,0 ball.pod b\n", "line 2: bad type"},
      {"1 x 0,0,0 0,0,0 ball.pod b\n", "bad scale"},
      {"1 1 0,0 0,0,0 ball.pod b\n", "bad scale, position"},
      {"1 1 0,0,0 0,0,0 ball.pod b team\n", "bad attribute team"},
      {"1 1 0,0,0 0,0,0 ball.pod b team=x\n", "bad attribute team=x"},
      {"1 1 0,0,0 0,0,0 ball.pod b team=99999999999\n", "bad attribute"},
  };
  for (const auto& c : cases) {
    std::vector<ObjectListEntry> entries;
    std::string error;
    EXPECT_FALSE(ObjectListSource::Parse(c.text, entries, error)) << c.text;
    EXPECT_NE(error.find(c.problem), std::string::npos) << c.text << " gave " << error;
  }
}

TEST(ObjectListBundleTest, TheDemonstrationListMatchesItsSource) {
  std::string source;
  std::string bytes;
  std::string error;
  ASSERT_TRUE(
      AssetSource::ReadFile(TEST_SOURCE_DIR "/assets/levels/objlists/demo_001_objs.objlist", source, error));
  ASSERT_TRUE(AssetSource::ReadFile(TEST_BINARY_DIR "/asset_stage/pack/levels/objlists/demo_001_objs.bin",
                                    bytes, error))
      << error;
  std::vector<ObjectListEntry> entries;
  ASSERT_TRUE(ObjectListSource::Parse(source, entries, error)) << error;
  // Fatal, because the loop reads one definition for each parsed entry.
  ASSERT_EQ(Word(bytes, 0), entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::size_t at = 20 + i * 64;
    EXPECT_EQ(Half(bytes, at), entries[i].type);
    EXPECT_EQ(TextAt(bytes, at + 36), entries[i].model);
    EXPECT_EQ(TextAt(bytes, at + 56), entries[i].name);
    // n attributes take 2n + 2 words, so three give 8. An entry with none has a start of -1, for
    // which Section returns an empty list.
    EXPECT_EQ(Section(bytes, i).size(),
              entries[i].attributes.empty() ? 0 : entries[i].attributes.size() * 2 + 2);
  }
}

}  // namespace
