// ZDImageLoader: how the client's interface gets a packaged image by file name (with its extension,
// "ZuraDuzavLogoNotificationIcon.png"): from the image cache when it is there, else read from the
// main bundle and stored in the cache. Main thread only.
#pragma once

#include <string>

#include "platform/ns/objects/Ref.h"
#include "platform/ui/drawing/Image.h"

class ZDImageLoader {
 public:
  // The image; null when the bundle has no readable image of that name (nothing is cached then, so
  // a later call looks again). Without a shared cache the image is read every time.
  static ns::Ref<ui::Image> loadImage(const std::string& name);
};
