// The registry of request handles by module.
#include "social/services/requests/ZDRequestHandlesForModule.h"

#include <algorithm>

namespace {

// Both numbers are room reserved up front to spare early reallocations, not limits: a 65th module
// or a ninth handle just makes its vector grow.
constexpr size_t kRegistryCapacity = 64;
constexpr size_t kHandlesCapacity = 8;

}  // namespace

// Hands out the slot itself by reference, so that addHandle can fill it and
// cancelAllRequestsForModule can reset it.
std::unique_ptr<ZDRequestHandlesForModule::Registry>& ZDRequestHandlesForModule::registry() {
  static std::unique_ptr<Registry> entries;
  return entries;
}

bool ZDRequestHandlesForModule::hasRegistry() { return registry() != nullptr; }

// A linear search by address. The pointer is borrowed: it holds only while the registry keeps the
// entry, though growth of the vector moves the references and not the entry itself.
ZDRequestHandlesForModule* ZDRequestHandlesForModule::entryFor(const ns::Object& module) {
  if (!registry()) return nullptr;
  for (const auto& entry : *registry()) {
    if (entry->module_.get() == &module) return entry.get();
  }
  return nullptr;
}

void ZDRequestHandlesForModule::addHandle(ns::Ref<ZDRequestHandle> handle, ns::Ref<ns::Object> module) {
  if (!handle || !module) return;
  if (!registry()) {
    registry() = std::make_unique<Registry>();
    registry()->reserve(kRegistryCapacity);
  }
  // A second handle for a known module joins the existing entry. Handles are not compared, so
  // filing the same one twice lists it twice.
  ZDRequestHandlesForModule* entry = entryFor(*module);
  if (entry == nullptr) {
    auto created = ns::Ref<ZDRequestHandlesForModule>::adopt(new ZDRequestHandlesForModule(module));
    created->handles_.reserve(kHandlesCapacity);
    entry = created.get();
    registry()->push_back(std::move(created));
  }
  entry->handles_.push_back(std::move(handle));
}

// Walks all entries, since one request may have handles under several modules. The match is by
// address alone, so the request is never locked or called here.
void ZDRequestHandlesForModule::completeRequest(const ns::Object& request) {
  if (!registry()) return;
  for (const auto& entry : *registry()) {
    std::erase_if(entry->handles_,
                  [&request](const ns::Ref<ZDRequestHandle>& handle) { return handle->isHandleOf(request); });
  }
}

void ZDRequestHandlesForModule::cancelAllRequestsForModule(const ns::Object& module) {
  if (!registry()) return;
  Registry& entries = *registry();
  auto found = std::find_if(entries.begin(), entries.end(),
                            [&module](const auto& entry) { return entry->module_.get() == &module; });
  if (found == entries.end()) return;
  // This reference keeps the entry, and with it the module it retains, alive after the erase.
  // Erasing before cancelling means a completeRequest that runs during a cancel cannot alter the
  // handles being walked.
  ns::Ref<ZDRequestHandlesForModule> dropped = *found;
  entries.erase(found);
  // Cancelling a loader strikes it from the registry, which no longer lists this entry; the handles
  // are walked from a copy all the same.
  std::vector<ns::Ref<ZDRequestHandle>> handles = dropped->handles_;
  for (const auto& handle : handles) handle->cancel();
  // The slot is read afresh because the earlier reference into it would dangle if a cancel had led
  // to the registry being dropped.
  if (registry() && registry()->empty()) registry().reset();
}

// Returns a copy, so the caller can cancel or strike requests while walking it.
std::vector<ns::Ref<ZDRequestHandle>> ZDRequestHandlesForModule::handlesForModule(const ns::Object& module) {
  ZDRequestHandlesForModule* entry = entryFor(module);
  return entry != nullptr ? entry->handles_ : std::vector<ns::Ref<ZDRequestHandle>>();
}
