// The view tree: adding, removing and moving views.
#include "ui/View.h"

#include <algorithm>

namespace ui {

// Keeps both directions of the tree in step: subviews_ retains, while superview_ is a bare pointer
// that must be cleared when the parent goes.
View::~View() {
  for (const ns::Ref<View>& subview : subviews_) subview->superview_ = nullptr;
}

void View::setCenter(Point center) {
  frame_.origin = Point{center.x - frame_.size.width / 2, center.y - frame_.size.height / 2};
}

void View::addSubview(ns::Ref<View> view) {
  if (!view || view.get() == this) return;
  // Also moves a view already here to the top.
  view->removeFromSuperview();
  view->superview_ = this;
  subviews_.push_back(std::move(view));
}

void View::removeFromSuperview() {
  View* parent = superview_;
  if (parent == nullptr) return;
  superview_ = nullptr;
  // The parent may hold the last reference, and the predicate still uses this during the erase.
  ns::Ref<View> keepAlive(this);
  std::erase_if(parent->subviews_, [this](const ns::Ref<View>& view) { return view.get() == this; });
}

}  // namespace ui
