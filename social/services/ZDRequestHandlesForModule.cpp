// The registry of request handles by module.
#include "services/ZDRequestHandlesForModule.h"

#include <algorithm>

namespace {

// Keeps one entry per module, found by a linear search on the module's address, and files request
// handles in it until the request completes. Each entry retains its module, so a registered
// address cannot be reused by another object. The two capacities are only initial reservations,
// not limits.
constexpr size_t kRegistryCapacity = 64;
constexpr size_t kHandlesCapacity = 8;

}  // namespace

std::vector<ns::Ref<ZDRequestHandlesForModule>>& ZDRequestHandlesForModule::registry() {
  static std::vector<ns::Ref<ZDRequestHandlesForModule>> entries = [] {
    std::vector<ns::Ref<ZDRequestHandlesForModule>> made;
    made.reserve(kRegistryCapacity);
    return made;
  }();
  return entries;
}

ZDRequestHandlesForModule* ZDRequestHandlesForModule::entryFor(const ns::Object& module) {
  for (const auto& entry : registry()) {
    if (entry->module_.get() == &module) return entry.get();
  }
  return nullptr;
}

void ZDRequestHandlesForModule::addHandle(ns::Ref<ZDRequestHandle> handle, ns::Ref<ns::Object> module) {
  if (!handle || !module) return;
  ZDRequestHandlesForModule* entry = entryFor(*module);
  if (entry == nullptr) {
    auto created = ns::Ref<ZDRequestHandlesForModule>::adopt(new ZDRequestHandlesForModule(module));
    created->handles_.reserve(kHandlesCapacity);
    // Taken before the move below empties created; it stays valid when the registry grows, because
    // the vector moves references and not the entries themselves.
    entry = created.get();
    registry().push_back(std::move(created));
  }
  entry->handles_.push_back(std::move(handle));
}

// Searches every module, since the request does not say who filed it, and removes all handles on
// it, duplicates included.
void ZDRequestHandlesForModule::completeRequest(const ns::Object& request) {
  for (const auto& entry : registry()) {
    std::erase_if(entry->handles_,
                  [&request](const ns::Ref<ZDRequestHandle>& handle) { return handle->isHandleOf(request); });
  }
}

// Returns a copy, so the caller can walk it while completeRequest strikes handles from the entry.
std::vector<ns::Ref<ZDRequestHandle>> ZDRequestHandlesForModule::handlesForModule(const ns::Object& module) {
  ZDRequestHandlesForModule* entry = entryFor(module);
  return entry != nullptr ? entry->handles_ : std::vector<ns::Ref<ZDRequestHandle>>();
}
