// ZDMagicDelegate: a forwarding proxy for an optional delegate. A message sent through it reaches the
// actual delegate when that object implements the message's protocol (the interface declaring the
// method) and is dropped silently otherwise; justResponded tells which happened last.
//
// The actual delegate is not retained; it is held weakly, so a delegate that has gone away is treated
// like one that does not implement the message. Main thread.
#pragma once

#include <utility>

#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"
#include "platform/ns/objects/Weak.h"

class ZDMagicDelegate final : public ns::Object {
 public:
  ZDMagicDelegate() = default;

  ns::Ref<ns::Object> actualDelegate() const { return mActualDelegate.lock(); }
  void setActualDelegate(ns::Object* delegate) { mActualDelegate = ns::Weak<ns::Object>(delegate); }
  bool justResponded() const { return mJustResponded; }

  // Calls method on the actual delegate with the arguments when it implements Protocol.
  template <typename Protocol, typename... Params, typename... Args>
  void forward(void (Protocol::*method)(Params...), Args&&... arguments) {
    mJustResponded = false;
    ns::Ref<ns::Object> delegate = mActualDelegate.lock();
    auto* receiver = dynamic_cast<Protocol*>(delegate.get());
    if (receiver == nullptr) return;
    (receiver->*method)(std::forward<Args>(arguments)...);
    mJustResponded = true;
  }

 private:
  ~ZDMagicDelegate() override = default;

  ns::Weak<ns::Object> mActualDelegate;
  bool mJustResponded = false;
};
