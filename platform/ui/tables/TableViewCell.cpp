// A table row: its views, selection, accessory and editing controls.
#include "platform/ui/tables/TableViewCell.h"

#include <cmath>

#include "platform/ui/drawing/Context.h"
#include "platform/ui/tables/TableView.h"

namespace ui {
namespace {

// Builds and draws one table row. Setters store state and mark the cell for layout, for drawing or
// for both; layoutSubviews then divides the width between content, accessory and delete button,
// while drawRect paints the selection fill, the accessory and editing marks and the separator
// beneath the subviews. Selection and highlight share one lit state, which updateLabelColours
// applies to the labels and the selected background. The cell stores no pointer to its table and
// finds it through its superviews when the detail button is tapped.
constexpr double kCellMargin = 10.0;

// Each style other than Grey gives blue, None included, but drawRect asks for a colour only when
// the style is not None.
Colour selectionColour(TableViewCellSelectionStyle style) {
  return style == TableViewCellSelectionStyle::Grey ? Colour::grey(0.6, 1) : Colour{0.02, 0.45, 0.93, 1};
}

// Climbs from the view itself through its superviews to the nearest table; null when the cell is
// in none, in which case an accessory tap does nothing.
TableView* enclosingTable(View* view) {
  for (View* v = view; v != nullptr; v = v->superview()) {
    if (auto* table = dynamic_cast<TableView*>(v)) return table;
  }
  return nullptr;
}

}  // namespace

TableViewCell::TableViewCell(TableViewCellStyle style, std::optional<std::string> reuseIdentifier)
    : View(Rect::make(0, 0, 320, kDefaultHeight)),
      reuseIdentifier_(std::move(reuseIdentifier)),
      style_(style),
      contentView_(ns::make<View>(bounds())),
      textLabel_(ns::make<Label>()),
      detailTextLabel_(ns::make<Label>()),
      imageView_(ns::make<ImageView>()) {
  setBackgroundColour(Colour::white());
  textLabel_->setFont(Font::boldSystemFont(style == TableViewCellStyle::Default ? 20 : 17));
  textLabel_->setBackgroundColour(Colour::clear());
  detailTextLabel_->setFont(Font::systemFont(style == TableViewCellStyle::Subtitle ? 14 : 17));
  detailTextLabel_->setTextColour(style == TableViewCellStyle::Value1 ? Colour{0.22, 0.33, 0.53, 1}
                                                                       : Colour::grey(0.5, 1));
  detailTextLabel_->setBackgroundColour(Colour::clear());
  if (style == TableViewCellStyle::Value1) detailTextLabel_->setTextAlignment(TextAlignment::Right);
  // The content view and labels are clear because they lie over the cell's own drawing: an opaque
  // one would cover the selection fill and the background views.
  contentView_->setBackgroundColour(Colour::clear());
  contentView_->addSubview(imageView_);
  contentView_->addSubview(textLabel_);
  contentView_->addSubview(detailTextLabel_);
  addSubview(contentView_);
  setNeedsLayout();
}

void TableViewCell::setBackgroundView(ns::Ref<View> view) {
  if (backgroundView_) backgroundView_->removeFromSuperview();
  backgroundView_ = std::move(view);
  // Index 0 keeps this view at the very back. If a selected background is already there, it moves
  // up one, so the order is background, selected background, content whichever is set first.
  if (backgroundView_) insertSubview(backgroundView_, 0);
  setNeedsLayout();
  setNeedsDisplay();
}

void TableViewCell::setSelectedBackgroundView(ns::Ref<View> view) {
  if (selectedBackgroundView_) selectedBackgroundView_->removeFromSuperview();
  selectedBackgroundView_ = std::move(view);
  if (selectedBackgroundView_) {
    insertSubview(selectedBackgroundView_, backgroundView_ ? 1 : 0);
    selectedBackgroundView_->setHidden(!(selected_ || highlighted_));
  }
  setNeedsLayout();
}

void TableViewCell::setSelectionStyle(TableViewCellSelectionStyle style) {
  selectionStyle_ = style;
  updateLabelColours();
  setNeedsDisplay();
}

void TableViewCell::setAccessoryType(TableViewCellAccessoryType type) {
  accessoryType_ = type;
  // The old button goes on each call, even for the same type, so two never pile up. Only
  // DetailDisclosureButton is a real subview; drawRect paints the other marks.
  if (accessoryButton_) accessoryButton_->removeFromSuperview();
  accessoryButton_.reset();
  if (type == TableViewCellAccessoryType::DetailDisclosureButton) {
    accessoryButton_ = Button::detailDisclosureButton();
    // The cell owns the button and the button its action, so capturing a counted reference here
    // would form a cycle that never frees. The reference is taken only during the tap, since the
    // table's handler may drop the cell before it returns.
    accessoryButton_->setTouchUpInsideAction([this] {
      ns::Ref<View> keepAlive(this);
      if (TableView* table = enclosingTable(this)) table->accessoryTapped(*this);
    });
    addSubview(accessoryButton_);
  }
  setNeedsLayout();
  setNeedsDisplay();
}

void TableViewCell::setAccessoryView(ns::Ref<View> view) {
  if (accessoryView_) accessoryView_->removeFromSuperview();
  accessoryView_ = std::move(view);
  if (accessoryView_) addSubview(accessoryView_);
  setNeedsLayout();
}

void TableViewCell::setSelected(bool selected, bool /*animated*/) {
  selected_ = selected;
  updateLabelColours();
  setNeedsDisplay();
}

void TableViewCell::setHighlighted(bool highlighted, bool /*animated*/) {
  highlighted_ = highlighted;
  updateLabelColours();
  setNeedsDisplay();
}

void TableViewCell::setEditing(bool editing, bool /*animated*/) {
  editing_ = editing;
  // Leaving editing also takes down an open confirmation; entering it does not show one.
  if (!editing) showDeleteConfirmation(false);
  setNeedsLayout();
  setNeedsDisplay();
}

void TableViewCell::showDeleteConfirmation(bool shows, std::function<void()> confirmed) {
  // Removing first makes repeated calls harmless: there is at most one delete button, and a new
  // call replaces the earlier callback.
  if (deleteButton_) deleteButton_->removeFromSuperview();
  deleteButton_.reset();
  if (shows) {
    deleteButton_ = ns::make<Button>("Delete", Rect::make(0, 0, 64, 30));
    deleteButton_->setBackgroundColour(Colour{0.8, 0.1, 0.1, 1});
    deleteButton_->titleLabel().setFont(Font::boldSystemFont(14));
    deleteButton_->setTouchUpInsideAction(std::move(confirmed));
    addSubview(deleteButton_);
  }
  setNeedsLayout();
}

// Clears only selection, highlight and confirmation. Texts, image, accessory and editing state
// stay from the previous row, so whoever reuses the cell must set them. The flags are cleared
// before updateLabelColours, which reads them to restore the label colours.
void TableViewCell::prepareForReuse() {
  selected_ = false;
  highlighted_ = false;
  showDeleteConfirmation(false);
  updateLabelColours();
  setNeedsDisplay();
}

void TableViewCell::setSeparatorColour(std::optional<Colour> colour) {
  separatorColour_ = std::move(colour);
  setNeedsDisplay();
}

void TableViewCell::updateLabelColours() {
  const bool lit = (selected_ || highlighted_) && selectionStyle_ != TableViewCellSelectionStyle::None;
  // unlitColours_ is filled only while the cell is lit, so it also marks that state. A row
  // highlighted and then selected saves its colours once; without this check the second call would
  // save white as the normal colour. They return only when both flags are off or the style becomes
  // None.
  if (lit && !unlitColours_) {
    unlitColours_ = std::pair(textLabel_->textColour(), detailTextLabel_->textColour());
    textLabel_->setTextColour(Colour::white());
    detailTextLabel_->setTextColour(Colour::white());
  } else if (!lit && unlitColours_) {
    textLabel_->setTextColour(unlitColours_->first);
    detailTextLabel_->setTextColour(unlitColours_->second);
    unlitColours_.reset();
  }
  if (selectedBackgroundView_) selectedBackgroundView_->setHidden(!lit);
}

// A custom accessory view wins over the accessory type: one 30 wide takes 40 with its margin.
double TableViewCell::accessoryWidth() const {
  if (accessoryView_) return accessoryView_->frame().size.width + kCellMargin;
  return accessoryType_ == TableViewCellAccessoryType::None ? 0 : kAccessoryWidth;
}

void TableViewCell::layoutSubviews() {
  const Rect all = bounds();
  const double indent = editing_ ? kEditingIndent : 0;
  // The delete button takes the accessory's place: 64 wide, it reserves 74, so a 320 wide cell
  // outside editing keeps 246 for content.
  const double right = deleteButton_ ? deleteButton_->frame().size.width + kCellMargin : accessoryWidth();
  contentView_->setFrame(Rect::make(indent, 0, std::max(0.0, all.size.width - indent - right), all.size.height));
  for (const ns::Ref<View>& background : {backgroundView_, selectedBackgroundView_}) {
    if (background) background->setFrame(all);
  }
  // Read after the content view's frame is set, since all label and image places below are
  // relative to its new size.
  const Size content = contentView_->bounds().size;
  double left = kCellMargin;
  if (imageView_->image()) {
    const Size image = imageView_->sizeThatFits(content);
    imageView_->setFrame(
        Rect::make(kCellMargin, std::floor((content.height - image.height) / 2), image.width, image.height));
    // An image 30 wide puts the text at 10 + 30 + 10 = 50; without one it starts at 10.
    left += image.width + kCellMargin;
  } else {
    imageView_->setFrame(Rect{});
  }
  const double width = std::max(0.0, content.width - left - kCellMargin);
  const bool hasDetail = !detailTextLabel_->text().empty();
  if (style_ == TableViewCellStyle::Subtitle && hasDetail) {
    textLabel_->setFrame(Rect::make(left, 2, width, std::floor(content.height * 0.55)));
    detailTextLabel_->setFrame(Rect::make(left, std::floor(content.height * 0.55), width, content.height * 0.4));
  } else if (style_ != TableViewCellStyle::Default && hasDetail) {
    // Rounding down for the text and up for the detail makes the halves meet with no gap: a width
    // of 301 gives 150 and 151.
    textLabel_->setFrame(Rect::make(left, 0, std::floor(width / 2), content.height));
    detailTextLabel_->setFrame(Rect::make(left + std::floor(width / 2), 0, std::ceil(width / 2), content.height));
  } else {
    // Without detail text, or in the Default style, the main label gets the full width and the
    // detail label an empty frame.
    textLabel_->setFrame(Rect::make(left, 0, width, content.height));
    detailTextLabel_->setFrame(Rect{});
  }
  const double centreY = all.size.height / 2;
  if (deleteButton_) {
    const Size size = deleteButton_->frame().size;
    deleteButton_->setCenter(Point{all.size.width - kCellMargin - size.width / 2, centreY});
  }
  if (accessoryView_) {
    accessoryView_->setCenter(
        Point{all.size.width - kCellMargin - accessoryView_->frame().size.width / 2, centreY});
    accessoryView_->setHidden(static_cast<bool>(deleteButton_));
  }
  if (accessoryButton_) {
    accessoryButton_->setCenter(Point{all.size.width - kAccessoryWidth / 2, centreY});
    // The detail button also gives way to a custom accessory view, matching the precedence in
    // accessoryWidth.
    accessoryButton_->setHidden(static_cast<bool>(deleteButton_) || accessoryView_);
  }
}

void TableViewCell::drawRect(Context& context, const Rect& rect) {
  const bool lit = (selected_ || highlighted_) && selectionStyle_ != TableViewCellSelectionStyle::None;
  if (lit && !selectedBackgroundView_) {
    context.setFillColour(selectionColour(selectionStyle_));
    context.fillRect(rect);
  }
  // Positions come from the size of rect, not from bounds(), so the marks and separator rely on
  // rect covering the whole cell.
  const double width = rect.size.width;
  const double middle = rect.size.height / 2;
  context.setStrokeColour(lit ? Colour::white() : Colour::grey(0.5, 1));
  context.setLineWidth(2);
  if (!accessoryView_ && !deleteButton_) {
    if (accessoryType_ == TableViewCellAccessoryType::DisclosureIndicator) {
      context.beginPath();
      context.moveToPoint(width - 20, middle - 5);
      context.addLineToPoint(width - 15, middle);
      context.addLineToPoint(width - 20, middle + 5);
      context.strokePath();
    } else if (accessoryType_ == TableViewCellAccessoryType::Checkmark) {
      context.setStrokeColour(lit ? Colour::white() : Colour{0.22, 0.33, 0.53, 1});
      context.beginPath();
      context.moveToPoint(width - 24, middle);
      context.addLineToPoint(width - 19, middle + 5);
      context.addLineToPoint(width - 11, middle - 6);
      context.strokePath();
    }
  }
  if (editing_) {
    context.setFillColour(Colour{0.85, 0.1, 0.1, 1});
    // The red square spans 9 to 23 and the white bar 12 to 20, both centred on 16, at the left
    // edge that layoutSubviews clears by kEditingIndent.
    context.fillRect(Rect::make(9, middle - 7, 14, 14));
    context.setFillColour(Colour::white());
    context.fillRect(Rect::make(12, middle - 1, 8, 2));
  }
  // Drawn last so that the selection fill cannot cover it; with no colour set there is no line. In
  // a cell 44 high it fills 43 to 44.
  if (separatorColour_) {
    context.setFillColour(*separatorColour_);
    context.fillRect(Rect::make(0, rect.size.height - 1, width, 1));
  }
}

}  // namespace ui
