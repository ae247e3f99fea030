// VyrResourceFactory: the single factory instance.
#include "engine/VyrCentral/resources/VyrResourceFactory.h"

#include <memory>

namespace {

std::unique_ptr<VyrResourceFactory>& Instance() {
  static std::unique_ptr<VyrResourceFactory> instance;
  return instance;
}

}  // namespace

void VyrResourceFactory::Initialise(int heap) {
  if (Instance() == nullptr) Instance() = std::make_unique<VyrResourceFactory>(heap);
}

void VyrResourceFactory::Cleanup() { Instance().reset(); }

VyrResourceFactory* VyrResourceFactory::GetInstance() { return Instance().get(); }
