// Level: one authored level's object list, loaded from "zqcmn:levels/objlists/<set>_<nnn>_objs.bin"
// where nnn is the level number plus one. The list is null when the file is missing or malformed
// (ObjectList::load logs why). Built per level and released with Deinit when the level is left.
#pragma once

#include <memory>

#include "engine/VyrCore/strings/VyrString.h"
#include "framework/GameCore3D/objects/ObjectList.h"

class LevelInfo;

class Level {
 public:
  Level(const LevelInfo& info, int level);
  Level(Level&&) noexcept = default;
  Level& operator=(Level&&) noexcept = default;

  void Deinit() { object_list.reset(); }

  ObjectList* GetObjectList() const { return object_list.get(); }
  const VyrString& GetFileName() const { return file_name; }
  int GetLevelNumber() const { return level_number; }

 private:
  std::unique_ptr<ObjectList> object_list;
  VyrString file_name;
  int level_number = 0;
};
