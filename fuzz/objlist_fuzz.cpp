// Fuzzes object-list files: the input is a whole file, served from memory by the one-file driver
// "mem" and read with ObjectList::load. A list that loads is then read the way the game reads it:
// every definition's names, and attribute lookups for the demonstration level's keys and for every
// word of the file taken as a key (so found values are read too), as ints and as floats.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/VyrCore/files/VyrFileSystem.h"
#include "engine/VyrCore/streams/VyrEndian.h"
#include "framework/GameCore3D/math/MathFuncs.h"
#include "framework/GameCore3D/objects/ObjectList.h"
#include "fuzz/FuzzInputDriver.h"

namespace {

FuzzInputDriver& Input() {
  static FuzzInputDriver* const driver = [] {
    VyrFileSystem::Initialise();
    VyrFileSystem::SetShowMissingFileError(false);
    auto owned = std::make_unique<FuzzInputDriver>("level.bin");
    FuzzInputDriver* raw = owned.get();
    if (!VyrFileSystem::AddDriver("mem", std::move(owned))) std::abort();
    return raw;
  }();
  return *driver;
}

void LookUp(const ObjectDef& definition, uint32_t key) {
  int32_t value = 0;
  float real = 0.0f;
  const bool found = ObjectList::getIntAttribute(&definition, key, &value, 7);
  if (ObjectList::getFloatAttribute(&definition, key, &real, 0.5f) != found) std::abort();
  if (!found && value != 7) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input().SetBytes(data, size);
  const std::unique_ptr<ObjectList> list = ObjectList::load("mem:level.bin");
  if (list == nullptr) return 0;
  const char* const names[] = {"spin", "speed", "team", "jump", "points", "radius"};
  for (int i = 0; i < list->GetNumDefinitions(); ++i) {
    const ObjectDef& definition = list->GetDefinition(i);
    if (std::strlen(definition.model_name) >= sizeof definition.model_name) std::abort();
    if (std::strlen(definition.name) >= sizeof definition.name) std::abort();
    for (const char* name : names) LookUp(definition, MathFuncs::stringHash(name));
    for (size_t at = 0; at + 4 <= size && at < 4096; at += 4) LookUp(definition, VyrEndian::LoadLittle32(data + at));
  }
  return 0;
}
