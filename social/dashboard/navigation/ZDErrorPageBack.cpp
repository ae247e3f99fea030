// Where back leads from an error page.
#include "social/dashboard/navigation/ZDErrorPageBack.h"

#include "platform/ui/controls/BarButtonItem.h"
#include "platform/ui/views/NavigationItem.h"
#include "social/dashboard/navigation/ZDRetryingPage.h"
#include "social/dashboard/pages/ZDDeadEndErrorController.h"

// Finds the page that back should reach from an error page and makes the back button agree. On
// each showing pageWillShow first undoes its earlier renaming, then asks destination for the
// nearest lower page that would not retry its failed load. It hides the button when there is none,
// and otherwise renames it only if that page is not directly beneath.
bool ZDErrorPageBack::isErrorPage(const ui::ViewController& controller) {
  return dynamic_cast<const ZDDeadEndErrorController*>(&controller) != nullptr;
}

ui::ViewController* ZDErrorPageBack::destination(const ui::NavigationController& stack) {
  const auto& pages = stack.viewControllers();
  if (pages.size() < 2 || !isErrorPage(*pages.back())) return nullptr;
  // Starts just below the error page. With Home, a retrying List and the error on the stack, List
  // is passed over and Home returned.
  for (auto page = pages.rbegin() + 1; page != pages.rend(); ++page) {
    auto* retrying = dynamic_cast<ZDRetryingPage*>(page->get());
    if (retrying == nullptr || !retrying->retriesFailedLoadWhenShown()) return page->get();
  }
  return nullptr;
}

void ZDErrorPageBack::pageWillShow(const ui::NavigationController& stack, ui::ViewController& shown) {
  // The lock gives null if the renamed page is already gone, and there is then nothing to undo.
  if (ns::Ref<ui::ViewController> renamed = mRenamed.lock())
    renamed->navigationItem().setBackBarButtonItem(nullptr);
  mRenamed = nullptr;
  const auto& pages = stack.viewControllers();
  if (pages.size() < 2 || pages.back().get() != &shown || !isErrorPage(shown)) return;
  ui::ViewController* to = destination(stack);
  if (to == nullptr) {
    shown.navigationItem().setHidesBackButton(true);
    return;
  }
  ui::ViewController* below = pages[pages.size() - 2].get();
  if (to == below) return;
  // The title goes on the item of the page beneath, not on the error page's own, and mRenamed
  // remembers it for the next call.
  below->navigationItem().setBackBarButtonItem(
      ns::make<ui::BarButtonItem>(to->navigationItem().title(), ui::BarButtonItemStyle::Bordered));
  mRenamed = below;
}
