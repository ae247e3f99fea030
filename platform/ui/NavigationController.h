// ui::NavigationController: a stack of view controllers of which the top one is shown (the
// platform's navigation controller). The stack retains its controllers. State only: pushing and
// popping change the stack and nothing is animated or drawn. Main thread only.
#pragma once

#include <vector>

#include "ns/Ref.h"
#include "ui/ViewController.h"

namespace ui {

class NavigationController : public ViewController {
 public:
  // A stack holding root (when it is not null).
  explicit NavigationController(ns::Ref<ViewController> root = nullptr);

  const std::vector<ns::Ref<ViewController>>& viewControllers() const { return stack_; }
  ViewController* topViewController() const { return stack_.empty() ? nullptr : stack_.back().get(); }
  // Pushes a controller that is not null and not on the stack already; false otherwise.
  bool pushViewController(ns::Ref<ViewController> controller, bool animated);
  // Pops the top controller unless it is the root; returns it (null when nothing was popped).
  ns::Ref<ViewController> popViewControllerAnimated(bool animated);
  // Pops everything above the root; returns how many controllers left the stack.
  size_t popToRootViewControllerAnimated(bool animated);

 protected:
  ~NavigationController() override = default;

 private:
  std::vector<ns::Ref<ViewController>> stack_;
};

}  // namespace ui
