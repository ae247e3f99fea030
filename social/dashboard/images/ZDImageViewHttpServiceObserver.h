// ZDImageViewHttpServiceObserver: ends an image download made through ZDHttpService. A reply with
// a status from 200 to 299 is decoded on the background worker (ns::BackgroundWork), never on the
// main thread; a picture that decodes is kept in the image cache under the requested path (the URL
// the caller asked for) and handed to the success delegate; anything else gives the failure delegate
// nil. Releasing the observer abandons a decode under way: neither delegate is called. Main thread.
#pragma once

#include <optional>
#include <string>

#include "platform/ns/objects/Ref.h"
#include "platform/ui/drawing/DecodedImage.h"
#include "social/core/requests/ZDHttpServiceObserver.h"
#include "social/foundation/common/ZDDelegate.h"

class ZDImageViewHttpServiceObserver final : public ZDHttpServiceObserver {
 public:
  ZDImageViewHttpServiceObserver(const ZDDelegate& onSuccess, const ZDDelegate& onFailure)
      : mOnSuccess(onSuccess), mOnFailure(onFailure) {}

  void onFinishedDownloading(ZDHttpServiceRequestContainer* container) override;
  void onFailedDownloading(ZDHttpServiceRequestContainer* container) override;

 private:
  void imageDecoded(const std::string& path, std::optional<ui::DecodedImage> pixels);

  ZDDelegate mOnSuccess;
  ZDDelegate mOnFailure;
  ns::Ref<ns::Object> mDecoding;  // the decode under way; dropped with this observer
};
