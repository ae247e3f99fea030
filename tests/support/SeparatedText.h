// Test support: letters split by tabs and line breaks, and the four ways a text is shown, for the
// tests and the benchmark of the text bounds; letters split by spaces, as long, are the reference.
#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "platform/ns/objects/Ref.h"
#include "platform/ui/drawing/BitmapContext.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/text/TextDrawing.h"

namespace test_support {

struct Separators {
  const char* name;
  std::vector<std::string> between;  // one after each letter, in turn
};

inline const Separators kSpaces{"Spaces", {" "}};

inline const std::vector<Separators>& lineBreaksAndTabs() {
  static const std::vector<Separators> separators{{"Tabs", {"\t"}},
                                                  {"LineFeeds", {"\n"}},
                                                  {"CarriageReturns", {"\r"}},
                                                  {"CrLf", {"\r\n"}},
                                                  {"Mixed", {"\t", "\n", "\r", "\r\n"}}};
  return separators;
}

// Letters split by the separators, `bytes` long: one turn of both, repeated.
inline std::string separatedLetters(const Separators& separators, std::size_t bytes) {
  std::string turn;
  for (std::size_t i = 0; i < 26 * separators.between.size(); ++i) {
    turn += static_cast<char>('a' + i % 26);
    turn += separators.between[i % separators.between.size()];
  }
  std::string text;
  text.reserve(bytes + turn.size());
  while (text.size() < bytes) text += turn;
  text.resize(bytes);
  return text;
}

// One line cut at its tail (a banner's or a notice's name, a leaderboard row), a label of as many
// lines as fit, the height of a cell as tall as its text, the width of a label sized to its text.
enum class TextWay { OneLineAtTail, Wrapped, MeasuredHeight, MeasuredWidth };

struct NamedTextWay {
  const char* name;
  TextWay way;
};

inline constexpr NamedTextWay kTextWays[] = {{"OneLineAtTail", TextWay::OneLineAtTail},
                                             {"Wrapped", TextWay::Wrapped},
                                             {"MeasuredHeight", TextWay::MeasuredHeight},
                                             {"MeasuredWidth", TextWay::MeasuredWidth}};

inline constexpr double kShownWidth = 200;

// Shows the text that way, `width` points wide (the measured width's text is as wide as it is) in
// 17 points, drawing into the bitmap.
inline void showText(TextWay way, const std::string& text, ui::BitmapContext& bitmap,
                     double width = kShownWidth) {
  const ui::Font font = ui::Font::systemFont(17);
  switch (way) {
    case TextWay::OneLineAtTail:
    case TextWay::Wrapped: {
      auto label = ns::make<ui::Label>(ui::Rect::make(0, 0, width, way == TextWay::Wrapped ? 480 : 21));
      if (way == TextWay::Wrapped) label->setNumberOfLines(0);
      label->setText(text);
      label->drawRect(bitmap.context(), label->bounds());
      return;
    }
    case TextWay::MeasuredHeight:
      ui::sizeWithFont(text, font, ui::Size{width, std::numeric_limits<float>::max()},
                       ui::LineBreakMode::TailTruncation);
      return;
    case TextWay::MeasuredWidth:
      ui::sizeWithFont(text, font);
      return;
  }
}

}  // namespace test_support
