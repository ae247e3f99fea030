// VyrResourceSetResourceInstancer: builds VyrResourceSetResource resources from parameter text
// («name=level1|path=fs:data/level1.xml|auto_delete=1»). "name" and "path" are required; auto_delete
// defaults to false; a "heap" value is accepted and has no effect (the set always takes the heap
// of its allocation).
#pragma once

#include "engine/VyrCentral/objects/VyrInstancer.h"
#include "engine/VyrCentral/resources/VyrResourceBase.h"

class VyrResourceSetResourceInstancer : public VyrInstancer<VyrResourceBase> {
 public:
  using VyrInstancer<VyrResourceBase>::VyrInstancer;

  VyrString GetInstancedType() const override { return "VyrResourceSetResource"; }

  // A new resource on `heap` that reads its file with the instancer's heap, or null (with a log
  // line) unless the text has both "name" and "path". `parent` is not used.
  VyrResourceBase* Instantiate(int heap, VyrResourceBase* parent, const VyrString& parameters) override;

 protected:
  VyrString OwnParameterSpecification() const override;
};
