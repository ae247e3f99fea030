// VyrObjectFactory<T, N>: a VyrFactory of an object family T (VyrObject or one derived from it)
// behind the VyrObjectFactoryInterface, to which it forwards.
#pragma once

#include "engine/VyrCentral/objects/VyrFactory.h"
#include "engine/VyrCentral/objects/VyrObjectFactoryInterface.h"

template <typename T, int N>
class VyrObjectFactory : public VyrObjectFactoryInterface, public VyrFactory<T, N> {
 public:
  explicit VyrObjectFactory(int heap) : VyrFactory<T, N>(heap) {}

  VyrObject* InstanceVyrObject(int heap, const VyrString& type, const VyrString& parameters) override {
    return this->InstanceObject(heap, type, parameters);
  }
  VyrInstancerInterface* GetInstancerInterface(const VyrString& type) override {
    return VyrFactory<T, N>::GetInstancerInterface(type);
  }
  void GetInstancerInterfacesForType(const VyrString& type, VyrVector<VyrInstancerInterface*>& instancers,
                                     VyrVector<VyrString>& names) override {
    VyrFactory<T, N>::GetInstancerInterfacesForType(type, instancers, names);
  }
};
