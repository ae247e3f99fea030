// Packaged images through the cache.
#include "social/core/views/ZDImageLoader.h"

#include "platform/ns/data/Bundle.h"
#include "social/core/views/ZDImageCache.h"

// Asks the shared cache first, then resolves the name to a path in the main bundle and reads the
// file there. The name itself is the cache key, so later callers share one image object until the
// cache drops it.
ns::Ref<ui::Image> ZDImageLoader::loadImage(const std::string& name) {
  ZDImageCache* cache = ZDImageCache::sharedInstance();
  if (cache != nullptr) {
    if (ns::Ref<ui::Image> cached = cache->fetch(name)) return cached;
  }
  std::optional<std::filesystem::path> path = ns::Bundle::mainBundle().pathForResource(name, std::nullopt);
  if (!path) return nullptr;
  ns::Ref<ui::Image> image = ui::Image::imageWithContentsOfFile(*path);
  if (image && cache != nullptr) cache->store(image, name);
  return image;
}
