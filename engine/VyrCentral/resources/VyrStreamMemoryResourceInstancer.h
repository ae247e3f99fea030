// VyrStreamMemoryResourceInstancer: builds VyrStreamMemoryResource resources from parameter text
// («name=intro|path=zqcmn:data/intro.bin|auto_delete=1»). "name" and "path" are required;
// auto_delete defaults to false; a "heap" value is accepted and not used.
#pragma once

#include "engine/VyrCentral/objects/VyrInstancer.h"
#include "engine/VyrCentral/resources/VyrResourceBase.h"

class VyrStreamMemoryResourceInstancer : public VyrInstancer<VyrResourceBase> {
 public:
  using VyrInstancer<VyrResourceBase>::VyrInstancer;

  VyrString GetInstancedType() const override { return "VyrStreamMemoryResource"; }

  // A new resource on `heap`, or null (with a log line) unless the text has both "name" and
  // "path". `parent` is not used.
  VyrResourceBase* Instantiate(int heap, VyrResourceBase* parent, const VyrString& parameters) override;

 protected:
  VyrString OwnParameterSpecification() const override;
};
