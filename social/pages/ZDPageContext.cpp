// The dashboard pages' view of their stack.
#include "pages/ZDPageContext.h"

#include "core/ZuraDuzav.h"
#include "services/ZDUser.h"
#include "ui/NavigationController.h"
#include "ui/ZDControllerLoader.h"
#include "ui/ZDFramedNavigationController.h"

namespace zd_page_context {

// Answers for whom and for which game a dashboard page is shown, by asking the framed navigation
// controller it sits in. A page outside such a stack gets null, which contextUserOrLocal()
// replaces with the local user. showProfileForUser() goes the other way and pushes a page together
// with its user.
ns::Ref<ZDUser> contextUser(const ui::ViewController& page) {
  auto* framed = dynamic_cast<ZDFramedNavigationController*>(page.navigationController());
  if (framed == nullptr) return nullptr;
  for (const ZDFramedControllerInfo& record : framed->controllerInfos()) {
    // Matched by the page's address, so two pages of one class in the stack keep their own users.
    if (record.controller.get() == &page) return record.user;
  }
  return nullptr;
}

ns::Ref<ZDUser> contextUserOrLocal(const ui::ViewController& page) {
  ns::Ref<ZDUser> user = contextUser(page);
  // The local user stands in both for a missing framed stack and for a record without a user.
  return user ? user : ZuraDuzav::localUser();
}

ZDUser* comparisonUser(const ui::ViewController& page) {
  auto* framed = dynamic_cast<ZDFramedNavigationController*>(page.navigationController());
  return framed != nullptr ? framed->comparisonUser() : nullptr;
}

ZDGameProfilePageInfo* contextGame(const ui::ViewController& page) {
  auto* framed = dynamic_cast<ZDFramedNavigationController*>(page.navigationController());
  return framed != nullptr ? framed->currentGameContext() : nullptr;
}

void showProfileForUser(ui::ViewController& from, ns::Ref<ZDUser> user) {
  ui::NavigationController* navigation = from.navigationController();
  if (navigation == nullptr) return;
  ns::Ref<ui::ViewController> profile = ZDControllerLoader::load("Profile");
  // A failed load leaves the stack as it was.
  if (!profile) return;
  if (auto* framed = dynamic_cast<ZDFramedNavigationController*>(navigation)) {
    framed->pushViewControllerInContextOfUser(profile, true, std::move(user));
  } else {
    // A plain stack has no record for a user, so the profile goes on without one.
    navigation->pushViewController(profile, true);
  }
}

}  // namespace zd_page_context
