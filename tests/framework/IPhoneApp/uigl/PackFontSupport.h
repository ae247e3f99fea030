// Test support: the built asset pack mounted as "zqcmn" (the bundle next to the test executables)
// and its fonts loaded as font resources named after them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/VyrCore/files/VyrFileSystem.h"
#include "engine/VyrCore/files/VyrStreamingPackFileDriver.h"
#include "engine/VyrGfx/VyrFontResource.h"

namespace gl_test {

// Mounts the pack and adds "zqcmn:" as a search path; false when the bundle was not built.
inline bool MountPack() {
  const std::filesystem::path pack = std::filesystem::path(TEST_BINARY_DIR) / "bundle" / "zqcmn.pak";
  if (!std::filesystem::exists(pack)) return false;
  const std::string name = "fs:" + pack.string();
  if (!VyrFileSystem::AddDriver("zqcmn",
                                std::make_unique<VyrStreamingPackFileDriver>(name.c_str(), 0, true))) {
    return false;
  }
  VyrFileSystem::AddSearchPath("zqcmn:");
  return true;
}

// The pack's font `name` ("small", "large"), referenced; it belongs to the global set.
inline VyrFontResource* LoadPackFont(const char* name) {
  auto* font = new VyrFontResource(-1, name,
                                   VyrFilePath((std::string("zqcmn:fonts/") + name + ".xds").c_str()), false);
  font->AddRef(false);
  return font;
}

}  // namespace gl_test
