// The credential store: signing keys, the OAuth parameter list, and fresh nonces and timestamps.
#include <gtest/gtest.h>

#include <regex>

#include "platform/ns/time/Date.h"
#include "social/foundation/oauth/OAuthCredentialConcreteStore.h"

namespace {

// The signature method is not part of the credentials, so it is set separately here. The lists
// checked below show it as oauth_signature_method, right after the consumer key when no token is
// held.
ns::Ref<OAuthCredentialConcreteStore> storeWith(std::initializer_list<ns::Dictionary::Entry> entries) {
  auto store = OAuthCredentialConcreteStore::storeWithCredentials(ns::Dictionary(entries));
  store->setSignatureMethod("HMAC-SHA1");
  return store;
}

std::vector<std::string> namesOf(const URLRequestParameters& parameters) {
  std::vector<std::string> names;
  for (const auto& parameter : parameters) names.push_back(parameter->name());
  return names;
}

TEST(OAuthCredentialConcreteStore, SigningKeyAndTokenByWhatIsHeld) {
  // The secret holds an ampersand and a space to show the escaping: "a&b c" becomes "a%26b%20c".
  // The bare "&" after it separates the two secrets and stays even when there is no token secret.
  auto store = storeWith({{kOAuthCredentialConsumerKey, "key"}, {kOAuthCredentialConsumerSecret, "a&b c"}});
  EXPECT_EQ(store->signingKey(), "a%26b%20c&");
  URLRequestParameters withoutToken = store->oauthParameters();
  EXPECT_EQ(namesOf(withoutToken),
            (std::vector<std::string>{"oauth_consumer_key", "oauth_signature_method", "oauth_timestamp",
                                      "oauth_nonce", "oauth_version"}));
  EXPECT_EQ(withoutToken[0]->value(), "key");
  EXPECT_EQ(withoutToken[1]->value(), "HMAC-SHA1");
  EXPECT_EQ(withoutToken[4]->value(), "1.0");

  store->setRequestToken("request");
  store->setRequestTokenSecret("request/secret");
  EXPECT_EQ(store->signingKey(), "a%26b%20c&request%2Fsecret");
  URLRequestParameters withRequestToken = store->oauthParameters();
  // A held token makes the list one longer: oauth_token goes in at index 1, and the entries after
  // the consumer key move down by one.
  ASSERT_EQ(withRequestToken.size(), 6u);
  EXPECT_EQ(withRequestToken[1]->name(), "oauth_token");
  EXPECT_EQ(withRequestToken[1]->value(), "request");

  // The request token and its secret are still held, so this shows that an access token takes
  // precedence over them in the token secret, the signing key and the parameter list.
  store->setAccessToken("access");
  store->setAccessTokenSecret("access secret");
  EXPECT_EQ(store->tokenSecret(), "access secret");
  EXPECT_EQ(store->signingKey(), "a%26b%20c&access%20secret");
  EXPECT_EQ(store->oauthParameters()[1]->value(), "access");

  // The access secret is left in place. Removing the token alone must bring back the request pair,
  // or requests would carry one token and be signed with another's secret.
  store->setAccessToken(std::nullopt);
  EXPECT_EQ(store->accessToken(), std::nullopt);
  EXPECT_EQ(store->tokenSecret(), "request/secret") << "the access secret counts only with its token";
}

TEST(OAuthCredentialConcreteStore, NoncesAreNewUUIDsAndTimestampsAreWholeSeconds) {
  auto store = storeWith({{kOAuthCredentialConsumerKey, "key"}, {kOAuthCredentialConsumerSecret, "secret"}});
  const std::regex uuid("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}");
  // Two lists made within one second: retried on the rare run that straddles a second boundary.
  for (int attempt = 0; attempt < 5; ++attempt) {
    double before = ns::Date::now().timeIntervalSince1970();
    URLRequestParameters first = store->oauthParameters();
    URLRequestParameters second = store->oauthParameters();
    double after = ns::Date::now().timeIntervalSince1970();
    // Equal whole seconds before and after mean that both lists were made in that second. Readings
    // of 10.2 and 10.9 are used, while 10.9 and 11.1 start another attempt.
    if (static_cast<long long>(before) != static_cast<long long>(after)) continue;
    EXPECT_EQ(first[2]->value(), std::to_string(static_cast<long long>(before)));
    EXPECT_EQ(first[2]->value(), second[2]->value());
    EXPECT_TRUE(std::regex_match(*first[3]->value(), uuid)) << *first[3]->value();
    // The timestamps are equal here, so the nonce is what tells two requests of the same second
    // apart.
    EXPECT_NE(first[3]->value(), second[3]->value());
    return;
  }
  FAIL() << "every attempt straddled a second";
}

TEST(OAuthCredentialConcreteStore, AReadyMadeVersionParameterReplacesTheDefault) {
  ns::Dictionary credentials{{kOAuthCredentialConsumerKey, "key"}};
  // The credential is a finished parameter object, not a string, so it takes the place of the
  // whole default entry, at the end of the list.
  credentials.setObject(ns::Value(URLRequestParameter::parameterWithName("oauth_version", "1.0a")),
                        kOAuthCredentialVersionParameter);
  auto store = OAuthCredentialConcreteStore::storeWithCredentials(credentials);
  EXPECT_EQ(store->oauthParameters().back()->value(), "1.0a");
  EXPECT_EQ(store->signingKey(), "&") << "no consumer secret reads as empty";
}

}  // namespace
