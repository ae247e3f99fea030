// VyrTextureFileChoice: which file a texture resource loads. With PVRTC the "pvr" file is tried
// before the "png" one; without, the "png" one, and the "pvr" one only when there is no PNG. The
// path the file system found the file under decides the relative DPI: 2.0 under a "px/" folder.
#pragma once

#include <optional>

#include "engine/VyrCore/files/VyrFilePath.h"

struct VyrTextureFileChoice {
  VyrFilePath found;  // the full name the file system resolved
  bool is_pvr = false;
  float relative_dpi = 1.0f;

  // The file to load for `path` (its extension is replaced), or nothing when neither exists.
  static std::optional<VyrTextureFileChoice> Choose(const VyrFilePath& path, bool supports_pvrtc);
};
