// FBRequest: REST calls and plain requests of the Facebook client.
#include "social/foundation/fbclient/FBRequest.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <vector>

#include "platform/ns/net/LoggableURL.h"
#include "platform/ns/net/URL.h"
#include "platform/ns/net/URLError.h"
#include "platform/ns/runloop/RunLoop.h"
#include "platform/ns/strings/AsciiText.h"
#include "platform/ns/time/Date.h"
#include "social/foundation/common/ZDLog.h"
#include "social/foundation/common/ZDSettings.h"
#include "social/foundation/fbclient/FBHosts.h"
#include "social/foundation/fbclient/FBSession.h"
#include "social/foundation/fbclient/FBXMLHandler.h"

namespace {

// Prepares, signs, sends and decodes requests for a session held only weakly. call() and post()
// fill in the fields and pass the request to the session, which runs connect() at once or later
// from its queue. Whether method_ is set then decides between a POST with a body and a GET with a
// query. Reply data gathers in responseText_ until the connection finishes, and parseReply() turns
// it into a value or an error for the delegate. The paths that end a request clear connection_
// before they tell the delegate.
bool lessIgnoringCase(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    // The casts make bytes from 0x80 up sort after ASCII; with a signed char they would be
    // negative and sort first, changing the signature.
    return static_cast<unsigned char>(ns::asciiLowercase(x)) <
           static_cast<unsigned char>(ns::asciiLowercase(y));
  });
}

std::string md5Hex(const std::string& text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  // A failed digest gives an empty string instead of a partial one.
  if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr) != 1) return std::string();
  std::string hex;
  char pair[3];
  for (unsigned int i = 0; i < length; ++i) {
    // Two digits per byte keep leading zeros, so 0x0a becomes "0a" and the 16 bytes of an MD5
    // always give 32 characters; pair has room for both digits and the terminator.
    std::snprintf(pair, sizeof pair, "%02x", digest[i]);
    hex += pair;
  }
  return hex;
}

bool isAuthMethod(const std::optional<std::string>& method) {
  // An empty optional equals neither name, so a plain request is not an auth method.
  return method == FBRequest::kGetSessionMethod || method == FBRequest::kCreateTokenMethod;
}

std::string restHost() {
  std::optional<ns::URL> url = ns::URL::URLWithString(FBHosts::apiURL());
  // A URL that does not parse gives an empty host, which then becomes the error's domain in
  // parseReply().
  return url ? url->host() : std::string();
}

}  // namespace

ns::Ref<FBRequest> FBRequest::request() { return requestWithSession(FBSession::session().get()); }

ns::Ref<FBRequest> FBRequest::requestWithDelegate(FBRequestDelegate* delegate) {
  return requestWithSession(FBSession::session().get(), delegate);
}

ns::Ref<FBRequest> FBRequest::requestWithSession(FBSession* session, FBRequestDelegate* delegate) {
  auto request = ns::Ref<FBRequest>::adopt(new FBRequest(session));
  request->setDelegate(delegate);
  return request;
}

FBRequest::FBRequest(FBSession* session) : session_(session) {}

FBRequest::~FBRequest() {
  // Stops the connection from going on once its request is gone.
  if (connection_) connection_->cancel();
}

std::string FBRequest::description() const {
  return "<FBRequest " + (method_ ? *method_ : ns::loggableURL(url_)) + ">";
}

std::optional<std::string> FBRequest::signingSecret(const FBSession& session) const {
  // The auth methods sign with the application secret even when a session secret exists. This test
  // has to agree with the one in call() that sets "ss", so that the flag and the secret used
  // change together.
  if (!isAuthMethod(method_) && session.sessionSecret()) return session.sessionSecret();
  return session.apiSecret();
}

std::string FBRequest::signature(const ns::Dictionary& params, const std::optional<std::string>& secret) {
  std::vector<std::string> names = params.allKeys();
  // The sort is stable, so names that differ only in case keep the order in which allKeys() gave
  // them.
  std::stable_sort(names.begin(), names.end(), lessIgnoringCase);
  std::string text;
  for (const std::string& name : names) {
    // With api_key=k, method=m, v=1.0 and the secret s, the hashed text is
    // "api_key=kmethod=mv=1.0s". A value that is not text adds nothing, not even its name.
    if (const std::string* value = params.find(name)->string()) text += name + "=" + *value;
  }
  if (secret) text += *secret;
  return md5Hex(text);
}

// The signature covers what params_ holds when it is computed, so a new parameter must be added
// before the "sig" step. Without a live session the call returns before it changes a field or
// tells the delegate.
void FBRequest::call(const std::string& method, const ns::Dictionary& params, FBDataParam dataParam) {
  ns::Ref<FBSession> session = session_.lock();
  if (!session) {
    ZDLog("FBRequest: %s called without a session; not sent", method.c_str());
    return;
  }
  url_ = method == kVideoUploadMethod ? FBHosts::videoURL() : FBSession::apiURL();
  method_ = method;
  expectedRoot_ = responseRootForMethod(method);
  params_ = params;
  dataParam_ = std::move(dataParam);
  params_.setObject(method, "method");
  params_.setObject(session->apiKey(), "api_key");
  params_.setObject(kAPIVersion, "v");
  params_.setObject(kAPIFormat, "format");
  if (!isAuthMethod(method_)) {
    if (session->sessionKey()) params_.setObject(*session->sessionKey(), "session_key");
    char callId[32];
    // Whole seconds since 1970, printed without a fraction.
    std::snprintf(callId, sizeof callId, "%.0f", ns::Date::now().timeIntervalSince1970());
    params_.setObject(callId, "call_id");
    if (session->sessionSecret()) params_.setObject("1", "ss");
  }
  params_.setObject(signature(params_, signingSecret(*session)), "sig");
  // send() may connect before it returns, so the fields have to be complete by now.
  session->send(*this);
}

void FBRequest::post(const std::string& url, const ns::Dictionary& params,
                     std::optional<std::string> expectedRoot) {
  ns::Ref<FBSession> session = session_.lock();
  if (!session) {
    ZDLog("FBRequest: a request to %s made without a session; not sent", ns::loggableURL(url).c_str());
    return;
  }
  url_ = url;
  // Clearing the method makes connect() choose GET and description() show the masked URL, even if
  // this object made a REST call before.
  method_.reset();
  expectedRoot_ = std::move(expectedRoot);
  params_ = params;
  session->send(*this);
}

void FBRequest::connect() {
  // The delegate may drop its reference from requestLoading(), and the rest of this method still
  // uses the fields.
  ns::Ref<FBRequest> keep(this);
  if (delegate_ != nullptr) delegate_->requestLoading(*this);
  // A REST call keeps its parameters out of the URL because they travel in the multipart body.
  const std::string target = method_ ? url_ : FBRequestBody::urlWithParams(url_, params_);
  ns::URLRequest request(ns::URL::URLWithString(target),
                         ns::URLRequest::CachePolicy::ReloadIgnoringLocalCacheData, kTimeoutSeconds);
  request.setValue(kUserAgent, "User-Agent");
  if (const ZDSettings* settings = ZDSettings::Instance()) settings->limitRequest(request);
  if (method_) {
    request.setHTTPMethod("POST");
    request.setValue(FBRequestBody::multipartContentType(), "Content-Type");
    request.setHTTPBody(FBRequestBody::multipartBody(params_, dataParam_));
  } else {
    request.setHTTPMethod("GET");
  }
  timestamp_ = ns::RunLoop::current().now();
  connection_ = ns::URLConnection::connectionWithRequest(request, this);
}

void FBRequest::failUnsent(const ns::Error& error) {
  // The session has already taken the request off its queue, so there is no connection or queue
  // entry to undo here.
  ns::Ref<FBRequest> keep(this);
  if (delegate_ != nullptr) delegate_->requestDidFailWithError(*this, error);
}

void FBRequest::cancel() {
  ns::Ref<FBRequest> keep(this);
  if (connection_) {
    // The member is emptied before the connection is cancelled, so loading() is already false and
    // a second cancel() finds nothing to stop.
    std::exchange(connection_, nullptr)->cancel();
    responseText_ = ns::Data();
  } else {
    // Still queued behind the throttle: it leaves the queue and never starts.
    ns::Ref<FBSession> session = session_.lock();
    if (!session || !session->withdraw(*this)) return;
  }
  if (delegate_ != nullptr) delegate_->requestWasCancelled(*this);
}

void FBRequest::connectionDidReceiveResponse(ns::URLConnection&, const ns::URLResponse& response) {
  // A connection can report more than one response; starting afresh keeps only the body that
  // belongs to the latest one.
  responseText_ = ns::Data();
  statusCode_ = response.statusCode();
  if (delegate_ != nullptr) delegate_->requestDidReceiveResponse(*this, response);
}

void FBRequest::connectionDidReceiveData(ns::URLConnection&, const ns::Data& data) {
  responseText_.append(data);
}

void FBRequest::connectionDidFinishLoading(ns::URLConnection&) {
  // Releasing the connection may drop the last reference to this request, and the delegate may do
  // so as well.
  ns::Ref<FBRequest> keep(this);
  const ns::Data reply = std::exchange(responseText_, ns::Data());
  connection_.reset();
  std::optional<ns::Error> error;
  ns::Value result;
  if (statusCode_ < 200 || statusCode_ > 299) {
    ZDLog("FBRequest: %s answered with HTTP status %d", description().c_str(), statusCode_);
    error = ns::URLError(ns::URLErrorBadServerResponse, "The server's reply was not a success.");
  } else {
    // Parsing and logging happen even without a delegate, so a failed reply still reaches the log.
    result = parseReply(reply, &error, expectedRoot_);
    if (error)
      ZDLog("FBRequest: %s failed (%s %d)", description().c_str(), error->domain.c_str(), error->code);
  }
  if (delegate_ == nullptr) return;
  if (error) {
    delegate_->requestDidFailWithError(*this, *error);
  } else {
    delegate_->requestDidLoad(*this, result);
  }
}

void FBRequest::connectionDidFailWithError(ns::URLConnection&, const ns::Error& error) {
  ns::Ref<FBRequest> keep(this);
  responseText_ = ns::Data();
  connection_.reset();
  if (delegate_ != nullptr) delegate_->requestDidFailWithError(*this, error);
}

std::string FBRequest::responseRootForMethod(const std::string& method) {
  static constexpr std::string_view kPrefix = "facebook.";
  // Only a leading "facebook." is cut: "facebook.video.upload" gives "video_upload_response",
  // while "photos.get" gives "photos_get_response".
  std::string root = method.starts_with(kPrefix) ? method.substr(kPrefix.size()) : method;
  std::replace(root.begin(), root.end(), '.', '_');
  return root + "_response";
}

ns::Value FBRequest::parseReply(const ns::Data& reply, std::optional<ns::Error>* error,
                                const std::optional<std::string>& expectedRoot) {
  // The error pointer must not be null, since each failure writes through it; on success it is
  // left untouched.
  FBXMLHandler handler;
  if (!handler.parse(reply.bytes(), reply.length())) {
    *error = handler.parseError();
    return ns::Value();
  }
  // This comes before the root check, which would otherwise replace the server's own code and
  // message with a complaint about the root name.
  if (handler.rootName() == "error_response") {
    const ns::Dictionary* fields = handler.rootObject().dictionary();
    ns::Error failure{restHost(), 0, std::string()};
    // If the root holds no dictionary, the failure keeps code 0 and an empty message.
    if (fields != nullptr) {
      failure.code = fields->objectForKey("error_code").intValue();
      failure.localizedDescription = fields->objectForKey("error_msg").stringValue();
    }
    *error = failure;
    return ns::Value();
  }
  if (expectedRoot && handler.rootName() != *expectedRoot) {
    *error =
        ns::URLError(ns::URLErrorBadServerResponse, "The reply is not the expected " + *expectedRoot + ".");
    return ns::Value();
  }
  return handler.rootObject();
}
