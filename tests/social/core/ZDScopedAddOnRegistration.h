// An add-on in the facade's registry for a scope: the registry is the process's, so a case's add-on
// leaves it when the case ends and the next case meets the registry as it was.
#pragma once

#include "social/core/facade/ZuraDuzav.h"

namespace zd_test {

class ScopedAddOnRegistration {
 public:
  explicit ScopedAddOnRegistration(ZDAddOn& addOn) : addOn_(addOn) { ZuraDuzav::registerAddOn(addOn_); }
  ~ScopedAddOnRegistration() { ZuraDuzav::unregisterAddOn(addOn_); }
  ScopedAddOnRegistration(const ScopedAddOnRegistration&) = delete;
  ScopedAddOnRegistration& operator=(const ScopedAddOnRegistration&) = delete;

 private:
  ZDAddOn& addOn_;
};

}  // namespace zd_test
