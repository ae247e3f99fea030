// PodGeometry: see PodGeometry.h.
#include "apps/podwrite/PodGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The largest sphere or grid uses 251 × 251 = 63,001 vertices, so its highest index, 63,000, still
// fits in 16 bits.
constexpr int kMaxCount = 250;  // (250 + 1)^2 vertices stay below 65,536

// Here `smallest` must not exceed kMaxCount, because std::clamp is undefined for a reversed range.
int Clamp(int value, int smallest) { return std::clamp(value, smallest, kMaxCount); }

// Appends exactly kFloatsPerVertex floats in the interleaved order; VertexCount divides by that
// number, so a changed layout must change both.
void AddVertex(PodMesh& mesh, std::array<float, 3> position, std::array<float, 3> normal, float u, float v) {
  mesh.vertices.insert(mesh.vertices.end(),
                       {position[0], position[1], position[2], normal[0], normal[1], normal[2], u, v});
}

// Splits the quad along the diagonal a-c. The corners must follow its outline, so that both
// triangles wind the same way.
void AddQuad(PodMesh& mesh, uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
  mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
}

// The cast drops the high bits silently, so callers rely on the clamped counts to stay below
// 65,536.
uint16_t Index(int value) { return static_cast<uint16_t>(value); }

}  // namespace

// Builds six separate faces, 24 vertices and 36 indices, because the three faces meeting at a
// corner need different normals there.
PodMesh PodGeometry::Box(std::array<float, 3> size) {
  PodMesh mesh;
  const std::array<float, 3> half{size[0] * 0.5f, size[1] * 0.5f, size[2] * 0.5f};
  // Each face: its normal axis and sign; u and v run along the other two axes.
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {1.0f, -1.0f}) {
      const int u_axis = (axis + 1) % 3;
      const int v_axis = (axis + 2) % 3;
      std::array<float, 3> normal{0.0f, 0.0f, 0.0f};
      normal[axis] = sign;
      // Must be read before the face's vertices are added: it is the index of its first corner, 0,
      // 4, 8 and so on up to 20.
      const auto first = Index(static_cast<int>(mesh.VertexCount()));
      for (int corner = 0; corner < 4; ++corner) {
        const float u = (corner == 1 || corner == 2) ? 1.0f : 0.0f;
        const float v = corner >= 2 ? 1.0f : 0.0f;
        std::array<float, 3> position{};
        position[axis] = sign * half[axis];
        // Multiplying by the sign mirrors the negative face, which keeps its winding outward. For
        // size 2, 4, 6, corner 0 is (1, -2, -3) on the +x face and (-1, 2, -3) on the -x face.
        position[u_axis] = (u * 2.0f - 1.0f) * half[u_axis] * sign;
        position[v_axis] = (v * 2.0f - 1.0f) * half[v_axis];
        AddVertex(mesh, position, normal, u, 1.0f - v);
      }
      AddQuad(mesh, first, Index(first + 1), Index(first + 2), Index(first + 3));
    }
  }
  return mesh;
}

// Lays out rings + 1 rows of vertices from the +y pole down, then joins neighbouring rows with
// quads. With 8 rings and 12 segments that gives 9 × 13 = 117 vertices.
PodMesh PodGeometry::UvSphere(float radius, int rings, int segments) {
  rings = Clamp(rings, 2);
  segments = Clamp(segments, 3);
  PodMesh mesh;
  for (int ring = 0; ring <= rings; ++ring) {
    const float polar = std::numbers::pi_v<float> * static_cast<float>(ring) / static_cast<float>(rings);
    // The inclusive bound repeats the first column at the seam with u = 1; sharing vertices there
    // would squeeze the whole texture backwards into the last segment.
    for (int segment = 0; segment <= segments; ++segment) {
      const float azimuth =
          2.0f * std::numbers::pi_v<float> * static_cast<float>(segment) / static_cast<float>(segments);
      const std::array<float, 3> normal{std::sin(polar) * std::cos(azimuth), std::cos(polar),
                                        std::sin(polar) * std::sin(azimuth)};
      AddVertex(mesh, {normal[0] * radius, normal[1] * radius, normal[2] * radius}, normal,
                static_cast<float>(segment) / static_cast<float>(segments),
                static_cast<float>(ring) / static_cast<float>(rings));
    }
  }
  const int row = segments + 1;
  for (int ring = 0; ring < rings; ++ring) {
    // In the two pole bands one edge of the quad shrinks to a point, so one of its two triangles
    // has no area.
    for (int segment = 0; segment < segments; ++segment) {
      const int top = ring * row + segment;
      AddQuad(mesh, Index(top), Index(top + 1), Index(top + row + 1), Index(top + row));
    }
  }
  return mesh;
}

// The two end rings lie in the plane of the other two axes; an axis outside 0..2 is clamped, which
// also keeps the array subscripts in range.
PodMesh PodGeometry::Cylinder(float radius, float length, int segments, int axis) {
  segments = Clamp(segments, 3);
  axis = std::clamp(axis, 0, 2);
  const int u_axis = (axis + 1) % 3;
  const int v_axis = (axis + 2) % 3;
  PodMesh mesh;
  for (int end = 0; end < 2; ++end) {
    for (int segment = 0; segment <= segments; ++segment) {
      const float angle =
          2.0f * std::numbers::pi_v<float> * static_cast<float>(segment) / static_cast<float>(segments);
      std::array<float, 3> normal{0.0f, 0.0f, 0.0f};
      normal[u_axis] = std::cos(angle);
      normal[v_axis] = std::sin(angle);
      std::array<float, 3> position{normal[0] * radius, normal[1] * radius, normal[2] * radius};
      // Replaces the zero left by the normal: end 0 lies at -length / 2 and end 1 at +length / 2.
      position[axis] = (static_cast<float>(end) - 0.5f) * length;
      AddVertex(mesh, position, normal, static_cast<float>(segment) / static_cast<float>(segments),
                static_cast<float>(end));
    }
  }
  const int row = segments + 1;
  for (int segment = 0; segment < segments; ++segment) {
    AddQuad(mesh, Index(segment), Index(segment + row), Index(segment + row + 1), Index(segment + 1));
  }
  return mesh;
}

// Vertices are stored row by row from the lowest y, so the vertex at (x, y) has index y * (columns
// + 1) + x.
PodMesh PodGeometry::NetGrid(float width, float height, int columns, int rows) {
  columns = Clamp(columns, 1);
  rows = Clamp(rows, 1);
  PodMesh mesh;
  for (int y = 0; y <= rows; ++y) {
    for (int x = 0; x <= columns; ++x) {
      const float fx = static_cast<float>(x) / static_cast<float>(columns);
      const float fy = static_cast<float>(y) / static_cast<float>(rows);
      // Texture coordinates count cells and v is 0 at the top edge. Values above 1 need a
      // repeating texture.
      AddVertex(mesh, {(fx - 0.5f) * width, (fy - 0.5f) * height, 0.0f}, {0.0f, 0.0f, 1.0f},
                static_cast<float>(x), static_cast<float>(rows - y));
    }
  }
  const int row = columns + 1;
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < columns; ++x) {
      const int corner = y * row + x;
      AddQuad(mesh, Index(corner), Index(corner + 1), Index(corner + row + 1), Index(corner + row));
    }
  }
  return mesh;
}

// Vertex 0 is the centre and the rim starts at index 1, with its first point repeated at the end
// so the fan closes without wrapping an index.
PodMesh PodGeometry::Disc(float radius, int segments) {
  segments = Clamp(segments, 3);
  PodMesh mesh;
  AddVertex(mesh, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 0.5f, 0.5f);
  for (int segment = 0; segment <= segments; ++segment) {
    const float angle =
        2.0f * std::numbers::pi_v<float> * static_cast<float>(segment) / static_cast<float>(segments);
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    AddVertex(mesh, {c * radius, s * radius, 0.0f}, {0.0f, 0.0f, 1.0f}, 0.5f + 0.5f * c, 0.5f - 0.5f * s);
  }
  // With 3 segments the triangles are 0 1 2, 0 2 3 and 0 3 4, where vertex 4 repeats the position
  // of vertex 1.
  for (int segment = 0; segment < segments; ++segment) {
    mesh.indices.insert(mesh.indices.end(), {0, Index(segment + 1), Index(segment + 2)});
  }
  return mesh;
}
