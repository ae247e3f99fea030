// ZDIconResource: the icon fetch shared by the resources that show one.
#include "social/services/resources/ZDIconResource.h"

#include "platform/ui/drawing/Image.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/views/ZDImageCache.h"
#include "social/services/requests/ZDRequestHandlesForModule.h"

ns::Ref<ZDRequestHandle> ZDIconResource::fetchIcon(const std::string& url, ns::Object& module) {
  // Kept before the fetch starts because the success step receives only the image or its bytes and
  // needs the URL as the cache key.
  mIconUrl = url;
  ns::Ref<ui::Image> cached;
  ns::Ref<ZDRequestHandle> handle =
      ZuraDuzav::getImageFromUrl(url, cached, mHttpService, mHttpServiceObserver,
                                 ZDDelegate(this, &ZDIconResource::_getIconSuccess),
                                 ZDDelegate(this, &ZDIconResource::_getIconFailure));
  // A cached image ends the fetch here, so no handle is filed for it.
  if (cached) {
    iconArrived(cached);
    return nullptr;
  }
  ZDRequestHandlesForModule::addHandle(handle, ns::Ref<ns::Object>(&module));
  return handle;
}

void ZDIconResource::_getIconSuccess(const ns::Value& bytes, const ns::Value&) {
  // The value may already hold an image; raw data is decoded only when it does not.
  ns::Ref<ui::Image> icon = bytes.objectAs<ui::Image>();
  if (!icon && bytes.data() != nullptr) icon = ui::Image::imageWithData(*bytes.data());
  if (!icon) {
    _getIconFailure(ns::Value(), ns::Value());
    return;
  }
  if (ZDImageCache* cache = ZDImageCache::sharedInstance()) cache->store(icon, mIconUrl);
  // Released before the subclass is told, so a new fetch begun inside iconArrived does not lose
  // its own observer on return.
  mHttpServiceObserver = nullptr;
  iconArrived(icon);
}

void ZDIconResource::_getIconFailure(const ns::Value&, const ns::Value&) {
  mHttpServiceObserver = nullptr;
  iconFailed();
}
