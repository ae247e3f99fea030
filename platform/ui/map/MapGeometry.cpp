// The Web-Mercator projection.
#include "platform/ui/map/MapGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ui {

// Projects degrees onto the unit world square and back, undoing each other except for clamped
// latitudes and wrapped longitudes.
MapPoint mapPointForCoordinate(Coordinate coordinate) {
  const double latitude =
      std::clamp(coordinate.latitude, -kMercatorMaximumLatitude, kMercatorMaximumLatitude) * std::numbers::pi / 180;
  return MapPoint{(coordinate.longitude + 180) / 360,
                  (1 - std::log(std::tan(latitude) + 1 / std::cos(latitude)) / std::numbers::pi) / 2};
}

Coordinate coordinateForMapPoint(MapPoint point) {
  const double latitude = std::atan(std::sinh(std::numbers::pi * (1 - 2 * point.y))) * 180 / std::numbers::pi;
  // fmod keeps its dividend's sign, so one shift is enough: x 1.25 gives 270, then -90.
  double longitude = std::fmod(point.x * 360 - 180, 360);
  if (longitude < -180) longitude += 360;
  if (longitude >= 180) longitude -= 360;
  return Coordinate{latitude, longitude};
}

}  // namespace ui
