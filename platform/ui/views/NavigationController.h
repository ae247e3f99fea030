// ui::NavigationController: a stack of view controllers of which the top one is shown (the
// platform's navigation controller) under a navigation bar. The stack retains its controllers; a
// controller knows its stack (ViewController::navigationController) while it is on it.
//
// The view holds the bar (kBarHeight points, unless hidden) and, below it, the top controller's view,
// which is fitted to the area below the bar again whenever the view's size changes.
// While the stack is on screen (it has appeared), a push, pop or pop-to changes the page shown: the
// leaving page hears will disappear and the coming one will appear, with the delegate's will-show;
// animated, the new page slides in from the right over kSlideSeconds (a pop slides the old one out
// to the right); at the end the leaving page hears did disappear, the coming one did appear, and the
// delegate did-show. A change while a slide runs finishes that slide's calls first. Off screen the
// stack only changes (views load), and the top controller hears the stack's own appearance calls.
// Pages skipped by a pop-to hear nothing.
//
// The stack passes memory warnings on to the controllers under the top one, whose views are off
// screen (ViewController::didReceiveMemoryWarning).
// A subclass may change what the push and the pops do; the bar's back button pops through it.
// The delegate is not retained. Main thread only.
#pragma once

#include <functional>
#include <vector>

#include "platform/ns/objects/Ref.h"
#include "platform/ui/views/NavigationBar.h"
#include "platform/ui/views/ViewController.h"

namespace ui {

class NavigationController;

class NavigationControllerDelegate {
 public:
  virtual void navigationControllerWillShowViewController(NavigationController&, ViewController&, bool /*animated*/) {}
  virtual void navigationControllerDidShowViewController(NavigationController&, ViewController&, bool /*animated*/) {}

 protected:
  ~NavigationControllerDelegate() = default;
};

class NavigationController : public ViewController {
 public:
  static constexpr double kSlideSeconds = 0.35;
  static constexpr double kBarHeight = NavigationBar::kHeight;

  // A stack holding root (when it is not null).
  explicit NavigationController(ns::Ref<ViewController> root = nullptr);

  const std::vector<ns::Ref<ViewController>>& viewControllers() const { return stack_; }
  ViewController* topViewController() const { return stack_.empty() ? nullptr : stack_.back().get(); }
  // The top controller, or what it presents.
  ViewController* visibleViewController() const;
  // Pushes a controller that is not null and not on the stack already, loading its view; false
  // otherwise.
  virtual bool pushViewController(ns::Ref<ViewController> controller, bool animated);
  // Pops the top controller unless it is the root; returns it (null when nothing was popped).
  virtual ns::Ref<ViewController> popViewControllerAnimated(bool animated);
  // Pops every controller above `controller`; returns them, bottom first (none when it is not on the
  // stack or is the top).
  virtual std::vector<ns::Ref<ViewController>> popToViewController(const ViewController* controller,
                                                                   bool animated);
  // Pops everything above the root; returns how many controllers left the stack.
  virtual size_t popToRootViewControllerAnimated(bool animated);

  NavigationBar& navigationBar();
  bool isNavigationBarHidden() const { return barHidden_; }
  void setNavigationBarHidden(bool hidden, bool animated);

  NavigationControllerDelegate* delegate() const { return delegate_; }
  void setDelegate(NavigationControllerDelegate* delegate) { delegate_ = delegate; }
  // Whether a slide is running.
  bool isTransitioning() const { return static_cast<bool>(finishTransition_); }

 protected:
  ~NavigationController() override;
  void loadView() override;
  ViewController* appearanceChild() const override { return topViewController(); }
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;

 private:
  enum class Direction { Push, Pop };

  // Shows `coming` in place of `leaving` (either may be null) with the calls and the slide.
  void show(ViewController* leaving, ViewController* coming, Direction direction, bool animated);
  void finishRunningTransition();
  void updateBar();
  // Where pages go: the view's bounds below the bar.
  Rect contentFrame();
  // Gives the top page the content frame again, unless a slide is running (the view's size changed).
  void fitTopPage();
  void adopt(ViewController& controller);

  std::vector<ns::Ref<ViewController>> stack_;
  ns::Ref<NavigationBar> bar_;
  bool barHidden_ = false;
  NavigationControllerDelegate* delegate_ = nullptr;
  std::function<void()> finishTransition_;
  unsigned transitionSerial_ = 0;
};

}  // namespace ui
