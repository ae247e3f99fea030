// Presenting a choice list.
#include "social/core/views/ZDChoiceList.h"

#include "social/core/facade/ZuraDuzav.h"
#include "social/core/hooks/ZDRootControllerBase.h"

// Builds the list controller and has the dashboard's root controller present it, returning the
// list only once it has been presented.
ns::Ref<ZDChoiceListController> ZDChoiceList::showChoiceListWithDelegate(ns::Ref<ns::Object> delegate,
                                                                         ui::Point location,
                                                                         std::vector<std::string> choices) {
  ns::Ref<ZDChoiceListController> list =
      ZDChoiceListController::withDelegate(std::move(delegate), location, std::move(choices));
  ZDRootControllerBase* root = ZuraDuzav::getRootController();
  // A refusal by the root ends like a missing root: null is returned and the local reference to
  // the list is dropped, so the delegate hears no answer.
  if (root == nullptr || !root->presentModalViewController(list, false)) return nullptr;
  return list;
}
