// What a failed look-up or connect means.
#include "platform/plat/net/Unreachable.h"

#include <cerrno>

namespace plat {

// Judges a look-up by its failure first and by the route only when the name was not denied; a
// connect needs both an unreachable errno and a missing route to count as Offline.
Unreachable whyUnreachable(const FailedStep& step, bool machineHasRoute) {
  if (step.isLookUp) {
    if (step.lookUpFailure == NameLookupFailure::NoSuchName) return Unreachable::NoSuchName;
    return machineHasRoute ? Unreachable::NameServerSilent : Unreachable::Offline;
  }
  const bool unreachable = step.connectError == ENETUNREACH || step.connectError == EHOSTUNREACH ||
                           step.connectError == ENETDOWN || step.connectError == EHOSTDOWN;
  return unreachable && !machineHasRoute ? Unreachable::Offline : Unreachable::NoAnswer;
}

}  // namespace plat
