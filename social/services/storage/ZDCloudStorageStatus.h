// ZDCloudStorageStatus_Object and its five kinds: what the failure delegate of a cloud storage call
// receives, one HTTP-like status code per kind (the base answers 0). isNetworkError marks 504 (no
// reply at all), isAnyError everything but 200. The service makes one object of each kind at start
// and hands out those. Immutable; any thread.
#pragma once

#include "platform/ns/objects/Object.h"

class ZDCloudStorageStatus_Object : public ns::Object {
 public:
  virtual int getStatusCode() const { return 0; }
  bool isNetworkError() const { return getStatusCode() == 504; }
  bool isAnyError() const { return getStatusCode() != 200; }

 protected:
  ~ZDCloudStorageStatus_Object() override = default;
};

// One kind of status, fixed to its code.
template <int Code>
class ZDCloudStorageStatusWithCode final : public ZDCloudStorageStatus_Object {
 public:
  int getStatusCode() const override { return Code; }

 private:
  ~ZDCloudStorageStatusWithCode() override = default;
};

using ZDCloudStorageStatus_Ok = ZDCloudStorageStatusWithCode<200>;
using ZDCloudStorageStatus_NotAcceptable = ZDCloudStorageStatusWithCode<406>;
using ZDCloudStorageStatus_NotFound = ZDCloudStorageStatusWithCode<404>;
using ZDCloudStorageStatus_GatewayTimeout = ZDCloudStorageStatusWithCode<504>;
using ZDCloudStorageStatus_InsufficientStorage = ZDCloudStorageStatusWithCode<507>;
