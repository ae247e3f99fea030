// LevelResources: level models and textures by name.
#include "GameCore3D/LevelResources.h"

#include "VyrCore/VyrString.h"
#include "VyrGfx/VyrTextureResourceFile.h"

VyrResourceBase* LevelResources::CreateTexture(const char* name) {
  const VyrString path(-1, "levels/Textures/%s", name);
  return new VyrTextureResourceFile(0, name, VyrFilePath(path.c_str()), false, false, false);
}
