// ZDPresenceService: the HTTP pipe. A piped request is kept in a table (guarded by the service's
// mutex) under a fresh id from the hand-over until it ends, on the main thread, with its reply, its
// time-out, or the end of the connection; whichever takes it from the table first ends it.
#include <cstdio>

#include "platform/ns/net/URLError.h"
#include "platform/ns/objects/UUID.h"
#include "platform/ns/strings/StringConversions.h"
#include "platform/ns/strings/StringEncoding.h"
#include "social/core/presence/ZDPipedHttpRequest.h"
#include "social/core/presence/ZDPresenceService.h"
#include "social/core/presence/ZDPresenceThread.h"
#include "social/core/presence/ZDStompClient.h"
#include "social/foundation/common/ZDLog.h"
#include "social/foundation/oauth/URLParameterAdditions.h"

namespace {

constexpr const char* kPipedContentType = "application/x-www-form-urlencoded";

std::optional<std::string> utf8Text(const uint8_t* bytes, size_t length) {
  return ns::stringFromData(ns::Data(bytes, length), ns::StringEncoding::UTF8);
}

std::string byteCountMarker(size_t length) { return "<<" + std::to_string(length) + " bytes>>"; }

// Splits text at every occurrence of separator (the text before the first one is the first piece).
std::vector<std::string> components(const std::string& text, const std::string& separator) {
  std::vector<std::string> pieces;
  size_t start = 0;
  for (size_t found; (found = text.find(separator, start)) != std::string::npos; start = found + separator.size()) {
    pieces.push_back(text.substr(start, found - start));
  }
  pieces.push_back(text.substr(start));
  return pieces;
}

}  // namespace

std::string ZDPresenceService::stringFromStreamData(const ns::Data& bytes) {
  if (bytes.empty()) return "";
  if (std::optional<std::string> text = utf8Text(bytes.bytes(), bytes.length())) return *text;
  // Every byte that is not 7-bit ASCII, or is zero, becomes "_": the copy is plain text of equal length.
  std::string copy(bytes.begin(), bytes.end());
  for (char& byte : copy) {
    if (static_cast<signed char>(byte) <= 0) byte = '_';
  }
  const size_t firstLineEnd = copy.find("\r\n");
  if (firstLineEnd == std::string::npos || copy.compare(0, 2, "--") != 0) return byteCountMarker(bytes.length());
  const std::string boundary = copy.substr(0, firstLineEnd);
  std::string joined;
  size_t offset = 0;
  bool first = true;
  for (const std::string& piece : components(copy, boundary)) {
    if (!first) joined += boundary;
    first = false;
    if (std::optional<std::string> text = utf8Text(bytes.bytes() + offset, piece.size())) {
      joined += *text;
    } else {
      const size_t headersEnd = piece.find("\r\n\r\n");
      const std::string headers = headersEnd == std::string::npos ? std::string() : piece.substr(0, headersEnd);
      joined += "\r" + headers + "\r" + byteCountMarker(piece.size() - headers.size()) + "\r";
    }
    offset += piece.size() + boundary.size();
  }
  return joined;
}

size_t ZDPresenceService::pendingHttpRequestCount() const {
  std::lock_guard lock(mutex_);
  return httpRequests_.size();
}

bool ZDPresenceService::performOnPresenceThread(ns::RunLoop::Task task) {
  std::lock_guard lock(mutex_);
  return presenceThread_ && presenceThread_->perform(std::move(task));
}

std::string ZDPresenceService::wrapUrlConnection(ns::URLConnection& connection, const ns::URLRequest& request,
                                                 ns::Object& delegateObject, ns::URLConnectionDelegate& delegate) {
  if (request.valueForHTTPHeaderField("Content-Type")) {
    // A body with its own type goes out as an ordinary connection, on the main run loop like every
    // other callback of the request road.
    connection.start();
    return "";
  }
  // The connection is never started: its loader may cancel it, which changes nothing here.
  connection.cancel();
  const std::string requestId = ns::UUID().UUIDString();
  auto piped = ns::make<ZDPipedHttpRequest>(connection, request, delegateObject, delegate);
  {
    std::lock_guard lock(mutex_);
    httpRequests_[requestId] = piped;
  }
  ns::Ref<ZDPresenceService> keep(this);
  ns::RunLoop::main().performAfterDelay(
      kPipedRequestTimeout,
      [keep, requestId] {
        keep->failPipedRequest(requestId, ns::URLError(ns::URLErrorTimedOut, "The piped request timed out."));
      },
      piped.get());
  if (!request.url()) {
    ns::RunLoop::main().perform([keep, requestId] {
      keep->failPipedRequest(requestId, ns::URLError(ns::URLErrorBadURL, "The request has no URL."));
    });
    return requestId;
  }
  std::string url = URLParameterAdditions::absoluteNormalizedString(*request.url());
  std::string body = stringFromStreamData(request.HTTPBody());
  bool handedOver = performOnPresenceThread(
      [keep, requestId, method = request.HTTPMethod(), url = std::move(url), body = std::move(body)] {
        keep->sendHttpRequest(requestId, method, url, body);
      });
  if (!handedOver) {
    // The thread ended under the caller: nothing would ever answer.
    ns::RunLoop::main().perform([keep, requestId] {
      keep->failPipedRequest(requestId,
                             ns::URLError(ns::URLErrorNetworkConnectionLost, "The presence connection ended."));
    });
  }
  return requestId;
}

void ZDPresenceService::sendHttpRequest(const std::string& requestId, const std::string& method,
                                        const std::string& url, const std::string& body) {
  ns::Ref<ZDStompClient> client;
  {
    std::lock_guard lock(mutex_);
    client = stompClient_;
  }
  if (client) client->pipeHttpRequest(requestId, method, kPipedContentType, url, body);
}

void ZDPresenceService::receivePipedReply(const std::string& requestId, const std::string& status,
                                          const std::string& body) {
  const int statusCode = ns::intValue(status);
  ns::RunLoop::main().perform(
      [keep = ns::Ref<ZDPresenceService>(this), requestId, statusCode, bytes = ns::Data::fromString(body)] {
        if (ns::Ref<ZDPipedHttpRequest> piped = keep->takePipedRequest(requestId)) {
          piped->deliverReply(statusCode, bytes);
        } else {
          ZDLog("Presence: dropped a piped reply for an unknown request %s", requestId.c_str());
        }
      });
}

ns::Ref<ZDPipedHttpRequest> ZDPresenceService::takePipedRequest(const std::string& requestId) {
  ns::Ref<ZDPipedHttpRequest> piped;
  {
    std::lock_guard lock(mutex_);
    auto found = httpRequests_.find(requestId);
    if (found == httpRequests_.end()) return nullptr;
    piped = std::move(found->second);
    httpRequests_.erase(found);
  }
  ns::RunLoop::main().cancelPerformRequests(piped.get());
  return piped;
}

void ZDPresenceService::failPipedRequest(const std::string& requestId, const ns::Error& error) {
  if (ns::Ref<ZDPipedHttpRequest> piped = takePipedRequest(requestId)) piped->deliverFailure(error);
}

void ZDPresenceService::failAllPipedRequests(const ns::Error& error) {
  std::vector<std::string> pending;
  {
    std::lock_guard lock(mutex_);
    for (const auto& entry : httpRequests_) pending.push_back(entry.first);
  }
  for (const std::string& requestId : pending) {
    ns::RunLoop::main().perform(
        [keep = ns::Ref<ZDPresenceService>(this), requestId, error] { keep->failPipedRequest(requestId, error); });
  }
}
