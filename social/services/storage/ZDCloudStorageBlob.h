// ZDCloudStorageBlob: one entry of the signed-in user's cloud storage index (element
// "cloud_store"): the owner's id and the blob's key. Main thread.
#pragma once

#include <string>

#include "social/services/resources/ZDResource.h"

class ZDCloudStorageBlob : public ZDResource {
 public:
  static const ZDResourceClass& Class();
  const ZDResourceClass& resourceClass() const override { return Class(); }

  const std::string& userId() const { return userId_; }
  void setUserId(const std::string& id) { userId_ = id; }
  const std::string& keyStr() const { return keyStr_; }
  void setKeyStr(const std::string& key) { keyStr_ = key; }

 private:
  std::string userId_;
  std::string keyStr_;
};
