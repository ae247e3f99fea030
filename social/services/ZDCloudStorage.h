// ZDCloudStorage: the game's face of cloud storage. Each call starts the service's request, files
// its handle under the class's module and returns it (null when refused); the outcome goes to the
// class delegate (not retained). Setting no delegate cancels every request the class started.
// Main thread.
#pragma once

#include <optional>
#include <string>

#include "ns/Data.h"
#include "ns/Object.h"
#include "ns/Ref.h"
#include "services/ZDRequestHandle.h"

class ZDCloudStorageDelegate;

class ZDCloudStorage {
 public:
  static void setDelegate(ZDCloudStorageDelegate* delegate);
  static ns::Object& module();

  static ns::Ref<ZDRequestHandle> upload(const std::optional<ns::Data>& blob, const std::string& key);
  static ns::Ref<ZDRequestHandle> downloadDataWithKey(const std::string& key);
  static ns::Ref<ZDRequestHandle> downloadKeysForCurrentUser();
};
