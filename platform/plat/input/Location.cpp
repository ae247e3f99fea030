// Great-circle distances.
#include "platform/plat/input/Location.h"

#include <cmath>
#include <numbers>

namespace plat {
namespace {

// Works out the distance between two positions with the haversine formula, taking degrees in and
// giving metres out.
constexpr double kEarthMeanRadiusMetres = 6371009.0;

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

}  // namespace

double Location::distanceFromLocation(const Location& other) const {
  const double latitudeChange = radians(other.latitude_ - latitude_);
  // Needs no wrap at the date line: 179 to -179 gives -358, and the squared sine of half of that
  // equals the one for 2 degrees.
  const double longitudeChange = radians(other.longitude_ - longitude_);
  // The square of half the chord on a unit sphere, 0 for equal points and 1 for antipodes. From
  // (0, 0) to (0, 90) it is 0.5, which gives a quarter circle, about 10,007.6 km.
  const double halfChord = std::pow(std::sin(latitudeChange / 2), 2) +
                           std::cos(radians(latitude_)) * std::cos(radians(other.latitude_)) *
                               std::pow(std::sin(longitudeChange / 2), 2);
  // Rounding can push antipodal points just past 1; NaN stays NaN.
  return 2 * kEarthMeanRadiusMetres * std::asin(std::sqrt(halfChord > 1.0 ? 1.0 : halfChord));
}

}  // namespace plat
