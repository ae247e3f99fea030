// FBNativeStringUploader: the native-strings text and the synchronous call on a worker thread.
#include "social/foundation/fbclient/FBNativeStringUploader.h"

#include <thread>

#include "platform/ns/objects/Exception.h"
#include "platform/ns/runloop/RunLoop.h"
#include "social/foundation/common/ZDLog.h"

namespace {

// Makes an asynchronous request look synchronous: the caller starts a worker thread, sleeps on a
// condition variable and takes the result once the worker reports its end. The worker runs its own
// loop so the request's callbacks can arrive while the caller is blocked. The strings are first
// written out as one JSON array and sent as a single parameter.
constexpr double kWorkerWait = 0.1;

// The text between double quotes: a quote or backslash in it would end or break the string.
std::string quoted(const std::string& text) {
  std::string result = "\"";
  for (char c : text) {
    // The backslash goes in front of the character, so a"b comes out as "a\"b" with its outer
    // quotes.
    if (c == '"' || c == '\\') result += '\\';
    result += c;
  }
  return result + "\"";
}

}  // namespace

int FBUploadResultReceiver::requestWithParams(const ns::Dictionary& params, std::optional<ns::Error>* error) {
  ns::Ref<FBUploadResultReceiver> keep(this);
  std::thread worker([this, params] { runCall(params); });
  {
    std::unique_lock<std::mutex> lock(mutex_);
    // The flag is tested before sleeping, so a worker that finishes early is not missed, and a
    // spurious wakeup goes back to waiting.
    finished_.wait(lock, [this] { return isFinished_; });
  }
  // A thread must be joined before its object is destroyed, or the program terminates; it also
  // ensures the worker has finished with this object.
  worker.join();
  if (error != nullptr) *error = uploadError_;
  return uploadResult_;
}

void FBUploadResultReceiver::runCall(const ns::Dictionary& params) {
  {
    ns::RunLoop& loop = ns::RunLoop::current();
    if (ns::Ref<FBSession> session = FBSession::session()) {
      ns::Ref<FBRequest> request = FBRequest::requestWithSession(session.get(), this);
      // The callbacks run on this same thread, so callEnded_ needs no lock; if the call ends at
      // once, the loop below is skipped.
      request->call(kUploadMethod, params);
      while (!callEnded_) loop.waitAndRunOnce(kWorkerWait);
    } else {
      ZDLog("FBNativeStringUploader: no Facebook session; nothing uploaded");
      uploadError_ = ns::Error{"FBNativeStringUploader", -1, "no session"};
      uploadResult_ = -1;
    }
  }
  // The result fields are written before this lock is taken, so a caller that sees isFinished_
  // under the mutex also sees them.
  std::lock_guard<std::mutex> lock(mutex_);
  isFinished_ = true;
  finished_.notify_one();
}

void FBUploadResultReceiver::requestDidLoad(FBRequest&, const ns::Value& result) {
  uploadResult_ = result.intValue();
  callEnded_ = true;
}

void FBUploadResultReceiver::requestDidFailWithError(FBRequest&, const ns::Error& error) {
  ZDLog("in request didFail");
  uploadError_ = error;
  uploadResult_ = -1;
  callEnded_ = true;
}

namespace FBNativeStringUploader {

std::string nativeStringsText(const ns::Dictionary& strings) {
  std::string text = "[";
  bool first = true;
  for (const auto& [native, description] : strings) {
    // The separator precedes each entry but the first, so an empty dictionary gives "[]" and
    // leaves no trailing comma.
    if (!first) text += ", ";
    first = false;
    text += "{" + quoted("text") + " : " + quoted(native) + ", " + quoted("description") + " : " +
            quoted(description.stringValue()) + "}";
  }
  return text + "]";
}

int uploadStringSet(const std::optional<ns::Dictionary>& strings, std::optional<ns::Error>* error) {
  // Thrown on the caller's thread before a worker exists; an empty set is not refused and is still
  // uploaded.
  if (!strings) throw ns::Exception("NilDictionaryException", "dictionary was nil.");
  auto receiver = ns::make<FBUploadResultReceiver>();
  return receiver->requestWithParams({{"native_strings", nativeStringsText(*strings)}}, error);
}

}  // namespace FBNativeStringUploader
