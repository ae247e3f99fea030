// ZDIconResource: the base of resources that show an icon from a URL (challenge definitions,
// invites, invite definitions). It fetches the icon through the facade's image fetch, which answers
// at once from the shared image cache when it can and otherwise downloads with this object's own
// HTTP service; a downloaded image goes into the cache under its URL. The subclass hears the
// outcome through iconArrived / iconFailed and files the returned handle under its class. Data
// that is not an image counts as a failed download. Main thread.
#pragma once

#include <string>

#include "platform/ns/collections/Value.h"
#include "platform/ns/objects/Ref.h"
#include "social/core/requests/ZDHttpService.h"
#include "social/core/requests/ZDHttpServiceObserver.h"
#include "social/foundation/common/ZDCallbackable.h"
#include "social/foundation/common/ZDPointer.h"
#include "social/services/requests/ZDRequestHandle.h"
#include "social/services/resources/ZDResource.h"

namespace ui {
class Image;
}

class ZDIconResource : public ZDResource, public ZDCallbackable {
 public:
  bool canReceiveCallbacksNow() override { return true; }

  // Targets of the download's delegates.
  void _getIconSuccess(const ns::Value& bytes, const ns::Value& unused);
  void _getIconFailure(const ns::Value& unused, const ns::Value& unusedToo);

 protected:
  ~ZDIconResource() override = default;

  // Fetches the icon at url. A cached icon reaches iconArrived before this returns, and null is
  // returned; otherwise the download's handle is filed under module and returned.
  ns::Ref<ZDRequestHandle> fetchIcon(const std::string& url, ns::Object& module);

  virtual void iconArrived(const ns::Ref<ui::Image>& icon) = 0;
  virtual void iconFailed() = 0;

 private:
  std::string mIconUrl;
  ZDPointer<ZDHttpService> mHttpService;
  ZDPointer<ZDHttpServiceObserver> mHttpServiceObserver;
};
