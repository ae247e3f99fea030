// A view bound to one resource.
#include "ui/ZDResourceViewHelper.h"

#include <typeinfo>

#include "foundation/common/ZDMissingOverride.h"

// Stores the new resource before calling the onResourceChanged hook; the base hook reports the
// object's run-time class as lacking an override.
void ZDResourceViewHelper::changeResource(ns::Ref<ZDResource> resource) {
  mResource = std::move(resource);
  onResourceChanged(mResource.get());
}

void ZDResourceViewHelper::onResourceChanged(ZDResource* /*resource*/) {
  ZDReportMissingOverride(typeid(*this), "onResourceChanged:");
}
