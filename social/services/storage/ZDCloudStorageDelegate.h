// ZDCloudStorageDelegate: what the game hears from ZDCloudStorage. Every method is optional: the
// default does nothing. Failures carry the status code of ZDCloudStorageService's status objects.
#pragma once

#include <string>
#include <vector>

#include "platform/ns/data/Data.h"

class ZDCloudStorageDelegate {
 public:
  virtual void didUpload() {}
  virtual void didFailUpload(int /*statusCode*/) {}
  // The blob's bytes; empty when they could not be inflated.
  virtual void didDownloadData(const ns::Data& /*data*/) {}
  virtual void didFailDownloadData(int /*statusCode*/) {}
  virtual void didDownloadKeysForCurrentUser(const std::vector<std::string>& /*keys*/) {}
  // The index failed, or holds no key.
  virtual void didFailDownloadKeysForCurrentUser() {}

 protected:
  ~ZDCloudStorageDelegate() = default;
};
