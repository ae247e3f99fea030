// Level: the file name of a set's level and loading its object list.
#include "game/gameplay/events/Level.h"

#include "game/gameplay/events/LevelInfo.h"

Level::Level(const LevelInfo& info, int level) : level_number(level) {
  file_name.sprintf("zqcmn:levels/objlists/%s_%03d_objs.bin", info.GetName().c_str(), level + 1);
  object_list = ObjectList::load(file_name.c_str());
}
