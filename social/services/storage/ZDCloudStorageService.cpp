// ZDCloudStorageService: server blobs by key, the key index, and storage-service transfers.
#include "social/services/storage/ZDCloudStorageService.h"

#include "social/core/facade/ZuraDuzav.h"
#include "social/core/requests/ZDBlobDownloadObserver.h"
#include "social/core/requests/ZDHttpNestedQueryStringWriter.h"
#include "social/core/requests/ZDProvider.h"
#include "social/foundation/common/ZDDelegateChained.h"
#include "social/foundation/oauth/OAuthAPIRequestLoader.h"
#include "social/foundation/oauth/OAuthURLResponse.h"
#include "social/services/common/ZDCompressableData.h"
#include "social/services/common/ZDLegacyBlobCodec.h"
#include "social/services/common/ZDS3Response.h"
#include "social/services/resources/ZDResourceClass.h"
#include "social/services/resources/ZDResourceNameMap.h"
#include "social/services/scores/ZDS3UploadParameters.h"
#include "social/services/storage/ZDCloudStorageBlob.h"

namespace {

// Stores blobs under short keys and moves score blobs through a separate HTTP service, with one
// shared instance holding the compression flags and status objects. Keys and sizes are checked
// before a server request is made. Failed server blob requests and both kinds of download first
// pass through a member step, which picks a status object or inflates the bytes and then runs the
// caller's delegate, carried along as the chained argument. Upload successes, index results and
// storage-service failures go to the caller's delegates directly. The instance must exist before a
// class-level call can start a request.
ns::Ref<ZDCloudStorageService>& cloudStorageServiceSlot() {
  static ns::Ref<ZDCloudStorageService> slot;
  return slot;
}

constexpr int kStatusOk = 200;
constexpr int kStatusInsufficientStorage = 507;

// Wraps the status as a plain object value, the same form the later failure steps pass on, so a
// delegate handles an early refusal and a failed request alike.
void fail(const ZDDelegate& onFailure, ZDCloudStorageStatus_Object* status) {
  onFailure.invoke(ns::Value(ns::Ref<ns::Object>(status)));
}

// Second half of each chained step: nextCall holds the caller's own delegate, and a value of
// another type ends the chain without a call.
void passOnStored(const ns::Value& nextCall, const ns::Value& result) {
  if (const auto next = nextCall.objectAs<ZDDelegateChained>()) next->invokeWith(result);
}

}  // namespace

void ZDCloudStorageService::initializeService() { initializeServiceIn(cloudStorageServiceSlot()); }

// Once the slot is empty sharedInstance() gives null, and the request calls return without
// starting anything.
void ZDCloudStorageService::shutdownService() { cloudStorageServiceSlot() = nullptr; }

ZDCloudStorageService* ZDCloudStorageService::sharedInstance() { return cloudStorageServiceSlot().get(); }

// The status objects are made once here and owned by these references; the getters lend out plain
// pointers to them.
ZDCloudStorageService::ZDCloudStorageService()
    : mS3HttpService(new ZDHttpService("", false)),
      mStatusOk(ns::make<ZDCloudStorageStatus_Ok>()),
      mStatusNotAcceptable(ns::make<ZDCloudStorageStatus_NotAcceptable>()),
      mStatusNotFound(ns::make<ZDCloudStorageStatus_NotFound>()),
      mStatusGatewayTimeout(ns::make<ZDCloudStorageStatus_GatewayTimeout>()),
      mStatusInsufficientStorage(ns::make<ZDCloudStorageStatus_InsufficientStorage>()) {}

ZDCloudStorageService::~ZDCloudStorageService() {
  // Pending downloads carry a delegate that names this service, so they are cancelled before its
  // members go away.
  if (mS3HttpService) mS3HttpService->cancelAllRequests();
}

void ZDCloudStorageService::populateKnownResources(ZDResourceNameMap& map) {
  map.addResource(ZDCloudStorageBlob::Class().getResourceName(), ZDCloudStorageBlob::Class());
}

bool ZDCloudStorageService::keyIsValid(const std::string& key) {
  // The first character has the stricter rule: "save_1" passes, while "1save", "_save" and an
  // empty key stop here.
  if (key.empty() || !charIsAlpha(static_cast<unsigned char>(key[0]))) return false;
  for (const char c : key) {
    // Going through unsigned char keeps a byte above 127 from being sign-extended when widened;
    // such bytes match no allowed range, so non-ASCII keys are refused.
    const char16_t unit = static_cast<unsigned char>(c);
    if (!charIsAlpha(unit) && !charIsNum(unit) && !charIsPunctAllowedInKey(unit)) return false;
  }
  return true;
}

ns::Ref<ZDRequestHandle> ZDCloudStorageService::uploadBlob(const std::optional<ns::Data>& blob, const std::string& key,
                                                           const ZDDelegate& onSuccess, const ZDDelegate& onFailure) {
  ZDCloudStorageService* service = sharedInstance();
  if (service == nullptr) return nullptr;
  if (!blob) {
    fail(onFailure, service->getStatusObject_NotAcceptable());
    return nullptr;
  }
  // This road uses the container form even when the legacy headerless mode is on; that flag
  // matters only to compressBlob and uncompressBlob.
  const ns::Data sent = service->mUseCompression ? ZDCompressableData::serializedDataFromData(*blob) : *blob;
  // The limit applies to the bytes as sent: 300000 bytes that shrink to 200000 are accepted, and
  // exactly 262144 still passes. Size is tested before the key, so an oversized blob under a bad
  // key reports 507, not 406.
  if (sent.length() > kMaxBlobSize) {
    fail(onFailure, service->getStatusObject_InsufficientStorage());
    return nullptr;
  }
  if (!keyIsValid(key)) {
    fail(onFailure, service->getStatusObject_NotAcceptable());
    return nullptr;
  }
  Parameters parameters(new ZDHttpNestedQueryStringWriter());
  parameters->addAsciiParameter("key", key);
  parameters->addBlobParameter("blob", sent);
  // Success goes straight to the caller, while a failure goes through _onUploadFailed, which swaps
  // the loader for a status object.
  return service->postAction("/cloud_stores", parameters, onSuccess,
                             ZDDelegate(service, &ZDCloudStorageService::_onUploadFailed, onFailure),
                             kPlainRequestType, nullptr);
}

ns::Ref<ZDRequestHandle> ZDCloudStorageService::downloadBlobWithKey(const std::string& key,
                                                                    const ZDDelegate& onSuccess,
                                                                    const ZDDelegate& onFailure) {
  ZDCloudStorageService* service = sharedInstance();
  if (service == nullptr) return nullptr;
  // The key is placed in the request path as it is, so this check also keeps characters such as
  // '/', '.' and '?' out of the path.
  if (!keyIsValid(key)) {
    fail(onFailure, service->getStatusObject_NotAcceptable());
    return nullptr;
  }
  ZDProvider* provider = ZuraDuzav::provider();
  if (provider == nullptr) return nullptr;
  // Asks for the reply as raw bytes, which _onBlobDownloaded then inflates.
  return provider->performAction(
      "cloud_stores/" + key + ".blob", std::nullopt, "GET",
      ZDDelegate(service, &ZDCloudStorageService::_onBlobDownloaded, onSuccess),
      ZDDelegate(service, &ZDCloudStorageService::_onBlobDownloadFailed, onFailure), kPlainRequestType,
      nullptr, true, ZDProvider::Reply::Bytes);
}

ns::Ref<ZDRequestHandle> ZDCloudStorageService::getIndexOnSuccess(const ZDDelegate& onSuccess,
                                                                  const ZDDelegate& onFailure) {
  ZDCloudStorageService* service = sharedInstance();
  if (service == nullptr) return nullptr;
  return service->getAction("cloud_stores.xml", Parameters(), onSuccess, onFailure, kPlainRequestType,
                            nullptr);
}

void ZDCloudStorageService::_onUploadFailed(const ns::Value& loader, const ns::Value& nextCall) {
  passOnStored(nextCall, ns::Value(ns::Ref<ns::Object>(statusForFailure(loader, true))));
}

// Runs on the service, so the compression flag is read when the reply arrives, not when the
// download was started.
void ZDCloudStorageService::_onBlobDownloaded(const ns::Value& loaderValue, const ns::Value& nextCall) {
  const auto loader = loaderValue.objectAs<OAuthAPIRequestLoader>();
  std::optional<ns::Data> blob;
  if (loader) {
    blob = mUseCompression ? ZDCompressableData::uncompressedDataFromSerializedData(loader->data())
                           : std::optional<ns::Data>(loader->data());
  }
  // Missing or undecodable bytes still take the success road, as a nil value; the receiver must
  // test for it.
  passOnStored(nextCall, blob ? ns::Value(*blob) : ns::Value());
}

void ZDCloudStorageService::_onBlobDownloadFailed(const ns::Value& loader, const ns::Value& nextCall) {
  passOnStored(nextCall, ns::Value(ns::Ref<ns::Object>(statusForFailure(loader, false))));
}

// Reduces a failed request to one of four status objects. A missing loader, OAuth response or URL
// response counts as no reply and gives 504.
ZDCloudStorageStatus_Object* ZDCloudStorageService::statusForFailure(const ns::Value& loaderValue,
                                                                    bool isUpload) const {
  const auto loader = loaderValue.objectAs<OAuthAPIRequestLoader>();
  std::optional<ns::URLResponse> response;
  if (loader && loader->oauthResponse()) response = loader->oauthResponse()->urlResponse();
  if (!response) return getStatusObject_GatewayTimeout();
  if (response->statusCode() == kStatusOk) return getStatusObject_Ok();
  // Only uploads can report full storage: a 507 reply gives 507 for an upload but 404 for a
  // download. Other codes, such as 500, also end up as 404.
  if (isUpload && response->statusCode() == kStatusInsufficientStorage) return getStatusObject_InsufficientStorage();
  return getStatusObject_NotFound();
}

void ZDCloudStorageService::uploadS3Blob(const std::optional<ns::Data>& blob, const ZDS3UploadParameters& parameters,
                                         ns::Value passThrough, const ZDDelegate& onSuccess,
                                         const ZDDelegate& onFailure) {
  ZDCloudStorageService* service = sharedInstance();
  if (service == nullptr || parameters.action().empty() || !blob) return;
  // compressBlob gives nil for an empty blob, so the form below is then built around empty data
  // rather than being skipped.
  const std::optional<ns::Data> sent = service->mUseCompression ? compressBlob(blob) : blob;
  const ns::Data body = parameters.createS3HttpBodyForBlob(sent.value_or(ns::Data()));
  service->mS3HttpService->startRequest(
      parameters.action(), "POST", body, std::nullopt, std::nullopt, std::move(passThrough),
      ZDS3UploadParameters::getMultiPartBoundary(),
      ZDPointer<ZDHttpServiceObserver>(new ZDBlobDownloadObserver(onSuccess, onFailure, true)));
}

ns::Ref<ZDRequestHandle> ZDCloudStorageService::downloadS3Blob(const std::string& url, ns::Value passThrough,
                                                               const ZDDelegate& onSuccess,
                                                               const ZDDelegate& onFailure) {
  ZDCloudStorageService* service = sharedInstance();
  if (service == nullptr) return nullptr;
  // Placed between the observer and the caller's success delegate, so that the caller sees
  // inflated data; failures go to onFailure untouched.
  const ZDDelegate afterService(service, &ZDCloudStorageService::_onS3BlobDownloaded, onSuccess);
  ns::Ref<ZDHttpRequest> request = service->mS3HttpService->startRequest(
      url, "GET", ns::Data(), std::nullopt, std::nullopt, std::move(passThrough), std::nullopt,
      ZDPointer<ZDHttpServiceObserver>(new ZDBlobDownloadObserver(afterService, onFailure, true)));
  return ZDRequestHandle::requestHandle(request.get());
}

void ZDCloudStorageService::_onS3BlobDownloaded(const ns::Value& responseValue, const ns::Value& nextCall) {
  const auto response = responseValue.objectAs<ZDS3Response>();
  // Changes the response object in place, so the value passed on below carries the inflated data,
  // or nil data when inflating fails. With compression off the data stays as received.
  if (response && mUseCompression) response->setData(uncompressBlob(response->data()));
  passOnStored(nextCall, responseValue);
}

// Does not look at mUseCompression; uploadS3Blob tests that before calling. Without a shared
// instance the container form is used.
std::optional<ns::Data> ZDCloudStorageService::compressBlob(const std::optional<ns::Data>& blob) {
  if (!blob || blob->empty()) return std::nullopt;
  ZDCloudStorageService* service = sharedInstance();
  if (service == nullptr || !service->mUseLegacyHeaderlessCompression) {
    return ZDCompressableData::serializedDataFromData(*blob);
  }
  return ZDLegacyBlobCodec::compress(*blob, service->mVerboseCompression);
}

// The format is chosen by the current flag, not by looking at the bytes, so the legacy mode must
// be set the same way as when the blob was compressed.
std::optional<ns::Data> ZDCloudStorageService::uncompressBlob(const std::optional<ns::Data>& blob) {
  if (!blob || blob->empty()) return std::nullopt;
  ZDCloudStorageService* service = sharedInstance();
  if (service == nullptr || !service->mUseLegacyHeaderlessCompression) {
    return ZDCompressableData::uncompressedDataFromSerializedData(*blob);
  }
  return ZDLegacyBlobCodec::uncompress(*blob);
}
