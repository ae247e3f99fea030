// FBNativeStringUploader: uploads the application's native strings for translation with one REST call
// ("facebook.intl.uploadNativeStrings"), synchronously: the caller blocks until the call ends.
// FBUploadResultReceiver runs the call on a worker thread with its own run loop (the request and its
// delegate calls live there) and hands the result back under a lock. The calling thread must not be
// one whose run loop the call needs. Any thread.
#pragma once

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>

#include "platform/ns/collections/Dictionary.h"
#include "social/foundation/fbclient/FBRequest.h"

class FBUploadResultReceiver : public ns::Object, public FBRequestDelegate {
 public:
  static constexpr const char* kUploadMethod = "facebook.intl.uploadNativeStrings";

  FBUploadResultReceiver() = default;

  // Makes the call with the parameters on the shared session and waits for it: the reply's number
  // (the count of strings taken), or -1 with the error.
  int requestWithParams(const ns::Dictionary& params, std::optional<ns::Error>* error);

 protected:
  ~FBUploadResultReceiver() override = default;

 private:
  void requestDidLoad(FBRequest&, const ns::Value& result) override;
  void requestDidFailWithError(FBRequest&, const ns::Error& error) override;
  // The worker: issues the call and runs its run loop until the call ends.
  void runCall(const ns::Dictionary& params);

  // Written on the worker thread; read by the caller once finished_ is set under the mutex.
  bool callEnded_ = false;
  int uploadResult_ = 0;
  std::optional<ns::Error> uploadError_;
  std::mutex mutex_;
  std::condition_variable finished_;
  bool isFinished_ = false;
};

namespace FBNativeStringUploader {

// Uploads the native strings (each mapped to its description) as the JSON text
// [{"text" : "...", "description" : "..."}, ...]; returns the call's result and passes its error out.
// Raises ns::Exception "NilDictionaryException" for no set.
int uploadStringSet(const std::optional<ns::Dictionary>& strings, std::optional<ns::Error>* error);

// The JSON text of the set, quotes and backslashes escaped.
std::string nativeStringsText(const ns::Dictionary& strings);

}  // namespace FBNativeStringUploader
