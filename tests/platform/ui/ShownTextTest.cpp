// What of a text is read and laid out: the read bound's cut (textBound) before a character that
// straddles it, and the byte bound's cut marked with an ellipsis, as truncation marks a cut.
#include <glib.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/ui/core/config.h"
#include "platform/ui/text/ShownText.h"

namespace {

constexpr std::size_t kKeptBytes = UI_MAXIMUM_LAID_OUT_TEXT_BYTES;
constexpr std::size_t kReadBytes = 4 * kKeptBytes;

std::string unitTimes(const std::string& unit, std::size_t times) {
  std::string text;
  for (std::size_t i = 0; i < times; ++i) text += unit;
  return text;
}

// A character of each length whose first byte lies `before` bytes ahead of the read bound: the
// bound cuts before it (a start of ASCII letters), never inside it.
TEST(UiShownText, TheReadBoundCutsBeforeACharacterThatStraddlesIt) {
  for (const std::string character : {"\xc3\xa9", "\xe2\x82\xac", "\xf0\x9f\x8f\x86"}) {
    for (std::size_t before = 0; before < character.size(); ++before) {
      const std::size_t start = kReadBytes - before;
      const std::string text = std::string(start, 'a') + character + "tail";
      const std::string_view read = ui::textBound(text);
      EXPECT_EQ(read.size(), before == 0 ? kReadBytes : start)
          << character.size() << "-byte character " << before << " bytes ahead of the bound";
      EXPECT_TRUE(g_utf8_validate(read.data(), static_cast<gssize>(read.size()), nullptr));
    }
  }
  const std::string atTheBound(kReadBytes, 'a');
  EXPECT_EQ(ui::textBound(atTheBound).size(), kReadBytes) << "a text as long as the bound is read whole";
  EXPECT_EQ(ui::textBound(atTheBound + "b").size(), kReadBytes);
}

// A box without a bottom shows every line of a text under the byte bound, with no mark; past it the
// text shows as far as the bound, and an ellipsis says there is more. A text ended by a zero byte
// ends there, unmarked.
TEST(UiShownText, TheByteBoundsCutIsMarkedWithAnEllipsis) {
  const ui::TextBox noBottom{ui::Font::systemFont(14), 300, UI_MAXIMUM_LAID_OUT_TEXT_BYTES + 1};
  std::string forumPost;
  for (int item = 1; item <= 300; ++item) forumPost += "item " + std::to_string(item) + " of the list\n";
  const std::string euros = unitTimes("\xe2\x82\xac", 3000);
  const struct {
    const char* name;
    std::string text;
    std::string shown;
  } cases[] = {
      {"300 short lines", forumPost, forumPost},
      {"as long as the bound", std::string(kKeptBytes, 'a'), std::string(kKeptBytes, 'a')},
      {"a byte past the bound", std::string(kKeptBytes + 1, 'a'), std::string(kKeptBytes, 'a') + "\u2026"},
      {"line breaks past the bound", unitTimes("a\n", kKeptBytes), unitTimes("a\n", kKeptBytes / 2) + "\u2026"},
      {"three-byte characters past the bound", euros, euros.substr(0, kKeptBytes / 3 * 3) + "\u2026"},
      {"ended by a zero byte", std::string("kick") + '\0' + std::string(kReadBytes, 'a'), "kick"},
  };
  for (const auto& c : cases) {
    const ui::ShownText shown = ui::shownText(c.text, noBottom);
    EXPECT_EQ(shown.text, c.shown) << c.name;
    EXPECT_TRUE(shown.whole) << c.name;
  }
}

}  // namespace
