// What a player takes for a text's characters: the line breaks are the ones Pango lays out, and a
// count is of grapheme clusters, as Pango's cursor positions part a text.
#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <memory>
#include <string>

#include "platform/ui/text/ShownCharacters.h"

namespace {

// The lines Pango lays "a", the character and "b" out in, as wide as they are.
int pangoLines(char32_t character) {
  std::unique_ptr<PangoFontMap, void (*)(void*)> fonts(pango_cairo_font_map_new(), g_object_unref);
  std::unique_ptr<PangoContext, void (*)(void*)> context(pango_font_map_create_context(fonts.get()),
                                                         g_object_unref);
  std::unique_ptr<PangoLayout, void (*)(void*)> layout(pango_layout_new(context.get()), g_object_unref);
  char encoded[8] = {};
  g_unichar_to_utf8(static_cast<gunichar>(character), encoded);
  const std::string text = std::string("a") + encoded + "b";
  pango_layout_set_text(layout.get(), text.data(), static_cast<int>(text.size()));
  return pango_layout_get_line_count(layout.get());
}

TEST(UiShownCharacters, ALineBreaksWhereverPangoBreaksIt) {
  for (const char32_t character : {U'\n', U'\r', U'\u2028', U'\u2029', U'\u0085', U'\v', U'\f', U'\t', U' ',
                                   U'\u200B', U'\u00A0', U'\u3000'}) {
    SCOPED_TRACE(static_cast<unsigned>(character));
    EXPECT_EQ(ui::isLineBreak(character), pangoLines(character) == 2);
  }
}

TEST(UiShownCharacters, ACharacterIsWhatThePlayerSees) {
  using namespace std::string_literals;
  const struct {
    const char* name;
    std::string text;
    std::size_t characters;
  } cases[] = {
      {"nothing", "", 0},
      {"letters", "Kim", 3},
      {"a letter and its accent", "e\u0301", 1},
      {"a family joined into one", "\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466", 1},
      {"a flag", "\U0001F1EB\U0001F1F7", 1},
      {"CR LF", "a\r\nb", 3},
      {"a byte that is not UTF-8", "a\xFF\x62", 3},
      {"a sequence cut short", "a\xE2\x82", 3},
      {"a zero byte", "a\0b"s, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ui::characterCount(c.text), c.characters);
  }
}

}  // namespace
