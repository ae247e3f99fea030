// LevelResources: creates the level resources that object lists name, from the level folders:
// models from "levels/models/<name>", textures from "levels/Textures/<name>" (no mipmaps, not
// auto-delete, not a cube map). Each call creates a new resource, with heap 0 and the name as its
// resource name, a member of the global resource set; nothing is referenced (the caller's AddRef
// loads it).
#pragma once

class VyrResourceBase;

class LevelResources {
 public:
  LevelResources() = delete;

  static VyrResourceBase* CreateModel(const char* name);
  static VyrResourceBase* CreateTexture(const char* name);
};
