// ZDClassDelegate: the one delegate that a public class keeps for all its objects (not retained),
// and the module object under which the class files the requests it starts. Setting no delegate
// cancels every request filed under the module, so that none reports to a delegate that has gone.
// One per delegate type. Main thread.
#pragma once

#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"
#include "social/services/requests/ZDRequestHandlesForModule.h"

template <typename Delegate>
class ZDClassDelegate {
 public:
  static Delegate* get() { return slot(); }
  static void set(Delegate* delegate) {
    slot() = delegate;
    if (delegate == nullptr) ZDRequestHandlesForModule::cancelAllRequestsForModule(module());
  }
  static ns::Object& module() {
    static const ns::Ref<ns::Object> sModule = ns::make<ns::Object>();
    return *sModule;
  }

 private:
  static Delegate*& slot() {
    static Delegate* sDelegate = nullptr;
    return sDelegate;
  }
};
