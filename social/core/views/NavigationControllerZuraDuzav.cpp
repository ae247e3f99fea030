// The page below another.
#include "social/core/views/NavigationControllerZuraDuzav.h"

namespace NavigationControllerZuraDuzav {

// Walks the stack from its second entry, comparing addresses, and hands back the entry one index
// lower. Starting at 1 keeps index - 1 from wrapping below zero; the root therefore falls through
// to null.
ui::ViewController* previousViewController(const ui::NavigationController& navigation,
                                           const ui::ViewController* controller) {
  const auto& stack = navigation.viewControllers();
  for (size_t index = 1; index < stack.size(); ++index) {
    if (stack[index].get() == controller) return stack[index - 1].get();
  }
  return nullptr;
}

}  // namespace NavigationControllerZuraDuzav
