// Fuzzes the PVR texture decoder (no GL context): every level it lists lies inside the data it
// kept, levels follow each other, and each has the size its dimensions call for.
#include <cstdint>
#include <cstdlib>

#include "engine/GLVyrGfx/GLVyrPVRTextureLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const auto list = GLVyrPVRTextureLoader::Decode(data, size, "fuzz.pvr");
  if (!list) return 0;
  const bool two_bits = list->format == 0x8C03;  // GL_COMPRESSED_RGBA_PVRTC_2BPPV1_IMG
  std::size_t next = 0;
  for (const GLVyrPVRLevel& level : list->levels) {
    if (level.offset != next || level.offset + level.size > list->data.size() ||
        level.size != GLVyrPVRTextureLoader::LevelSize(level.width, level.height, two_bits)) {
      std::abort();
    }
    next += level.size;
  }
  if (list->levels.empty() || list->data.size() + GLVyrPVRTextureLoader::kHeaderSize > size) std::abort();
  return 0;
}
