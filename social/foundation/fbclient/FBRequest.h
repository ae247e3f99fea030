// FBRequest: one call of the Facebook REST API, or one plain request to a URL (the session proxy).
// A REST call gathers its parameters, adds "method", "api_key", "v", "format", and (but for the two
// auth methods) "session_key", "call_id" and "ss", signs them ("sig", the MD5 of the sorted pairs and
// a secret) and goes to the session's throttle, which connects it: a multipart POST to the REST
// server (the video server for "facebook.video.upload"). A plain request goes as a GET with its
// parameters, escaped, in the URL's query. Every request carries the client's reply-length limit and
// request deadline (ZDSettings::limitRequest).
//
// The XML reply becomes values (FBXMLHandler) or an error: a reply "error_response" fails with its
// "error_code" in the REST host's domain. Only a 2xx reply that is well-formed XML with the expected
// root counts as success: a REST call's root is named after its method ("facebook.auth.getSession"
// answers "auth_getSession_response"); a plain request expects the root its caller names, any when
// none. Anything else fails with URLErrorBadServerResponse.
//
//   created --call | post--> loading (connect), or queued while the session's throttle holds it back
//   queued --connect (by the session)--> loading
//   queued --cancel | time-out--> done
//   loading --reply parsed | failure | cancel--> done
//
// Neither the session nor the delegate is retained: the delegate cancels the request, or clears
// itself, before it goes. While loading, the connection keeps the request alive. Main thread (the
// thread whose run loop connected it).
#pragma once

#include <optional>
#include <string>

#include "platform/ns/collections/Dictionary.h"
#include "platform/ns/collections/Value.h"
#include "platform/ns/net/URLConnection.h"
#include "platform/ns/objects/Error.h"
#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"
#include "platform/ns/objects/Weak.h"
#include "social/foundation/fbclient/FBRequestBody.h"
#include "social/foundation/fbclient/FBSession.h"

class FBRequest;

// What a request tells its owner; every call is optional.
class FBRequestDelegate {
 public:
  virtual void requestLoading(FBRequest&) {}
  virtual void requestDidReceiveResponse(FBRequest&, const ns::URLResponse&) {}
  virtual void requestDidLoad(FBRequest&, const ns::Value&) {}
  virtual void requestDidFailWithError(FBRequest&, const ns::Error&) {}
  virtual void requestWasCancelled(FBRequest&) {}

 protected:
  ~FBRequestDelegate() = default;
};

class FBRequest : public ns::Object, public ns::URLConnectionDelegate {
 public:
  static constexpr const char* kAPIVersion = "1.0";
  static constexpr const char* kAPIFormat = "XML";
  static constexpr const char* kUserAgent = "FacebookConnect";
  static constexpr double kTimeoutSeconds = 180.0;
  static constexpr const char* kGetSessionMethod = "facebook.auth.getSession";
  static constexpr const char* kCreateTokenMethod = "facebook.auth.createToken";
  static constexpr const char* kVideoUploadMethod = "facebook.video.upload";

  // A request of the shared session.
  static ns::Ref<FBRequest> request();
  static ns::Ref<FBRequest> requestWithDelegate(FBRequestDelegate* delegate);
  static ns::Ref<FBRequest> requestWithSession(FBSession* session, FBRequestDelegate* delegate = nullptr);

  explicit FBRequest(FBSession* session);

  // A REST call by method name, signed and handed to the session's throttle.
  void call(const std::string& method, const ns::Dictionary& params, FBDataParam dataParam = {});
  // A plain request to the URL, handed to the session's throttle; its reply must have the root
  // `expectedRoot` when one is given.
  void post(const std::string& url, const ns::Dictionary& params,
            std::optional<std::string> expectedRoot = std::nullopt);
  // Stops a live connection, or takes the request out of the session's queue, and tells
  // requestWasCancelled; nothing for a request that is neither.
  void cancel();
  bool loading() const { return static_cast<bool>(connection_); }

  // Opens the connection (the session's throttle calls it).
  void connect();
  // Ends a request that never connected (the throttle gave up on it): tells requestDidFailWithError.
  void failUnsent(const ns::Error& error);

  FBRequestDelegate* delegate() const { return delegate_; }
  void setDelegate(FBRequestDelegate* delegate) { delegate_ = delegate; }
  ns::Ref<FBSession> session() const { return session_.lock(); }
  const std::string& url() const { return url_; }
  const std::optional<std::string>& method() const { return method_; }
  const ns::Dictionary& params() const { return params_; }
  const ns::Value& userInfo() const { return userInfo_; }
  void setUserInfo(ns::Value userInfo) { userInfo_ = std::move(userInfo); }
  // Run-loop time the request connected; 0 before.
  double timestamp() const { return timestamp_; }
  // "<FBRequest method>", or the URL for a plain request with its secrets masked (loggableURL): what
  // the log names a request by.
  std::string description() const;

  // The "sig" of the parameters: names sorted ignoring case, each text parameter as name=value
  // with no separator, then the secret (when given); the MD5 of it in lower-case hexadecimal.
  static std::string signature(const ns::Dictionary& params, const std::optional<std::string>& secret);
  // The reply root a REST call's method answers with: "facebook.auth.getSession" gives
  // "auth_getSession_response".
  static std::string responseRootForMethod(const std::string& method);
  // The reply's values, or its error: a parse error, an "error_response", or (when expectedRoot is
  // given) any other root than that one.
  static ns::Value parseReply(const ns::Data& reply, std::optional<ns::Error>* error,
                              const std::optional<std::string>& expectedRoot = std::nullopt);

 protected:
  ~FBRequest() override;

 private:
  void connectionDidReceiveResponse(ns::URLConnection&, const ns::URLResponse& response) override;
  void connectionDidReceiveData(ns::URLConnection&, const ns::Data& data) override;
  void connectionDidFinishLoading(ns::URLConnection&) override;
  void connectionDidFailWithError(ns::URLConnection&, const ns::Error& error) override;

  // The secret a REST call signs with.
  std::optional<std::string> signingSecret(const FBSession& session) const;

  ns::Weak<FBSession> session_;
  FBRequestDelegate* delegate_ = nullptr;
  std::string url_;
  std::optional<std::string> method_;
  std::optional<std::string> expectedRoot_;
  ns::Dictionary params_;
  FBDataParam dataParam_;
  ns::Value userInfo_;
  double timestamp_ = 0.0;
  ns::Ref<ns::URLConnection> connection_;
  int statusCode_ = 0;  // of the reply being received
  ns::Data responseText_;
};
