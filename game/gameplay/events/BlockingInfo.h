// BlockingInfo: the occupancy map used to place obstacles without overlap: a sector around a
// centre, the circles already placed in it and the angular ranges already blocked. Re-initialised
// for every generated level. Searches draw from the process-wide rand() sequence, so a seed fixes
// where things go. A search that runs out of attempts gives the zero circle.
//
// Angles are atan2(dx, dz) of the offset from the centre in the horizontal plane, or atan2(-dx, -dz)
// when the sector was flipped (its angles shifted by -π because its maximum angle passed π/2);
// distances are full 3-D distances.
#pragma once

#include <vector>

#include "engine/VyrCore/math/VyrRect.h"
#include "game/gameplay/events/BlockingRegions.h"

class BlockingInfo {
 public:
  // Attempts of the searches before they give up.
  static constexpr int kAngleAttempts = 3;
  static constexpr int kPositionAttempts = 10;

  void Init(const Sector& sector);

  void ToPolar(VyrVector3 point, float& angle, float& distance) const;
  // Strictly inside the radii and angles, and not in a blocked range.
  bool InsideSector(const CircleRegion& circle) const;
  // Outside the sector, or overlapping a placed circle (touching is not overlapping).
  bool Occupied(const CircleRegion& circle) const;
  void SetCircleOccupied(const CircleRegion& circle);
  void SetAngleOccupied(const AngleRange& range);
  // Blocks 1.5 times the angle the circle subtends, each side of its angle.
  void SetAngleOccupied(const CircleRegion& circle);
  // Marks circles of radius from start along direction (a unit vector) in steps of 2.05 × radius
  // until one is occupied or the next would start at length; returns the distance walked.
  float SetLineOccupied(VyrVector3 start, VyrVector3 direction, float radius, float length, bool blockAngles);
  // The first blocked range strictly around angle, or null.
  const AngleRange* GetRangeAt(float angle) const;
  // 0.7 + (1 - distance / max radius)²: obstacles near the centre cost more.
  float GetDifficultyCost(float, float, float distance) const;

  // A random angle inside the sector that no range blocks; false after kAngleAttempts tries.
  bool SearchUnoccupiedAngle(float& angle) const;
  // A free circle whose cost is below `cost` on entry; cost then holds its cost. The zero circle,
  // cost unchanged, after kPositionAttempts tries.
  CircleRegion GetUnoccupiedPos(float radius, float& cost) const;
  // A free circle centred in the rectangle (x between left and right, z between top and bottom);
  // the zero circle after kPositionAttempts tries. The cost is not used.
  CircleRegion GetUnoccupiedPosInRectangle(float radius, const VyrRect<float>& rect, float& cost) const;

  const Sector& GetSector() const { return sector; }
  bool IsFlipped() const { return flipped; }
  float GetArea() const { return area; }
  float GetOccupiedArea() const { return occupied_area; }
  const std::vector<CircleRegion>& GetCircles() const { return circles; }
  const std::vector<AngleRange>& GetBlockedAngles() const { return blocked_angles; }

 private:
  Sector sector;
  bool flipped = false;
  float area = 0.0f;
  float occupied_area = 0.0f;
  std::vector<CircleRegion> circles;
  std::vector<AngleRange> blocked_angles;
};
