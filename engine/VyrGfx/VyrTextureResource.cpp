// VyrTextureResource: binding and freeing the GL texture.
#include "engine/VyrGfx/VyrTextureResource.h"

#include <GLES/gl.h>

#include "engine/GLVyrGfx/GLVyrTextureManager.h"

// Holds a GL texture name for its subclasses, binds it for drawing and deletes it on release.
VyrTextureResource::VyrTextureResource(int heap, const char* name, bool auto_delete)
    : VyrResourceBase(heap, name, auto_delete) {}

VyrTextureResource::~VyrTextureResource() { GLVyrTextureManager::GetInstance().RemoveTexture(this); }

void VyrTextureResource::Bind() const {
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, record_.texture_name);
}

void VyrTextureResource::FreeAllocated() {
  if (record_.texture_name == 0) return;
  const GLuint name = record_.texture_name;
  glDeleteTextures(1, &name);
  // Zeroing the name makes a second call return early; otherwise it could delete a texture that GL
  // has since given the same name.
  record_.texture_name = 0;
  record_.width = 0;
  record_.height = 0;
}
