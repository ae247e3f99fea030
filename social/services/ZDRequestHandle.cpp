// Request handles.
#include "services/ZDRequestHandle.h"

#include "core/ZDHttpRequest.h"
#include "core/ZDProvider.h"
#include "core/ZuraDuzav.h"

// Wraps a request in a handle and cancels it by the road its concrete type needs.
ns::Ref<ZDRequestHandle> ZDRequestHandle::requestHandle(ns::Object* request) {
  return ns::Ref<ZDRequestHandle>::adopt(new ZDRequestHandle(request));
}

void ZDRequestHandle::cancel() {
  // The local reference keeps the request alive while it is being cancelled.
  ns::Ref<ns::Object> running = request();
  if (!running) return;
  // An OAuth loader is cancelled through the provider, and only if there is one; any third type is
  // left alone.
  if (dynamic_cast<OAuthAPIRequestLoader*>(running.get()) != nullptr) {
    if (ZDProvider* provider = ZuraDuzav::provider()) provider->cancelRequest(*running);
  } else if (auto* plain = dynamic_cast<ZDHttpRequest*>(running.get())) {
    plain->cancelImmediately();
  }
}
