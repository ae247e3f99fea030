// VyrTextureResource: a reference-counted GL ES texture, the base of every texture the system draws
// with. It owns its platform record (GL name, size in pixels, relative DPI); subclasses fill it in
// Allocate. The last reference deletes the GL texture (FreeAllocated).
//
// Threads: main thread only (the GL context's).
#pragma once

#include "engine/VyrCentral/resources/VyrResourceBase.h"
#include "engine/VyrGfx/VyrTexturePlatformRecord.h"

class VyrTextureResource : public VyrResourceBase {
  VYR_RUNTIME_TYPE(VyrTextureResource, VyrResourceBase)

 public:
  VyrTextureResource(int heap, const char* name, bool auto_delete);
  // Leaves the texture manager's list; the GL texture went with FreeAllocated.
  ~VyrTextureResource() override;

  // Size in pixels, 0 while nothing is loaded.
  int GetWidth() const { return record_.width; }
  int GetHeight() const { return record_.height; }
  // 2.0 for a file from a high-resolution folder, else 1.0.
  float GetRelativeDPI() const { return record_.relative_dpi; }
  // 0 while nothing is loaded.
  uint32_t GetTextureName() const { return record_.texture_name; }

  // Enables 2D texturing and binds the texture (name 0 when nothing is loaded).
  void Bind() const;
  // Deletes the GL texture when there is one; name, width and height become 0.
  void FreeAllocated() override;

 protected:
  VyrTexturePlatformRecord& GetRecord() { return record_; }

 private:
  VyrTexturePlatformRecord record_;
};
