// Editing a one-line text field.
#include "platform/ui/controls/TextField.h"

#include <cmath>

#include "platform/ui/drawing/Context.h"
#include "platform/ui/drawing/Shapes.h"
#include "platform/ui/text/Keyboard.h"
#include "platform/ui/text/ShownCharacters.h"

namespace ui {
namespace {
// Edits and draws one line of text, asking the delegate before focus moves, before text is
// replaced and on the return key. Each of those methods follows the same order: ask, change the
// state, then tell the delegate or the attached actions. A refusal returns false with nothing
// changed and no event sent. The setters skip all of this and only store and redraw. The delegate
// may be null, which counts as consent.
constexpr double kTextInset = 8;
}  // namespace

TextField::TextField(Rect frame) : Control(frame) {}

void TextField::setText(std::string text) {
  text_ = std::move(text);
  setNeedsDisplay();
}

void TextField::setPlaceholder(std::string placeholder) {
  placeholder_ = std::move(placeholder);
  setNeedsDisplay();
}

void TextField::setFont(Font font) {
  font_ = font;
  setNeedsDisplay();
}

void TextField::setTextColour(Colour colour) {
  textColour_ = std::move(colour);
  setNeedsDisplay();
}

void TextField::setTextAlignment(TextAlignment alignment) {
  alignment_ = alignment;
  setNeedsDisplay();
}

void TextField::setBorderStyle(TextBorderStyle style) {
  borderStyle_ = style;
  setNeedsDisplay();
}

void TextField::setSecureTextEntry(bool secure) {
  secure_ = secure;
  setNeedsDisplay();
}

std::string TextField::displayedText() const {
  if (!secure_) return text_;
  std::string dots;
  // Counts characters, not bytes, so a letter stored in several bytes gives one dot.
  for (std::size_t i = characterCount(text_); i > 0; --i) dots += kSecureDot;
  return dots;
}

bool TextField::becomeFirstResponder() {
  // Already having focus is a success, and the delegate is not asked or told again.
  if (isFirstResponder()) return true;
  if (!canBecomeFirstResponder()) return false;
  // The delegate and the actions may release the field, which is still used after they return.
  ns::Ref<View> keepAlive(this);
  if (delegate_ != nullptr && !delegate_->textFieldShouldBeginEditing(*this)) return false;
  // The base can still refuse after the delegate agreed; editing_ changes only once it has
  // accepted.
  if (!Control::becomeFirstResponder()) return false;
  editing_ = true;
  setNeedsDisplay();
  if (delegate_ != nullptr) delegate_->textFieldDidBeginEditing(*this);
  sendActionsForControlEvents(kControlEventEditingDidBegin);
  return true;
}

bool TextField::resignFirstResponder() {
  if (!isFirstResponder()) return false;
  ns::Ref<View> keepAlive(this);
  if (delegate_ != nullptr && !delegate_->textFieldShouldEndEditing(*this)) return false;
  if (!Control::resignFirstResponder()) return false;
  // Cleared before the did-end calls, so that isEditing is already false in them.
  editing_ = false;
  setNeedsDisplay();
  if (delegate_ != nullptr) delegate_->textFieldDidEndEditing(*this);
  sendActionsForControlEvents(kControlEventEditingDidEnd);
  return true;
}

bool TextField::replaceText(TextRange range, const std::string& replacement) {
  if (delegate_ != nullptr && !delegate_->textFieldShouldChangeCharactersInRange(*this, range, replacement)) {
    return false;
  }
  // Location and length count bytes: in "hello", replacing 3 at 1 with "a" gives "hao". A length
  // past the end is cut to the end, but a location past it makes std::string throw.
  text_.replace(range.location, range.length, replacement);
  setNeedsDisplay();
  sendActionsForControlEvents(kControlEventEditingChanged);
  return true;
}

bool TextField::returnKeyPressed() {
  ns::Ref<View> keepAlive(this);
  if (delegate_ != nullptr && !delegate_->textFieldShouldReturn(*this)) return false;
  // This sends the event but does not itself give up first responder.
  sendActionsForControlEvents(kControlEventEditingDidEndOnExit);
  return true;
}

void TextField::touchesEnded(const std::vector<Touch>& touches) {
  // Must come before the base call, which clears tracking.
  const bool inside = !touches.empty() && isTracking() && isInside(touches.front());
  ns::Ref<View> keepAlive(this);
  Control::touchesEnded(touches);
  // Focus is taken after the touch-up actions, so if one of them disables the field it is refused.
  if (inside) becomeFirstResponder();
}

void TextField::drawRect(Context& context, const Rect& rect) {
  switch (borderStyle_) {
    case TextBorderStyle::None:
      break;
    case TextBorderStyle::Line:
      context.setStrokeColour(Colour::black());
      context.setLineWidth(1);
      // A stroke is centred on its path; half a point of inset keeps the 1-point line inside the
      // rectangle.
      context.strokeRect(rect.insetBy(0.5, 0.5));
      break;
    case TextBorderStyle::Bezel:
      context.setFillColour(Colour::white());
      context.fillRect(rect);
      context.setStrokeColour(Colour::grey(0.45, 1));
      context.setLineWidth(1);
      context.strokeRect(rect.insetBy(0.5, 0.5));
      break;
    case TextBorderStyle::RoundedRect:
      drawRoundedPanel(context, rect, 7, Colour::white(), Colour::grey(0.6, 1));
      break;
  }
  // Decided by the text itself, so the placeholder of a secure field is drawn as words, not dots.
  const bool showsPlaceholder = text_.empty();
  const std::string shown = showsPlaceholder ? placeholder_ : displayedText();
  if (shown.empty()) return;
  const Rect area = rect.insetBy(borderStyle_ == TextBorderStyle::None ? 0 : kTextInset, 0);
  const Size size = sizeWithFont(shown, font_, area.size.width, LineBreakMode::TailTruncation);
  // Rounded down to a whole offset: a 20-point line in a height of 31 starts 5 points down, not
  // 5.5.
  const Rect line = Rect::make(area.origin.x, area.origin.y + std::floor((area.size.height - size.height) / 2),
                               area.size.width, size.height);
  context.setFillColour(showsPlaceholder ? Colour::grey(0.7, 1) : textColour_);
  drawTextInRect(context, shown, line, font_, LineBreakMode::TailTruncation, alignment_, 1);
}

}  // namespace ui
