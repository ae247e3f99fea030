// ZDCloudStorage: the game's face of cloud storage. Each call starts the service's request, files
// its handle under the class's module and returns it (null when refused); the outcome goes to the
// class delegate (not retained). Setting no delegate cancels every request the class started.
// Main thread.
#pragma once

#include <optional>
#include <string>

#include "platform/ns/data/Data.h"
#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"
#include "social/services/requests/ZDRequestHandle.h"

class ZDCloudStorageDelegate;

class ZDCloudStorage {
 public:
  static void setDelegate(ZDCloudStorageDelegate* delegate);
  static ns::Object& module();

  static ns::Ref<ZDRequestHandle> upload(const std::optional<ns::Data>& blob, const std::string& key);
  static ns::Ref<ZDRequestHandle> downloadDataWithKey(const std::string& key);
  static ns::Ref<ZDRequestHandle> downloadKeysForCurrentUser();
};
