// VyrTextureResourceFile: file choice and loading.
#include "engine/VyrGfx/VyrTextureResourceFile.h"

#include "engine/GLVyrGfx/GLVyrPNGTextureLoader.h"
#include "engine/GLVyrGfx/GLVyrPVRTextureLoader.h"
#include "engine/VyrCore/common/VyrLog.h"
#include "engine/VyrCore/values/VyrNamedValueList.h"
#include "engine/VyrGfx/VyrGfxCapabilities.h"
#include "engine/VyrGfx/VyrTextureFileChoice.h"

// Loads a texture in two steps: a file is chosen from the path and the device's PVRTC support,
// then the PVR or PNG loader fills the base class's record. The loader's result becomes Allocate's
// own.
VyrTextureResourceFile::VyrTextureResourceFile(int heap, const char* name, const VyrFilePath& path,
                                               bool mipmap, bool auto_delete, bool is_cubemap)
    : VyrTextureResource(heap, name, auto_delete), path_(path), mipmap_(mipmap), is_cubemap_(is_cubemap) {}

bool VyrTextureResourceFile::Allocate(int heap, bool /*flag*/) {
  // Asked anew on every Allocate, so the capabilities must be installed before the first load;
  // until then the default answer makes PNG win over PVR.
  const std::optional<VyrTextureFileChoice> choice =
      VyrTextureFileChoice::Choose(path_, VyrGfxCapabilities::Get().SupportsPVRTC());
  if (!choice) {
    VyrLog::Msg(LOGCHANNEL_GFX, LOGTYPE_ERROR,
                "VyrTextureResourceFile::Allocate - no pvr or png file for '%s'", path_.GetPath().c_str());
    return false;
  }
  // FreeAllocated leaves the DPI alone, so it is set again on each load.
  GetRecord().relative_dpi = choice->relative_dpi;
  if (choice->is_pvr) return GLVyrPVRTextureLoader::LoadTexture(heap, choice->found, GetRecord());
  // Only the PNG loader is told about mipmaps; the flag has no effect on a PVR file.
  return GLVyrPNGTextureLoader::LoadTexture(heap, choice->found, GetRecord(), mipmap_);
}

void VyrTextureResourceFile::OnObjectSerialised(VyrNamedValueList& values) {
  VyrTextureResource::OnObjectSerialised(values);
  values.SetValue("path", path_.GetPath());
  values.SetValue("mipmap", mipmap_);
  values.SetValue("is_cubemap", is_cubemap_);
}
