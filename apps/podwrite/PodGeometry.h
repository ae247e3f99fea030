// PodGeometry: generated triangle meshes for the game's simple models, centred on the origin, with
// outward normals and texture coordinates. Counts (segments, rings, columns) are clamped to at
// least the smallest that makes a closed shape, and to what 16-bit indices can address.
#pragma once

#include <array>

#include "apps/podwrite/PodScene.h"

class PodGeometry {
 public:
  PodGeometry() = delete;

  // An axis-aligned box of the given size; each face maps the whole texture.
  static PodMesh Box(std::array<float, 3> size);
  // A UV sphere: `rings` bands from pole to pole, `segments` around the y axis.
  static PodMesh UvSphere(float radius, int rings, int segments);
  // An open tube of the given length along axis 0 (x), 1 (y) or 2 (z).
  static PodMesh Cylinder(float radius, float length, int segments, int axis);
  // A flat grid in the x-y plane facing +z, `columns` by `rows` cells; texture coordinates run
  // 0..columns and 0..rows so a one-cell texture repeats.
  static PodMesh NetGrid(float width, float height, int columns, int rows);
  // A flat disc in the x-y plane facing +z; the texture maps its square onto the disc.
  static PodMesh Disc(float radius, int segments);
};
