// VyrResourceFactory: the single factory instance.
#include "engine/VyrCentral/resources/VyrResourceFactory.h"

#include <memory>

namespace {

// Keeps the single resource factory in a function-local static that owns it: Initialise fills it
// when empty, GetInstance lends the pointer, and Cleanup deletes the factory.
std::unique_ptr<VyrResourceFactory>& FactorySlot() {
  static std::unique_ptr<VyrResourceFactory> instance;
  return instance;
}

}  // namespace

void VyrResourceFactory::Initialise(int heap) {
  if (FactorySlot() == nullptr) FactorySlot() = std::make_unique<VyrResourceFactory>(heap);
}

void VyrResourceFactory::Cleanup() { FactorySlot().reset(); }

VyrResourceFactory* VyrResourceFactory::GetInstance() { return FactorySlot().get(); }
