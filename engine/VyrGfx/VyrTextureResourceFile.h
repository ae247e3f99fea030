// VyrTextureResourceFile: a texture loaded from a file on its first reference. Allocate picks the
// PVR or PNG file (VyrTextureFileChoice, asking VyrGfxCapabilities about PVRTC), sets the relative
// DPI from where the file was found and hands it to the matching loader. The cube-map flag is
// stored and reported, not used.
//
// Threads: main thread only (the GL context's).
#pragma once

#include "engine/VyrCore/files/VyrFilePath.h"
#include "engine/VyrGfx/VyrTextureResource.h"

class VyrTextureResourceFile : public VyrTextureResource {
  VYR_RUNTIME_TYPE(VyrTextureResourceFile, VyrTextureResource)

 public:
  VyrTextureResourceFile(int heap, const char* name, const VyrFilePath& path, bool mipmap, bool auto_delete,
                         bool is_cubemap);

  // The loader's result; false with a log line when neither file exists.
  bool Allocate(int heap, bool flag) override;
  // The resource's values, then "path", "mipmap" and "is_cubemap".
  void OnObjectSerialised(VyrNamedValueList& values) override;

  const VyrFilePath& GetPath() const { return path_; }
  bool IsMipmapped() const { return mipmap_; }
  bool IsCubemap() const { return is_cubemap_; }

 private:
  VyrFilePath path_;
  bool mipmap_;
  bool is_cubemap_;
};
