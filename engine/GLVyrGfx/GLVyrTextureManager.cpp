// GLVyrTextureManager: the texture list and the hook.
#include "engine/GLVyrGfx/GLVyrTextureManager.h"

#include <algorithm>

// Keeps a list of plain texture pointers, searched linearly, and passes calls on to an optional
// hook and an optional prefetch, testing each first because either may be unset.
GLVyrTextureManager& GLVyrTextureManager::GetInstance() {
  static GLVyrTextureManager manager;
  return manager;
}

void GLVyrTextureManager::AddTexture(VyrTextureResource* texture) {
  if (!HasTexture(texture)) textures_.push_back(texture);
}

void GLVyrTextureManager::RemoveTexture(VyrTextureResource* texture) {
  // Erasing the tail that remove leaves keeps the order of the others; a pointer that is not
  // listed changes nothing.
  textures_.erase(std::remove(textures_.begin(), textures_.end(), texture), textures_.end());
}

bool GLVyrTextureManager::HasTexture(const VyrTextureResource* texture) const {
  return std::find(textures_.begin(), textures_.end(), texture) != textures_.end();
}

void GLVyrTextureManager::OnPixelsLoaded(const OnPixelsLoadedParams& params) const {
  if (pixels_loaded_) pixels_loaded_(params);
}

std::optional<GLVyrPNGImage> GLVyrTextureManager::TakePrefetchedPNG(const VyrFilePath& found) {
  if (!png_prefetch_) return std::nullopt;
  return png_prefetch_->Take(found);
}
