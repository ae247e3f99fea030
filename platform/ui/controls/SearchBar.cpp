// The search bar's field, cancel button and delegate reports.
#include "platform/ui/controls/SearchBar.h"

#include "platform/ui/controls/BarItemButton.h"
#include "platform/ui/drawing/Context.h"

namespace ui {
namespace {
// Wraps a text field and an optional cancel button in a bar and passes what happens in them to one
// delegate. Editing and return key calls arrive because the bar is the field's own delegate, while
// typed changes arrive through an action on the field. Every report is skipped when no delegate is
// set. Changes that move the subviews ask for layout; changes of style or tint ask for a redraw.
constexpr double kSearchFieldMargin = 6.0;
}  // namespace

// Takes only the origin and width from the frame; the height is kHeight whatever was passed.
SearchBar::SearchBar(Rect frame) : View(Rect{frame.origin, Size{frame.size.width, kHeight}}), field_(ns::make<TextField>()) {
  field_->setBorderStyle(TextBorderStyle::RoundedRect);
  field_->setReturnKeyType(ReturnKeyType::Search);
  field_->setFont(Font::systemFont(14));
  field_->setDelegate(this);
  field_->addAction(
      [this](Control&, unsigned) {
        // The action captures a bare this, so the bar is held here while the delegate runs.
        ns::Ref<View> keepAlive(this);
        if (delegate_ != nullptr) delegate_->searchBarTextDidChange(*this, field_->text());
      },
      kControlEventEditingChanged);
  addSubview(field_);
  setAutoresizingMask(kAutoresizingFlexibleWidth);
  setNeedsLayout();
}

void SearchBar::setText(std::string text) {
  field_->setText(std::move(text));
  // The field's setText sends no event, so the report is made here. The text is read back from the
  // field because the argument has been moved from.
  if (delegate_ != nullptr) delegate_->searchBarTextDidChange(*this, field_->text());
}

void SearchBar::setShowsCancelButton(bool shows) {
  // An unchanged value keeps the present button; otherwise the old one leaves the view tree before
  // its reference is dropped.
  if (shows == showsCancelButton()) return;
  if (cancel_) cancel_->removeFromSuperview();
  cancel_.reset();
  if (shows) {
    cancel_ = ns::make<BarItemButton>("Cancel", BarButtonItemStyle::Bordered, false);
    cancel_->setTouchUpInsideAction([this] {
      ns::Ref<View> keepAlive(this);
      if (delegate_ != nullptr) delegate_->searchBarCancelButtonClicked(*this);
    });
    addSubview(cancel_);
  }
  setNeedsLayout();
}

void SearchBar::setBarStyle(BarStyle style) {
  style_ = style;
  setNeedsDisplay();
}

void SearchBar::setTintColour(std::optional<Colour> colour) {
  tint_ = std::move(colour);
  setNeedsDisplay();
}

bool SearchBar::textFieldShouldBeginEditing(TextField&) {
  return delegate_ == nullptr || delegate_->searchBarShouldBeginEditing(*this);
}

void SearchBar::textFieldDidBeginEditing(TextField&) {
  if (delegate_ != nullptr) delegate_->searchBarTextDidBeginEditing(*this);
}

void SearchBar::textFieldDidEndEditing(TextField&) {
  if (delegate_ != nullptr) delegate_->searchBarTextDidEndEditing(*this);
}

bool SearchBar::textFieldShouldReturn(TextField&) {
  ns::Ref<View> keepAlive(this);
  if (delegate_ != nullptr) delegate_->searchBarSearchButtonClicked(*this);
  // True lets the field go on to send its did-end-on-exit event.
  return true;
}

void SearchBar::layoutSubviews() {
  const Size size = bounds().size;
  // Right edge still free, used up from the right. At 320 by 44 with a button 60 wide, the button
  // starts at 254, right falls to 248, and the field is 242 wide and 30 high at (6, 7).
  double right = size.width - kSearchFieldMargin;
  if (cancel_) {
    const Size own = cancel_->frame().size;
    cancel_->setFrame(Rect::make(right - own.width, (size.height - own.height) / 2, own.width, own.height));
    right -= own.width + kSearchFieldMargin;
  }
  field_->setFrame(Rect::make(kSearchFieldMargin, kSearchFieldMargin + 1,
                              std::max(0.0, right - kSearchFieldMargin),
                              size.height - 2 * kSearchFieldMargin - 2));
}

void SearchBar::drawRect(Context& context, const Rect& rect) {
  // A tint wins over the bar style.
  context.setFillColour(tint_ ? *tint_ : style_ == BarStyle::Black ? Colour::black() : Colour{0.69, 0.74, 0.8, 1});
  context.fillRect(rect);
}

}  // namespace ui
