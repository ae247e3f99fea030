// Distances on the scores map: great-circle metres between two places (the location category's
// haversine) turned into the units the map shows. Plain functions; any thread.
#pragma once

#include "platform/plat/input/Location.h"
#include "platform/ui/map/MapGeometry.h"

namespace zd_map_distance {

inline constexpr double kMilesPerMetre = 0.000621371;
inline constexpr double kMetresPerKilometre = 1000.0;

inline plat::Location location(ui::Coordinate coordinate) { return {coordinate.latitude, coordinate.longitude}; }

// Miles between the two places.
double miles(const plat::Location& from, const plat::Location& to);
// Kilometres between the two places.
double kilometres(const plat::Location& from, const plat::Location& to);

}  // namespace zd_map_distance
