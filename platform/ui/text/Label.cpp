// Label text: measuring, fitting and drawing.
#include "platform/ui/text/Label.h"

#include <cmath>

#include "platform/ui/drawing/Context.h"
#include "platform/ui/text/ShownText.h"

namespace ui {

// Holds one text with its style and works out the font and rectangle it is drawn with. The setters
// only store a value and ask for a redisplay; measuring waits for a draw or a size query. A draw
// goes from drawRect to drawTextInRect, which takes the font and text height from fittedIn's kept
// result and hands the text to textBlock_.
Label::Label(Rect frame) : View(frame) {
  setBackgroundColour(Colour::white());
  setUserInteractionEnabled(false);
}

void Label::setText(std::string text) {
  text_ = std::move(text);
  setNeedsDisplay();
}

void Label::setFont(Font font) {
  font_ = font;
  setNeedsDisplay();
}

void Label::setTextColour(Colour colour) {
  textColour_ = std::move(colour);
  setNeedsDisplay();
}

void Label::setShadowColour(Colour colour) {
  shadowColour_ = std::move(colour);
  setNeedsDisplay();
}

void Label::setShadowOffset(Size offset) {
  shadowOffset_ = offset;
  setNeedsDisplay();
}

void Label::setTextAlignment(TextAlignment alignment) {
  alignment_ = alignment;
  setNeedsDisplay();
}

void Label::setNumberOfLines(int lines) {
  // A negative count becomes 0, which means as many lines as fit.
  lines_ = std::max(0, lines);
  setNeedsDisplay();
}

void Label::setLineBreakMode(LineBreakMode mode) {
  lineBreakMode_ = mode;
  setNeedsDisplay();
}

void Label::setMinimumFontSize(double size) {
  minimumFontSize_ = size;
  setNeedsDisplay();
}

void Label::setAdjustsFontSizeToFitWidth(bool shrinks) {
  shrinks_ = shrinks;
  setNeedsDisplay();
}

Font Label::fittedFont() const {
  if (!shrinks_ || lines_ != 1 || text_.empty()) return font_;
  const double width = sizeWithFont(text_, font_).width;
  const double available = bounds().size.width;
  if (width <= available || width <= 0) return font_;
  // Rounded down to half a point so the text stays within the width: 17 points measuring 200 wide
  // in 150 gives 12.75, so 12.5.
  const double fitted = std::floor(font_.pointSize * available / width * 2) / 2;
  // The minimum wins over the fitted size, so the text may still be too wide and be truncated. A
  // minimum of 0 or less counts as 1 point.
  return font_.withSize(std::max(minimumFontSize_ > 0 ? minimumFontSize_ : 1.0, std::min(fitted, font_.pointSize)));
}

Rect Label::textRectForBounds(const Rect& bounds, int lines) const {
  const Font font = fittedFont();
  Size size;
  if (lines == 1) {
    size = sizeWithFont(text_, font, bounds.size.width, lineBreakMode_);
  } else {
    Size constraint = bounds.size;
    if (lines > 1) constraint.height = std::min(constraint.height, sizeWithFont("X", font).height * lines);
    size = sizeWithFont(text_, font, constraint, lineBreakMode_);
  }
  return Rect{bounds.origin, Size{std::min(size.width, bounds.size.width), std::min(size.height, bounds.size.height)}};
}

// Measures in font_, before any shrinking; a one-line label ignores the offered width.
Size Label::sizeThatFits(Size size) const {
  if (lines_ == 1) return sizeWithFont(text_, font_);
  return sizeWithFont(text_, font_, Size{size.width, 1e9}, lineBreakMode_);
}

void Label::drawRect(Context& context, const Rect& rect) { drawTextInRect(context, rect); }

Rect Label::drawingArea() const {
  if (shadowColour_.alpha <= 0) return bounds();
  return bounds().unionWith(bounds().offsetBy(shadowOffset_.width, shadowOffset_.height));
}

const Label::Fitted& Label::fittedIn(Size area) {
  const double boundsWidth = bounds().size.width;
  // Compared and kept as far as it is read: a text from outside may be megabytes long.
  const std::string_view read = textBound(text_);
  // No setter clears fitted_, so every input of the fit must be compared here. The bounds' width
  // counts beside the area because fittedFont reads bounds(), whatever rectangle is drawn in.
  if (!fitted_ || fitted_->text != read || !(fitted_->font == font_) || fitted_->shrinks != shrinks_ ||
      fitted_->minimumFontSize != minimumFontSize_ || fitted_->lines != lines_ ||
      fitted_->mode != lineBreakMode_ || fitted_->boundsWidth != boundsWidth || !(fitted_->area == area)) {
    fitted_ = Fitted{std::string(read), font_,
                     shrinks_,          minimumFontSize_,
                     lines_,            lineBreakMode_,
                     boundsWidth,       area,
                     fittedFont(),      textRectForBounds(Rect{Point{}, area}, lines_).size};
  }
  return *fitted_;
}

void Label::drawTextInRect(Context& context, const Rect& rect) {
  if (text_.empty()) return;
  // The used height never exceeds the rectangle's, so the centring offset is not negative: 21 in
  // 40 gives 9.
  const Fitted& fitted = fittedIn(rect.size);
  // Centred vertically, as wide as the rectangle so the alignment applies.
  const Rect area =
      Rect::make(rect.origin.x, rect.origin.y + std::floor((rect.size.height - fitted.used.height) / 2),
                 rect.size.width, fitted.used.height);
  // Drawn first so the text covers it. Both draws pass the same size, so textBlock_ reuses one
  // layout.
  if (shadowColour_.alpha > 0) {
    context.setFillColour(shadowColour_);
    textBlock_.draw(context, text_, area.offsetBy(shadowOffset_.width, shadowOffset_.height),
                    fitted.fittedFont, lineBreakMode_, alignment_, lines_);
  }
  context.setFillColour(textColour_);
  textBlock_.draw(context, text_, area, fitted.fittedFont, lineBreakMode_, alignment_, lines_);
}

}  // namespace ui
