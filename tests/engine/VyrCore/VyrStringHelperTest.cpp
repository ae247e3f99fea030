// VyrStringHelper: copying, upper-casing, booleans, integers, trimming and words.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "engine/VyrCore/strings/VyrStringHelper.h"

namespace {

TEST(VyrStringHelper, DuplicateMakesAMallocedCopy) {
  const char text[] = "name";
  // The copy must be released with free, not delete; the deleter does so even if an assertion ends
  // the test early. The second argument is no length: with 3, all four letters are still copied.
  std::unique_ptr<char, decltype(&std::free)> copy(VyrStringHelper::Duplicate(text, 3), &std::free);
  ASSERT_NE(copy.get(), nullptr);
  EXPECT_NE(copy.get(), text);
  EXPECT_STREQ(copy.get(), "name");
  EXPECT_EQ(VyrStringHelper::Duplicate(nullptr, 0), nullptr);
}

TEST(VyrStringHelper, StrcpyStopsAtTheFirstLimitAndAlwaysTerminates) {
  struct Case {
    unsigned long dest_size;
    const char* src;
    unsigned long max_chars;
    const char* expected;
  };
  const Case cases[] = {
      {8, "abcdefghijklmnopqrst", 100, "abcdefg"},  // dest_size - 1
      {8, "abcdefghijklmnopqrst", 3, "abc"},        // max_chars
      {8, "ab", 100, "ab"},                         // the source's end
      {8, "abc", 0, ""},
      {1, "abc", 10, ""},
  };
  for (const Case& c : cases) {
    char dest[16];
    // The filler shows how far Strcpy wrote, as no expected text contains it.
    std::memset(dest, '#', sizeof(dest));
    VyrStringHelper::Strcpy(dest, c.dest_size, c.src, c.max_chars);
    EXPECT_STREQ(dest, c.expected) << c.dest_size << " " << c.max_chars;
    // For "abcdefg" this is dest[8], the first byte beyond a dest_size of 8.
    EXPECT_EQ(dest[std::strlen(c.expected) + 1], '#');  // nothing written past the terminator
  }
  char untouched = '#';
  // With a size of 0 there is no room even for the terminator, so nothing may be written.
  VyrStringHelper::Strcpy(&untouched, 0, "abc", 10);
  EXPECT_EQ(untouched, '#');
}

TEST(VyrStringHelper, UpperCasesAsciiAndLatin1Letters) {
  EXPECT_EQ(VyrStringHelper::VyrToUpper('a'), 'A');
  EXPECT_EQ(VyrStringHelper::VyrToUpper('z'), 'Z');
  EXPECT_EQ(VyrStringHelper::VyrToUpper('A'), 'A');
  EXPECT_EQ(VyrStringHelper::VyrToUpper('{'), '{');
  // Latin-1 letters move down by 32 just as ASCII ones do: 224 - 32 = 192. The value 255 has no
  // capital in Latin-1 and stays.
  EXPECT_EQ(VyrStringHelper::VyrToUpper(224), 192);
  EXPECT_EQ(VyrStringHelper::VyrToUpper(254), 222);
  EXPECT_EQ(VyrStringHelper::VyrToUpper(255), 255);
  EXPECT_EQ(VyrStringHelper::VyrToUpper(223), 223);

  // Only bytes below 128 change: UTF-8 sequences pass through intact.
  EXPECT_EQ(VyrStringHelper::ToUpper("mIxed 1-z \xc3\xa9!"), "MIXED 1-Z \xc3\xa9!");
  // The string version differs from VyrToUpper here, which turns 224 (E0) into 192. E0 also starts
  // three-byte UTF-8 sequences, and changing it would corrupt them.
  EXPECT_EQ(VyrStringHelper::ToUpper("\xe0"), "\xe0");
}

TEST(VyrStringHelper, ToBooleanKnowsFourWordsInAnyCase) {
  for (const char* yes : {"true", "TRUE", "Yes", "on", "oN", "1"}) {
    EXPECT_TRUE(VyrStringHelper::ToBoolean(yes)) << yes;
  }
  // The whole text has to match: a longer or shorter word or a blank at either end makes it false,
  // and so does a number other than 1.
  for (const char* no : {"", "false", "no", "0", "2", "truee", "tru", " yes", "on "}) {
    EXPECT_FALSE(VyrStringHelper::ToBoolean(no)) << no;
  }
}

TEST(VyrStringHelper, IsIntAcceptsDigitsWithALeadingMinus) {
  struct Case {
    const char* text;
    bool is_int;
    int value;
  };
  // The verdict and the value are independent. "12a" is refused yet yields the 12 read so far, and
  // "+3" is refused yet yields 3, while "" and a lone "-" are accepted with the value 0.
  const Case cases[] = {
      {"123", true, 123}, {"-45", true, -45}, {"", true, 0},     {"-", true, 0},
      {"1-2", false, 1},  {"12a", false, 12}, {"abc", false, 0}, {" 7", false, 7},
      {"+3", false, 3},   {"--1", false, 0},  {"007", true, 7},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VyrStringHelper::IsInt(c.text), c.is_int) << c.text;
    EXPECT_EQ(VyrStringHelper::IsLong(c.text), c.is_int) << c.text;
    // No row expects -999, so this shows that ToInt stores a value even when it returns false.
    // Callers cannot count on their default surviving a failure.
    int value = -999;
    EXPECT_EQ(VyrStringHelper::ToInt(c.text, value), c.is_int) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
}

TEST(VyrStringHelper, StripsWhiteSpaceFromEitherEnd) {
  struct Case {
    const char* text;
    const char* leading;
    const char* trailing;
    const char* both;
  };
  const Case cases[] = {
      {"  a b \t\n", "a b \t\n", "  a b", "a b"},
      {"plain", "plain", "plain", "plain"},
      {" \t\r\n", "", "", ""},
      {"", "", "", ""},
      // VT and FF, which isspace() takes, are not white space; nor is any byte above 127: neither a
      // no-break space nor the A0 byte that ends a UTF-8 a-grave is cut.
      {" \vx\f ", "\vx\f ", " \vx\f", "\vx\f"},
      {"\xc2\xa0voil\xc3\xa0", "\xc2\xa0voil\xc3\xa0", "\xc2\xa0voil\xc3\xa0", "\xc2\xa0voil\xc3\xa0"},
  };
  for (const Case& c : cases) {
    // Each function edits its string in place, so each needs its own copy of the text.
    VyrString leading(c.text), trailing(c.text), both(c.text);
    VyrStringHelper::StripLeadingWhiteSpaceInPlace(leading);
    VyrStringHelper::StripTrailingWhiteSpaceInPlace(trailing);
    VyrStringHelper::StripWhiteSpaceInPlace(both);
    EXPECT_EQ(leading, c.leading);
    EXPECT_EQ(trailing, c.trailing);
    EXPECT_EQ(both, c.both);
  }
}

TEST(VyrStringHelper, GetNextWordStopsAtASpaceOrNewline) {
  struct Case {
    const char* text;
    int start;
    const char* word;
    int end;
  };
  // The end is the index of the separator, not of the next word. Starting on it gives an empty
  // word and the same end (5 and 5), so a caller must step over it to 6 to reach "world". A start
  // outside the text gives an empty word and the text's length.
  const Case cases[] = {
      {"hello world", 0, "hello", 5},
      {"hello world", 5, "", 5},
      {"hello world", 6, "world", 11},
      {"GL_one\nGL_two GL_three", 0, "GL_one", 6},
      {"GL_one\nGL_two GL_three", 7, "GL_two", 13},
      {"tab\tis part", 0, "tab\tis", 6},
      {"", 0, "", 0},
      {"short", 5, "", 5},
      {"short", 99, "", 5},
      {"short", -3, "", 5},
  };
  for (const Case& c : cases) {
    // No row expects -1, so a call that failed to store the end would be noticed.
    int end = -1;
    EXPECT_EQ(VyrStringHelper::GetNextWord(c.text, c.start, &end), c.word) << c.text << " @" << c.start;
    EXPECT_EQ(end, c.end) << c.text << " @" << c.start;
  }
}

}  // namespace
