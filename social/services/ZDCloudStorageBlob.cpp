// ZDCloudStorageBlob: its class object and field map.
#include "services/ZDCloudStorageBlob.h"

#include "services/ZDCloudStorageService.h"
#include "services/ZDResourceClassDefinition.h"

// Builds the blob's class object once, on first use, with a field map for the user id and key; the
// service is looked up whenever the lambda runs, so no service pointer is kept.
const ZDResourceClass& ZDCloudStorageBlob::Class() {
  static const ZDResourceClassDefinition<ZDCloudStorageBlob> instance(
      "ZDCloudStorageBlob", "cloud_store", "zuraduzav_cloud_storage_blob_discovered",
      [] { return static_cast<ZDService*>(ZDCloudStorageService::sharedInstance()); },
      [](ZDResourceDataMap& map) {
        map.addField("user_id", &ZDCloudStorageBlob::setUserId);
        map.addField("key", &ZDCloudStorageBlob::setKeyStr);
      });
  return instance;
}
