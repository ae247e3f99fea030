// Credentials, the signing key and the OAuth parameters.
#include "social/foundation/oauth/OAuthCredentialConcreteStore.h"

#include <cmath>

#include "platform/ns/objects/UUID.h"
#include "platform/ns/time/Date.h"
#include "social/foundation/oauth/URLEscapingAdditions.h"

// Turns a dictionary of credentials into what signing a request needs: a key made from the
// secrets, and the list of OAuth parameters sent with it. Both are worked out afresh from the
// dictionary on each call, so a changed credential counts from the next signing. The key and the
// token parameter choose between access and request token by the same rule and must keep agreeing.
ns::Ref<OAuthCredentialConcreteStore> OAuthCredentialConcreteStore::storeWithCredentials(
    const ns::Dictionary& credentials) {
  return ns::Ref<OAuthCredentialConcreteStore>::adopt(new OAuthCredentialConcreteStore(credentials));
}

// A missing key and a value that is not a string both read as nothing; an empty string still
// counts as a value.
std::optional<std::string> OAuthCredentialConcreteStore::text(const char* key) const {
  const ns::Value* value = credentials_.find(key);
  if (value == nullptr || value->string() == nullptr) return std::nullopt;
  return *value->string();
}

void OAuthCredentialConcreteStore::set(const char* key, std::optional<std::string> value) {
  if (value) {
    credentials_.setObject(std::move(*value), key);
  } else {
    // Nothing removes the entry rather than storing an empty string, which text() would report as
    // present.
    credentials_.removeObjectForKey(key);
  }
}

std::string OAuthCredentialConcreteStore::tokenSecret() const {
  // An access token without a secret yields "", never the request token's secret, which would not
  // belong to the token sent.
  if (accessToken()) return accessTokenSecret().value_or("");
  if (requestToken()) return requestTokenSecret().value_or("");
  return "";
}

std::string OAuthCredentialConcreteStore::signingKey() const {
  using URLEscapingAdditions::stringByAddingURIPercentEscapes;
  // The "&" stays even when a secret is empty: consumer secret "abc" without a token gives "abc&".
  // Escaping each part first keeps an "&" inside a secret from passing for the separator.
  return stringByAddingURIPercentEscapes(consumerSecret().value_or("")) + "&" +
         stringByAddingURIPercentEscapes(tokenSecret());
}

std::string OAuthCredentialConcreteStore::timestamp() const {
  // Whole seconds, rounded down: 1700000000.9 gives "1700000000". Without the cast, to_string
  // would print decimals.
  return std::to_string(static_cast<long long>(std::floor(ns::Date::now().timeIntervalSince1970())));
}

URLRequestParameters OAuthCredentialConcreteStore::oauthParameters() const {
  URLRequestParameters parameters;
  parameters.push_back(oauthConsumerKeyParameter());
  // Left out entirely when there is neither token, as when asking for a request token.
  if (ns::Ref<URLRequestParameter> token = oauthTokenParameter()) parameters.push_back(std::move(token));
  parameters.push_back(oauthSignatureMethodParameter());
  parameters.push_back(oauthTimestampParameter());
  // A new nonce on every call, so two calls never give the same list; sign and send from one.
  parameters.push_back(oauthNonceParameter());
  parameters.push_back(oauthVersionParameter());
  return parameters;
}

ns::Ref<URLRequestParameter> OAuthCredentialConcreteStore::oauthConsumerKeyParameter() const {
  return URLRequestParameter::parameterWithName("oauth_consumer_key", consumerKey());
}

ns::Ref<URLRequestParameter> OAuthCredentialConcreteStore::oauthTokenParameter() const {
  std::optional<std::string> token = accessToken() ? accessToken() : requestToken();
  if (!token) return nullptr;
  return URLRequestParameter::parameterWithName("oauth_token", std::move(token));
}

ns::Ref<URLRequestParameter> OAuthCredentialConcreteStore::oauthSignatureMethodParameter() const {
  return URLRequestParameter::parameterWithName("oauth_signature_method", signatureMethod());
}

ns::Ref<URLRequestParameter> OAuthCredentialConcreteStore::oauthTimestampParameter() const {
  return URLRequestParameter::parameterWithName("oauth_timestamp", timestamp());
}

ns::Ref<URLRequestParameter> OAuthCredentialConcreteStore::oauthNonceParameter() const {
  return URLRequestParameter::parameterWithName("oauth_nonce", ns::UUID().UUIDString());
}

ns::Ref<URLRequestParameter> OAuthCredentialConcreteStore::oauthVersionParameter() const {
  if (const ns::Value* replacement = credentials_.find(kOAuthCredentialVersionParameter)) {
    // A stored parameter object replaces the whole parameter, name included; a value of another
    // kind falls through to "1.0".
    if (ns::Ref<URLRequestParameter> parameter = replacement->objectAs<URLRequestParameter>())
      return parameter;
  }
  return URLRequestParameter::parameterWithName("oauth_version", "1.0");
}
