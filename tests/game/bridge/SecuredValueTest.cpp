// Check strings of stored values: set, validate, remove, the stored text form, and values signed by
// the reference digest computed with Python's hashlib.
#include <gtest/gtest.h>

#include "framework/IPhoneApp/shell/IPhoneApplication.h"
#include "game/bridge/CheckString.h"
#include "game/bridge/VyrZuraDuzav.h"
#include "game/frontend/common/StoredValues.h"
#include "tests/game/social_fake/ScopedDocuments.h"

namespace {

// A secured value is a pair: the plain value under its key, and a check string under the key with
// "_key" added. Validation takes the text to check as an argument, which is why some tests here
// store a check string and no plain value.
class SecuredValueTest : public ::testing::Test {
 protected:
  ScopedDocuments documents_;
};

TEST_F(SecuredValueTest, ValidationResults) {
  struct Case {
    const char* signed_text;  // null: nothing signed
    const char* validated_text;
    int expected;
  };
  // Texts are compared, not numbers, so "3" and "3.000000" differ. An empty text that was signed
  // matches, which keeps it distinct from one never signed.
  const Case cases[] = {
      {"120", "120", VyrZuraDuzav::kSecuredMatch},
      {"3", "3.000000", VyrZuraDuzav::kSecuredMismatch},  // "%d" text validated as "%f"
      {"120", "121", VyrZuraDuzav::kSecuredMismatch},
      {"120", "1200", VyrZuraDuzav::kSecuredMismatch},
      {"a\nb\n", "a\nb\n", VyrZuraDuzav::kSecuredMatch},
      {"", "", VyrZuraDuzav::kSecuredMatch},
      {nullptr, "120", VyrZuraDuzav::kSecuredMissing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.validated_text);
    // Without this the last case would find the check string of "" left by the case before, and
    // "120" would come out as a mismatch instead of missing.
    IPhoneApplication::RemoveStoredValueForKey("score_key");
    // The plain value agrees with the validated text in each case, so a mismatch can come only
    // from the check string.
    IPhoneApplication::SetStoredStringForKey("score", c.validated_text);
    if (c.signed_text != nullptr) VyrZuraDuzav::SetSecuredValue("score", c.signed_text);
    EXPECT_EQ(VyrZuraDuzav::ValidateSecuredValue("score", c.validated_text), c.expected);
  }
}

TEST_F(SecuredValueTest, RemoveLeavesTheValueAndMakesItMissing) {
  IPhoneApplication::SetStoredIntForKey("rounds", 4);
  VyrZuraDuzav::SetSecuredValue("rounds", "4");
  // Drops the check string alone: the value 4 stays readable, but can no longer be vouched for.
  VyrZuraDuzav::RemoveSecuredValue("rounds");
  EXPECT_FALSE(StoredValues::HasStoredValueForKey("rounds_key"));
  EXPECT_EQ(IPhoneApplication::GetStoredIntForKey("rounds"), 4);
  EXPECT_EQ(VyrZuraDuzav::ValidateSecuredValue("rounds", "4"), VyrZuraDuzav::kSecuredMissing);
}

// Expected check strings: MD5 of "Vazeda_" + text, XOR-ed with the key, each byte as one character
// in UTF-8 (hex of the UTF-8 text, from hashlib).
TEST_F(SecuredValueTest, StoredTextMatchesTheReferenceDigest) {
  struct Case {
    const char* text;
    const char* utf8_hex;
  };
  const Case cases[] = {
      {"120",
       "672bc385c3b63d7dc3aac389521644c3b2c285c3ac75c3ad6723c291c2a76f2fc2bdc3875b1811c3b1c394c2ba79c2bb"},
      {"3.500000",
       "6d72c384c2a3382ac3acc385524d49c2a2c281c2ba23c3ad6e25c294c3ba3128c3abc3855b1842c2a6c287c2bf24c3a9"},
      {"",
       "6f24c381c3b53172c2bec387531a45c2a7c287c3a879c3ad3a20c297c3b33f78c3aac383521a43c3b0c396c2ba75c3a9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    VyrZuraDuzav::SetSecuredValue("v", c.text);
    std::string hex;
    for (const char byte : IPhoneApplication::GetStoredStringForKey("v_key")) {
      char two[3];
      // The cast keeps bytes above 0x7f from being sign-extended where char is signed: 0xc3 would
      // become ffffffc3, which snprintf would cut to "ff" in this buffer.
      std::snprintf(two, sizeof two, "%02x", static_cast<unsigned char>(byte));
      hex += two;
    }
    EXPECT_EQ(hex, c.utf8_hex);
  }
}

TEST_F(SecuredValueTest, OneChangedCharacterOfTheCheckStringFails) {
  VyrZuraDuzav::SetSecuredValue("kicks", "77");
  VyrString check = IPhoneApplication::GetStoredStringForKey("kicks_key");
  // XOR with 1 flips the lowest bit, so the character is sure to differ from the one stored.
  check[0] = static_cast<char>(check[0] ^ 1);
  IPhoneApplication::SetStoredStringForKey("kicks_key", check);
  EXPECT_EQ(VyrZuraDuzav::ValidateSecuredValue("kicks", "77"), VyrZuraDuzav::kSecuredMismatch);
}

// Check strings hold bytes above 0x7f; they must read back the same from the file.
TEST_F(SecuredValueTest, HighBytesValidateAfterAReload) {
  VyrZuraDuzav::SetSecuredValue("longest", "31.250000");
  // Puts the file between writing and checking; a match straight after SetSecuredValue could rest
  // on values still in memory.
  documents_.reload();
  EXPECT_EQ(VyrZuraDuzav::ValidateSecuredValue("longest", "31.250000"), VyrZuraDuzav::kSecuredMatch);
}

TEST(CheckStringTest, MaskStopsAtADigestCharacterEqualToItsKeyByte) {
  struct Case {
    const char* digest;
    const char* key;
    const char* expected;
  };
  // The key repeats over the digest: two bytes of 1 turn "0123" into "1032". A character equal to
  // its key byte gives zero, which ends the text, so the key "0" leaves nothing. An empty key
  // changes nothing. The second key is written as two literals because "\x011" would be read as a
  // single escape.
  const Case cases[] = {
      {"0123", "\x01\x01", "1032"},
      {"0123",
       "\x01"
       "1",
       "1"},  // '1' ^ '1' ends the text after one character
      {"0123", "0", ""},
      {"0123", "", "0123"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.digest + std::string("/") + c.key);
    EXPECT_EQ(check_string::MaskDigest(c.digest, c.key), VyrString(c.expected));
  }
}

// Codes up to 0x7f stay one byte; those from 0x80 to 0xff take two in UTF-8, so 0x80 becomes c2 80
// and 0xff becomes c3 bf.
TEST(CheckStringTest, BytesBecomeCharactersOfTheSameCode) {
  EXPECT_EQ(check_string::BytesAsText("A\x7f"), VyrString("A\x7f"));
  EXPECT_EQ(check_string::BytesAsText("\x80\xff"), VyrString("\xc2\x80\xc3\xbf"));
}

}  // namespace
