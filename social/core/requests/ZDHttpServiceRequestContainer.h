// ZDHttpServiceRequestContainer: what ZDHttpService keeps for a running request: the request, the
// caller's user object (handed back untouched), the observer, and a data slot that, when set,
// replaces the request's body for the blob observer. A counted object. Main thread.
#pragma once

#include <optional>

#include "platform/ns/collections/Value.h"
#include "platform/ns/data/Data.h"
#include "platform/ns/objects/Ref.h"
#include "social/core/requests/ZDHttpRequest.h"
#include "social/core/requests/ZDHttpServiceObserver.h"
#include "social/foundation/common/ZDPointer.h"
#include "social/foundation/common/ZDSmartObject.h"

class ZDHttpServiceRequestContainer final : public ZDSmartObject {
 public:
  ZDHttpServiceRequestContainer(ns::Ref<ZDHttpRequest> request, ns::Value userParam,
                                ZDPointer<ZDHttpServiceObserver> observer)
      : mRequest(std::move(request)), mUserParam(std::move(userParam)), mObserver(std::move(observer)) {}

  ZDHttpRequest* getRequest() const { return mRequest.get(); }
  const ns::Value& getUserParam() const { return mUserParam; }
  ZDHttpServiceObserver* getObserver() const { return mObserver.get(); }
  const std::optional<ns::Data>& getData() const { return mData; }
  void setData(ns::Data data) { mData = std::move(data); }

 private:
  ns::Ref<ZDHttpRequest> mRequest;
  ns::Value mUserParam;
  ZDPointer<ZDHttpServiceObserver> mObserver;
  std::optional<ns::Data> mData;
};
