// OAuthAPIRequestLoader: carries one request to the service. It signs the request with its
// credentials and sends it through an OAuthConnection, gathers the reply, reads OAuth token replies
// into the credentials (posting the token notifications), and ends an asynchronous load with exactly
// one delegate call: the success delegate for a status from 200 to 299, else the failure delegate,
// each with the loader as parameter. A request whose reply is an XML document also fails, with
// URLErrorBadServerResponse, on a 2xx whose body is an HTML page or the service's error document.
// A synchronous load calls no delegate.
//
// A loader given a reply reader reads the body of each asynchronous load that ends (whatever its
// status) on the background worker before its delegate runs, so that a large reply never holds the
// main thread; the delegate finds the result in replyDocument(). Such ends reach their delegates in
// the order the loads ended.
//
// States: idle --loadSynchronously(NO)--> loading --(finish | fail)--> [reading -->] idle, and
// loading or reading --cancel()--> idle with nothing called back. A loader may be loaded again; each
// load starts from an empty buffer and cleared response, text, error and reply document. While
// loading, the connection keeps the loader alive, and while reading, the read does. Destroying a
// loader cancels it. Main thread.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ns/data/Data.h"
#include "platform/ns/net/URLConnection.h"
#include "platform/ns/objects/Error.h"
#include "platform/ns/runloop/BackgroundWork.h"
#include "social/foundation/common/ZDDelegate.h"
#include "social/foundation/oauth/OAuthConnection.h"
#include "social/foundation/oauth/OAuthCredentialConcreteStore.h"
#include "social/foundation/oauth/OAuthURLRequest.h"
#include "social/foundation/oauth/OAuthURLResponse.h"

class OAuthAPIRequestLoader final : public ns::Object, public ns::URLConnectionDelegate {
 public:
  // A loader for the request (initWithRequest:), or for a request of the URL with no parameters of
  // its own (initWithURL:).
  static ns::Ref<OAuthAPIRequestLoader> loaderWithRequest(ns::Ref<OAuthURLRequest> request);
  static ns::Ref<OAuthAPIRequestLoader> loaderWithURL(std::optional<ns::URL> url);

  const ns::Ref<OAuthCredentialConcreteStore>& credentials() const { return credentials_; }
  void setCredentials(ns::Ref<OAuthCredentialConcreteStore> credentials) {
    credentials_ = std::move(credentials);
  }
  const ns::Ref<OAuthURLRequest>& oauthRequest() const { return oauthRequest_; }
  void setOauthRequest(ns::Ref<OAuthURLRequest> request) { oauthRequest_ = std::move(request); }

  // The reply's response, made empty on first use (its urlResponse is nothing until one arrives).
  const ns::Ref<OAuthURLResponse>& oauthResponse();
  // The reply's body.
  const ns::Data& data() const { return *data_; }
  // Replaces the reply's body (the presence pipe delivers bodies this way).
  void forceSetData(ns::Data data);
  // The body as text in the reply's encoding, made once; nothing when it is not valid text.
  const std::optional<std::string>& responseString();
  // The transport failure of the last load, if it failed.
  const std::optional<ns::Error>& error() const { return error_; }

  // Makes the object the callers take from a reply body. Runs on the background worker: it may use
  // only the body it is given.
  using ReplyReader = std::function<ns::Ref<ns::Object>(const ns::Data& body)>;
  void setReplyReader(ReplyReader reader) { replyReader_ = std::move(reader); }
  // What the reply reader made of the last load's body; null without a reader or before the end.
  const ns::Ref<ns::Object>& replyDocument() const { return replyDocument_; }

  void setOnSuccess(const ZDDelegate& delegate) { onSuccess_ = delegate; }
  void setOnFailure(const ZDDelegate& delegate) { onFailure_ = delegate; }
  // The held delegates, to read or change in place.
  ZDDelegate& getOnSuccess() { return onSuccess_; }
  ZDDelegate& getOnFailure() { return onFailure_; }

  // Loads the request: asynchronously (the delegates report the end) or, when synchronously is set,
  // blocking until the reply is in (no delegate runs). Without credentials or a consumer key the
  // load is an assertion failure and does not start; an asynchronous one then reports failure from
  // the run loop. Throws ns::Exception when the credentials' signature method is not supported.
  void loadSynchronously(bool synchronously);
  // The signed platform request for this loader, without sending it.
  ns::URLRequest getConfiguredRequest();
  // Strikes the loader from the request handles, stops the connection, and empties both delegates:
  // nothing is called back afterwards.
  void cancel();

  // Connection events. Events of a connection that is not the running one (a cancelled load, or an
  // earlier load of this loader, that the presence pipe still answers) are ignored.
  void connectionDidReceiveResponse(ns::URLConnection&, const ns::URLResponse& response) override;
  void connectionDidReceiveData(ns::URLConnection&, const ns::Data& data) override;
  void connectionDidFinishLoading(ns::URLConnection&) override;
  void connectionDidFailWithError(ns::URLConnection&, const ns::Error& error) override;
  // A challenge for credentials is refused: the load fails instead of waiting for an answer.
  ns::URLAuthenticationDisposition connectionDidReceiveAuthenticationChallenge(
      ns::URLConnection&, const ns::URLAuthenticationChallenge&) override;

 private:
  explicit OAuthAPIRequestLoader(ns::Ref<OAuthURLRequest> request) : oauthRequest_(std::move(request)) {}
  ~OAuthAPIRequestLoader() override;

  // Reads an OAuth reply ("oauth_problem=...", or "oauth_token=...&oauth_token_secret=...") into the
  // credentials and posts the matching notification.
  void _interrogateResponseForOAuthData();
  // Ends an asynchronous load: releases the connection, has the body read when there is a reply
  // reader, and calls the delegate.
  void finishLoad(bool succeeded);
  void callDelegate(bool succeeded);
  // Stops the running connection or read and drops a failure report still waiting on the run loop.
  // Answers the read it dropped, which the caller releases last: it may hold the last reference to
  // this loader.
  using ReplyRead = ns::BackgroundWork<ns::Ref<ns::Object>>;
  [[nodiscard]] ns::Ref<ReplyRead> stopLoading();
  // True when the connection is the one this loader is running.
  bool isCurrent(const ns::URLConnection& connection) const;

  ns::Ref<OAuthCredentialConcreteStore> credentials_;
  ns::Ref<OAuthURLRequest> oauthRequest_;
  ns::Ref<OAuthURLResponse> oauthResponse_;
  // Shared with a read of the body, so that it goes to the worker without a copy: a new body
  // replaces it, and nothing changes it once its load has ended.
  std::shared_ptr<ns::Data> data_ = std::make_shared<ns::Data>();
  std::optional<std::string> responseString_;
  bool responseStringMade_ = false;
  std::optional<ns::Error> error_;
  ns::Ref<ns::URLConnection> connection_;
  ReplyReader replyReader_;
  ns::Ref<ReplyRead> reading_;  // the read of the body under way
  ns::Ref<ns::Object> replyDocument_;
  ZDDelegate onSuccess_;
  ZDDelegate onFailure_;
};
