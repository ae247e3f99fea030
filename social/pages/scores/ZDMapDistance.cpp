// Map distances in miles and kilometres.
#include "social/pages/scores/ZDMapDistance.h"

#include "social/core/device/LocationZuraDuzav.h"

namespace zd_map_distance {

// Both functions scale the same great-circle metres: 5000 m come out as about 3.107 miles or as 5
// kilometres.
double miles(const plat::Location& from, const plat::Location& to) {
  return LocationZuraDuzav::ZDdistanceFromLocation(from, to) * kMilesPerMetre;
}

double kilometres(const plat::Location& from, const plat::Location& to) {
  return LocationZuraDuzav::ZDdistanceFromLocation(from, to) / kMetresPerKilometre;
}

}  // namespace zd_map_distance
