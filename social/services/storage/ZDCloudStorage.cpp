// ZDCloudStorage: the service's outcomes turned into delegate messages.
#include "social/services/storage/ZDCloudStorage.h"

#include "social/foundation/common/ZDCallbackable.h"
#include "social/foundation/common/ZDDelegate.h"
#include "social/services/requests/ZDRequestHandlesForModule.h"
#include "social/services/resources/ZDClassDelegate.h"
#include "social/services/resources/ZDPaginatedSeries.h"
#include "social/services/storage/ZDCloudStorageBlob.h"
#include "social/services/storage/ZDCloudStorageDelegate.h"
#include "social/services/storage/ZDCloudStorageService.h"

namespace {

using CloudStorageClassDelegate = ZDClassDelegate<ZDCloudStorageDelegate>;

// Starts cloud storage requests and turns their answers into messages for the one class delegate.
// Each public call passes the service a success and a failure callback on a shared receiver, then
// registers the returned handle under the module object. When the answer arrives, the receiver
// looks up the delegate, unpacks the value and calls the matching method; with no delegate set the
// answer is dropped. A failure value that carries no status object is reported as code 0.
int statusCodeOf(const ns::Value& status) {
  const auto object = status.objectAs<ZDCloudStorageStatus_Object>();
  return object ? object->getStatusCode() : 0;
}

// Receives the service's answers and passes them to the class delegate of the moment.
class BlobReceiver final : public ns::Object, public ZDCallbackable {
 public:
  // The static reference keeps the receiver alive after first use, so callbacks have a target
  // however long a request runs. It holds no request state, which lets simultaneous requests share
  // it.
  static BlobReceiver& shared() {
    static const ns::Ref<BlobReceiver> sReceiver = ns::make<BlobReceiver>();
    return *sReceiver;
  }
  bool canReceiveCallbacksNow() override { return true; }

  void uploaded(const ns::Value&, const ns::Value&) {
    if (auto* delegate = CloudStorageClassDelegate::get()) delegate->didUpload();
  }
  void uploadFailed(const ns::Value& status, const ns::Value&) {
    if (auto* delegate = CloudStorageClassDelegate::get()) delegate->didFailUpload(statusCodeOf(status));
  }
  void downloaded(const ns::Value& data, const ns::Value&) {
    // A success without data still counts as a download: the delegate gets an empty ns::Data, not
    // a failure.
    if (auto* delegate = CloudStorageClassDelegate::get())
      delegate->didDownloadData(data.data() ? *data.data() : ns::Data());
  }
  void downloadFailed(const ns::Value& status, const ns::Value&) {
    if (auto* delegate = CloudStorageClassDelegate::get())
      delegate->didFailDownloadData(statusCodeOf(status));
  }
  void keysDownloaded(const ns::Value& seriesValue, const ns::Value&) {
    // Fetched once and checked first, so the key list is not built when nobody listens.
    ZDCloudStorageDelegate* delegate = CloudStorageClassDelegate::get();
    if (delegate == nullptr) return;
    std::vector<std::string> keys;
    if (const auto series = seriesValue.objectAs<ZDPaginatedSeries>()) {
      for (const ns::Ref<ns::Object>& object : *series) {
        // Entries that are not blobs are left out of the list.
        if (const auto* blob = dynamic_cast<const ZDCloudStorageBlob*>(object.get())) keys.push_back(blob->keyStr());
      }
    }
    // An empty list is reported as a failure. This covers a user with no stored blobs as well as a
    // reply that is not a series, so the success message carries at least one key.
    if (keys.empty()) {
      delegate->didFailDownloadKeysForCurrentUser();
    } else {
      delegate->didDownloadKeysForCurrentUser(keys);
    }
  }
  void keysFailed(const ns::Value&, const ns::Value&) {
    // The status is not passed on, as this delegate method takes no code.
    if (auto* delegate = CloudStorageClassDelegate::get()) delegate->didFailDownloadKeysForCurrentUser();
  }
};

ns::Ref<ZDRequestHandle> registeredUnderCloudStorage(ns::Ref<ZDRequestHandle> handle) {
  // A null handle is returned unregistered. The others are filed under the module object, the same
  // one that module() gives out, so they can be found by it.
  if (handle) ZDRequestHandlesForModule::addHandle(handle, ns::Ref<ns::Object>(&ZDCloudStorage::module()));
  return handle;
}

}  // namespace

void ZDCloudStorage::setDelegate(ZDCloudStorageDelegate* delegate) {
  // Affects requests already running too, because the receiver looks up the delegate when an
  // answer arrives and not when the request starts.
  CloudStorageClassDelegate::set(delegate);
}

ns::Object& ZDCloudStorage::module() { return CloudStorageClassDelegate::module(); }

ns::Ref<ZDRequestHandle> ZDCloudStorage::upload(const std::optional<ns::Data>& blob, const std::string& key) {
  BlobReceiver& receiver = BlobReceiver::shared();
  // The optional blob goes to the service unchecked, so a missing one is left for the service to
  // handle.
  return registeredUnderCloudStorage(
      ZDCloudStorageService::uploadBlob(blob, key, ZDDelegate(&receiver, &BlobReceiver::uploaded),
                                        ZDDelegate(&receiver, &BlobReceiver::uploadFailed)));
}

ns::Ref<ZDRequestHandle> ZDCloudStorage::downloadDataWithKey(const std::string& key) {
  BlobReceiver& receiver = BlobReceiver::shared();
  return registeredUnderCloudStorage(
      ZDCloudStorageService::downloadBlobWithKey(key, ZDDelegate(&receiver, &BlobReceiver::downloaded),
                                                 ZDDelegate(&receiver, &BlobReceiver::downloadFailed)));
}

ns::Ref<ZDRequestHandle> ZDCloudStorage::downloadKeysForCurrentUser() {
  BlobReceiver& receiver = BlobReceiver::shared();
  return registeredUnderCloudStorage(
      ZDCloudStorageService::getIndexOnSuccess(ZDDelegate(&receiver, &BlobReceiver::keysDownloaded),
                                               ZDDelegate(&receiver, &BlobReceiver::keysFailed)));
}
