// Editing and laying out a text view's text.
#include "platform/ui/text/TextView.h"

#include <limits>

#include "platform/ui/drawing/Context.h"

namespace ui {
namespace {

// The text of its text view, which holds it; it takes no touches.
class TextContentView final : public View {
 public:
  explicit TextContentView(const TextView& owner) : owner_(owner) {
    setBackgroundColour(Colour::clear());
    setOpaque(false);
    setUserInteractionEnabled(false);
  }
  void drawRect(Context& context, const Rect& /*rect*/) override { owner_.drawText(context); }

 private:
  ~TextContentView() override = default;

  const TextView& owner_;
};

}  // namespace

// The content view just binds the reference here: the text, font and colour members are
// constructed after textContent_, so its constructor must not read them.
TextView::TextView(Rect frame) : ScrollView(frame), textContent_(ns::make<TextContentView>(*this)) {
  setBackgroundColour(Colour::white());
  addSubview(textContent_);
}

void TextView::setText(std::string text) {
  text_ = std::move(text);
  fitContent();
  textContent_->setNeedsDisplay();
}

void TextView::setFont(Font font) {
  font_ = font;
  fitContent();
  textContent_->setNeedsDisplay();
}

void TextView::setTextColour(Colour colour) {
  textColour_ = std::move(colour);
  textContent_->setNeedsDisplay();
}

void TextView::setTextAlignment(TextAlignment alignment) {
  alignment_ = alignment;
  textContent_->setNeedsDisplay();
}

void TextView::fitContent() {
  // A view 320 wide wraps its text at 304, and text 28 high then gives a content size of 320 by
  // 44. Empty text is not measured and leaves the two margins, 16 high.
  const double width = std::max(0.0, bounds().size.width - 2 * kTextMargin);
  const Size text = text_.empty() ? Size{}
                                  : sizeWithFont(text_, font_, Size{width, std::numeric_limits<double>::max()},
                                                 LineBreakMode::WordWrap);
  setContentSize(Size{bounds().size.width, text.height + 2 * kTextMargin});
  textContent_->setFrame(Rect{Point{}, contentSize()});
}

void TextView::layoutSubviews() {
  ScrollView::layoutSubviews();
  const Size before = contentSize();
  fitContent();
  // The setters mark the content view themselves, since a new text can have the old size; layout
  // redraws when the content size came out different.
  if (contentSize() != before) textContent_->setNeedsDisplay();
}

bool TextView::becomeFirstResponder() {
  // An input that already has the focus answers true without asking the delegate again.
  if (isFirstResponder()) return true;
  if (!canBecomeFirstResponder()) return false;
  // A delegate call may drop the last other reference to the view; this one keeps the members
  // readable until the return. delegate_ is tested again after the calls because a callback can
  // clear it.
  ns::Ref<View> keepAlive(this);
  if (delegate_ != nullptr && !delegate_->textViewShouldBeginEditing(*this)) return false;
  if (!ScrollView::becomeFirstResponder()) return false;
  if (delegate_ != nullptr) delegate_->textViewDidBeginEditing(*this);
  return true;
}

bool TextView::resignFirstResponder() {
  if (!isFirstResponder()) return false;
  ns::Ref<View> keepAlive(this);
  if (delegate_ != nullptr && !delegate_->textViewShouldEndEditing(*this)) return false;
  if (!ScrollView::resignFirstResponder()) return false;
  if (delegate_ != nullptr) delegate_->textViewDidEndEditing(*this);
  return true;
}

bool TextView::replaceText(TextRange range, const std::string& replacement) {
  if (!editable_) return false;
  if (delegate_ != nullptr && !delegate_->textViewShouldChangeTextInRange(*this, range, replacement)) return false;
  // The location must not lie past the end, or std::string::replace throws; a length reaching past
  // the end stops there. The delegate is asked first, so a refused edit leaves text and layout as
  // they were.
  text_.replace(range.location, range.length, replacement);
  fitContent();
  textContent_->setNeedsDisplay();
  if (delegate_ != nullptr) delegate_->textViewDidChange(*this);
  return true;
}

bool TextView::returnKeyPressed() { return insertText("\n"); }

void TextView::touchesEnded(const std::vector<Touch>& touches) {
  ScrollView::touchesEnded(touches);
  if (!lastTouchDragged() && editable_) becomeFirstResponder();
}

void TextView::drawText(Context& context) const {
  if (text_.empty()) return;
  const Size size = contentSize();
  // This is the width fitContent measured with, so the lines break where the content height
  // assumed they would.
  const Rect area = Rect::make(kTextMargin, kTextMargin, std::max(0.0, size.width - 2 * kTextMargin),
                               std::max(0.0, size.height - 2 * kTextMargin));
  context.setFillColour(textColour_);
  drawTextInRect(context, text_, area, font_, LineBreakMode::WordWrap, alignment_);
}

}  // namespace ui
