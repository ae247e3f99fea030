// Request handles.
#include "social/services/requests/ZDRequestHandle.h"

#include "social/core/facade/ZuraDuzav.h"
#include "social/core/requests/ZDHttpRequest.h"
#include "social/core/requests/ZDProvider.h"

ns::Ref<ZDRequestHandle> ZDRequestHandle::requestHandle(ns::Object* request) {
  return ns::Ref<ZDRequestHandle>::adopt(new ZDRequestHandle(request));
}

// Locking the weak reference yields a strong one, so the request cannot be destroyed halfway
// through its own cancelling. The loader test comes first; with no shared provider, a loader is
// left as it is.
void ZDRequestHandle::cancel() {
  ns::Ref<ns::Object> running = request();
  if (!running) return;
  if (dynamic_cast<OAuthAPIRequestLoader*>(running.get()) != nullptr) {
    if (ZDProvider* provider = ZuraDuzav::provider()) provider->cancelRequest(*running);
  } else if (auto* plain = dynamic_cast<ZDHttpRequest*>(running.get())) {
    plain->cancelImmediately();
  }
}
