// Distance across system versions.
#include "social/core/device/LocationZuraDuzav.h"

#include "social/core/device/ZDSystemVersion.h"

namespace LocationZuraDuzav {

// Asks for the system version on each call and forwards to the matching method of `from`, keeping
// no state.
double ZDdistanceFromLocation(const plat::Location& from, const plat::Location& to) {
  return is3Point2SystemVersion() ? from.distanceFromLocation(to) : from.getDistanceFrom(to);
}

}  // namespace LocationZuraDuzav
