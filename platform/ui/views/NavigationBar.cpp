// The navigation bar's items, layout and drawing.
#include "platform/ui/views/NavigationBar.h"

#include <algorithm>
#include <cmath>

#include "platform/ns/objects/Weak.h"
#include "platform/ui/controls/BarItemButton.h"
#include "platform/ui/drawing/Context.h"
#include "platform/ui/text/TextDrawing.h"

namespace ui {
namespace {

// The gap between a side item and the bar's edge, and between that item and the title.
constexpr double kBarMargin = 5.0;

Colour barColour(BarStyle style, const std::optional<Colour>& tint) {
  if (tint) return *tint;
  return style == BarStyle::Black ? Colour::black() : Colour{0.43, 0.52, 0.64, 1};
}

}  // namespace

NavigationBar::NavigationBar(Rect frame) : View(frame) {
  setAutoresizingMask(kAutoresizingFlexibleWidth);
}

// The items are shared and may outlive the bar, so their handlers are taken off here.
NavigationBar::~NavigationBar() { clearItemViews(); }

void NavigationBar::setBarStyle(BarStyle style) {
  style_ = style;
  setNeedsDisplay();
}

// An empty optional brings the style's own colour back.
void NavigationBar::setTintColour(std::optional<Colour> colour) {
  tint_ = std::move(colour);
  setNeedsDisplay();
}

// Detaches the bar from the items it shows now. It works on top_ and back_, so it must run before
// they are replaced, and it leaves both set.
void NavigationBar::clearItemViews() {
  for (NavigationItem* item : {top_.get(), back_.get()}) {
    if (item == nullptr) continue;
    item->setChangeHandler({});
    for (BarButtonItem* button : {item->leftBarButtonItem(), item->rightBarButtonItem()}) {
      if (button != nullptr) button->setChangeHandler({});
    }
  }
  for (ns::Ref<View>* view : {&leftView_, &rightView_, &titleView_}) {
    if (*view) (*view)->removeFromSuperview();
    view->reset();
  }
  if (backButton_) backButton_->removeFromSuperview();
  backButton_.reset();
}

// The order matters: the old items lose their handlers first, then rebuild installs handlers on
// the new ones. Passing the same items again is fine, since rebuild hooks them up anew.
void NavigationBar::setItems(ns::Ref<NavigationItem> top, ns::Ref<NavigationItem> back) {
  clearItemViews();
  top_ = std::move(top);
  back_ = std::move(back);
  rebuild();
}

// Gives the view that stands for a bar item, its custom view or a new button, and makes a change
// to the item rebuild the whole bar. The handler holds the bar weakly because the bar already owns
// the item through its navigation item; a strong reference would keep both alive for good.
ns::Ref<View> NavigationBar::viewForItem(BarButtonItem& item) {
  ns::Weak<NavigationBar> weak(this);
  item.setChangeHandler([weak] {
    if (ns::Ref<NavigationBar> bar = weak.lock()) bar->rebuild();
  });
  if (View* custom = item.customView()) {
    item.setView(custom);
    return ns::Ref<View>(custom);
  }
  auto button = ns::make<BarItemButton>(item.caption(), item.style(), false);
  if (item.image()) button->setImage(item.image(), ControlState::Normal);
  button->setEnabled(item.isEnabled());
  // Weak for the same reason: the button must not keep its item alive. The lock holds the item
  // while its action runs.
  ns::Weak<BarButtonItem> weakItem(&item);
  button->setTouchUpInsideAction([weakItem] {
    if (ns::Ref<BarButtonItem> tapped = weakItem.lock()) tapped->sendAction();
  });
  item.setView(button.get());
  return button;
}

// Drops the shown views and makes new ones from the current items, so any change takes the same
// path as a first showing. With no top item the bar is left without item views.
void NavigationBar::rebuild() {
  for (ns::Ref<View>* view : {&leftView_, &rightView_, &titleView_}) {
    if (*view) (*view)->removeFromSuperview();
    view->reset();
  }
  if (backButton_) backButton_->removeFromSuperview();
  backButton_.reset();
  if (!top_) return setNeedsLayout();
  ns::Weak<NavigationBar> weak(this);
  // The item below names the back button: its changes count too.
  for (NavigationItem* item : {top_.get(), back_.get()}) {
    if (item == nullptr) continue;
    item->setChangeHandler([weak] {
      if (ns::Ref<NavigationBar> bar = weak.lock()) bar->rebuild();
    });
  }
  // A left item takes the back button's place, so at most one of leftView_ and backButton_ is set.
  // The back button also needs an item below.
  if (BarButtonItem* left = top_->leftBarButtonItem()) {
    leftView_ = viewForItem(*left);
  } else if (back_ && !top_->hidesBackButton()) {
    // The title is used only when there is no back item. A back item with an empty caption leads
    // straight to "Back", not to the title.
    std::string caption = back_->backBarButtonItem() != nullptr ? back_->backBarButtonItem()->caption() : back_->title();
    if (caption.empty()) caption = "Back";
    backButton_ = ns::make<BarItemButton>(caption, BarButtonItemStyle::Bordered, true);
    // backHandler_ is read at the tap, so a handler set after the button was built still counts.
    backButton_->setTouchUpInsideAction([weak] {
      ns::Ref<NavigationBar> bar = weak.lock();
      if (bar && bar->backHandler_) bar->backHandler_();
    });
  }
  if (BarButtonItem* right = top_->rightBarButtonItem()) rightView_ = viewForItem(*right);
  if (View* custom = top_->titleView()) {
    titleView_ = ns::Ref<View>(custom);
  } else {
    auto label = ns::make<Label>();
    label->setText(top_->title());
    label->setFont(Font::boldSystemFont(20));
    label->setTextColour(Colour::white());
    label->setShadowColour(Colour{0, 0, 0, 0.5});
    label->setBackgroundColour(Colour::clear());
    label->setTextAlignment(TextAlignment::Center);
    label->setLineBreakMode(LineBreakMode::TailTruncation);
    // A title too long for the room between the side items is made smaller before it is cut short.
    label->setAdjustsFontSizeToFitWidth(true);
    label->setMinimumFontSize(14);
    titleView_ = label;
  }
  // The title goes in first so that the side items lie above it where they overlap. Null entries
  // are parts this item does not have.
  for (const ns::Ref<View>& view : {titleView_, leftView_, ns::Ref<View>(backButton_), rightView_}) {
    if (view) addSubview(view);
  }
  setNeedsLayout();
  setNeedsDisplay();
}

// Places the side items first, since the edges they leave decide the title's room. In a bar 320
// wide with a left item of 60 and no right item, leftEdge is 70 and rightEdge 315, so room is 245
// but the centred width is 320 - 2 * 70 = 180. A title 150 wide is centred in 180 points from x =
// 70; one 200 wide gets the 245 points instead.
void NavigationBar::layoutSubviews() {
  const Size size = bounds().size;
  const double middle = size.height / 2;
  double leftEdge = kBarMargin;
  double rightEdge = size.width - kBarMargin;
  for (View* view : {leftView_.get(), static_cast<View*>(backButton_.get())}) {
    if (view == nullptr) continue;
    const Size own = view->frame().size;
    // Rounded down to a whole point: an item 29 high in a bar of 44 would start at 7.5 and is put
    // at 7.
    view->setFrame(Rect::make(kBarMargin, std::floor(middle - own.height / 2), own.width, own.height));
    leftEdge = kBarMargin + own.width + kBarMargin;
  }
  if (rightView_) {
    const Size own = rightView_->frame().size;
    rightView_->setFrame(Rect::make(size.width - kBarMargin - own.width, std::floor(middle - own.height / 2),
                                    own.width, own.height));
    rightEdge = size.width - kBarMargin - own.width - kBarMargin;
  }
  if (!titleView_) return;
  // Side items wider than the bar would make this negative, so it stops at zero.
  const double room = std::max(0.0, rightEdge - leftEdge);
  if (auto* label = dynamic_cast<Label*>(titleView_.get())) {
    // Centred in the bar while its text clears the side items there; else it takes all the room
    // between them, so that a wide back button does not cut a title the other side has room for.
    const double centred = std::max(0.0, size.width - 2 * std::max(leftEdge, size.width - rightEdge));
    // Measured in the label's full font, so moving off centre is tried before the text is made
    // smaller.
    const bool fitsCentred = sizeWithFont(label->text(), label->font()).width <= centred;
    const double width = fitsCentred ? centred : room;
    const double left = fitsCentred ? (size.width - width) / 2 : leftEdge;
    titleView_->setFrame(Rect::make(std::floor(left), 0, width, size.height));
    return;
  }
  // A custom title view keeps its size, centred between the side items.
  const double width = std::min(titleView_->frame().size.width, room);
  // A view larger than its space is cut down to it; a smaller one keeps its size.
  const double height = std::min(titleView_->frame().size.height, size.height);
  titleView_->setFrame(
      Rect::make(std::floor(leftEdge + (room - width) / 2), std::floor(middle - height / 2), width, height));
}

// Paints in layers: the base colour, a faint white over the upper half, then a dark line one point
// high along the bottom. The translucent layers blend with whatever base colour is set, so a tint
// gets the same shading.
void NavigationBar::drawRect(Context& context, const Rect& rect) {
  const Colour base = barColour(style_, tint_);
  context.setFillColour(base);
  context.fillRect(rect);
  context.setFillColour(Colour{1, 1, 1, 0.15});
  context.fillRect(Rect::make(rect.origin.x, rect.origin.y, rect.size.width, rect.size.height / 2));
  context.setFillColour(Colour{0, 0, 0, 0.4});
  context.fillRect(Rect::make(rect.origin.x, rect.maxY() - 1, rect.size.width, 1));
}

}  // namespace ui
