// LevelResources: level models and textures by name.
#include "framework/GameCore3D/objects/LevelResources.h"

#include "engine/VyrCore/strings/VyrString.h"
#include "engine/VyrGfx/VyrTextureResourceFile.h"
#include "framework/GameCore3D/models/QexPowerVRModelResource.h"

VyrResourceBase* LevelResources::CreateModel(const char* name) {
  // The folder goes into the path only, not into the resource name: "tree" is read from
  // levels/models/tree but is still called "tree" as a resource.
  return new QexPowerVRModelResource(0, name, VyrString(-1, "levels/models/%s", name));
}

VyrResourceBase* LevelResources::CreateTexture(const char* name) {
  const VyrString path(-1, "levels/Textures/%s", name);
  return new VyrTextureResourceFile(0, name, VyrFilePath(path.c_str()), false, false, false);
}
