// View loading, appearance transitions and modal presentation of view controllers.
#include "platform/ui/views/ViewController.h"

#include "platform/plat/system/Log.h"
#include "platform/ui/interface/InterfaceFiles.h"
#include "platform/ui/system/Screen.h"
#include "platform/ui/views/Animations.h"
#include "platform/ui/views/NavigationController.h"
#include "platform/ui/views/NavigationItem.h"
#include "platform/ui/views/Window.h"

namespace ui {

ViewController::ViewController() = default;

ViewController::ViewController(std::string layoutName) : layoutName_(std::move(layoutName)) {}

ViewController::~ViewController() {
  // The presented controller may be retained elsewhere and outlive this one, so its pointer back
  // is cleared.
  if (modal_) modal_->parent_ = nullptr;
}

View& ViewController::view() {
  if (!view_) {
    // loadView must set the view without calling view(), which would start the load again while
    // view_ is still null. An override that sets none gets a plain view below. By viewDidLoad the
    // view is set, so calling view() there is fine.
    loadView();
    if (!view_) view_ = ns::make<View>(Screen::mainScreen().applicationFrame());
    viewDidLoad();
  }
  return *view_;
}

void ViewController::loadView() {
  if (layoutName_) {
    if (!InterfaceFiles::instantiate(*layoutName_, this)) {
      plat::Log("ui: no layout \"%s\" for \"%s\"", layoutName_->c_str(), title_.c_str());
    } else if (!view_) {
      plat::Log("ui: layout \"%s\" sets no view", layoutName_->c_str());
    }
    // Both failures above fall through to a plain view, so a bad layout costs the content but
    // still leaves a view to show.
    if (view_) return;
  }
  setView(ns::make<View>(Screen::mainScreen().applicationFrame()));
}

void ViewController::setTitle(std::string title) {
  title_ = std::move(title);
  if (navigationItem_) navigationItem_->titleChanged();
}

NavigationItem& ViewController::navigationItem() {
  if (!navigationItem_) navigationItem_ = ns::make<NavigationItem>(*this);
  return *navigationItem_;
}

// The temporary reference ends with this call, so the returned pointer does not keep the
// navigation controller alive.
NavigationController* ViewController::navigationController() const { return navigationController_.lock().get(); }

void ViewController::beginAppearanceTransition(bool appearing, bool animated) {
  const AppearanceState already = appearing ? AppearanceState::Appearing : AppearanceState::Disappearing;
  const AppearanceState done = appearing ? AppearanceState::Appeared : AppearanceState::Disappeared;
  // A repeated call in the same direction does nothing, but one in the opposite direction passes,
  // so a transition can turn round before it has ended.
  if (appearance_ == already || appearance_ == done) return;
  ns::Ref<ViewController> keepAlive(this);
  // Set before the hooks run, so a nested call from one of them in the same direction returns
  // above.
  appearance_ = already;
  animatedTransition_ = animated;
  // Loads the view if needed, so that viewDidLoad comes before viewWillAppear.
  view();
  if (appearing) {
    viewWillAppear(animated);
  } else {
    viewWillDisappear(animated);
  }
  if (ViewController* child = appearanceChild()) child->beginAppearanceTransition(appearing, animated);
}

void ViewController::endAppearanceTransition() {
  ns::Ref<ViewController> keepAlive(this);
  // Outside a transition this does nothing, so ending twice does not repeat the did hooks.
  if (appearance_ != AppearanceState::Appearing && appearance_ != AppearanceState::Disappearing) return;
  // The child ends first: a container's did call (a navigation delegate's did-show) follows its page's.
  if (ViewController* child = appearanceChild()) child->endAppearanceTransition();
  if (appearance_ == AppearanceState::Appearing) {
    appearance_ = AppearanceState::Appeared;
    viewDidAppear(animatedTransition_);
  } else {
    appearance_ = AppearanceState::Disappeared;
    viewDidDisappear(animatedTransition_);
  }
}

void ViewController::didReceiveMemoryWarning() {
  // A view in a window stays. Any other is dropped, and the next view() call loads it afresh.
  if (!view_ || view_->window() != nullptr) return;
  view_->removeFromSuperview();
  view_.reset();
  viewDidUnload();
}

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
  // Linked before view() is called, so the child already has its parent when its viewDidLoad runs.
  child->parent_ = this;
  modal_ = child;
  View& childView = child->view();
  plat::LogInfo("ui: present \"%s\" over \"%s\"%s", child->title().c_str(), title_.c_str(),
                animated ? " (animated)" : "");
  Window* window = view_ ? view_->window() : nullptr;
  // Without a window the child's view is attached nowhere, yet its appearance hooks still run and
  // the call counts as a success.
  if (window == nullptr) {
    child->beginAppearanceTransition(true, animated);
    child->endAppearanceTransition();
    return true;
  }
  const Rect area = window->convertRectFromView(Screen::mainScreen().applicationFrame(), nullptr);
  // The slide starts one height lower: an area of (0, 20, 320, 460) starts at y 480. This is set
  // before the block opens, and the setFrame inside it moves the view up.
  childView.setFrame(animated ? area.offsetBy(0, area.size.height) : area);
  window->addSubview(ns::Ref<View>(&childView));
  child->beginAppearanceTransition(true, animated);
  if (!animated) {
    child->endAppearanceTransition();
    return true;
  }
  ns::Weak<ViewController> weakChild(child);
  Animations& animations = Animations::shared();
  animations.beginAnimations("ui.modal.present");
  animations.setAnimationDuration(kModalSlideSeconds);
  // The weak reference lets the child go if nothing else holds it. The state test leaves a child
  // alone that was dismissed during the slide, as it is no longer Appearing.
  animations.setAnimationDidStop([weakChild](const std::string&, bool, void*) {
    ns::Ref<ViewController> presented = weakChild.lock();
    if (presented && presented->appearanceState() == AppearanceState::Appearing) presented->endAppearanceTransition();
  });
  childView.setFrame(area);
  animations.commitAnimations();
  return true;
}

void ViewController::dismissModalViewControllerAnimated(bool animated) {
  if (!modal_) {
    // Called on the presented controller itself, this passes to its presenter, which holds it in
    // modal_.
    if (parent_ != nullptr) parent_->dismissModalViewControllerAnimated(animated);
    return;
  }
  ns::Ref<ViewController> child = modal_;
  // Whatever the child presents goes first and without animation, so a stack of modals comes down
  // from the top.
  if (child->modal_) child->dismissModalViewControllerAnimated(false);
  plat::LogInfo("ui: dismiss \"%s\"%s", child->title().c_str(), animated ? " (animated)" : "");
  // Both links are cut before the hooks and the slide, so this controller can present another
  // while the old view is still moving. The local reference keeps the child alive.
  modal_.reset();
  child->parent_ = nullptr;
  View* childView = child->isViewLoaded() ? &child->view() : nullptr;
  Window* window = childView != nullptr ? childView->window() : nullptr;
  child->beginAppearanceTransition(false, animated);
  if (window == nullptr || !animated) {
    if (childView != nullptr && window != nullptr) childView->removeFromSuperview();
    child->endAppearanceTransition();
    return;
  }
  const Rect shown = childView->frame();
  Animations& animations = Animations::shared();
  animations.beginAnimations("ui.modal.dismiss");
  animations.setAnimationDuration(kModalSlideSeconds);
  // Holds the child strongly, unlike the presenting slide, because the parent has already let go
  // of it and its view must last until the slide ends.
  animations.setAnimationDidStop([child](const std::string&, bool, void*) {
    // If the child was presented again during the slide it is Appearing, and its view must stay.
    if (child->appearanceState() != AppearanceState::Disappearing) return;
    if (child->isViewLoaded()) child->view().removeFromSuperview();
    child->endAppearanceTransition();
  });
  // Moves by the window's full height: a view at y 20 in a window 480 high ends at 500, below the
  // bottom edge.
  childView->setFrame(shown.offsetBy(0, window->bounds().size.height));
  animations.commitAnimations();
}

}  // namespace ui
