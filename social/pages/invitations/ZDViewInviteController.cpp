// One received invitation's web page.
#include "social/pages/invitations/ZDViewInviteController.h"

#include "platform/ui/views/NavigationController.h"
#include "social/core/views/NavigationControllerZuraDuzav.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/pages/invitations/ZDInvitationsController.h"

// Builds the page for one invitation and answers its ignore link. The loader makes the page by
// name, the invitation's id is then stored, and getAction puts that id into the web path. The
// dispatch table adds one link to those of the base class.
ns::Ref<ZDViewInviteController> ZDViewInviteController::page() {
  return ns::Ref<ZDViewInviteController>::adopt(new ZDViewInviteController());
}

ns::Ref<ZDViewInviteController> ZDViewInviteController::viewInviteControllerWithInviteId(const std::string& inviteId) {
  ns::Ref<ui::ViewController> loaded = ZDControllerLoader::load("ViewInvite");
  ns::Ref<ZDViewInviteController> made(dynamic_cast<ZDViewInviteController*>(loaded.get()));
  // The id has to be in place before getAction is asked for the path. A loaded page of another
  // class fails the cast, and the caller gets a null reference.
  if (made) made->setResourceId(inviteId);
  return made;
}

ZDWebViewController::DispatchTable ZDViewInviteController::getDispatchDictionary() {
  DispatchTable table = ZDWebViewController::getDispatchDictionary();
  table["ignoreInvite"] = [this](const ZDWebLinks::LinkArguments& arguments) {
    return webActionIgnoreInvite(arguments);
  };
  return table;
}

bool ZDViewInviteController::webActionIgnoreInvite(const ZDWebLinks::LinkArguments&) {
  ui::NavigationController* stack = navigationController();
  if (stack == nullptr) return true;
  // The page below is looked up before the pop, while this page is still on the stack to be found
  // from.
  if (auto* list = dynamic_cast<ZDInvitationsController*>(NavigationControllerZuraDuzav::previousViewController(*stack, this)))
    list->notifyInviteIgnored(mResourceId);
  stack->popViewControllerAnimated(true);
  return true;
}
