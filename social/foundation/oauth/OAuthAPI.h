// OAuthAPI: the OAuth 1.0 client of the service. It holds the credential store, makes one request
// loader per call (signed against the base URL), runs the token exchange (request token,
// authorisation, access token), keeps the tokens in the keychain between runs, and refreshes the
// access token on a timer.
//
// Persistence: at creation a changed consumer key wipes the stored tokens, then the five token items
// are read into the store. The API observes the token notifications of its loaders (from any
// sender): a request token, a new access token and a refreshed access token are written to the
// keychain as they arrive; a new access token also writes its expiry date to the user defaults
// ("OAuthAutomaticTokenRefreshLastExpiryDate", seconds since 2001) and, when it has a lifetime,
// starts the repeating refresh timer. Keychain items are internet passwords under the origins
// (ns::URLOrigin) of the authentication URL (security domain) and the base URL (server), so every
// spelling of one server finds them; a write replaces an item only once the new value is stored. An
// item found only under an earlier keying (the URL's host as written, with its port where the URL
// wrote one, or the host alone) is moved to the origin at creation; an item under the host alone
// counts for any port of it only while this build keeps no item of its own for another port of that
// host. Main thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ns/net/URL.h"
#include "platform/ns/runloop/Notification.h"
#include "platform/ns/runloop/Timer.h"
#include "platform/plat/system/Keychain.h"
#include "social/foundation/common/ZDCallbackable.h"
#include "social/foundation/common/ZDDelegate.h"
#include "social/foundation/oauth/OAuthAPIRequestLoader.h"
#include "social/foundation/oauth/OAuthCredentialConcreteStore.h"
#include "social/foundation/oauth/OAuthEarlierKeyedServer.h"
#include "social/foundation/oauth/URLRequestParameter.h"

class OAuthAPI final : public ns::Object, public ZDCallbackable {
 public:
  // The user default holding the expiry of the last access token received.
  static constexpr const char* kLastExpiryDateKey = "OAuthAutomaticTokenRefreshLastExpiryDate";

  // An API for the credentials (a dictionary holding kOAuthCredentialConsumerKey and
  // kOAuthCredentialConsumerSecret) against the base URL, with the keychain's security domain taken
  // from the authentication URL (initWithCredentials:authenticationURL:andBaseURL:), or from the base
  // URL too (initWithCredentials:andBaseURL:).
  static ns::Ref<OAuthAPI> apiWithCredentials(const ns::Dictionary& credentials,
                                              const ns::URL& authenticationURL, const ns::URL& baseURL);
  static ns::Ref<OAuthAPI> apiWithCredentials(const ns::Dictionary& credentials, const ns::URL& baseURL);

  const ns::Ref<OAuthCredentialConcreteStore>& credentials() const { return credentials_; }
  const ns::URL& baseURL() const { return baseURL_; }
  const ns::URL& authenticationURL() const { return authenticationURL_; }
  const std::optional<ns::URL>& oauthRequestTokenURL() const { return requestTokenURL_; }
  void setOauthRequestTokenURL(std::optional<ns::URL> url) { requestTokenURL_ = std::move(url); }
  const std::optional<ns::URL>& oauthAuthorizeTokenURL() const { return authorizeTokenURL_; }
  void setOauthAuthorizeTokenURL(std::optional<ns::URL> url) { authorizeTokenURL_ = std::move(url); }
  const std::optional<ns::URL>& oauthGetAccessTokenURL() const { return accessTokenURL_; }
  void setOauthGetAccessTokenURL(std::optional<ns::URL> url) { accessTokenURL_ = std::move(url); }
  int signatureScheme() const { return signatureScheme_; }
  // 0 PLAINTEXT, 2 RSA-SHA1 (which signing refuses), anything else HMAC-SHA1.
  void setSignatureScheme(int scheme);
  // The repeating refresh timer, or null.
  const ns::Ref<ns::Timer>& refreshTimer() const { return refreshTimer_; }

  // A new, unstarted loader for the method (a path) resolved against url, or for url itself when the
  // method is nothing; throws ns::Exception "OAuthNilMethodRequestException" when the method is
  // nothing and url has neither path nor query.
  ns::Ref<OAuthAPIRequestLoader> createLoaderForMethod(const std::optional<std::string>& method,
                                                       const std::optional<ns::URL>& url,
                                                       const std::optional<URLRequestParameters>& parameters,
                                                       const std::string& httpMethod,
                                                       const ZDDelegate& onSuccess,
                                                       const ZDDelegate& onFailure);
  // The same loader, started asynchronously; "GET" when no HTTP method is given; the base URL and no
  // parameters for the shortest form.
  ns::Ref<OAuthAPIRequestLoader> performMethod(const std::optional<std::string>& method,
                                               const std::optional<ns::URL>& url,
                                               const std::optional<URLRequestParameters>& parameters,
                                               const std::string& httpMethod, const ZDDelegate& onSuccess,
                                               const ZDDelegate& onFailure);
  ns::Ref<OAuthAPIRequestLoader> performMethod(const std::optional<std::string>& method,
                                               const std::optional<ns::URL>& url,
                                               const std::optional<URLRequestParameters>& parameters,
                                               const ZDDelegate& onSuccess, const ZDDelegate& onFailure);
  ns::Ref<OAuthAPIRequestLoader> performMethod(const std::optional<std::string>& method,
                                               const ZDDelegate& onSuccess, const ZDDelegate& onFailure);
  // Loads the method synchronously (no delegate) and returns the reply's body.
  ns::Data dataForURL(const ns::URL& url, const std::optional<std::string>& method,
                      const std::optional<URLRequestParameters>& parameters);
  ns::Data dataForMethod(const std::optional<std::string>& method,
                         const std::optional<URLRequestParameters>& parameters);
  ns::Data dataForMethod(const std::optional<std::string>& method);

  // Forgets the held request token, then returns a "GET" loader for oauthRequestTokenURL.
  ns::Ref<OAuthAPIRequestLoader> createLoaderForRequestToken();
  // A "GET" loader for oauthGetAccessTokenURL with empty delegates.
  ns::Ref<OAuthAPIRequestLoader> createLoaderForAccessToken();

  // Installs an access token (the service's login hands one over) and posts the access-token
  // notification with "oauth_token" and "oauth_token_secret", through which it reaches the keychain.
  void setAccessToken(const std::optional<std::string>& token, const std::optional<std::string>& secret);
  std::optional<std::string> getAccessToken() const { return credentials_->accessToken(); }
  std::optional<std::string> getRequestToken() const { return credentials_->requestToken(); }
  // True when an access token is held (and needs no refresh, which never happens).
  bool isAuthenticated() const { return getAccessToken().has_value() && !shouldAccessTokenBeRefreshed(); }
  bool shouldAccessTokenBeRefreshed() const { return false; }
  // Removes the five token items from the keychain and the store, and stops the refresh timer; the
  // consumer key's item stays.
  void removeAllCredentials();

  bool canReceiveCallbacksNow() override { return true; }

  // Opens the URL in the system's browser, for the user to authorise a request token.
  void _authenticationRequestForUserPermissionsConfirmationAtURL(const ns::URL& url);

  // The keychain item of this API's server, by item name.
  plat::KeychainAttributes _getKeychainFindQuery(std::string_view name) const;
  // The servers under which earlier releases kept this client's items, in the order the items were
  // made, each once, with whether an access token is among them: a store that recorded no owner was
  // written for these.
  static std::vector<OAuthEarlierKeyedServer> serversOfEarlierKeyedItems();
  // The origins this build keeps an access token under.
  static std::vector<std::string> originsOfOwnTokens();
  // Stores the value under the name (nothing removes the item). A refused write is reported as the
  // assertion "Failed adding to keychain: %d" with the status; the old value, if any, then stays.
  void addToKeychainUsingName(std::string_view name, const std::optional<std::string>& value);
  // Whether the keychain can keep a new account's token now: a probe larger than a token pair is
  // written beside this server's items and removed again. False, with a log line, when the write is
  // refused (a full disk): a login that makes an account is then not to be sent, since the account
  // would be lost to the device with its token.
  bool hasRoomForAccessToken() const;
  // The stored value, from the item of this API's server or, failing that, one an earlier keying kept
  // for it (_getEarlierKeyedItems); nothing when there is none or the keychain fails. Reads only.
  std::optional<std::string> findValueFromKeychainUsingName(std::string_view name) const;
  // Moves the items an earlier keying kept for this API's server to its origin, each item that has
  // no value there yet; done once, at creation, before anything is read or written.
  void moveEarlierKeyedItems();
  void removeValueFromKeychainUsingName(std::string_view name);
  // A stored token with its secret; neither (and both items removed) when only one is stored.
  std::pair<std::optional<std::string>, std::optional<std::string>> findTokenPairFromKeychain(
      std::string_view tokenName, std::string_view secretName);

 private:
  // Keychain item names: the five tokens, in the order they are loaded into the store, and the
  // consumer key they belong to.
  static constexpr const char* kRequestTokenItem = "oauth_token_request";
  static constexpr const char* kRequestTokenSecretItem = "oauth_token_request_secret";
  static constexpr const char* kAccessTokenItem = "oauth_token_access";
  static constexpr const char* kAccessTokenSecretItem = "oauth_token_access_secret";
  static constexpr const char* kSessionHandleItem = "oauth_session_handle";
  static constexpr const char* kConsumerKeyItem = "kOAuthCredentialConsumerKey";
  // The probe hasRoomForAccessToken writes; a kill may leave it, which reads as nothing.
  static constexpr const char* kRoomProbeItem = "oauth_token_access_room";

  OAuthAPI(const ns::Dictionary& credentials, const ns::URL& authenticationURL, const ns::URL& baseURL);
  ~OAuthAPI() override;

  // The items of the name that earlier keyings kept for this API's server: those under its origin in
  // another spelling (ns::URLOrigin reads it as this one now) first, then the port written one. An
  // item kept under the host alone counts for any port of it only while no item of this build is kept
  // under another origin of that host.
  std::vector<plat::KeychainAttributes> _getEarlierKeyedItems(std::string_view name) const;
  // Wipes the stored tokens when the stored consumer key differs from this one (or none is stored),
  // then stores this one.
  void _invalidateLocalCredentialsIfConsumerKeyHasChanged(const std::optional<std::string>& consumerKey);
  void _requestTokenReceived(const ns::Notification& notification);
  void _accessTokenReceived(const ns::Notification& notification);
  void _accessTokenRefreshed(const ns::Notification& notification);
  // Writes now plus the reply's "oauth_expires_in" (0 when absent) as the expiry date; returns the lifetime.
  int writeExpiryDate(const ns::Dictionary& parameters);
  // Run by the refresh timer: asks oauthGetAccessTokenURL for a new access token with the session handle.
  void _automaticallyRefreshAccessToken();
  // The request-token loader's success step, which needs to do nothing: the loader has taken the
  // token from the reply.
  void _authenticationRequestForRequestTokenSuccessfulLoad(const ns::Value& loader, const ns::Value& extra);

  ns::Ref<OAuthCredentialConcreteStore> credentials_;
  ns::URL authenticationURL_;
  ns::URL baseURL_;
  std::optional<ns::URL> requestTokenURL_;
  std::optional<ns::URL> authorizeTokenURL_;
  std::optional<ns::URL> accessTokenURL_;
  int signatureScheme_ = 1;
  ns::Ref<ns::Timer> refreshTimer_;
};
