// View loading and modal presentation of view controllers.
#include "ui/ViewController.h"

#include "plat/Log.h"
#include "ui/Screen.h"

namespace ui {

// Loads a controller's view on first use and links controllers for modal presentation. The
// presenter retains its child through modal_, and the child points back through parent_, which is
// cleared on dismissal or when the presenter dies.
ViewController::~ViewController() {
  if (modal_) modal_->parent_ = nullptr;
}

View& ViewController::view() {
  if (!view_) {
    loadView();
    // Covers a loadView override that sets no view, so viewDidLoad and the returned reference have
    // one.
    if (!view_) view_ = ns::make<View>(Screen::mainScreen().applicationFrame());
    viewDidLoad();
  }
  return *view_;
}

void ViewController::loadView() { setView(ns::make<View>(Screen::mainScreen().applicationFrame())); }

bool ViewController::presentModalViewController(ns::Ref<ViewController> child, bool animated) {
  if (!child || child.get() == this) {
    plat::Log("ui: nothing to present over \"%s\"", title_.c_str());
    return false;
  }
  if (modal_) {
    plat::Log("ui: \"%s\" already presents \"%s\"; \"%s\" is not shown", title_.c_str(),
              modal_->title().c_str(), child->title().c_str());
    return false;
  }
  if (child->parent_ != nullptr) {
    plat::Log("ui: \"%s\" is already presented", child->title().c_str());
    return false;
  }
  child->parent_ = this;
  modal_ = child;
  // Loads the view now, so that viewDidLoad comes before viewWillAppear.
  child->view();
  plat::Log("ui: present \"%s\" over \"%s\"%s", child->title().c_str(), title_.c_str(),
            animated ? " (animated)" : "");
  child->viewWillAppear(animated);
  child->viewDidAppear(animated);
  return true;
}

void ViewController::dismissModalViewControllerAnimated(bool animated) {
  if (!modal_) {
    // A presented controller without a modal of its own asks its presenter, which then dismisses
    // it.
    if (parent_ != nullptr) parent_->dismissModalViewControllerAnimated(animated);
    return;
  }
  // Keeps the child alive past modal_.reset() for its last callbacks.
  ns::Ref<ViewController> child = modal_;
  // Nested modals go first, innermost outwards, and without animation.
  if (child->modal_) child->dismissModalViewControllerAnimated(false);
  plat::Log("ui: dismiss \"%s\"%s", child->title().c_str(), animated ? " (animated)" : "");
  child->viewWillDisappear(animated);
  modal_.reset();
  child->parent_ = nullptr;
  child->viewDidDisappear(animated);
}

}  // namespace ui
