// The spinner's state.
#include "platform/ui/controls/ActivityIndicatorView.h"

namespace ui {

namespace {
double SideOf(ActivityIndicatorStyle style) {
  return style == ActivityIndicatorStyle::WhiteLarge ? 37.0 : 20.0;
}
}  // namespace

ActivityIndicatorView::ActivityIndicatorView(ActivityIndicatorStyle style)
    : View(Rect::make(0, 0, SideOf(style), SideOf(style))), style_(style) {
  setHidden(true);
}

void ActivityIndicatorView::startAnimating() {
  animating_ = true;
  setHidden(false);
}

void ActivityIndicatorView::stopAnimating() {
  animating_ = false;
  if (hidesWhenStopped_) setHidden(true);
}

void ActivityIndicatorView::setHidesWhenStopped(bool hides) {
  hidesWhenStopped_ = hides;
  if (!animating_) setHidden(hides);
}

}  // namespace ui
