// ZDRequestHandlesForModule: the class-level registry of the request handles that the client's
// public classes (modules) keep for the calls they start, one entry per module (by identity). The
// request road strikes a request from it when the request finishes. Main thread; no lock.
#pragma once

#include <memory>
#include <vector>

#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"
#include "social/services/requests/ZDRequestHandle.h"

class ZDRequestHandlesForModule final : public ns::Object {
 public:
  // Files the handle under the module (retained), making the module's entry when it has none; a
  // null handle is ignored.
  static void addHandle(ns::Ref<ZDRequestHandle> handle, ns::Ref<ns::Object> module);
  // Removes, from every module's entry, each handle on the request; entries stay, even when empty.
  // Does nothing when no handle was ever filed.
  static void completeRequest(const ns::Object& request);
  // Cancels every request filed under the module, so that none reports to a delegate that has gone,
  // then drops the module's entry; the registry goes with its last entry. A module without an entry
  // changes nothing.
  static void cancelAllRequestsForModule(const ns::Object& module);
  // Whether the registry exists (it is made by the first addHandle).
  static bool hasRegistry();
  // The handles filed under the module, in filing order.
  static std::vector<ns::Ref<ZDRequestHandle>> handlesForModule(const ns::Object& module);

 private:
  explicit ZDRequestHandlesForModule(ns::Ref<ns::Object> module) : module_(std::move(module)) {}
  ~ZDRequestHandlesForModule() override = default;

  using Registry = std::vector<ns::Ref<ZDRequestHandlesForModule>>;
  // The registry slot: null until the first addHandle and after the last entry is dropped.
  static std::unique_ptr<Registry>& registry();
  static ZDRequestHandlesForModule* entryFor(const ns::Object& module);

  ns::Ref<ns::Object> module_;
  std::vector<ns::Ref<ZDRequestHandle>> handles_;
};
