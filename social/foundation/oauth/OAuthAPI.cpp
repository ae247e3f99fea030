// The OAuth client: creation, loaders, the token exchange and the refresh timer.
#include "social/foundation/oauth/OAuthAPI.h"

#include "platform/ns/objects/Exception.h"
#include "platform/ns/runloop/NotificationCenter.h"
#include "platform/ns/runloop/RunLoop.h"
#include "platform/plat/system/ExternalBrowser.h"
#include "social/foundation/common/ZDLog.h"
#include "social/foundation/oauth/OAuthNotifications.h"

// Builds signed requests around one credential store and files the tokens that come back.
// Construction migrates and reads the keychain, fills credentials_ and then subscribes to the
// token notifications. The request calls funnel into createLoaderForMethod, which hands the loader
// that same store, so a token the loader takes from a reply shows up here at once. Persistence is
// driven by notifications: a loader or setAccessToken posts one, and the observers registered in
// the constructor react. The request-token loader has to finish before the access-token one
// starts, since the tokens held decide how a reply is filed.
ns::Ref<OAuthAPI> OAuthAPI::apiWithCredentials(const ns::Dictionary& credentials,
                                               const ns::URL& authenticationURL, const ns::URL& baseURL) {
  return ns::Ref<OAuthAPI>::adopt(new OAuthAPI(credentials, authenticationURL, baseURL));
}

ns::Ref<OAuthAPI> OAuthAPI::apiWithCredentials(const ns::Dictionary& credentials, const ns::URL& baseURL) {
  return apiWithCredentials(credentials, baseURL, baseURL);
}

OAuthAPI::OAuthAPI(const ns::Dictionary& credentials, const ns::URL& authenticationURL,
                   const ns::URL& baseURL)
    : credentials_(OAuthCredentialConcreteStore::storeWithCredentials(credentials)),
      authenticationURL_(authenticationURL),
      baseURL_(baseURL) {
  // The order matters: earlier items must be moved before the consumer-key check, which may wipe
  // them, and that check must come before the reads below, or tokens issued for another consumer
  // key would be loaded into the store.
  moveEarlierKeyedItems();
  const ns::Value* consumerKey = credentials.find(kOAuthCredentialConsumerKey);
  _invalidateLocalCredentialsIfConsumerKeyHasChanged(consumerKey != nullptr &&
                                                             consumerKey->string() != nullptr
                                                         ? std::optional<std::string>(*consumerKey->string())
                                                         : std::nullopt);
  // A pair arrives whole or not at all, so the store does not start with a token that lacks its
  // secret. Which pairs are held also decides whether a loader files the next token reply as a
  // request, new or refreshed access token.
  auto [requestToken, requestSecret] = findTokenPairFromKeychain(kRequestTokenItem, kRequestTokenSecretItem);
  credentials_->setRequestToken(requestToken);
  credentials_->setRequestTokenSecret(requestSecret);
  auto [accessToken, accessSecret] = findTokenPairFromKeychain(kAccessTokenItem, kAccessTokenSecretItem);
  credentials_->setAccessToken(accessToken);
  credentials_->setAccessTokenSecret(accessSecret);
  credentials_->setSessionHandle(findValueFromKeychainUsingName(kSessionHandleItem));
  setSignatureScheme(1);

  // The blocks capture a bare this, which keeps nothing alive; the destructor therefore has to
  // remove them.
  ns::NotificationCenter& center = ns::NotificationCenter::defaultCenter();
  center.addObserver(this, OAuthNotificationRequestTokenReceived, nullptr,
                     [this](const ns::Notification& notification) { _requestTokenReceived(notification); });
  center.addObserver(this, OAuthNotificationAccessTokenReceived, nullptr,
                     [this](const ns::Notification& notification) { _accessTokenReceived(notification); });
  center.addObserver(this, OAuthNotificationAccessTokenRefreshed, nullptr,
                     [this](const ns::Notification& notification) { _accessTokenRefreshed(notification); });
}

OAuthAPI::~OAuthAPI() {
  ns::NotificationCenter::defaultCenter().removeObserver(this);
  if (refreshTimer_) refreshTimer_->invalidate();
}

void OAuthAPI::setSignatureScheme(int scheme) {
  // The number is kept as given even when it has no name of its own: scheme 7 signs as HMAC-SHA1,
  // yet signatureScheme() still answers 7.
  signatureScheme_ = scheme;
  credentials_->setSignatureMethod(scheme == 0 ? "PLAINTEXT" : scheme == 2 ? "RSA-SHA1" : "HMAC-SHA1");
}

ns::Ref<OAuthAPIRequestLoader> OAuthAPI::createLoaderForMethod(
    const std::optional<std::string>& method, const std::optional<ns::URL>& url,
    const std::optional<URLRequestParameters>& parameters, const std::string& httpMethod,
    const ZDDelegate& onSuccess, const ZDDelegate& onFailure) {
  std::optional<ns::URL> requestURL;
  if (method) {
    // The method is resolved as a relative reference: against a base path of /v1/, "a/b" gives
    // /v1/a/b, while "/a/b" gives /a/b. Without a url the method has to be a complete URL itself.
    requestURL = url ? ns::URL::URLWithStringRelativeToURL(*method, *url) : ns::URL::URLWithString(*method);
  } else {
    // A bare host is refused, but a path of "/" or a query alone is enough. The null test comes
    // first because the other two read the URL.
    if (!url || (url->path().empty() && !url->query())) {
      throw ns::Exception(
          "OAuthNilMethodRequestException",
          "Nil was passed as the method to be performed on " + (url ? url->absoluteString() : "(null)"));
    }
    requestURL = url;
  }
  ns::Ref<OAuthURLRequest> request = OAuthURLRequest::requestWithURL(std::move(requestURL), parameters);
  request->setHTTPMethod(httpMethod);
  ns::Ref<OAuthAPIRequestLoader> loader = OAuthAPIRequestLoader::loaderWithRequest(request);
  // Must precede the load: loadSynchronously refuses to send without credentials. The store is
  // shared, not copied, so tokens from the reply land in this client.
  loader->setCredentials(credentials_);
  loader->setOnSuccess(onSuccess);
  loader->setOnFailure(onFailure);
  return loader;
}

ns::Ref<OAuthAPIRequestLoader> OAuthAPI::performMethod(const std::optional<std::string>& method,
                                                       const std::optional<ns::URL>& url,
                                                       const std::optional<URLRequestParameters>& parameters,
                                                       const std::string& httpMethod,
                                                       const ZDDelegate& onSuccess,
                                                       const ZDDelegate& onFailure) {
  ns::Ref<OAuthAPIRequestLoader> loader =
      createLoaderForMethod(method, url, parameters, httpMethod, onSuccess, onFailure);
  // Unusable credentials do not fail inside this call: the loader queues onFailure on the main run
  // loop, so the caller has the returned loader in hand first.
  loader->loadSynchronously(false);
  return loader;
}

ns::Ref<OAuthAPIRequestLoader> OAuthAPI::performMethod(const std::optional<std::string>& method,
                                                       const std::optional<ns::URL>& url,
                                                       const std::optional<URLRequestParameters>& parameters,
                                                       const ZDDelegate& onSuccess,
                                                       const ZDDelegate& onFailure) {
  return performMethod(method, url, parameters, "GET", onSuccess, onFailure);
}

ns::Ref<OAuthAPIRequestLoader> OAuthAPI::performMethod(const std::optional<std::string>& method,
                                                       const ZDDelegate& onSuccess,
                                                       const ZDDelegate& onFailure) {
  return performMethod(method, baseURL_, std::nullopt, "GET", onSuccess, onFailure);
}

ns::Data OAuthAPI::dataForURL(const ns::URL& url, const std::optional<std::string>& method,
                              const std::optional<URLRequestParameters>& parameters) {
  // The delegates are empty because a synchronous load calls neither of them. The caller judges
  // the result by the body alone, which is empty when the credentials were unusable.
  ns::Ref<OAuthAPIRequestLoader> loader = createLoaderForMethod(method, url, parameters, "GET", {}, {});
  loader->loadSynchronously(true);
  return loader->data();
}

ns::Data OAuthAPI::dataForMethod(const std::optional<std::string>& method,
                                 const std::optional<URLRequestParameters>& parameters) {
  return dataForURL(baseURL_, method, parameters);
}

ns::Data OAuthAPI::dataForMethod(const std::optional<std::string>& method) {
  return dataForURL(baseURL_, method, std::nullopt);
}

ns::Ref<OAuthAPIRequestLoader> OAuthAPI::createLoaderForRequestToken() {
  // With neither kind of token held, the loader files the "oauth_token" of the reply as a request
  // token. The old pair goes when the loader is made, not when it is started.
  credentials_->setRequestToken(std::nullopt);
  credentials_->setRequestTokenSecret(std::nullopt);
  return createLoaderForMethod(
      std::nullopt, requestTokenURL_, std::nullopt, "GET",
      ZDDelegate(this, &OAuthAPI::_authenticationRequestForRequestTokenSuccessfulLoad), ZDDelegate());
}

ns::Ref<OAuthAPIRequestLoader> OAuthAPI::createLoaderForAccessToken() {
  // No delegate is needed to collect the token: the loader puts it into the shared store and posts
  // a notification that the constructor subscribed to. While a request token and no access token
  // is held, the reply counts as the exchange of one for the other.
  return createLoaderForMethod(std::nullopt, accessTokenURL_, std::nullopt, "GET", ZDDelegate(),
                               ZDDelegate());
}

void OAuthAPI::_authenticationRequestForRequestTokenSuccessfulLoad(const ns::Value&, const ns::Value&) {}

void OAuthAPI::setAccessToken(const std::optional<std::string>& token,
                              const std::optional<std::string>& secret) {
  // The store is set before the notification goes out, so an observer that reads it finds the new
  // pair.
  credentials_->setAccessToken(token);
  credentials_->setAccessTokenSecret(secret);
  // A missing token or secret is left out of the dictionary, not stored as an empty text. No
  // "oauth_expires_in" is passed either, and writeExpiryDate takes that as a lifetime of 0.
  ns::Dictionary userInfo;
  if (token) userInfo.setObject(*token, "oauth_token");
  if (secret) userInfo.setObject(*secret, "oauth_token_secret");
  ns::NotificationCenter::defaultCenter().postNotification(OAuthNotificationAccessTokenReceived, nullptr,
                                                           userInfo);
}

void OAuthAPI::_authenticationRequestForUserPermissionsConfirmationAtURL(const ns::URL& url) {
  plat::ExternalBrowser::open(url.absoluteString());
}

void OAuthAPI::_automaticallyRefreshAccessToken() {
  // The session handle identifies the session to renew. The reply is filed as a refresh when an
  // access token and no request token is held, and the refreshed-token notification follows.
  URLRequestParameters parameters{
      URLRequestParameter::parameterWithName("oauth_session_handle", credentials_->sessionHandle())};
  try {
    // Throws when the access-token URL is unset or a bare host, which createLoaderForMethod
    // refuses. A failure of the connection does not come through here; the loader announces it
    // with the error notification.
    performMethod(std::nullopt, accessTokenURL_, parameters, "GET", ZDDelegate(), ZDDelegate());
  } catch (const ns::Exception& exception) {
    // A timer has no caller to hand the failure to; the next firing tries again.
    ZDLog("OAuth access-token refresh not sent: %s: %s", exception.name().c_str(),
          exception.reason().c_str());
  }
}
