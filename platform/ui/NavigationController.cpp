// The navigation stack.
#include "ui/NavigationController.h"

#include <algorithm>

namespace ui {

// Keeps controllers in a vector with the root first and the shown one last. Pushing refuses null
// and duplicates, and both pops leave the root, so a stack that has a root never becomes empty.
NavigationController::NavigationController(ns::Ref<ViewController> root) {
  if (root) stack_.push_back(std::move(root));
}

bool NavigationController::pushViewController(ns::Ref<ViewController> controller, bool /*animated*/) {
  if (!controller || std::find(stack_.begin(), stack_.end(), controller) != stack_.end()) return false;
  stack_.push_back(std::move(controller));
  return true;
}

ns::Ref<ViewController> NavigationController::popViewControllerAnimated(bool /*animated*/) {
  if (stack_.size() < 2) return nullptr;
  // Moved out before pop_back, so the stack's reference passes to the caller.
  ns::Ref<ViewController> popped = std::move(stack_.back());
  stack_.pop_back();
  return popped;
}

size_t NavigationController::popToRootViewControllerAnimated(bool /*animated*/) {
  if (stack_.size() < 2) return 0;
  const size_t popped = stack_.size() - 1;
  stack_.resize(1);
  return popped;
}

}  // namespace ui
