// VyrTextureFileChoice: the search order of texture files.
#include "engine/VyrGfx/VyrTextureFileChoice.h"

#include <cstring>

#include "engine/VyrCore/files/VyrFileSystem.h"

namespace {

// Looks for a texture under its pvr and png names, in an order set by PVRTC support, and describes
// the first file that exists.
std::optional<VyrTextureFileChoice> Find(const VyrFilePath& path, const char* extension) {
  VyrFilePath candidate(path);
  candidate.SetExtension(extension);
  VyrTextureFileChoice choice;
  if (!VyrFileSystem::FileExists(candidate, &choice.found)) return std::nullopt;
  choice.is_pvr = std::strcmp(extension, "pvr") == 0;
  // Tested on the resolved name, not the requested one: a file found as "64px/ball.png" gives 2.0,
  // "models/ball.png" gives 1.0.
  choice.relative_dpi = std::strstr(choice.found.GetPath().c_str(), "px/") != nullptr ? 2.0f : 1.0f;
  return choice;
}

}  // namespace

std::optional<VyrTextureFileChoice> VyrTextureFileChoice::Choose(const VyrFilePath& path,
                                                                 bool supports_pvrtc) {
  if (supports_pvrtc) {
    if (auto pvr = Find(path, "pvr")) return pvr;
    return Find(path, "png");
  }
  if (auto png = Find(path, "png")) return png;
  return Find(path, "pvr");
}
