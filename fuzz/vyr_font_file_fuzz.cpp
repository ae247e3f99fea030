// Fuzzes font files: the input is read as a font resource's file (binary fonts stream) from an
// in-memory driver, and a font built from it is measured and searched. Texture names it gives
// resolve nowhere, so no texture loads.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/VyrCore/files/VyrFileSystem.h"
#include "engine/VyrCore/strings/VyrGlobalStringPool.h"
#include "engine/VyrGfx/VyrFontResource.h"
#include "engine/VyrXDS/VyrXDS.h"
#include "tests/engine/VyrCore/files/FileTestSupport.h"

namespace {

file_test::MemoryFileDriver* Driver() {
  static file_test::MemoryFileDriver* driver = [] {
    VyrGlobalStringPool::Initialise(256, 0);
    VyrFileSystem::Initialise();
    VyrFileSystem::SetShowMissingFileError(false);
    auto owned = std::make_unique<file_test::MemoryFileDriver>();
    file_test::MemoryFileDriver* raw = owned.get();
    VyrFileSystem::AddDriver("mem", std::move(owned));
    VyrXDS::Initialise(0);
    return raw;
  }();
  return driver;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  Driver()->files["font.xds"] = std::string(reinterpret_cast<const char*>(data), size);
  VyrFontResource resource(-1, "fuzz", VyrFilePath("mem:font.xds"), false);
  resource.AddRef(false);
  if (VyrFont* font = resource.GetFont()) {
    font->SetFixedWidthDigits(true);
    float width = 0, height = 0;
    font->GetWidthAndHeight("Hello 0123\n\x01\xC3\xA9~", 0, &width, &height);
    for (uint32_t key = 0; key < 300; ++key) font->GetCharacterFootprint(key, static_cast<int>(key % 3));
    font->GetFontMaxHeight();
  }
  resource.RemoveRef();
  return 0;
}
