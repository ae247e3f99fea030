// The removal pages' shared form hooks and warning sheet.
#include "social/pages/account/ZDRemovalFormController.h"

#include "social/core/facade/ZuraDuzav.h"

// Shows the shared warning with the page itself as delegate, so the answer arrives in the
// subclass's actionSheetDidDismissWithButtonIndex.
void ZDRemovalFormController::showWarningSheet(const std::string& title) {
  auto sheet = ns::make<ui::ActionSheet>(title, this, std::string(kGoBackTitle), std::string(kContinueTitle),
                                         std::vector<std::string>{});
  sheet->showInView(ZuraDuzav::getTopLevelView());
}

void ZDRemovalFormController::goBack() {
  // A reply may come after the page left its stack; without a navigation controller there is
  // nothing to pop.
  if (ui::NavigationController* navigation = navigationController())
    navigation->popViewControllerAnimated(true);
}
