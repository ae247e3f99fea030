// plat::Location: a geographic position (degrees of latitude and longitude on the WGS 84 ellipsoid's
// mean sphere) and the distance between two of them. A plain value; any thread.
#pragma once

namespace plat {

class Location {
 public:
  Location(double latitude, double longitude) : latitude_(latitude), longitude_(longitude) {}

  double latitude() const { return latitude_; }
  double longitude() const { return longitude_; }

  // Great-circle distance in metres (haversine on a sphere of the Earth's mean radius). NaN when
  // either position is not a number.
  double distanceFromLocation(const Location& other) const;
  // The older systems' name for the same distance.
  double getDistanceFrom(const Location& other) const { return distanceFromLocation(other); }

 private:
  double latitude_;
  double longitude_;
};

}  // namespace plat
