// Presenting a choice list.
#include "core/ZDChoiceList.h"

#include "core/ZDRootControllerBase.h"
#include "core/ZuraDuzav.h"

ns::Ref<ZDChoiceListController> ZDChoiceList::showChoiceListWithDelegate(ns::Ref<ns::Object> delegate,
                                                                         ui::Point location,
                                                                         std::vector<std::string> choices) {
  ns::Ref<ZDChoiceListController> list =
      ZDChoiceListController::withDelegate(std::move(delegate), location, std::move(choices));
  ZDRootControllerBase* root = ZuraDuzav::getRootController();
  if (root == nullptr || !root->presentModalViewController(list, false)) return nullptr;
  return list;
}
