// GLVyrTextureManager: the process-wide list of textures and the pixels-loaded hook, which sees
// every PNG's decoded pixels just before they are uploaded. The list and the hook are there for
// clients; nothing in the engine adds to the list or sets the hook. A client may also hand it a
// PNG prefetch, which the PNG loader takes decoded images from until the client drops it.
//
// Ownership: the list holds plain pointers; a texture that is destroyed takes itself out.
// Threads: main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/GLVyrGfx/GLVyrPNGPrefetch.h"
#include "engine/VyrCore/containers/VyrContainers.h"
#include "engine/VyrCore/files/VyrFilePath.h"

class VyrTextureResource;

struct OnPixelsLoadedParams {
  const VyrFilePath& path;
  uint32_t target;
  int level;
  uint32_t internal_format;
  int width;
  int height;
  int border;
  uint32_t format;
  uint32_t type;
  const void* pixels;
};

class GLVyrTextureManager {
 public:
  using PixelsLoadedCallback = std::function<void(const OnPixelsLoadedParams&)>;

  virtual ~GLVyrTextureManager() = default;

  // The manager, created on first use.
  static GLVyrTextureManager& GetInstance();

  // Appends the texture unless it is listed already.
  virtual void AddTexture(VyrTextureResource* texture);
  virtual void RemoveTexture(VyrTextureResource* texture);
  // Kept for clients that free and restore GL state; they do nothing.
  virtual void DeallocTextures() {}
  virtual void ReallocTextures() {}

  bool HasTexture(const VyrTextureResource* texture) const;
  // Empty (the default) means no hook.
  void SetPixelsLoadedCallback(PixelsLoadedCallback callback) { pixels_loaded_ = std::move(callback); }
  void OnPixelsLoaded(const OnPixelsLoadedParams& params) const;

  // Replaces the prefetch (null drops it: see GLVyrPNGPrefetch's destruction).
  void SetPNGPrefetch(std::unique_ptr<GLVyrPNGPrefetch> prefetch) { png_prefetch_ = std::move(prefetch); }
  // The prefetched image of a resolved file, or nothing (no prefetch, or see GLVyrPNGPrefetch::Take).
  std::optional<GLVyrPNGImage> TakePrefetchedPNG(const VyrFilePath& found);

 private:
  VyrVector<VyrTextureResource*> textures_;
  PixelsLoadedCallback pixels_loaded_;
  std::unique_ptr<GLVyrPNGPrefetch> png_prefetch_;
};
