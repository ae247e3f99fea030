// ShownTexts: where a view draws its text, as the platform lays it out: a label's lines centred in
// its bounds, a button's title in its content area beside its picture, a field's line (or its
// placeholder) inside its border; and whether the text fits there or is cut, with an ellipsis or
// without. Main thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/drawing/Colour.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/views/Geometry.h"
#include "tests/game/bridge/standin/pagecheck/ShownViews.h"

namespace page_check {

// A text as it is drawn.
struct Text {
  const Shown* shown = nullptr;
  std::string text;
  ui::Rect drawn;  // on the screen
  ui::Colour colour;
  ui::Font font;          // as set, before any shrinking to fit
  double room = 0;        // the width of its one line
  bool cut = false;       // does not fit its view
  bool ellipsis = false;  // cut short with an ellipsis
  bool placeholder = false;
};

// The text a label, a button or a field draws; nothing for another view or an empty text.
std::optional<Text> textOf(const Shown& item);
// The texts a view shows that no rule of placement applies to: a text view's and a web page's.
std::vector<std::string> otherTexts(const Shown& item);
// Whether the text, on one line in the font, fits `room` points (with half a point to spare).
bool fitsOneLine(const std::string& text, const ui::Font& font, double room);

}  // namespace page_check
