// ZDRequestHandle: a running request (an OAuth request loader or a plain HTTP request) as the caller
// of a service keeps it, to cancel it. The handle does not own the request: it holds it weakly and knows it by
// identity, so a request in its destructor can still strike its handles. Main thread.
#pragma once

#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"
#include "platform/ns/objects/Weak.h"

class ZDRequestHandle final : public ns::Object {
 public:
  // A new handle on the request (+requestHandle:).
  static ns::Ref<ZDRequestHandle> requestHandle(ns::Object* request);

  // The request while it exists; null afterwards.
  ns::Ref<ns::Object> request() const { return request_.lock(); }
  // Cancels the request: a pending loader through the shared provider, a plain request at once; none
  // of its delegates or observers runs. A finished or vanished request, or another kind, is left alone.
  void cancel();
  // True when the handle is on that request.
  bool isHandleOf(const ns::Object& request) const { return identity_ == &request; }

 private:
  explicit ZDRequestHandle(ns::Object* request) : request_(request), identity_(request) {}
  ~ZDRequestHandle() override = default;

  ns::Weak<ns::Object> request_;
  const ns::Object* identity_;  // compared only, never followed
};
