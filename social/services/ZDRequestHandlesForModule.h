// ZDRequestHandlesForModule: the class-level registry of the request handles that the client's
// public classes (modules) keep for the calls they start, one entry per module (by identity). The
// request road strikes a request from it when the request finishes. Main thread; no lock.
#pragma once

#include <vector>

#include "ns/Object.h"
#include "ns/Ref.h"
#include "services/ZDRequestHandle.h"

class ZDRequestHandlesForModule final : public ns::Object {
 public:
  // Files the handle under the module (retained), making the module's entry when it has none; a
  // null handle is ignored.
  static void addHandle(ns::Ref<ZDRequestHandle> handle, ns::Ref<ns::Object> module);
  // Removes, from every module's entry, each handle on the request; entries stay, even when empty.
  // Does nothing when no handle was ever filed.
  static void completeRequest(const ns::Object& request);
  // The handles filed under the module, in filing order.
  static std::vector<ns::Ref<ZDRequestHandle>> handlesForModule(const ns::Object& module);

 private:
  explicit ZDRequestHandlesForModule(ns::Ref<ns::Object> module) : module_(std::move(module)) {}
  ~ZDRequestHandlesForModule() override = default;

  // The registry, made on first use.
  static std::vector<ns::Ref<ZDRequestHandlesForModule>>& registry();
  static ZDRequestHandlesForModule* entryFor(const ns::Object& module);

  ns::Ref<ns::Object> module_;
  std::vector<ns::Ref<ZDRequestHandle>> handles_;
};
