// PodFileWriter: serialises a PodScene as a POD file, version "AB.POD.2.0": nested blocks, each a
// marker {u32 tag, u32 length} with its payload, a block of blocks closing with the marker
// 0x80000000 | tag and length 0. The writer checks the scene first (indices in range, tracks of
// frames × width floats, at most 65,536 vertices per mesh, nodes ordered mesh nodes then cameras)
// so it never writes a file whose counts disagree with its blocks. Little-endian, 32-bit values.
#pragma once

#include <string>

#include "apps/podwrite/PodScene.h"

class PodFileWriter {
 public:
  PodFileWriter() = delete;

  // The file's bytes in `bytes`; false with `error` for an inconsistent scene.
  static bool Write(const PodScene& scene, std::string& bytes, std::string& error);

  // Element types of vertex data.
  static constexpr uint32_t kDataTypeFloat = 1;
  static constexpr uint32_t kDataTypeUnsignedShort = 3;
  // Floats per frame of an animated scale (x, y, z and four further values).
  static constexpr uint32_t kScaleRecordFloats = 7;
};
