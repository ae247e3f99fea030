// VyrGlobalStringPool: the single pool instance, alive from Initialise to the end of the process.
#include "engine/VyrCore/strings/VyrGlobalStringPool.h"

#include <memory>

namespace {

std::unique_ptr<VyrStringPool>& GlobalPool() {
  static std::unique_ptr<VyrStringPool> instance;
  return instance;
}

}  // namespace

void VyrGlobalStringPool::Initialise(unsigned long size, int heap) {
  if (GlobalPool() == nullptr) GlobalPool() = std::make_unique<VyrStringPool>(size, heap, "GLOBAL");
}

VyrStringPool* VyrGlobalStringPool::GetInstance() { return GlobalPool().get(); }
