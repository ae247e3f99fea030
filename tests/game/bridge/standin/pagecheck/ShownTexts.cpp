// One function per kind of view that draws a text, each placing it as that view draws it.
#include "tests/game/bridge/standin/pagecheck/ShownTexts.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/TextField.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/text/TextDrawing.h"
#include "platform/ui/text/TextView.h"
#include "platform/ui/webview/WebView.h"

namespace page_check {
namespace {

// Places a strip of the given width in the area and keeps the area's y and height; an alignment
// other than Center or Right stays at the left edge. In an area at x 10, 100 wide, a text 40 wide
// starts at 10 + 30 = 40 centred and at 10 + 60 = 70 on the right.
ui::Rect aligned(const ui::Rect& area, double width, ui::TextAlignment alignment) {
  double x = area.origin.x;
  if (alignment == ui::TextAlignment::Center) x += (area.size.width - width) / 2;
  if (alignment == ui::TextAlignment::Right) x += area.size.width - width;
  return ui::Rect::make(x, area.origin.y, width, area.size.height);
}

bool truncates(ui::LineBreakMode mode) {
  return mode == ui::LineBreakMode::HeadTruncation || mode == ui::LineBreakMode::TailTruncation ||
         mode == ui::LineBreakMode::MiddleTruncation;
}

// Measures with the fitted font, since that is what is drawn, but records the font as set, so a
// rule that tries smaller sizes starts from the label's own size.
std::optional<Text> labelText(const Shown& item, ui::Label& label) {
  if (label.text().empty()) return std::nullopt;
  Text text;
  text.shown = &item;
  text.text = label.text();
  const ui::Rect bounds = label.bounds();
  const ui::Font font = label.fittedFont();
  const ui::Rect used = label.textRectForBounds(bounds, label.numberOfLines());
  // The block of lines is centred in the height and rounded down to a whole point: 21 points of
  // text in a label 44 high start 11 below its top, not 11.5.
  const ui::Rect area = ui::Rect::make(bounds.origin.x,
                                       bounds.origin.y + std::floor((bounds.size.height - used.size.height) / 2),
                                       bounds.size.width, used.size.height);
  text.drawn = label.convertRectToView(aligned(area, used.size.width, label.textAlignment()), nullptr);
  if (label.numberOfLines() == 1) {
    text.cut = !fitsOneLine(label.text(), font, bounds.size.width);
  } else {
    // The text must fit both the label's height and its line limit; a limit of 0 leaves the height
    // alone to decide. With a limit of two lines of 20 in a label 50 high, min(50, 40) leaves 40,
    // so a text that needs three lines (60) is cut.
    double available = bounds.size.height;
    if (label.numberOfLines() > 1)
      available = std::min(available, ui::sizeWithFont("X", font).height * label.numberOfLines());
    // The height of 1e9 stands for no limit: measured within the label's own height, the text
    // could not be seen to overflow it.
    const ui::Size whole =
        ui::sizeWithFont(label.text(), font, ui::Size{bounds.size.width, 1e9}, ui::LineBreakMode::WordWrap);
    text.cut = whole.height > available + 0.5;
  }
  text.ellipsis = text.cut && truncates(label.lineBreakMode());
  text.colour = label.textColour();
  text.font = label.font();
  text.room = bounds.size.width;
  return text;
}

// The font a button draws its title in: its title label's, shrunk to the room the way a label
// that shrinks its text to fit does.
ui::Font buttonTitleFont(ui::Button& button, const std::string& title, double room) {
  ui::Label& own = button.titleLabel();
  if (!own.adjustsFontSizeToFitWidth()) return own.font();
  // A throwaway label does the shrinking, so a button's title and a label's text follow the same
  // fitting rule. It needs the font, the minimum size and the width to be those of the real title.
  auto fitted = ns::make<ui::Label>(ui::Rect{{0, 0}, {room, 1}});
  fitted->setFont(own.font());
  fitted->setText(title);
  fitted->setAdjustsFontSizeToFitWidth(true);
  fitted->setMinimumFontSize(own.minimumFontSize());
  return fitted->fittedFont();
}

std::optional<Text> buttonText(const Shown& item, ui::Button& button) {
  const std::string title = button.titleForState(button.state()).value_or("");
  if (title.empty()) return std::nullopt;
  Text text;
  text.shown = &item;
  text.text = title;
  const ui::Rect content = button.contentEdgeInsets().inset(button.bounds());
  const ns::Ref<ui::Image> image = button.imageForState(button.state());
  const double imageWidth = image ? image->size().width : 0;
  // A picture wider than the content area leaves no room rather than a negative width.
  const double room = std::max(0.0, content.size.width - imageWidth);
  const ui::Font font = buttonTitleFont(button, title, room);
  const ui::Size size = ui::sizeWithFont(title, font, room, ui::LineBreakMode::TailTruncation);
  const ui::EdgeInsets insets = button.titleEdgeInsets();
  // Picture and title are centred as one group with the picture first. In a content area 200 wide,
  // a picture of 30 and a title of 70 leave 100, so the group starts at 50 and the title at 80.
  const double left = content.origin.x + std::floor((content.size.width - imageWidth - size.width) / 2);
  // Uneven insets move the title by half their difference: 10 on the left and 0 on the right shift
  // it 5 to the right.
  const ui::Rect drawn =
      ui::Rect::make(left + imageWidth + (insets.left - insets.right) / 2,
                     content.origin.y + std::floor((content.size.height - size.height) / 2) + (insets.top - insets.bottom) / 2,
                     size.width, size.height);
  text.drawn = button.convertRectToView(drawn, nullptr);
  // The size above was measured within the room, so it cannot tell a cut title; this measures the
  // title again without a limit.
  text.cut = !fitsOneLine(title, font, room);
  text.ellipsis = text.cut;
  text.colour = button.titleColourForState(button.state()).value_or(ui::Colour::white());
  text.font = button.titleLabel().font();
  text.room = room;
  return text;
}

std::optional<Text> fieldText(const Shown& item, ui::TextField& field) {
  // Whether the placeholder shows depends on the stored text, while what is measured and reported
  // is the displayed text, which may differ from it.
  const bool placeholder = field.text().empty();
  const std::string shown = placeholder ? field.placeholder() : field.displayedText();
  if (shown.empty()) return std::nullopt;
  Text text;
  text.shown = &item;
  text.text = shown;
  constexpr double kInset = 8;
  // A border takes 8 points on each side, so a bordered field 200 wide has room for 184; a field
  // without one uses its full width.
  const ui::Rect area = field.bounds().insetBy(field.borderStyle() == ui::TextBorderStyle::None ? 0 : kInset, 0);
  const ui::Size size = ui::sizeWithFont(shown, field.font(), area.size.width, ui::LineBreakMode::TailTruncation);
  const ui::Rect line = ui::Rect::make(area.origin.x, area.origin.y + std::floor((area.size.height - size.height) / 2),
                                       area.size.width, size.height);
  text.drawn = field.convertRectToView(aligned(line, size.width, field.textAlignment()), nullptr);
  text.cut = !fitsOneLine(shown, field.font(), area.size.width);
  text.ellipsis = text.cut;
  text.font = field.font();
  text.room = area.size.width;
  text.colour = placeholder ? ui::Colour::grey(0.7, 1) : field.textColour();
  text.placeholder = placeholder;
  return text;
}

}  // namespace

// The result keeps the address of the item, not a copy, so the item must outlive the text and stay
// where it is; a vector of items must not grow while texts point into it.
std::optional<Text> textOf(const Shown& item) {
  if (auto* label = dynamic_cast<ui::Label*>(item.view)) return labelText(item, *label);
  if (auto* button = dynamic_cast<ui::Button*>(item.view)) return buttonText(item, *button);
  if (auto* field = dynamic_cast<ui::TextField*>(item.view)) return fieldText(item, *field);
  return std::nullopt;
}

// A text view gives exactly one entry, even when empty; a web page gives its title and then its
// paragraphs in order; another kind of view gives an empty list. Callers must therefore cope with
// empty strings.
std::vector<std::string> otherTexts(const Shown& item) {
  if (const auto* view = dynamic_cast<const ui::TextView*>(item.view)) return {view->text()};
  std::vector<std::string> texts;
  if (const auto* web = dynamic_cast<const ui::WebView*>(item.view)) {
    texts.push_back(web->document().title());
    for (const ui::HtmlParagraph& paragraph : web->document().paragraphs()) texts.push_back(paragraph.text);
  }
  return texts;
}

// Measures with no width limit, so the result is the text's full length. In a room of 100 points a
// text of 100.5 still fits and one of 100.6 does not.
bool fitsOneLine(const std::string& text, const ui::Font& font, double room) {
  return ui::sizeWithFont(text, font).width <= room + 0.5;
}

}  // namespace page_check
