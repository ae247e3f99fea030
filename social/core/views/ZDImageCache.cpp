// The shared image cache.
#include "social/core/views/ZDImageCache.h"

#include "platform/ns/runloop/NotificationCenter.h"

// Holds the one shared reference in a function-local static, null until initializeCache fills it
// and again after shutdownCache. The instance observes memory warnings from construction to
// destruction, and a warning runs the same purge that callers can use.
ns::Ref<ZDImageCache>& ZDImageCache::shared() {
  static ns::Ref<ZDImageCache> instance;
  return instance;
}

// A second call replaces the instance, and the images in the earlier one do not carry over.
void ZDImageCache::initializeCache() { shared() = ns::Ref<ZDImageCache>::adopt(new ZDImageCache()); }

void ZDImageCache::shutdownCache() { shared().reset(); }

ZDImageCache* ZDImageCache::sharedInstance() { return shared().get(); }

ZDImageCache::ZDImageCache() {
  ns::NotificationCenter::defaultCenter().addObserver(this,
                                                      ui::kApplicationDidReceiveMemoryWarningNotification,
                                                      nullptr, [this](const ns::Notification&) { purge(); });
}

// The observer's callback captures a bare this, so it must be gone before the object is.
ZDImageCache::~ZDImageCache() { ns::NotificationCenter::defaultCenter().removeObserver(this); }

void ZDImageCache::store(ns::Ref<ui::Image> image, const std::string& identifier) {
  if (!image) return;
  mCache[identifier] = std::move(image);
}

ns::Ref<ui::Image> ZDImageCache::fetch(std::string_view identifier) const {
  // The map's std::less<> lets a string_view be looked up without building a std::string.
  auto found = mCache.find(identifier);
  return found != mCache.end() ? found->second : nullptr;
}

void ZDImageCache::purge() { mCache.clear(); }

void ZDImageCache::purgeUnreferenced() {
  // A count of 1 is the map's own reference; taking the entry by const reference avoids raising
  // it. The dereference relies on store turning null images away.
  std::erase_if(mCache, [](const auto& entry) { return entry.second->retainCount() == 1; });
}
