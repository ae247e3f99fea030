// The growing one-line field.
#include "social/dashboard/forms/ZDExpandableSinglelineTextField.h"

#include <algorithm>
#include <limits>

#include "platform/ui/text/TextDrawing.h"
#include "social/core/facade/ZuraDuzav.h"

namespace {

// Text-view padding either side of the wrapped text, and the field's margin around its lines.
constexpr double kHorizontalPadding = 14;

// Grows a text input with its content by measuring the wrapped text and setting the view's height
// from it. awakeFromNib must run first, since it builds the inner views and the line height; until
// then text() is empty and setText does nothing. Typing arrives through the text view's delegate
// call and setText comes in directly, and both end in resizeFor, which sets the frame and tells
// the delegate.
double verticalMargin() { return ZuraDuzav::isLargeScreen() ? 15 : 7; }

}  // namespace

ZDExpandableSinglelineTextField::~ZDExpandableSinglelineTextField() {
  // The text view may be held elsewhere and outlive this field, so its pointer back here is
  // cleared.
  if (mInternalTextView) mInternalTextView->setDelegate(nullptr);
}

void ZDExpandableSinglelineTextField::awakeFromNib() {
  ui::View::awakeFromNib();
  const ui::Font font = ui::Font::fontWithName("Helvetica", ZuraDuzav::isLargeScreen() ? 13 : 12);
  mLineHeight = ui::sizeWithFont("ABCDEFGHIJKLMNOPQRSTUVWXYZ", font).height;
  // The setters accept any number, so both limits are raised to at least one line here.
  mMinLines = std::max(mMinLines, 1);
  mMaxLines = std::max(mMaxLines, 1);
  // Loading turns resizing on, so a caller that wants a fixed height has to switch it off after
  // this point.
  mShouldModifySize = true;
  setBackgroundColour(ui::Colour::clear());
  const ui::Rect area{{0, 0}, frame().size};
  mInternalTextField = ns::make<ui::TextField>(area);
  // This field only draws the rounded border; touches are meant for the text view.
  mInternalTextField->setUserInteractionEnabled(false);
  mInternalTextField->setBorderStyle(ui::TextBorderStyle::RoundedRect);
  mInternalTextField->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  mInternalTextView = ns::make<ZDTextView>(area);
  mInternalTextView->setDelegate(this);
  mInternalTextView->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  mInternalTextView->setBackgroundColour(ui::Colour::clear());
  mInternalTextView->setFont(font);
  mInternalTextView->setLineHeight(mLineHeight);
  // The border goes in first so that the text view lies on top of it.
  addSubview(mInternalTextField);
  addSubview(mInternalTextView);
}

std::string ZDExpandableSinglelineTextField::text() const {
  return mInternalTextView ? mInternalTextView->text() : std::string();
}

void ZDExpandableSinglelineTextField::setText(const std::string& text) {
  if (!mInternalTextView) return;
  mInternalTextView->setText(text);
  resizeFor(text);
}

bool ZDExpandableSinglelineTextField::becomeFirstResponder() {
  return mInternalTextView && mInternalTextView->becomeFirstResponder();
}

bool ZDExpandableSinglelineTextField::canBecomeFirstResponder() const {
  return mInternalTextView && mInternalTextView->canBecomeFirstResponder();
}

bool ZDExpandableSinglelineTextField::resignFirstResponder() {
  return mInternalTextView && mInternalTextView->resignFirstResponder();
}

bool ZDExpandableSinglelineTextField::textViewShouldChangeTextInRange(ui::TextView& view, ui::TextRange range,
                                                                      const std::string& text) {
  std::string changed = view.text();
  const std::size_t from = std::min(range.location, changed.size());
  // The view still holds the old text at this point, so the edit is applied to a copy for
  // measuring. The range is clamped to the text: for "hello", location 3 and length 9 replace only
  // the last 2 characters.
  changed.replace(from, std::min(range.length, changed.size() - from), text);
  resizeFor(changed);
  return true;
}

void ZDExpandableSinglelineTextField::resizeFor(const std::string& text) {
  if (mShouldModifySize && mInternalTextView) {
    const double width = mInternalTextView->contentSize().width - kHorizontalPadding;
    double height =
        ui::sizeWithFont(text + " ", mInternalTextView->font(),
                         ui::Size{width, std::numeric_limits<double>::max()}, ui::LineBreakMode::WordWrap)
            .height;
    height = std::min(height, mMaxLines * mLineHeight);
    // The lower limit is applied last, so it wins if it exceeds the upper one. With 15-point
    // lines, limits of 1 and 4 and text 90 high, the height is cut to 60 and a margin of 7 makes
    // it 67.
    height = std::max(height, mMinLines * mLineHeight) + verticalMargin();
    ui::Rect resized = frame();
    resized.size.height = height;
    setFrame(resized);
  }
  // The delegate is told even when resizing is off or the height came out the same.
  if (mDelegate) mDelegate->multilineTextFieldDidResize(*this);
}
