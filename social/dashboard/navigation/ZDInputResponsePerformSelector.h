// ZDInputResponsePerformSelector: a tap calls a method of a target, with no argument. The method is
// a typed member of the target's class, never a name from data; the target is not retained, and a
// tap after it is gone does nothing. Main thread only.
#pragma once

#include <functional>

#include "platform/ns/objects/Ref.h"
#include "platform/ns/objects/Weak.h"
#include "social/dashboard/banners/ZDNotificationInputResponse.h"

class ZDInputResponsePerformSelector final : public ZDNotificationInputResponse {
 public:
  template <typename Target>
  static ns::Ref<ZDInputResponsePerformSelector> responseWithSelector(void (Target::*selector)(),
                                                                      Target* target) {
    return ns::make<ZDInputResponsePerformSelector>([selector, weak = ns::Weak<Target>(target)] {
      if (ns::Ref<Target> alive = weak.lock()) (alive.get()->*selector)();
    });
  }

  explicit ZDInputResponsePerformSelector(std::function<void()> call) : call_(std::move(call)) {}

  void respondToInput() override { call_(); }

 private:
  ~ZDInputResponsePerformSelector() override = default;

  std::function<void()> call_;
};
