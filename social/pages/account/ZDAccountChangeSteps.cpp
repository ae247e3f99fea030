// The account change pages' shared steps.
#include "social/pages/account/ZDAccountChangeSteps.h"

#include "platform/ui/controls/TextField.h"
#include "platform/ui/views/NavigationController.h"
#include "social/dashboard/core/ZDViewHelper.h"
#include "social/dashboard/pages/ZDShowMessageAndReturnController.h"

namespace zd_account_change {

// Lets the change pages read a layout field by tag and end with a message page. A tag that finds
// no view, or a view that is no text field, reads as "", so callers can't tell it from an empty
// field.
std::string fieldText(ui::View& root, int tag) {
  auto* field = dynamic_cast<ui::TextField*>(ZDViewHelper::findViewByTag(&root, tag));
  return field != nullptr ? field->text() : std::string();
}

void pushMessage(ui::ViewController& page, const std::string& titleLabel, const std::string& message) {
  ui::NavigationController* stack = page.navigationController();
  // A page outside a navigation stack has nowhere to push, so the message is dropped.
  if (stack == nullptr) return;
  ns::Ref<ZDShowMessageAndReturnController> shown =
      ZDShowMessageAndReturnController::messagePage(titleLabel, message, "");
  if (shown) stack->pushViewController(shown, true);
}

}  // namespace zd_account_change
