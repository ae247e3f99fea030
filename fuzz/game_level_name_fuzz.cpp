// Fuzz target: any text stored as the last lost level, read back by LevelInfo::LoadLevelName. The
// file it opens must be the one the text names when the text is exactly a bundled set and a number
// inside it ("practice_001"), and level 0 of "suddendeath" otherwise; the fallback file, served by
// a one-file driver as "zqcmn", must load. A stored text never reaches a file path of its own.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "apps/objlist/ObjectListWriter.h"
#include "engine/VyrCore/files/VyrFileSystem.h"
#include "framework/IPhoneApp/shell/IPhoneApplication.h"
#include "fuzz/FuzzDocuments.h"
#include "fuzz/FuzzInputDriver.h"
#include "game/frontend/common/StoredValues.h"
#include "game/gameplay/events/Level.h"
#include "game/gameplay/events/LevelInfo.h"

namespace {

constexpr const char* kKey = "last_arcade_death";
constexpr const char* kFallbackFile = "zqcmn:levels/objlists/suddendeath_001_objs.bin";

void Check(bool holds) {
  if (!holds) std::abort();
}

// The file the text must open, decided apart from the code under test.
std::string ExpectedFile(const std::string& text) {
  struct Set {
    const char* name;
    int count;
  };
  for (const Set set :
       {Set{"suddendeath", 115}, Set{"timeattack", 115}, Set{"practice", 2}, Set{"tutorial", 6}}) {
    const std::string prefix = std::string(set.name) + "_";
    if (text.size() != prefix.size() + 3 || text.compare(0, prefix.size(), prefix) != 0) continue;
    int number = 0;
    bool digits = true;
    for (std::size_t i = prefix.size(); i < text.size(); ++i) {
      digits = digits && text[i] >= '0' && text[i] <= '9';
      number = number * 10 + (text[i] - '0');
    }
    if (!digits || number >= set.count) break;
    char name[80];
    std::snprintf(name, sizeof name, "zqcmn:levels/objlists/%s_%03d_objs.bin", set.name, number + 1);
    return name;
  }
  return kFallbackFile;
}

void Initialise() {
  FuzzDocumentsDirectory();
  VyrFileSystem::Initialise();
  auto driver = std::make_unique<FuzzInputDriver>("levels/objlists/suddendeath_001_objs.bin");
  ObjectListEntry ball;
  ball.type = 2;
  ball.position = {1.0f, 0.0f, 12.0f};
  std::string bytes;
  std::string error;
  Check(ObjectListWriter::Write({ball}, bytes, error));
  driver->SetBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  Check(VyrFileSystem::AddDriver("zqcmn", std::move(driver)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool initialised = [] {
    Initialise();
    return true;
  }();
  (void)initialised;
  const std::string text(reinterpret_cast<const char*>(data), size);
  IPhoneApplication::SetStoredStringForKey(kKey, VyrString(text));
  // The store holds UTF-8 text only and keeps its old value when it refuses one: judge by what it
  // holds now.
  if (!StoredValues::HasStoredValueForKey(kKey)) return 0;
  const VyrString stored = IPhoneApplication::GetStoredStringForKey(kKey);
  Level level = LevelInfo::LoadLevelName(kKey);
  const std::string expected = ExpectedFile(std::string(stored.data(), stored.size()));
  Check(level.GetFileName() == VyrString(expected));
  if (expected == kFallbackFile) Check(level.GetObjectList() != nullptr);
  level.Deinit();
  return 0;
}
