// ZDImageCache: the client's one cache of images, keyed by identifier (a bundle image name, or the
// URL an image was downloaded from). It holds a reference to each image; a memory warning (the
// default notification centre's kApplicationDidReceiveMemoryWarningNotification) empties it.
//
// The shared instance exists from initializeCache to shutdownCache. Main thread only.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"
#include "platform/ui/drawing/Image.h"

class ZDImageCache final : public ns::Object {
 public:
  static void initializeCache();
  static void shutdownCache();
  // The shared instance, or null.
  static ZDImageCache* sharedInstance();

  // Stores the image under the identifier, replacing an earlier one; a null image is ignored.
  void store(ns::Ref<ui::Image> image, const std::string& identifier);
  // The image under the identifier, or null.
  ns::Ref<ui::Image> fetch(std::string_view identifier) const;
  // Removes every image.
  void purge();
  // Removes every image that nothing but the cache holds.
  void purgeUnreferenced();
  size_t count() const { return mCache.size(); }

 private:
  ZDImageCache();
  ~ZDImageCache() override;

  static ns::Ref<ZDImageCache>& shared();

  std::map<std::string, ns::Ref<ui::Image>, std::less<>> mCache;
};
