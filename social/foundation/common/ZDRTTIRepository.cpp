// The type-record registry.
#include "social/foundation/common/ZDRTTIRepository.h"

// Keeps the hash-to-record map behind a function-local static, built on the first call and so
// ready whichever static record registers first.
ZDRTTIRepository* ZDRTTIRepository::Instance() {
  static ZDRTTIRepository repository;
  return &repository;
}

void ZDRTTIRepository::RegisterType(const ZDRTTI* type) { types_.emplace(type->GetHashedName(), type); }

void ZDRTTIRepository::UnregisterType(const ZDRTTI* type) {
  auto found = types_.find(type->GetHashedName());
  // A record that lost its hash to an earlier one must not erase the winner's entry.
  if (found != types_.end() && found->second == type) types_.erase(found);
}

const ZDRTTI* ZDRTTIRepository::FindType(const ZDSdbmHashedString& hashedName) const {
  auto found = types_.find(hashedName);
  return found != types_.end() ? found->second : nullptr;
}
