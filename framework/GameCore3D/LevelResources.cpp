// LevelResources: level models and textures by name.
#include "GameCore3D/LevelResources.h"

#include "GameCore3D/QexPowerVRModelResource.h"
#include "VyrCore/VyrString.h"
#include "VyrGfx/VyrTextureResourceFile.h"

// Creates level models and textures from a bare name by putting it under a fixed folder for each
// kind; every call allocates a new resource and returns it as a raw pointer.
VyrResourceBase* LevelResources::CreateModel(const char* name) {
  return new QexPowerVRModelResource(0, name, VyrString(-1, "levels/models/%s", name));
}

VyrResourceBase* LevelResources::CreateTexture(const char* name) {
  const VyrString path(-1, "levels/Textures/%s", name);
  return new VyrTextureResourceFile(0, name, VyrFilePath(path.c_str()), false, false, false);
}
