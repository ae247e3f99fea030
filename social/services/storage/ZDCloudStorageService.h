// ZDCloudStorageService: small blobs of the signed-in user kept on the platform server under short
// keys, the index of those keys, and the storage-service transfers of score blobs (the signed form
// upload and the download by URL).
//
// Server blobs travel in the compressed container form (ZDCompressableData) unless compression is
// off; storage-service blobs too, or as a bare zlib stream in the legacy headerless mode. A blob
// above 256 KiB after compression and an invalid key are refused before any request, through the
// failure delegate, which always receives one of the status objects (406, 404, 504, 507; 504 when
// no reply came at all). Storage-service transfers hand both delegates a ZDS3Response.
//
// One shared instance; the calls are class-level and need it. Main thread.
#pragma once

#include <optional>
#include <string>

#include "platform/ns/collections/Value.h"
#include "platform/ns/data/Data.h"
#include "social/core/requests/ZDHttpService.h"
#include "social/foundation/common/ZDDelegate.h"
#include "social/foundation/common/ZDPointer.h"
#include "social/services/requests/ZDRequestHandle.h"
#include "social/services/requests/ZDService.h"
#include "social/services/storage/ZDCloudStorageStatus.h"

class ZDS3UploadParameters;

class ZDCloudStorageService : public ZDService {
 public:
  // The largest blob stored on the server, after compression.
  static constexpr size_t kMaxBlobSize = 262144;

  static void initializeService();
  static void shutdownService();
  static ZDCloudStorageService* sharedInstance();

  // Stores the blob under the key: the reply's series to onSuccess, a status object to onFailure
  // (at once, with null returned, for a missing blob or a bad key (406) or an oversized blob (507)).
  static ns::Ref<ZDRequestHandle> uploadBlob(const std::optional<ns::Data>& blob, const std::string& key,
                                             const ZDDelegate& onSuccess, const ZDDelegate& onFailure);
  // The blob's plain bytes (nil when they cannot be inflated) to onSuccess; a status object to
  // onFailure (406 at once for a bad key).
  static ns::Ref<ZDRequestHandle> downloadBlobWithKey(const std::string& key, const ZDDelegate& onSuccess,
                                                      const ZDDelegate& onFailure);
  // The user's keys as a series of ZDCloudStorageBlob.
  static ns::Ref<ZDRequestHandle> getIndexOnSuccess(const ZDDelegate& onSuccess, const ZDDelegate& onFailure);

  // Posts the blob as the signed form to the parameters' action URL; nothing at all without an
  // action or a blob. Both delegates receive a ZDS3Response carrying passThrough.
  static void uploadS3Blob(const std::optional<ns::Data>& blob, const ZDS3UploadParameters& parameters,
                           ns::Value passThrough, const ZDDelegate& onSuccess, const ZDDelegate& onFailure);
  // Fetches the URL; the success response's data is inflated first (when compression is on).
  static ns::Ref<ZDRequestHandle> downloadS3Blob(const std::string& url, ns::Value passThrough,
                                                 const ZDDelegate& onSuccess, const ZDDelegate& onFailure);
  // The storage-service forms of a blob: nil for nil or empty input and for failures.
  static std::optional<ns::Data> compressBlob(const std::optional<ns::Data>& blob);
  static std::optional<ns::Data> uncompressBlob(const std::optional<ns::Data>& blob);

  // A key has a first ASCII letter and then only ASCII letters, digits, '-' and '_'.
  static bool keyIsValid(const std::string& key);
  static bool charIsAlpha(char16_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
  static bool charIsNum(char16_t c) { return c >= '0' && c <= '9'; }
  static bool charIsPunctAllowedInKey(char16_t c) { return c == '-' || c == '_'; }

  void disableCompression() { mUseCompression = false; }
  bool isCompressionEnabled() const { return mUseCompression; }
  void enableVeboseCompression() { mVerboseCompression = true; }
  bool isVerboseCompressionEnabled() const { return mVerboseCompression; }
  void useLegacyHeaderlessCompression() { mUseLegacyHeaderlessCompression = true; }
  bool isUsingLegacyHeaderlessCompression() const { return mUseLegacyHeaderlessCompression; }

  ZDCloudStorageStatus_Object* getStatusObject_Ok() const { return mStatusOk.get(); }
  ZDCloudStorageStatus_Object* getStatusObject_NotAcceptable() const { return mStatusNotAcceptable.get(); }
  ZDCloudStorageStatus_Object* getStatusObject_NotFound() const { return mStatusNotFound.get(); }
  ZDCloudStorageStatus_Object* getStatusObject_GatewayTimeout() const { return mStatusGatewayTimeout.get(); }
  ZDCloudStorageStatus_Object* getStatusObject_InsufficientStorage() const {
    return mStatusInsufficientStorage.get();
  }

  // Request road steps.
  void _onUploadFailed(const ns::Value& loader, const ns::Value& nextCall);
  void _onBlobDownloaded(const ns::Value& loader, const ns::Value& nextCall);
  void _onBlobDownloadFailed(const ns::Value& loader, const ns::Value& nextCall);
  void _onS3BlobDownloaded(const ns::Value& response, const ns::Value& nextCall);

 protected:
  void populateKnownResources(ZDResourceNameMap& map) override;

 private:
  friend class ZDService;
  ZDCloudStorageService();
  ~ZDCloudStorageService() override;

  // The status object for a failed request's HTTP status (none when no reply came).
  ZDCloudStorageStatus_Object* statusForFailure(const ns::Value& loader, bool isUpload) const;

  ZDPointer<ZDHttpService> mS3HttpService;
  bool mUseCompression = true;
  bool mVerboseCompression = false;
  bool mUseLegacyHeaderlessCompression = false;
  ns::Ref<ZDCloudStorageStatus_Object> mStatusOk;
  ns::Ref<ZDCloudStorageStatus_Object> mStatusNotAcceptable;
  ns::Ref<ZDCloudStorageStatus_Object> mStatusNotFound;
  ns::Ref<ZDCloudStorageStatus_Object> mStatusGatewayTimeout;
  ns::Ref<ZDCloudStorageStatus_Object> mStatusInsufficientStorage;
};
