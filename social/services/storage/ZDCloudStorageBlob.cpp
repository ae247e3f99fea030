// ZDCloudStorageBlob: its class object and field map.
#include "social/services/storage/ZDCloudStorageBlob.h"

#include "social/services/resources/ZDResourceClassDefinition.h"
#include "social/services/storage/ZDCloudStorageService.h"

// Describes a cloud storage entry to the resource layer. One definition, built on the first call
// and shared by later ones, ties the "user_id" and "key" fields to the entry's setters and names
// its service through a function.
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
