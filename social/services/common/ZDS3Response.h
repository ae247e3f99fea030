// ZDS3Response: what both delegates of a storage-service transfer receive: the body (nil on
// failure), the caller's pass-through object, and the HTTP status (0 when no reply arrived).
#pragma once

#include <optional>

#include "platform/ns/collections/Value.h"
#include "platform/ns/data/Data.h"
#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"

class ZDS3Response final : public ns::Object {
 public:
  static ns::Ref<ZDS3Response> responseWithData(std::optional<ns::Data> data, ns::Value userParam,
                                                int statusCode) {
    return ns::Ref<ZDS3Response>::adopt(new ZDS3Response(std::move(data), std::move(userParam), statusCode));
  }

  const std::optional<ns::Data>& data() const { return mData; }
  void setData(std::optional<ns::Data> data) { mData = std::move(data); }
  const ns::Value& userParam() const { return mUserParam; }
  int statusCode() const { return mStatusCode; }

 private:
  ZDS3Response(std::optional<ns::Data> data, ns::Value userParam, int statusCode)
      : mData(std::move(data)), mUserParam(std::move(userParam)), mStatusCode(statusCode) {}
  ~ZDS3Response() override = default;

  std::optional<ns::Data> mData;
  ns::Value mUserParam;
  int mStatusCode;
};
