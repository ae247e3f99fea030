// A view bound to one resource.
#include "social/dashboard/core/ZDResourceViewHelper.h"

#include <typeinfo>

#include "social/foundation/common/ZDMissingOverride.h"

// Stores the new resource before calling the hook, so an override already sees it through
// resource(); the parameter is empty by then.
void ZDResourceViewHelper::changeResource(ns::Ref<ZDResource> resource) {
  mResource = std::move(resource);
  onResourceChanged(mResource.get());
}

void ZDResourceViewHelper::onResourceChanged(ZDResource* /*resource*/) {
  ZDReportMissingOverride(typeid(*this), "onResourceChanged:");
}
