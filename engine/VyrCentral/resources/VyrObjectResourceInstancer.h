// VyrObjectResourceInstancer: builds VyrObjectResource resources from parameter text
// («name=ball|path=fs:data/ball.xml|auto_delete=1»). "name" and "path" are required; auto_delete
// defaults to false. The instanced type it reports is "VyrLuaResource".
#pragma once

#include "engine/VyrCentral/objects/VyrInstancer.h"
#include "engine/VyrCentral/resources/VyrResourceBase.h"

class VyrObjectResourceInstancer : public VyrInstancer<VyrResourceBase> {
 public:
  using VyrInstancer<VyrResourceBase>::VyrInstancer;

  VyrString GetInstancedType() const override { return "VyrLuaResource"; }

  // A new resource on `heap` that reads its file with the instancer's heap, or null (with a log
  // line) unless the text has both "name" and "path". `parent` is not used.
  VyrResourceBase* Instantiate(int heap, VyrResourceBase* parent, const VyrString& parameters) override;

 protected:
  VyrString OwnParameterSpecification() const override;
};
