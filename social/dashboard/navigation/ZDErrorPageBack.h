// ZDErrorPageBack: where the back button of an error page on top of a page stack leads. An error page
// stands over the page whose load failed; shown again, that page would only ask again and fail again
// (ZDRetryingPage), so back passes it by and goes to the nearest page below that would not, whose
// title the back button then shows. With no such page the error page shows no back button: the tabs
// and the close button still lead away. Held by its stack. Main thread.
#pragma once

#include "platform/ns/objects/Weak.h"
#include "platform/ui/views/NavigationController.h"
#include "platform/ui/views/ViewController.h"

class ZDErrorPageBack {
 public:
  // Whether the controller is an error page (a dead-end page or one of its kinds).
  static bool isErrorPage(const ui::ViewController& controller);
  // The page back leads to from the error page on top of the stack; null when no error page is on
  // top or when every page below it would fail again.
  static ui::ViewController* destination(const ui::NavigationController& stack);

  // Readies the bar for the page the stack is about to show: over an error page on top, the back
  // button names its destination, or is hidden without one. A back button renamed for an earlier
  // error page gets its own name back.
  void pageWillShow(const ui::NavigationController& stack, ui::ViewController& shown);

 private:
  // The page below an error page whose back button item was set to name the destination.
  ns::Weak<ui::ViewController> mRenamed;
};
