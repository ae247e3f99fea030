// VyrResourceSetInstancer: builds VyrResourceSet resources from parameter text
// («name=level1|max_size=16|add_reference=0»). Only "name" is required; max_size defaults to 32,
// add_reference and auto_delete to true.
#pragma once

#include "engine/VyrCentral/objects/VyrInstancer.h"
#include "engine/VyrCentral/resources/VyrResourceBase.h"

class VyrResourceSetInstancer : public VyrInstancer<VyrResourceBase> {
 public:
  static constexpr int kDefaultMaxSize = 32;

  using VyrInstancer<VyrResourceBase>::VyrInstancer;

  VyrString GetInstancedType() const override { return "VyrResourceSet"; }

  // A new set, or null (with a log line) when the text has no "name". The parameter list is parsed
  // on the instancer's heap; the set is built on `heap`. `parent` is not used.
  VyrResourceBase* Instantiate(int heap, VyrResourceBase* parent, const VyrString& parameters) override;
  // A set named "ResourceSet%d" after a process-wide counter that starts at 0.
  VyrResourceBase* CreateDefaultInstance(int heap) override;

 protected:
  VyrString OwnParameterSpecification() const override;
};
