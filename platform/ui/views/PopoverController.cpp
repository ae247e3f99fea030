// The popover's panel, placement and dismissal.
#include "platform/ui/views/PopoverController.h"

#include <algorithm>

#include "platform/ns/objects/Weak.h"
#include "platform/plat/system/Log.h"
#include "platform/ui/drawing/Shapes.h"
#include "platform/ui/views/Window.h"

namespace ui {
namespace {

// Presenting adds two views to the window, a backdrop covering all of it and a panel holding the
// content's view, and dismissing takes both out again. panel_ doubles as the visible flag, so it
// is set and cleared together with backdrop_. An outside touch goes from the backdrop to
// touchedOutside, which asks the delegate, dismisses and then reports.
constexpr double kBorder = 8;

// Takes every touch outside the panel and reports it once it ends.
class Backdrop final : public View {
 public:
  // The popover holds its backdrop, so a strong reference back would form a cycle that keeps both
  // alive.
  explicit Backdrop(PopoverController& owner) : owner_(&owner) { setBackgroundColour(Colour::clear()); }
  // The empty overrides keep a touch here instead of letting it pass up to the superview.
  void touchesBegan(const std::vector<Touch>&) override {}
  void touchesMoved(const std::vector<Touch>&) override {}
  void touchesEnded(const std::vector<Touch>&) override {
    if (ns::Ref<PopoverController> owner = owner_.lock()) owner->touchedOutside();
  }

 private:
  ~Backdrop() override = default;
  ns::Weak<PopoverController> owner_;
};

// The dark frame around the content.
class PopoverPanel final : public View {
 public:
  void drawRect(Context& context, const Rect& rect) override {
    drawRoundedPanel(context, rect, 10, Colour{0.05, 0.07, 0.12, 0.95}, Colour::grey(0.7, 1));
  }

 private:
  ~PopoverPanel() override = default;
};

}  // namespace

PopoverController::PopoverController(ns::Ref<ViewController> content) : content_(std::move(content)) {}

PopoverController::~PopoverController() {
  if (backdrop_) backdrop_->removeFromSuperview();
  if (panel_) panel_->removeFromSuperview();
}

void PopoverController::setContentViewController(ns::Ref<ViewController> content) {
  if (isPopoverVisible()) dismissPopoverAnimated(false);
  content_ = std::move(content);
}

bool PopoverController::presentPopoverFromBarButtonItem(BarButtonItem& item, unsigned arrowDirections, bool animated) {
  View* view = item.view();
  if (view == nullptr) {
    plat::Log("ui: a popover's bar button item is not shown");
    return false;
  }
  return presentPopoverFromRect(view->bounds(), *view, arrowDirections, animated);
}

bool PopoverController::presentPopoverFromRect(const Rect& rect, View& view, unsigned /*arrowDirections*/,
                                               bool animated) {
  Window* window = view.window();
  if (!content_ || window == nullptr) {
    plat::Log("ui: a popover has %s", content_ ? "no window to show in" : "no content");
    return false;
  }
  if (isPopoverVisible()) dismissPopoverAnimated(false);
  const Rect anchor = view.convertRectToView(rect, window);
  const Rect area = window->bounds();
  // The default 320 x 480 content gives a 336 x 496 panel. In a window 320 wide the panel is cut
  // to 320, which leaves 304 for the content.
  const Size size{std::min(contentSize_.width + 2 * kBorder, area.size.width),
                  std::min(contentSize_.height + 2 * kBorder, area.size.height)};
  // Below also wins when neither side has room. With a window 768 high and a panel of 496, an
  // anchor from 600 to 640 puts the panel above at 104; one from 300 to 340 fits neither way, so
  // the panel goes below and is clamped to 272, over the anchor.
  const bool below = anchor.maxY() + size.height <= area.maxY() || anchor.minY() - size.height < area.minY();
  const double y = std::clamp(below ? anchor.maxY() : anchor.minY() - size.height, area.minY(), area.maxY() - size.height);
  const double x = std::clamp(anchor.midX() - size.width / 2, area.minX(), area.maxX() - size.width);

  backdrop_ = ns::make<Backdrop>(*this);
  backdrop_->setFrame(area);
  panel_ = ns::make<PopoverPanel>();
  panel_->setBackgroundColour(Colour::clear());
  panel_->setFrame(Rect::make(x, y, size.width, size.height));
  View& content = content_->view();
  content.setFrame(Rect::make(kBorder, kBorder, size.width - 2 * kBorder, size.height - 2 * kBorder));
  panel_->addSubview(ns::Ref<View>(&content));
  // The backdrop goes in first so that the panel lies above it and touches on the content do not
  // count as outside.
  window->addSubview(backdrop_);
  window->addSubview(panel_);
  content_->beginAppearanceTransition(true, animated);
  content_->endAppearanceTransition();
  return true;
}

void PopoverController::dismissPopoverAnimated(bool animated) {
  if (!isPopoverVisible()) return;
  // The appearance calls run the content's code, which may drop the last reference to this popover
  // while its members are still needed.
  ns::Ref<PopoverController> keepAlive(this);
  content_->beginAppearanceTransition(false, animated);
  if (content_->isViewLoaded()) content_->view().removeFromSuperview();
  // Emptying the members first makes the popover count as hidden, so a dismissal called from the
  // code below returns at once; the locals keep the views alive until they are removed.
  ns::Ref<View> backdrop = std::move(backdrop_);
  ns::Ref<View> panel = std::move(panel_);
  backdrop->removeFromSuperview();
  panel->removeFromSuperview();
  content_->endAppearanceTransition();
}

void PopoverController::touchedOutside() {
  if (!isPopoverVisible()) return;
  ns::Ref<PopoverController> keepAlive(this);
  if (delegate_ != nullptr && !delegate_->popoverControllerShouldDismissPopover(*this)) return;
  dismissPopoverAnimated(true);
  // The delegate is read again because the dismissal runs other code that may have changed it.
  if (delegate_ != nullptr) delegate_->popoverControllerDidDismissPopover(*this);
}

}  // namespace ui
