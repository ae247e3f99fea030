// What the forms decide about a typed text: blank as a player sees it, what a field of one line or
// of several cannot show, the bounds counted in the characters a player sees, and the fields that
// prove who the player is, sent as typed.
#include <gtest/gtest.h>

#include <string>

#include "social/dashboard/forms/ZDFieldText.h"

namespace {

// A man, a woman, a girl and a boy joined into one family: seven code points, one character.
constexpr const char* kFamily = "\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466";

std::string repeated(const std::string& text, int times) {
  std::string result;
  for (int index = 0; index < times; ++index) result += text;
  return result;
}

// Each character alone shows nothing; after a letter the text is not blank.
TEST(ZDFieldText, WhiteSpaceOfEveryKindAndCharactersThatDrawNothingAreBlank) {
  using namespace std::string_literals;
  const std::string blanks[] = {
      "",       " ",          "\t",
      "\n",     "\r",         "\v",
      "\f",     "\0"s,        "\x01",
      "\x7f",   "\u0085",     "\u00a0",
      "\u00ad", "\u1680",     "\u2000",
      "\u2003", "\u200a",     "\u200b",
      "\u200c", "\u200d",     "\u200e",
      "\u2028", "\u2029",     "\u202f",
      "\u205f", "\u2060",     "\u2800",
      "\u3000", "\u3164",     "\ufe0f",
      "\ufeff", "\U000e0041", " \t\u3000 \u00a0\u200b\0"s,
  };
  for (const std::string& blank : blanks) {
    SCOPED_TRACE(testing::PrintToString(blank));
    EXPECT_TRUE(ZDFieldText::isBlank(blank));
    EXPECT_FALSE(ZDFieldText::isBlank(blank + "k"));
    EXPECT_FALSE(ZDFieldText::isBlank("k" + blank));
  }
  // Shown characters that are neither: a dot, an ideographic full stop, a byte that is not UTF-8
  // (drawn as U+FFFD), a cut sequence, an overlong NUL, a surrogate.
  for (const std::string shown : {".", "\u3002", "\xff", "\xe3\x80", "\xc0\x80", "\xed\xa0\x80"}) {
    SCOPED_TRACE(testing::PrintToString(shown));
    EXPECT_FALSE(ZDFieldText::isBlank(shown));
    EXPECT_FALSE(ZDFieldText::isBlank(" " + shown + " "));
  }
}

TEST(ZDFieldText, AFieldRefusesBlankWhenRequiredWhatItCannotShowAndTextPastItsBound) {
  using namespace std::string_literals;
  constexpr ZDFieldRule kOptional{};
  constexpr ZDFieldRule kRequired = ZDFieldRule::text();
  const struct {
    const char* name;
    std::string text;
    ZDFieldRule rule;
    bool severalLines;
    std::string refusal;
  } cases[] = {
      {"blank, required", "\u3000", kRequired, false, "can't be blank"},
      {"blank, optional", "\u3000", kOptional, false, ""},
      {"empty, optional", "", kOptional, true, ""},
      {"a NUL alone, required", "\0"s, kRequired, false, "can't be blank"},
      {"a NUL alone, optional", "\0"s, kOptional, false, "has a character that can't be shown"},
      {"text after a NUL", "kim\0@example.org"s, kRequired, false, "has a character that can't be shown"},
      {"a control inside", "ki\x1bm", kRequired, true, "has a character that can't be shown"},
      {"a C1 control inside", "ki\u009bm", kRequired, true, "has a character that can't be shown"},
      {"a byte that is not UTF-8", "ki\xffm", kRequired, false, "has a character that can't be shown"},
      {"a tab inside", "ki\tm", kRequired, false, ""},
      {"CR in one line", "Ki\rm", kRequired, false, "must be on one line"},
      {"LF in one line", "Ki\nm", kRequired, false, "must be on one line"},
      {"U+2028 in one line", "Ki\u2028m", kRequired, false, "must be on one line"},
      {"U+2029 in one line", "Ki\u2029m", kRequired, false, "must be on one line"},
      // The layout breaks no line at U+0085: it is a control the field cannot show, on any line.
      {"U+0085 in one line", "Ki\u0085m", kRequired, false, "has a character that can't be shown"},
      {"U+0085 in several lines", "Ki\u0085m", kRequired, true, "has a character that can't be shown"},
      {"line breaks in several lines", "Curl it\r\nround\nthe wall", kRequired, true, ""},
      {"a NUL in several lines", "Curl\n\0it"s, kRequired, true, "has a character that can't be shown"},
      {"a line at its bound", std::string(255, 'a'), kRequired, false, ""},
      {"a line past its bound", std::string(256, 'a'), kRequired, false,
       "is too long (at most 255 characters)"},
      {"text at its bound", std::string(4000, 'a'), kOptional, true, ""},
      {"text past its bound", std::string(4001, 'a'), kOptional, true,
       "is too long (at most 4000 characters)"},
      {"an e-mail at its bound", std::string(242, 'k') + "@example.org", ZDFieldRule::email(), false, ""},
      {"an e-mail past its bound", std::string(243, 'k') + "@example.org", ZDFieldRule::email(), false,
       "is too long (at most 254 characters)"},
      {"a name of 64 characters in two bytes each",
       [] {
         std::string name;
         for (int index = 0; index < 64; ++index) name += "\u00e9";
         return name;
       }(),
       ZDFieldRule::name(), false, ""},
      {"a name of 65", std::string(65, 'n'), ZDFieldRule::name(), false,
       "is too long (at most 64 characters)"},
      {"a new password of 10,000", std::string(10000, 'p'), ZDFieldRule::password(), false,
       "is too long (at most 128 characters)"},
      // A character is what the player sees: a family of four joined into one, a letter and its
      // accent, a flag.
      {"a name of 64 families", repeated(kFamily, 64), ZDFieldRule::name(), false, ""},
      {"a name of 65 families", repeated(kFamily, 65), ZDFieldRule::name(), false,
       "is too long (at most 64 characters)"},
      {"a name of 64 accented letters", repeated("e\u0301", 64), ZDFieldRule::name(), false, ""},
      {"a line of 255 flags", repeated("\U0001F1EB\U0001F1F7", 255), kRequired, false, ""},
      {"a line of 256 flags", repeated("\U0001F1EB\U0001F1F7", 256), kRequired, false,
       "is too long (at most 255 characters)"},
      // What cannot be shown is told before the length, and a blank before either.
      {"a long text with a NUL", std::string(300, 'a') + "\0"s, kRequired, false,
       "has a character that can't be shown"},
      {"a long blank", std::string(300, ' '), kRequired, false, "can't be blank"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ZDFieldText::refusal(c.text, c.rule, c.severalLines), c.refusal);
  }
}

// A password signing in, or the current one, proves who the player is: it goes as typed however long
// an earlier release let the player make it, so that no player is locked out; only more than any
// password holds is kept back, the bound said in what it counts. The e-mail signing in too. Blank,
// and what no field can show, are kept back as in any field.
TEST(ZDFieldText, AFieldThatProvesWhoThePlayerIsHasNoBoundOfANewValue) {
  const std::string passPhrase =
      "correct horse battery staple, the long way round: " + std::string(300, 'k') + " " +
      repeated(kFamily, 20);
  const struct {
    const char* name;
    std::string text;
    std::string refusal;
  } cases[] = {
      {"a pass-phrase of the previous release", passPhrase, ""},
      {"an e-mail of 300 characters", std::string(288, 'k') + "@example.org", ""},
      {"at the cap", std::string(ZDFieldRule::kProofBytes, 'p'), ""},
      {"past the cap", std::string(ZDFieldRule::kProofBytes + 1, 'p'), "is too long (at most 4096 bytes)"},
      {"spaces alone", " \t ", "can't be blank"},
      {"a byte that is not UTF-8", "pa\xffss", "has a character that can't be shown"},
      {"a line break", "pass\nword", "must be on one line"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ZDFieldText::refusal(c.text, ZDFieldRule::proof(), false), c.refusal);
  }
}

}  // namespace
