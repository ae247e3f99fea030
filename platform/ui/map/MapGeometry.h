// Map geometry (the platform's map kit types and functions): coordinates in degrees, spans and
// regions, and the Web-Mercator projection that maps use. A map point is a place on the square world
// map whose side is 1: x runs east from longitude -180, y south from latitude +85.0511 (the
// projection's edge; latitudes beyond it are clamped). Plain values; any thread.
#pragma once

namespace ui {

struct Coordinate {
  double latitude = 0;
  double longitude = 0;
  bool operator==(const Coordinate&) const = default;
};

struct CoordinateSpan {
  double latitudeDelta = 0;
  double longitudeDelta = 0;
  bool operator==(const CoordinateSpan&) const = default;
};

struct CoordinateRegion {
  Coordinate center;
  CoordinateSpan span;
  bool operator==(const CoordinateRegion&) const = default;
};

struct MapPoint {
  double x = 0;
  double y = 0;
};

inline constexpr double kMercatorMaximumLatitude = 85.05112878;

// The coordinate's place on the world map, and back (longitudes wrapped into [-180, 180)).
MapPoint mapPointForCoordinate(Coordinate coordinate);
Coordinate coordinateForMapPoint(MapPoint point);

}  // namespace ui
