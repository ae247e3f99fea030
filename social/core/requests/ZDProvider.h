// ZDProvider: the one road of the client's calls to its server. It owns the OAuth API that signs
// them, turns an action path and parameters into a signed loader on the "server-url" setting, keeps
// the loaders in flight (by identity) and hands each to a ZDActionRequest that decides on the main
// thread whether it goes now, waits for a login, or shows a notice.
//
// Every loader's two delegates are chained behind _loaderFinished, which strikes it from the
// pending list and from the request handles before the caller's step runs. A loader whose reply is
// an XML document has its body read into a ZDXmlDocument on the background worker before that
// (replyDocument). A cancelled loader calls
// back nothing. The facade creates the provider at start-up and destroys it at shutdown, which
// cancels what is still pending. Main thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ns/data/Data.h"
#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"
#include "social/core/notifications/ZDNotificationData.h"
#include "social/core/requests/ZDHttpService.h"
#include "social/core/requests/ZDReachabilityObserver.h"
#include "social/foundation/common/ZDCallbackable.h"
#include "social/foundation/common/ZDDelegate.h"
#include "social/foundation/oauth/OAuthAPI.h"
#include "social/foundation/oauth/OAuthAPIRequestLoader.h"
#include "social/foundation/oauth/URLRequestParameter.h"
#include "social/services/requests/ZDRequestHandle.h"

class ZDXmlDocument;

class ZDProvider final : public ns::Object, public ZDCallbackable {
 public:
  // What an action's reply is: an XML document (every service call) or other bytes (a blob).
  enum class Reply { XmlDocument, Bytes };

  // A provider signing with the product key and secret against "server-url", whose token URLs are
  // "server-url" followed by "oauth/request_token", "oauth/authorize" and "oauth/access_token".
  // Null (with a log line) when "server-url" is not a URL.
  static ns::Ref<ZDProvider> providerWithProductKey(const std::string& productKey, const std::string& secret);

  // Sends the action (a path relative to "server-url") unless the player has not approved the
  // platform or it is disabled, an id formatted into the action was empty (ZDPathLacksASegment,
  // logged) or no loader can be made for it: then null, nothing queued and no delegate ever called.
  // Otherwise the handle of the queued loader.
  ns::Ref<ZDRequestHandle> performAction(const std::string& action,
                                         const std::optional<URLRequestParameters>& parameters,
                                         const std::string& httpMethod, const ZDDelegate& onSuccess,
                                         const ZDDelegate& onFailure, int requestType,
                                         ns::Ref<ZDNotificationData> notice, bool requiringAuthentication = true,
                                         Reply reply = Reply::XmlDocument);
  // A new, unstarted signed loader whose delegates are chained behind _loaderFinished; null, with a
  // log line, when "server-url" is not a URL.
  ns::Ref<OAuthAPIRequestLoader> getRequestForAction(const std::string& action,
                                                     const std::optional<URLRequestParameters>& parameters,
                                                     const std::string& httpMethod, const ZDDelegate& onSuccess,
                                                     const ZDDelegate& onFailure, Reply reply = Reply::XmlDocument);
  // Lists the loader as pending and has a ZDActionRequest dispatch it on the main thread, waiting
  // until that is done.
  void actionRequestWithLoader(ns::Ref<OAuthAPIRequestLoader> loader, int requestType,
                               ns::Ref<ZDNotificationData> notice, bool requiringAuthentication);

  // Cancels a pending loader and strikes it; a loader that is not pending is ignored.
  void cancelRequest(const ns::Object& loader);
  // Cancels every pending loader and empties the list.
  void destroyAllPendingRequests();
  // Drops the reachability observer. Its delegate holds the provider, so shutdown calls this before
  // letting the provider go.
  void stopObservingReachability() { mReachabilityObserver = nullptr; }
  bool isPending(const ns::Object& loader) const;
  size_t pendingCount() const { return mPendingRequests.size(); }

  // The token exchanges, each under its notice (category 2) with request type 2, no token needed.
  void retrieveRequestToken();
  void retrieveAccessToken();

  void setAccessToken(const std::optional<std::string>& token, const std::optional<std::string>& secret);
  std::optional<std::string> getAccessToken() const { return mOAuthApi->getAccessToken(); }
  std::optional<std::string> getRequestToken() const { return mOAuthApi->getRequestToken(); }
  bool isAuthenticated() const { return mOAuthApi->isAuthenticated(); }
  // Whether a new account's token could be kept now (OAuthAPI::hasRoomForAccessToken).
  bool hasRoomForAccessToken() const { return mOAuthApi->hasRoomForAccessToken(); }
  // The XML document of the loader's last reply, read off the main thread; read now when the loader
  // has none (one whose delegate a test or a fuzz target calls by hand).
  static ns::Ref<ZDXmlDocument> replyDocument(const OAuthAPIRequestLoader& loader);

  // A new unsigned HTTP service on "server-url", with cookies off.
  static ZDPointer<ZDHttpService> createHttpService();

  // The login call, forwarded unchanged to the bootstrap service.
  void loginAndBootstrapWithDeviceToken(const std::optional<ns::Data>& deviceToken, bool forceCreateAccount,
                                        const std::optional<std::string>& userId, const ZDDelegate& onSuccess,
                                        const ZDDelegate& onFailure);

  // Forgets the tokens, disconnects presence and tells the add-ons.
  void destroyLocalCredentials();

  bool canReceiveCallbacksNow() override { return true; }

  // First step of both delegates of every loader: strikes it from the list and the request handles,
  // then passes it on.
  void _loaderFinished(const ns::Value& loader, const ns::Value& nextCall);
  // Reachability reports: read and not acted upon.
  void _onReachabilityStatusChanged(const ns::Value& status, const ns::Value&);

 private:
  ZDProvider(const std::string& productKey, const std::string& secret, const ns::URL& serverUrl);
  ~ZDProvider() override;

  void removePending(const ns::Object& loader);
  // Puts _loaderFinished in front of both delegates the OAuth API gave a token loader, so that it
  // too leaves the pending list when it ends.
  ns::Ref<OAuthAPIRequestLoader> chainedBehindLoaderFinished(ns::Ref<OAuthAPIRequestLoader> loader);

  ns::Ref<OAuthAPI> mOAuthApi;
  ZDPointer<ZDReachabilityObserver> mReachabilityObserver;
  std::vector<ns::Ref<OAuthAPIRequestLoader>> mPendingRequests;
};
