// OAuthCredentialConcreteStore: the OAuth client's credentials (consumer key and secret, request and
// access tokens with their secrets, session handle, signature method) in one dictionary, and what
// signing needs of them: the OAuth protocol parameters of a request and the signing key.
//
// The dictionary's keys are the constants below; "versionParameter" may hold a ready-made
// URLRequestParameter that replaces the default "oauth_version". Main thread.
#pragma once

#include <optional>
#include <string>

#include "platform/ns/collections/Dictionary.h"
#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"
#include "social/foundation/oauth/URLRequestParameter.h"

inline constexpr const char* kOAuthCredentialConsumerKey = "kOAuthCredentialConsumerKey";
inline constexpr const char* kOAuthCredentialConsumerSecret = "kOAuthCredentialConsumerSecret";
inline constexpr const char* kOAuthCredentialRequestToken = "kOAuthCredentialRequestToken";
inline constexpr const char* kOAuthCredentialRequestTokenSecret = "kOAuthCredentialRequestTokenSecret";
inline constexpr const char* kOAuthCredentialAccessToken = "kOAuthCredentialAccessToken";
inline constexpr const char* kOAuthCredentialAccessTokenSecret = "kOAuthCredentialAccessTokenSecret";
inline constexpr const char* kOAuthCredentialSessionHandle = "kOAuthCredentialSessionHandle";
inline constexpr const char* kOAuthSignatureMethod = "kOAuthSignatureMethod";
inline constexpr const char* kOAuthCredentialVersionParameter = "versionParameter";

class OAuthCredentialConcreteStore final : public ns::Object {
 public:
  // A store holding a copy of the credentials (initWithCredentials:).
  static ns::Ref<OAuthCredentialConcreteStore> storeWithCredentials(const ns::Dictionary& credentials);

  std::optional<std::string> consumerKey() const { return text(kOAuthCredentialConsumerKey); }
  std::optional<std::string> consumerSecret() const { return text(kOAuthCredentialConsumerSecret); }
  std::optional<std::string> requestToken() const { return text(kOAuthCredentialRequestToken); }
  std::optional<std::string> requestTokenSecret() const { return text(kOAuthCredentialRequestTokenSecret); }
  std::optional<std::string> accessToken() const { return text(kOAuthCredentialAccessToken); }
  std::optional<std::string> accessTokenSecret() const { return text(kOAuthCredentialAccessTokenSecret); }
  std::optional<std::string> sessionHandle() const { return text(kOAuthCredentialSessionHandle); }
  std::optional<std::string> signatureMethod() const { return text(kOAuthSignatureMethod); }

  // Each stores the value, or removes the entry for nothing.
  void setRequestToken(std::optional<std::string> token) {
    set(kOAuthCredentialRequestToken, std::move(token));
  }
  void setRequestTokenSecret(std::optional<std::string> secret) {
    set(kOAuthCredentialRequestTokenSecret, std::move(secret));
  }
  void setAccessToken(std::optional<std::string> token) {
    set(kOAuthCredentialAccessToken, std::move(token));
  }
  void setAccessTokenSecret(std::optional<std::string> secret) {
    set(kOAuthCredentialAccessTokenSecret, std::move(secret));
  }
  void setSessionHandle(std::optional<std::string> handle) {
    set(kOAuthCredentialSessionHandle, std::move(handle));
  }
  void setSignatureMethod(std::string method) { set(kOAuthSignatureMethod, std::move(method)); }

  // The access token's secret when an access token is held, else the request token's when a request
  // token is held, else "".
  std::string tokenSecret() const;
  // The escaped consumer secret and the escaped token secret joined by "&" (ends in "&" without a token).
  std::string signingKey() const;
  // Whole seconds since 1970, in decimal.
  std::string timestamp() const;

  // The OAuth parameters of one request, in this order: oauth_consumer_key, oauth_token (the access
  // token, else the request token; left out without either), oauth_signature_method,
  // oauth_timestamp, oauth_nonce (a new UUID) and oauth_version ("1.0" unless replaced).
  URLRequestParameters oauthParameters() const;

  ns::Ref<URLRequestParameter> oauthConsumerKeyParameter() const;
  // Null when no token is held.
  ns::Ref<URLRequestParameter> oauthTokenParameter() const;
  ns::Ref<URLRequestParameter> oauthSignatureMethodParameter() const;
  ns::Ref<URLRequestParameter> oauthTimestampParameter() const;
  ns::Ref<URLRequestParameter> oauthNonceParameter() const;
  ns::Ref<URLRequestParameter> oauthVersionParameter() const;

 private:
  explicit OAuthCredentialConcreteStore(const ns::Dictionary& credentials) : credentials_(credentials) {}
  ~OAuthCredentialConcreteStore() override = default;

  std::optional<std::string> text(const char* key) const;
  void set(const char* key, std::optional<std::string> value);

  ns::Dictionary credentials_;
};
