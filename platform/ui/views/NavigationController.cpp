// The navigation stack: pushes, pops, slides and the bar.
#include "platform/ui/views/NavigationController.h"

#include <algorithm>

#include "platform/ns/objects/Weak.h"
#include "platform/ns/runloop/NotificationCenter.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/system/Screen.h"
#include "platform/ui/views/Animations.h"

namespace ui {
namespace {

// The stack's view: when its size changes it asks the stack to fit the top page to it again.
class StackView final : public View {
 public:
  StackView(Rect frame, std::function<void()> fit) : View(frame), fit_(std::move(fit)) {}
  // The callback runs at every layout of this view, so it must be cheap and must bear being called
  // with nothing to change.
  void layoutSubviews() override { fit_(); }

 private:
  std::function<void()> fit_;
};

}  // namespace

// The root page joins the stack without its view being loaded; loadView places it later. A null
// root leaves the stack empty.
NavigationController::NavigationController(ns::Ref<ViewController> root) {
  if (root) {
    stack_.push_back(std::move(root));
    adopt(*stack_.back());
  }
  ns::NotificationCenter::defaultCenter().addObserver(this, kApplicationDidReceiveMemoryWarningNotification, nullptr,
                                                      [this](const ns::Notification&) {
                                                        // A page's answer to the warning may release this
                                                        // stack or change its pages, so the stack is held
                                                        // and a copy of the list is walked.
                                                        ns::Ref<ViewController> keepAlive(this);
                                                        // The pages under the top one: their views are off screen.
                                                        const auto pages = stack_;
                                                        for (const auto& page : pages) {
                                                          if (page.get() != topViewController()) page->didReceiveMemoryWarning();
                                                        }
                                                      });
}

// The observer's block holds a plain pointer to this object, so it has to be removed before the
// object goes.
NavigationController::~NavigationController() { ns::NotificationCenter::defaultCenter().removeObserver(this); }

// The link back is weak, so a page does not keep its stack alive.
void NavigationController::adopt(ViewController& controller) { controller.navigationController_ = this; }

// Builds the container, the bar and the top page, in that order. The container is set as the view
// before updateBar and contentFrame run, because contentFrame asks for view(); the bar exists
// before the page is measured, because its height is taken off.
void NavigationController::loadView() {
  ns::Weak<NavigationController> weak(this);
  auto container = ns::make<StackView>(Screen::mainScreen().applicationFrame(), [weak] {
    if (ns::Ref<NavigationController> self = weak.lock()) self->fitTopPage();
  });
  container->setAutoresizingMask(kAutoresizingFlexibleWidth | kAutoresizingFlexibleHeight);
  container->setClipsToBounds(true);
  setView(container);
  bar_ = ns::make<NavigationBar>(Rect::make(0, 0, container->bounds().size.width, kBarHeight));
  bar_->setHidden(barHidden_);
  container->addSubview(bar_);
  updateBar();
  if (ViewController* top = topViewController()) {
    View& page = top->view();
    page.setFrame(contentFrame());
    container->insertSubviewBelow(ns::Ref<View>(&page), bar_.get());
  }
}

// Leaves the page alone during a slide, which sets the frames itself, and when the page's view is
// not in the container. isViewLoaded is asked before view() so that a layout does not load a page.
void NavigationController::fitTopPage() {
  ViewController* top = topViewController();
  if (isTransitioning() || top == nullptr || !top->isViewLoaded() || top->view().superview() != &view()) return;
  top->view().setFrame(contentFrame());
}

NavigationBar& NavigationController::navigationBar() {
  // Asking for the view loads it, and loadView normally makes the bar; the branch below serves a
  // view that came without one.
  view();
  if (!bar_) {
    bar_ = ns::make<NavigationBar>(Rect::make(0, 0, view().bounds().size.width, kBarHeight));
    bar_->setHidden(barHidden_);
    view().addSubview(bar_);
    updateBar();
  }
  return *bar_;
}

// The space under the bar, or the whole view when the bar is hidden or not made yet. The height
// never falls below zero, even in a view shorter than the bar.
Rect NavigationController::contentFrame() {
  const Size size = view().bounds().size;
  const double top = barHidden_ || !bar_ ? 0 : kBarHeight;
  return Rect::make(0, top, size.width, std::max(0.0, size.height - top));
}

void NavigationController::setNavigationBarHidden(bool hidden, bool /*animated*/) {
  // Kept even without a bar, so that one made later starts in the right state.
  barHidden_ = hidden;
  if (!bar_) return;
  bar_->setHidden(hidden);
  if (ViewController* top = topViewController(); top != nullptr && top->isViewLoaded()) {
    top->view().setFrame(contentFrame());
  }
}

ViewController* NavigationController::visibleViewController() const {
  ViewController* top = topViewController();
  return top != nullptr && top->modalViewController() != nullptr ? top->modalViewController() : top;
}

// Shows the top page's item with that of the page under it: for a stack A, B, C these are C and B.
// A single page has none below, so no back button appears.
void NavigationController::updateBar() {
  if (!bar_) return;
  ViewController* top = topViewController();
  ViewController* below = stack_.size() >= 2 ? stack_[stack_.size() - 2].get() : nullptr;
  bar_->setItems(top != nullptr ? ns::Ref<NavigationItem>(&top->navigationItem()) : nullptr,
                 below != nullptr ? ns::Ref<NavigationItem>(&below->navigationItem()) : nullptr);
  // The stack owns the bar and the bar owns this handler, so the handler must hold the stack
  // weakly.
  ns::Weak<NavigationController> weak(this);
  bar_->setBackHandler([weak] {
    if (ns::Ref<NavigationController> self = weak.lock()) self->popViewControllerAnimated(true);
  });
}

// Tells the delegate when the stack itself comes on screen. Pushes and pops made while it is off
// screen are not announced by show, so this is where the delegate hears of the resulting top page.
void NavigationController::viewWillAppear(bool animated) {
  if (ViewController* top = topViewController(); top != nullptr && delegate_ != nullptr) {
    delegate_->navigationControllerWillShowViewController(*this, *top, animated);
  }
}

void NavigationController::viewDidAppear(bool animated) {
  if (ViewController* top = topViewController(); top != nullptr && delegate_ != nullptr) {
    delegate_->navigationControllerDidShowViewController(*this, *top, animated);
  }
}

bool NavigationController::pushViewController(ns::Ref<ViewController> controller, bool animated) {
  // A page can be in the stack only once; a null or repeated one changes nothing.
  if (!controller || std::find(stack_.begin(), stack_.end(), controller) != stack_.end()) return false;
  // A slide still running is completed first, so its page gets its closing calls before the stack
  // changes and only one transition is ever pending.
  finishRunningTransition();
  ns::Ref<ViewController> leaving(topViewController());
  stack_.push_back(controller);
  adopt(*controller);
  controller->view();
  show(leaving.get(), controller.get(), Direction::Push, animated);
  return true;
}

// The root page is never popped. Going back to the page just below the top removes one page, which
// is returned.
ns::Ref<ViewController> NavigationController::popViewControllerAnimated(bool animated) {
  if (stack_.size() < 2) return nullptr;
  std::vector<ns::Ref<ViewController>> popped = popToViewController(stack_[stack_.size() - 2].get(), animated);
  return popped.empty() ? nullptr : popped.back();
}

// Removes the pages above the given one and returns them from the lowest up. With A, B, C, D and a
// pop to B it returns C and D, and only D slides away. A page that is not in the stack, or is
// already on top, gives an empty list.
std::vector<ns::Ref<ViewController>> NavigationController::popToViewController(const ViewController* controller,
                                                                               bool animated) {
  auto found = std::find_if(stack_.begin(), stack_.end(),
                            [controller](const ns::Ref<ViewController>& c) { return c.get() == controller; });
  if (found == stack_.end() || found + 1 == stack_.end()) return {};
  finishRunningTransition();
  ns::Ref<NavigationController> keepAlive(this);
  // Copied before the erase so that the pages stay alive while show uses them.
  std::vector<ns::Ref<ViewController>> popped(found + 1, stack_.end());
  stack_.erase(found + 1, stack_.end());
  show(popped.back().get(), topViewController(), Direction::Pop, animated);
  for (const ns::Ref<ViewController>& page : popped) {
    // The link is cut only after show, so a leaving page can still reach its stack while its
    // disappearance begins. The test spares a page that another stack has adopted meanwhile.
    if (page->navigationController_.lock().get() == this) page->navigationController_ = nullptr;
  }
  return popped;
}

size_t NavigationController::popToRootViewControllerAnimated(bool animated) {
  if (stack_.empty()) return 0;
  return popToViewController(stack_.front().get(), animated).size();
}

void NavigationController::finishRunningTransition() {
  if (!finishTransition_) return;
  // Moved out and cleared before the call: the step runs once even if it leads back here, and a
  // transition started from within it is not wiped afterwards.
  std::function<void()> finish = std::move(finishTransition_);
  finishTransition_ = nullptr;
  finish();
}

// Brings in one page and sends off the other after the stack has changed. Without a loaded view
// only the bar is updated, as loadView will place the top page; off screen the views are swapped
// with no appearance or delegate calls; on screen the calls begin here and finishTransition_ holds
// the closing half, run at once or when the slide stops.
void NavigationController::show(ViewController* leaving, ViewController* coming, Direction direction, bool animated) {
  updateBar();
  if (!isViewLoaded()) return;
  View& container = view();
  const Rect frame = contentFrame();
  View* comingView = coming != nullptr ? &coming->view() : nullptr;
  View* leavingView = leaving != nullptr && leaving->isViewLoaded() ? &leaving->view() : nullptr;
  if (comingView != nullptr) {
    comingView->setFrame(frame);
    if (bar_) {
      container.insertSubviewBelow(ns::Ref<View>(comingView), bar_.get());
    } else {
      container.addSubview(ns::Ref<View>(comingView));
    }
  }
  const AppearanceState state = appearanceState();
  const bool onScreen = state == AppearanceState::Appearing || state == AppearanceState::Appeared;
  if (!onScreen) {
    if (leavingView != nullptr && leavingView != comingView) leavingView->removeFromSuperview();
    return;
  }
  if (delegate_ != nullptr && coming != nullptr) {
    delegate_->navigationControllerWillShowViewController(*this, *coming, animated);
  }
  if (leaving != nullptr) leaving->beginAppearanceTransition(false, animated);
  if (coming != nullptr) coming->beginAppearanceTransition(true, animated);
  // Marks this transition so that a late did-stop cannot close a newer one. If a slide has serial
  // 5, finishing it early makes the count 6 and the next slide takes 7, so the did-stop that
  // remembers 5 does nothing.
  const unsigned serial = ++transitionSerial_;
  ns::Ref<ViewController> keptLeaving(leaving);
  ns::Ref<ViewController> keptComing(coming);
  ns::Weak<NavigationController> weak(this);
  // The strong references keep both pages alive until the closing calls, even when a popped page
  // has no other owner. The stack is held weakly because it stores this function itself.
  finishTransition_ = [weak, keptLeaving, keptComing, animated] {
    ns::Ref<NavigationController> self = weak.lock();
    if (!self) return;
    ++self->transitionSerial_;
    if (keptLeaving) {
      // The leaving page's view stays if that page is the top one again by now.
      if (keptLeaving->isViewLoaded() && keptLeaving.get() != self->topViewController()) {
        keptLeaving->view().removeFromSuperview();
      }
      keptLeaving->endAppearanceTransition();
    }
    if (keptComing) {
      keptComing->endAppearanceTransition();
      if (self->delegate_ != nullptr) self->delegate_->navigationControllerDidShowViewController(*self, *keptComing, animated);
    }
  };
  // Without animation the closing half runs straight away, so both ways make the same calls in the
  // same order.
  if (!animated) return finishRunningTransition();
  const double width = frame.size.width;
  const double sign = direction == Direction::Push ? 1 : -1;
  // The start position, set before the slide's block opens so that this jump is not part of it.
  // With a width of 320 a push starts the coming page at x = 320 and sends the leaving one to
  // -320; a pop starts it at -320 and sends the other to 320.
  if (comingView != nullptr) comingView->setFrame(frame.offsetBy(sign * width, 0));
  Animations& animations = Animations::shared();
  animations.beginAnimations("ui.navigation.slide");
  animations.setAnimationDuration(kSlideSeconds);
  animations.setAnimationDidStop([weak, serial](const std::string&, bool, void*) {
    ns::Ref<NavigationController> self = weak.lock();
    if (self && self->transitionSerial_ == serial) self->finishRunningTransition();
  });
  // These are the final model frames; only the drawing lags behind them while the block runs.
  if (comingView != nullptr) comingView->setFrame(frame);
  if (leavingView != nullptr && leavingView != comingView) leavingView->setFrame(frame.offsetBy(-sign * width, 0));
  animations.commitAnimations();
}

}  // namespace ui
