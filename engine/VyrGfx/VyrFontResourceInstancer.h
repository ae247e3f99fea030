// VyrFontResourceInstancer: builds VyrFontResource resources from parameter text
// («name=large|path=zqcmn:fonts/large.xds|auto_delete=1»). "name" and "path" are required;
// auto_delete defaults to false.
#pragma once

#include "engine/VyrCentral/objects/VyrInstancer.h"
#include "engine/VyrCentral/resources/VyrResourceBase.h"

class VyrFontResourceInstancer : public VyrInstancer<VyrResourceBase> {
 public:
  using VyrInstancer<VyrResourceBase>::VyrInstancer;

  VyrString GetInstancedType() const override { return "VyrFontResource"; }

  // A new font resource on `heap`, or null (logged) without "name" or "path".
  VyrResourceBase* Instantiate(int heap, VyrResourceBase* parent, const VyrString& parameters) override;

 protected:
  VyrString OwnParameterSpecification() const override;
};
