// VyrTextureResourceInstancer: builds VyrTextureResourceFile resources from parameter text
// («name=ball|path=zqcmn:levels/models/ball|mipmap=1|auto_delete=1»). "name" and "path" are
// required; "mipmap", "auto_delete" and "is_cubemap" default to false.
#pragma once

#include "engine/VyrCentral/objects/VyrInstancer.h"
#include "engine/VyrCentral/resources/VyrResourceBase.h"

class VyrTextureResourceInstancer : public VyrInstancer<VyrResourceBase> {
 public:
  using VyrInstancer<VyrResourceBase>::VyrInstancer;

  VyrString GetInstancedType() const override { return "VyrTextureResourceFile"; }

  // A new texture resource on `heap`, or null (logged) without "name" or "path".
  VyrResourceBase* Instantiate(int heap, VyrResourceBase* parent, const VyrString& parameters) override;

 protected:
  VyrString OwnParameterSpecification() const override;
};
