// The dashboard pages' view of their stack.
#include "social/pages/common/ZDPageContext.h"

#include "platform/ui/views/NavigationController.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/dashboard/navigation/ZDFramedNavigationController.h"
#include "social/services/common/ZDUser.h"

namespace zd_page_context {

// Tells which user, comparison user and game a page is shown for, and opens profiles in that
// context. The lookups need a ZDFramedNavigationController; on another stack, or none, the cast
// gives null and so do they. The user is recorded per page and found by the page's address, while
// the comparison user and game are asked of the stack as a whole.
ns::Ref<ZDUser> contextUser(const ui::ViewController& page) {
  auto* framed = dynamic_cast<ZDFramedNavigationController*>(page.navigationController());
  if (framed == nullptr) return nullptr;
  for (const ZDFramedControllerInfo& record : framed->controllerInfos()) {
    if (record.controller.get() == &page) return record.user;
  }
  return nullptr;
}

ns::Ref<ZDUser> contextUserOrLocal(const ui::ViewController& page) {
  ns::Ref<ZDUser> user = contextUser(page);
  // Covers both an unframed stack and a record without a user.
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
  if (!profile) return;
  // Only a framed stack takes the user along with the page; on a plain one the profile is pushed
  // without it.
  if (auto* framed = dynamic_cast<ZDFramedNavigationController*>(navigation)) {
    framed->pushViewControllerInContextOfUser(profile, true, std::move(user));
  } else {
    navigation->pushViewController(profile, true);
  }
}

}  // namespace zd_page_context
