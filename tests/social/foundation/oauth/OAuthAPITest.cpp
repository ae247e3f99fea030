// The OAuth client without a server: keychain persistence and its failure, the items earlier
// releases kept under other keys, the consumer-key check,
// token notifications, how token replies change the store, loader creation and its refusals, the
// hand-over to the presence pipe of XML replies only, error pages under a 2xx, and the token check
// that looks at a reply's first bytes only.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/ns/net/URLOrigin.h"
#include "platform/ns/objects/Exception.h"
#include "platform/ns/runloop/NotificationCenter.h"
#include "platform/ns/strings/StringEncoding.h"
#include "platform/ns/time/Date.h"
#include "platform/plat/files/FileContents.h"
#include "platform/plat/system/ExternalBrowser.h"
#include "platform/plat/threads/ThreadTime.h"
#include "social/foundation/oauth/OAuthAPI.h"
#include "social/foundation/oauth/OAuthNotifications.h"
#include "tests/social/foundation/oauth/OAuthTestSupport.h"
#include "tests/support/FailingFileWrites.h"

namespace {

using oauth_test::LoaderRecorder;
using oauth_test::OAuthTestEnvironment;

using oauth_test::url;

// Runs the OAuth client against a real keychain file and recorded hooks, with no server behind it.
// Most tests make a client, change its state, destroy it and make another, which stands for the
// next run of the program and must pick up what the first one stored. The keychain is read and
// filled directly, beside the client, so that what was stored is checked independently. Replies
// are played in by hand: a load for an XML reply goes to the recorded presence pipe, and the test
// then calls the loader's connection methods in the order a connection would. Token changes are
// observed through notifications and the credential store.
ns::Dictionary consumer(const char* key) {
  return {{kOAuthCredentialConsumerKey, key}, {kOAuthCredentialConsumerSecret, "consumer secret"}};
}

class OAuthAPITest : public OAuthTestEnvironment {
 protected:
  // Making a client does real work: it compares the stored consumer key, wipes or moves stored
  // items and loads the tokens. What a test puts into the keychain for loading must therefore be
  // there before this call.
  ns::Ref<OAuthAPI> makeAPI(const char* key = "key-1") {
    return OAuthAPI::apiWithCredentials(consumer(key), url("https://auth.example/login"),
                                        url("https://api.example/"));
  }

  // The item as the keychain holds it, looked up without the API: under the servers' origins.
  std::optional<std::string> item(const char* name) const {
    // An origin carries no path, so the URLs given to makeAPI lose their trailing slash here. The
    // security domain comes from the login URL, the server from the API URL.
    return itemUnder(name, "https://auth.example", "https://api.example");
  }
  static std::optional<std::string> itemUnder(const std::string& name, const std::string& domain,
                                              const std::string& server) {
    std::string value;
    const plat::KeychainAttributes query = tokenItem(name, domain, server);
    // A refused read looks the same as a missing item to the caller.
    if (plat::Keychain::defaultKeychain().copyMatching(query, &value) != plat::KeychainStatus::Success) {
      return std::nullopt;
    }
    return value;
  }

  // The one place where the tests build a token item's attributes, for adding as well as for
  // looking up. A client's item is found just when the client wrote the same attributes; a
  // difference in one of them reads as "not stored".
  static plat::KeychainAttributes tokenItem(const std::string& name, const std::string& domain,
                                            const std::string& server) {
    return {"internet password", domain, server, name, "default", 1868658036u};
  }

  // Answers the index-th load handed to the presence pipe as the pipe would: a status 200 head with
  // the content type, the body in the given pieces, the end.
  void answerThroughThePipe(size_t index, const std::string& contentType,
                            std::initializer_list<std::string> bodyPieces) {
    // at() throws if no such load was handed over, for example because the loader was not marked
    // as expecting an XML document.
    const auto& wrapped = hooks_.wrapped.at(index);
    ns::HTTPHeaderFields headers;
    headers.setValue(contentType, "Content-Type");
    wrapped.delegate->connectionDidReceiveResponse(*wrapped.connection,
                                                   ns::URLResponse(*wrapped.request.url(), 200, headers));
    // Each piece is a delivery of its own, so a body given in two pieces also tests that the
    // loader joins them.
    for (const std::string& piece : bodyPieces) {
      wrapped.delegate->connectionDidReceiveData(*wrapped.connection, ns::Data::fromString(piece));
    }
    wrapped.delegate->connectionDidFinishLoading(*wrapped.connection);
  }

  // The expiry lies in the user defaults, not in the keychain, as seconds since the reference
  // date; referenceNow() gives the present on the same scale.
  static double expiryDate() {
    return ns::UserDefaults::standardUserDefaults().doubleForKey(OAuthAPI::kLastExpiryDateKey);
  }
  static double referenceNow() { return ns::Date::now().timeIntervalSinceReferenceDate(); }
};

TEST_F(OAuthAPITest, AnInstalledAccessTokenIsStoredAndLoadedByTheNextRun) {
  auto api = makeAPI();
  // The consumer key is stored as soon as the client is made, before there is a token; later runs
  // compare their own key with it.
  EXPECT_EQ(item("kOAuthCredentialConsumerKey"), "key-1");
  EXPECT_FALSE(api->isAuthenticated());
  api->setAccessToken("access token", "access secret");
  EXPECT_TRUE(api->isAuthenticated());
  EXPECT_EQ(item("oauth_token_access"), "access token");
  EXPECT_EQ(item("oauth_token_access_secret"), "access secret");
  // Tokens installed by hand bring no session handle, so no such item may appear.
  EXPECT_EQ(item("oauth_session_handle"), std::nullopt);
  EXPECT_NEAR(expiryDate(), referenceNow(), 5.0) << "without a lifetime the token expires now";
  EXPECT_FALSE(api->refreshTimer());
  // The first client goes before the second is made, so that the second can get the token from the
  // keychain alone.
  api.reset();

  auto nextRun = makeAPI();
  EXPECT_EQ(nextRun->getAccessToken(), "access token");
  EXPECT_EQ(nextRun->credentials()->accessTokenSecret(), "access secret");
  EXPECT_TRUE(nextRun->isAuthenticated());

  struct stat status {};
  ASSERT_EQ(::stat(plat::Keychain::defaultKeychain().file().c_str(), &status), 0);
  // The mask keeps the permission bits: the owner may read and write, nobody else may do anything.
  EXPECT_EQ(status.st_mode & 0777, 0600u);
}

// Earlier releases kept the items under the server URL's host as written (the previous release, which
// every port of the host shared), then under its host and port as written, then under its origin as
// an earlier build spelt it. Such an item is read for the server it names, however its URL is spelt
// now, and moved to the origin; another server's stays.
TEST_F(OAuthAPITest, ItemsOfAnEarlierKeyingAreReadForTheirServerAndMovedToItsOrigin) {
  const struct {
    const char* name;
    std::string stored;  // the server and security domain attributes an earlier release wrote
    std::string url;     // the server URL now
    bool read;
  } cases[] = {
      {"host alone", "127.0.0.1", "https://127.0.0.1:47101/", true},
      {"host alone, other letter case", "LocalHost", "https://LOCALHOST:47101/", true},
      {"host and port", "127.0.0.1:47101", "https://127.0.0.1:047101/", true},
      {"host and the default port", "api.example:443", "HTTPS://API.example/", true},
      {"another port", "127.0.0.1:47102", "https://127.0.0.1:47101/", false},
      {"another host", "other.example", "https://api.example/", false},
      {"an origin spelt otherwise", "https://localhost.:47101", "https://LocalHost:47101/", true},
      {"an IPv6 origin spelt otherwise", "https://[0:0::1]:47101", "https://[::1]:47101/", true},
      {"an address spelt otherwise", "https://127.1:47101", "https://127.0.0.1:47101/", true},
      {"another origin", "https://127.0.0.1:47102", "https://127.1:47101/", false},
  };
  const char* const names[] = {"kOAuthCredentialConsumerKey", "oauth_token_access", "oauth_token_access_secret",
                               "oauth_session_handle"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    plat::Keychain keychain(plat::Keychain::defaultKeychain().file());
    // Each case starts with an empty keychain; otherwise the items left by the case before could
    // be read for this one.
    std::filesystem::remove(keychain.file());
    for (const char* name : names) {
      // The consumer key item must hold the key the client is made with. With another value the
      // client would take the tokens for those of a different consumer and wipe them, and the move
      // would go untested. Comparing the pointers works because both come from the same array.
      ASSERT_EQ(keychain.add(tokenItem(name, c.stored, c.stored), name == names[0] ? "key-1" : std::string("old ") + name),
                plat::KeychainStatus::Success);
    }
    auto api = OAuthAPI::apiWithCredentials(consumer("key-1"), url(c.url), url(c.url));
    const std::string origin = ns::URLOrigin::of(url(c.url))->text();
    // For another server's items two things count: the client must not use them, and they must
    // still be where that server's own client would look.
    if (!c.read) {
      EXPECT_EQ(api->getAccessToken(), std::nullopt);
      EXPECT_EQ(itemUnder("oauth_token_access", c.stored, c.stored), "old oauth_token_access") << "left for its server";
      continue;
    }
    EXPECT_EQ(api->getAccessToken(), "old oauth_token_access");
    EXPECT_EQ(api->credentials()->accessTokenSecret(), "old oauth_token_access_secret");
    EXPECT_EQ(api->credentials()->sessionHandle(), "old oauth_session_handle");
    // A move and not a copy: each item is gone from its old key and stands under the origin with
    // its value unchanged.
    for (const char* name : names) {
      EXPECT_EQ(itemUnder(name, c.stored, c.stored), std::nullopt) << name;
      EXPECT_EQ(itemUnder(name, origin, origin), name == names[0] ? "key-1" : std::string("old ") + name) << name;
    }
  }
}

// A kill while items move leaves some under the origin, some under the earlier key and some under
// both: each is found, the origin's first, and a logout removes both.
TEST_F(OAuthAPITest, ItemsCaughtHalfwayThroughTheirMoveAreAllFoundAndAllRemoved) {
  plat::Keychain keychain(plat::Keychain::defaultKeychain().file());
  const std::string host = "api.example";
  const std::string origin = "https://api.example";
  ASSERT_EQ(keychain.add(tokenItem("kOAuthCredentialConsumerKey", origin, origin), "key-1"), plat::KeychainStatus::Success);
  ASSERT_EQ(keychain.add(tokenItem("oauth_token_access", origin, origin), "moved token"), plat::KeychainStatus::Success);
  // This copy has another value than the one under the origin, so the test can tell which of the
  // two was read.
  ASSERT_EQ(keychain.add(tokenItem("oauth_token_access", host, host), "stale token"), plat::KeychainStatus::Success);
  ASSERT_EQ(keychain.add(tokenItem("oauth_token_access_secret", host, host), "secret"), plat::KeychainStatus::Success);
  auto api = OAuthAPI::apiWithCredentials(consumer("key-1"), url("https://api.example/"), url("https://api.example/"));
  EXPECT_EQ(api->getAccessToken(), "moved token");
  // The secret is still under the host while its token has moved. Both places must be searched, or
  // the token would look like half a pair and be dropped.
  EXPECT_EQ(api->credentials()->accessTokenSecret(), "secret");
  api->removeAllCredentials();
  for (const char* name : {"oauth_token_access", "oauth_token_access_secret"}) {
    EXPECT_EQ(itemUnder(name, origin, origin), std::nullopt) << name;
    // If the copy under the host stayed, the next client would read it and the user would be
    // signed in again after a logout.
    EXPECT_EQ(itemUnder(name, host, host), std::nullopt) << name << ": read again by the next run";
  }
  api.reset();
  // A third client repeats the check from the outside: nothing under either key brings the token
  // back.
  EXPECT_EQ(OAuthAPI::apiWithCredentials(consumer("key-1"), url("https://api.example/"), url("https://api.example/"))
                ->getAccessToken(),
            std::nullopt);
}

// The previous release, run again after an upgrade, logs in without the tokens it cannot read and
// keeps its new ones under the host alone. This build keeps an account of its own for one port of
// that host by then: another port gets none of those items, which stay where they are; the port with
// this build's account keeps its own.
TEST_F(OAuthAPITest, HostKeyedItemsGoToNoOtherPortOnceThisBuildKeepsAnAccountOnTheHost) {
  plat::Keychain keychain(plat::Keychain::defaultKeychain().file());
  const std::string own = "https://127.0.0.1:47101";
  const std::string host = "127.0.0.1";
  for (const auto& [name, value] :
       {std::pair{"kOAuthCredentialConsumerKey", "key-1"}, std::pair{"oauth_token_access", "own token"},
        std::pair{"oauth_token_access_secret", "own secret"}}) {
    ASSERT_EQ(keychain.add(tokenItem(name, own, own), value), plat::KeychainStatus::Success);
    // The same names again, under the host alone and with "later " before the token values to tell
    // the two sets apart. The consumer key is equal in both, so that no client here wipes tokens
    // over a changed consumer.
    ASSERT_EQ(keychain.add(tokenItem(name, host, host), name == std::string("kOAuthCredentialConsumerKey")
                                                            ? std::string(value)
                                                            : std::string("later ") + value),
              plat::KeychainStatus::Success);
  }
  auto otherPort = OAuthAPI::apiWithCredentials(consumer("key-1"), url("https://127.0.0.1:47102/"),
                                                url("https://127.0.0.1:47102/"));
  EXPECT_EQ(otherPort->getAccessToken(), std::nullopt);
  // Direct lookup follows the same rule as loading; a token refused at creation must not come back
  // through this call.
  EXPECT_EQ(otherPort->findValueFromKeychainUsingName("oauth_token_access"), std::nullopt);
  EXPECT_EQ(itemUnder("oauth_token_access", host, host), "later own token") << "left where it was";
  // The items were not copied to the other port's origin either, where its next run would have
  // found them.
  EXPECT_EQ(itemUnder("oauth_token_access", "https://127.0.0.1:47102", "https://127.0.0.1:47102"),
            std::nullopt);
  otherPort.reset();
  // The port with an account of its own still loads its own pair and not the later one under the
  // host.
  auto ownPort = OAuthAPI::apiWithCredentials(consumer("key-1"), url(own + "/"), url(own + "/"));
  EXPECT_EQ(ownPort->getAccessToken(), "own token");
  EXPECT_EQ(ownPort->credentials()->accessTokenSecret(), "own secret");
}

// Every start of the previous release keeps the consumer key's item under its server's host; only a
// sign-in there adds an access token. The keychain tells the two apart, and this build's own tokens
// (under origins) from that release's (under hosts).
TEST_F(OAuthAPITest, TheKeychainTellsASignInFromAStartAndThisBuildsTokensFromEarlierOnes) {
  plat::Keychain keychain(plat::Keychain::defaultKeychain().file());
  const struct {
    const char* server;
    const char* name;
  } items[] = {
      {"127.0.0.1", "kOAuthCredentialConsumerKey"},
      {"127.0.0.1", "oauth_token_access"},
      {"localhost", "kOAuthCredentialConsumerKey"},
      {"https://127.0.0.1:47101", "oauth_token_access"},
      {"https://localhost:47102", "kOAuthCredentialConsumerKey"},
  };
  for (const auto& each : items) {
    ASSERT_EQ(keychain.add(tokenItem(each.name, each.server, each.server), "value"),
              plat::KeychainStatus::Success);
  }
  std::vector<std::string> earlier;
  for (const OAuthEarlierKeyedServer& server : OAuthAPI::serversOfEarlierKeyedItems()) {
    // The host alone is compared, with the state appended, so one string per server shows which
    // servers are listed, in what order and whether a token was found.
    earlier.push_back(server.origin()->host() + (server.holdsToken() ? " signed in" : " started"));
  }
  EXPECT_EQ(earlier, (std::vector<std::string>{"127.0.0.1 signed in", "localhost started"}));
  // The origin on port 47102 holds a consumer key but no token, so it is not listed.
  EXPECT_EQ(OAuthAPI::originsOfOwnTokens(), std::vector<std::string>{"https://127.0.0.1:47101"});
}

// Reading an item is reading: one an earlier keying kept is found where it is, and only the move at
// an API's creation puts it under the origin.
TEST_F(OAuthAPITest, FindingAnItemOfAnEarlierKeyingLeavesItWhereItIs) {
  auto api = makeAPI();
  plat::Keychain keychain(plat::Keychain::defaultKeychain().file());
  // Added after the client was made, so the move at creation is already over and the item stays
  // under its hosts for the lookup.
  ASSERT_EQ(keychain.add(tokenItem("oauth_session_handle", "auth.example", "api.example"), "handle"),
            plat::KeychainStatus::Success);
  const std::string before = plat::readFileContents(keychain.file()).value_or("");
  EXPECT_EQ(api->findValueFromKeychainUsingName("oauth_session_handle"), "handle");
  // The whole file is compared with what it held before, which would show any rewriting, not just
  // a move of this one item.
  EXPECT_EQ(plat::readFileContents(keychain.file()).value_or(""), before);
  api.reset();
  // Making another client performs the move: the handle is loaded, stands under the origins and is
  // gone from the hosts.
  EXPECT_EQ(makeAPI()->credentials()->sessionHandle(), "handle");
  EXPECT_EQ(item("oauth_session_handle"), "handle");
  EXPECT_EQ(itemUnder("oauth_session_handle", "auth.example", "api.example"), std::nullopt);
}

// A run killed between a token's two writes leaves half a pair, which no server would take.
TEST_F(OAuthAPITest, AStoredTokenWithoutItsSecretOrASecretWithoutItsTokenIsDropped) {
  for (const char* stored : {"oauth_token_access", "oauth_token_access_secret", "oauth_token_request",
                             "oauth_token_request_secret"}) {
    auto api = makeAPI();
    // One half is written without the other, for each of the four halves in turn. The next client
    // must drop it from memory and from the keychain.
    api->addToKeychainUsingName(stored, "half");
    api.reset();
    auto nextRun = makeAPI();
    EXPECT_EQ(nextRun->getAccessToken(), std::nullopt) << stored;
    EXPECT_EQ(nextRun->credentials()->accessTokenSecret(), std::nullopt) << stored;
    EXPECT_EQ(nextRun->getRequestToken(), std::nullopt) << stored;
    EXPECT_EQ(nextRun->credentials()->requestTokenSecret(), std::nullopt) << stored;
    EXPECT_FALSE(nextRun->isAuthenticated()) << stored;
    // The deletion also leaves the keychain without a token for the next pass of the loop.
    EXPECT_EQ(item(stored), std::nullopt) << stored;
  }
}

TEST_F(OAuthAPITest, ANilTokenRemovesEveryTokenItem) {
  auto api = makeAPI();
  // The request token and the handle are put straight into the keychain, so that more than the
  // access pair is there to remove.
  api->addToKeychainUsingName("oauth_token_request", "r");
  api->addToKeychainUsingName("oauth_session_handle", "s");
  api->setAccessToken("a", "b");
  api->setAccessToken(std::nullopt, std::nullopt);
  for (const char* name : {"oauth_token_request", "oauth_token_request_secret", "oauth_token_access",
                           "oauth_token_access_secret", "oauth_session_handle"}) {
    EXPECT_EQ(item(name), std::nullopt) << name;
  }
  EXPECT_FALSE(api->isAuthenticated());
}

TEST_F(OAuthAPITest, AChangedConsumerKeyWipesStoredTokensBeforeTheyAreLoaded) {
  auto first = makeAPI("key-1");
  first->setAccessToken("access token", "access secret");
  first->addToKeychainUsingName("oauth_token_request", "request token");
  first.reset();
  // The control: with an unchanged consumer key the token survives a restart, so the loss below is
  // due to the key alone.
  auto sameKey = makeAPI("key-1");
  EXPECT_EQ(sameKey->getAccessToken(), "access token");
  sameKey.reset();

  // The stored "key-1" differs from "key-2", so the tokens go before they are loaded. They were
  // issued to the other consumer and could not be used with this one.
  auto otherKey = makeAPI("key-2");
  EXPECT_EQ(otherKey->getAccessToken(), std::nullopt);
  EXPECT_EQ(otherKey->getRequestToken(), std::nullopt);
  EXPECT_EQ(item("oauth_token_access"), std::nullopt);
  EXPECT_EQ(item("oauth_token_request"), std::nullopt);
  // The new key replaces the stored one, or each later run with "key-2" would see a change again
  // and wipe its own tokens.
  EXPECT_EQ(item("kOAuthCredentialConsumerKey"), "key-2");
}

TEST_F(OAuthAPITest, RemovingAllCredentialsKeepsTheConsumerKey) {
  auto api = makeAPI();
  api->setAccessToken("a", "b");
  api->removeAllCredentials();
  EXPECT_EQ(api->getAccessToken(), std::nullopt);
  EXPECT_EQ(item("oauth_token_access"), std::nullopt);
  // The consumer key belongs to the application and not to the login, so a logout leaves it in
  // place and the next start sees no change of consumer.
  EXPECT_EQ(item("kOAuthCredentialConsumerKey"), "key-1");
}

TEST_F(OAuthAPITest, ARefusedKeychainWriteIsReportedAndKeepsTheOldToken) {
  auto api = makeAPI();
  api->setAccessToken("old token", "old secret");
  {
    // File writes fail until the end of this block; the checks after it read the keychain normally
    // again.
    test_support::FailingFileWrites fullDisk;
    api->setAccessToken("new token", "new secret");
  }
  EXPECT_EQ(api->getAccessToken(), "new token") << "the running client keeps using the new token";
  // Fatal when empty, because the next line reads the first entry.
  ASSERT_FALSE(assertions_.empty());
  EXPECT_EQ(assertions_[0], "Failed adding to keychain: 5");
  EXPECT_EQ(item("oauth_token_access"), "old token") << "a failed replacement must not lose the stored token";
  // Token and secret are both the old ones, so the next run finds a pair that belongs together.
  EXPECT_EQ(item("oauth_token_access_secret"), "old secret");
}

// Whether a new account's token could be kept is found by writing: refused on a full disk, taken
// otherwise, and the probe leaves the keychain as it was either way.
TEST_F(OAuthAPITest, RoomForATokenIsFoundByAWriteThatLeavesNothingBehind) {
  auto api = makeAPI();
  // The file's whole contents before the probes, to be compared with what they leave behind.
  const std::string before = plat::readFileContents(plat::Keychain::defaultKeychain().file()).value_or("");
  EXPECT_TRUE(api->hasRoomForAccessToken());
  {
    test_support::FailingFileWrites fullDisk;
    // The answer comes from trying to write, so a full disk gives false and no exception.
    EXPECT_FALSE(api->hasRoomForAccessToken());
  }
  EXPECT_TRUE(assertions_.empty()) << "a probe is no keychain fault";
  EXPECT_EQ(plat::readFileContents(plat::Keychain::defaultKeychain().file()).value_or(""), before);
}

TEST_F(OAuthAPITest, AnAccessTokenWithALifetimeSetsTheExpiryAndStartsOneRefreshTimer) {
  auto api = makeAPI();
  ns::Dictionary reply{{"oauth_token", "t"},
                       {"oauth_token_secret", "s"},
                       {"oauth_session_handle", "h"},
                       {"oauth_expires_in", "3600"}};
  // Posted without a sender: the client takes the lifetime, the handle and the timer from the
  // dictionary alone.
  ns::NotificationCenter::defaultCenter().postNotification(OAuthNotificationAccessTokenReceived, nullptr,
                                                           reply);
  // The lifetime arrives as text and is added to the present time; the 5 s allow for the time the
  // test takes.
  EXPECT_NEAR(expiryDate(), referenceNow() + 3600.0, 5.0);
  ASSERT_TRUE(api->refreshTimer());
  EXPECT_EQ(api->refreshTimer()->timeInterval(), 3600.0);
  EXPECT_TRUE(api->refreshTimer()->repeats());
  EXPECT_EQ(item("oauth_session_handle"), "h");
  EXPECT_EQ(api->credentials()->sessionHandle(), "h") << "this run's refresh needs the handle";
  ns::Timer* timer = api->refreshTimer().get();
  ns::NotificationCenter::defaultCenter().postNotification(OAuthNotificationAccessTokenReceived, nullptr,
                                                           reply);
  // A second token reply leaves the running timer in place. A new one each time would put several
  // refreshes side by side.
  EXPECT_EQ(api->refreshTimer().get(), timer);
  // A reference of the test's own keeps the timer object alive past its client, so that it can
  // still be asked whether it was stopped.
  ns::Ref<ns::Timer> keep = api->refreshTimer();
  api.reset();
  EXPECT_FALSE(keep->isValid()) << "the timer ends with its API";
}

TEST_F(OAuthAPITest, RemovingAllCredentialsStopsTheRefreshTimer) {
  auto api = makeAPI();
  ns::Dictionary reply{{"oauth_token", "t"}, {"oauth_token_secret", "s"}, {"oauth_expires_in", "60"}};
  auto& center = ns::NotificationCenter::defaultCenter();
  center.postNotification(OAuthNotificationAccessTokenReceived, nullptr, reply);
  ASSERT_TRUE(api->refreshTimer());
  // Held here because the client lets go of its timer on logout, and the stopped timer is looked
  // at afterwards.
  ns::Ref<ns::Timer> first = api->refreshTimer();
  api->removeAllCredentials();
  EXPECT_FALSE(first->isValid()) << "a logged-out client has no session to refresh";
  EXPECT_FALSE(api->refreshTimer());
  // The client still listens after a logout, so the same reply starts a new timer.
  center.postNotification(OAuthNotificationAccessTokenReceived, nullptr, reply);
  ASSERT_TRUE(api->refreshTimer()) << "the next login refreshes again";
  EXPECT_TRUE(api->refreshTimer()->isValid());
}

TEST_F(OAuthAPITest, LoadersResolveTheirMethodAgainstTheURL) {
  auto api = makeAPI();
  auto relative =
      api->createLoaderForMethod("users/7", url("https://api.example/v1/"), std::nullopt, "POST", {}, {});
  // "users/7" is resolved as a relative reference, so the slash at the end of "v1/" matters:
  // without it "v1" would be replaced and not extended.
  EXPECT_EQ(relative->oauthRequest()->url()->absoluteString(), "https://api.example/v1/users/7");
  EXPECT_EQ(relative->oauthRequest()->HTTPMethod(), "POST");
  // The loader shares the client's credential store and has no copy of it, so tokens that change
  // later reach it too.
  EXPECT_EQ(relative->credentials().get(), api->credentials().get());
  auto itself = api->createLoaderForMethod(std::nullopt, url("https://api.example/oauth/x"), std::nullopt,
                                           "GET", {}, {});
  EXPECT_EQ(itself->oauthRequest()->url()->absoluteString(), "https://api.example/oauth/x");
  try {
    // Without a method the URL itself must name what is called. The URL above has a path and is
    // accepted; a bare host has none and raises the exception, whose reason quotes the URL.
    api->createLoaderForMethod(std::nullopt, url("https://api.example"), std::nullopt, "GET", {}, {});
    FAIL() << "a nil method on a bare URL was accepted";
  } catch (const ns::Exception& exception) {
    EXPECT_EQ(exception.name(), "OAuthNilMethodRequestException");
    EXPECT_EQ(exception.reason(), "Nil was passed as the method to be performed on https://api.example");
  }
  EXPECT_THROW(api->createLoaderForRequestToken(), ns::Exception) << "no request-token URL was set";
}

TEST_F(OAuthAPITest, UserPermissionConfirmationOpensTheURLInTheBrowser) {
  auto api = makeAPI();
  std::vector<std::string> opened;
  plat::ExternalBrowser::setHandler([&](const std::string& link) {
    // The handler records the link and reports it as opened, so no browser is started.
    opened.push_back(link);
    return true;
  });
  api->_authenticationRequestForUserPermissionsConfirmationAtURL(
      url("https://auth.example/login?oauth_token=r1"));
  // The handler refers to the local list, so it must be taken away before the test ends. With none
  // set, the next call is refused and returns quietly.
  plat::ExternalBrowser::setHandler({});
  api->_authenticationRequestForUserPermissionsConfirmationAtURL(
      url("https://auth.example/other"));  // refused
  EXPECT_EQ(opened, std::vector<std::string>{"https://auth.example/login?oauth_token=r1"});
}

TEST_F(OAuthAPITest, SignatureSchemesNameTheirMethods) {
  auto api = makeAPI();
  EXPECT_EQ(api->credentials()->signatureMethod(), "HMAC-SHA1");
  api->setSignatureScheme(0);
  EXPECT_EQ(api->credentials()->signatureMethod(), "PLAINTEXT");
  // A number without a scheme of its own falls back to HMAC-SHA1.
  api->setSignatureScheme(7);
  EXPECT_EQ(api->credentials()->signatureMethod(), "HMAC-SHA1");
  // Scheme 2 can be chosen and a loader can be made with it; the exception comes when the request
  // is to be signed, from both ways of getting there.
  api->setSignatureScheme(2);
  auto loader = api->createLoaderForMethod("x", api->baseURL(), std::nullopt, "GET", {}, {});
  EXPECT_THROW(loader->getConfiguredRequest(), ns::Exception);
  EXPECT_THROW(loader->loadSynchronously(false), ns::Exception);
}

TEST_F(OAuthAPITest, LoadingWithoutUsableCredentialsFailsThroughTheDelegate) {
  auto recorder = ns::make<LoaderRecorder>();
  auto loader = OAuthAPIRequestLoader::loaderWithURL(url("https://api.example/x"));
  loader->setOnSuccess(recorder->success());
  loader->setOnFailure(recorder->failure());
  // With false the load is asynchronous. The missing credentials are noticed at once, but the
  // delegate hears of them on a later turn of the run loop, so a caller is not called back in the
  // middle of its own call.
  loader->loadSynchronously(false);
  EXPECT_TRUE(recorder->calls.empty()) << "reported from the run loop, not from inside the load";
  ns::RunLoop::main().runUntilIdle();
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"failure"}));
  EXPECT_EQ(assertions_, (std::vector<std::string>{"Unable to load without valid credentials"}));
  // The error stays with the loader, so it can be read after the delegate has been told.
  ASSERT_TRUE(loader->error());

  // This store has a consumer secret but no consumer key, which is a second check with a message
  // of its own.
  loader->setCredentials(
      OAuthCredentialConcreteStore::storeWithCredentials({{kOAuthCredentialConsumerSecret, "s"}}));
  loader->loadSynchronously(true);
  // The synchronous load reports before it returns; the run loop is not turned in between.
  EXPECT_EQ(assertions_.back(), "Unable to load, credentials contain no consumer key");
  EXPECT_EQ(recorder->calls.size(), 1u) << "a synchronous load calls no delegate";

  // Cancelled before the loop reports the failure: nothing is called back.
  auto cancelled = OAuthAPIRequestLoader::loaderWithURL(url("https://api.example/y"));
  cancelled->setOnSuccess(recorder->success());
  cancelled->setOnFailure(recorder->failure());
  cancelled->loadSynchronously(false);
  // The failure is already waiting in the run loop when the cancel comes, so the cancel has to
  // stop a report that is on its way, not just a running load.
  cancelled->cancel();
  ns::RunLoop::main().runUntilIdle();
  EXPECT_EQ(recorder->calls.size(), 1u) << "a cancelled loader called back";
}

TEST_F(OAuthAPITest, WithThePresencePipeAnXmlReplysConnectionIsHandedOverUnstarted) {
  hooks_.pipeEnabled = true;
  auto api = makeAPI();
  auto recorder = ns::make<LoaderRecorder>();
  // Other replies (a token exchange, a blob) never take the pipe: this one starts by itself.
  auto direct = api->performMethod("blob", api->baseURL(), std::nullopt, recorder->success(), recorder->failure());
  EXPECT_TRUE(hooks_.wrapped.empty()) << "a request whose reply is no XML document went to the pipe";
  // Cancelled so that the failure of a host that does not answer cannot land in the recorder
  // shared with the next loader, which is checked for being empty.
  direct->cancel();
  auto loader =
      api->createLoaderForMethod("scores", api->baseURL(), std::nullopt, "GET", recorder->success(), recorder->failure());
  // Marked before the load, since this is what decides between the pipe and a connection of the
  // loader's own.
  loader->oauthRequest()->setRepliesWithXmlDocument(true);
  loader->loadSynchronously(false);
  ASSERT_EQ(hooks_.wrapped.size(), 1u);
  const auto& wrapped = hooks_.wrapped[0];
  EXPECT_EQ(wrapped.delegateObject.get(), loader.get());
  ASSERT_TRUE(wrapped.request.url());
  // A GET carries its OAuth parameters in the query, so the request is already signed when the
  // pipe gets it and can be sent as it stands.
  EXPECT_TRUE(wrapped.request.url()->absoluteString().starts_with("https://api.example/scores?"));
  EXPECT_NE(wrapped.request.url()->absoluteString().find("&oauth_signature="), std::string::npos);
  ns::RunLoop::main().runUntilIdle();
  EXPECT_TRUE(recorder->calls.empty()) << "nothing was sent directly";

  // The pipe reports the reply as the connection would.
  answerThroughThePipe(0, "text/plain; charset=ISO-8859-1", {"pip", "ed \xE9"});
  // The body comes in two pieces and makes one success.
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"success"}));
  EXPECT_EQ(recorder->loaders[0].lock().get(), loader.get());
  // 0xE9 is é in ISO-8859-1, and the string comes back as UTF-8, where the same letter is the two
  // bytes C3 A9.
  EXPECT_EQ(loader->responseString(), "piped \xC3\xA9") << "read in the reply's character set";
}

TEST_F(OAuthAPITest, TokenRepliesChangeTheStoreByTheTokensItHolds) {
  // Replies come through the presence pipe, so each case is one finished load with status 200.
  hooks_.pipeEnabled = true;
  // The %20 checks that values are decoded: the secret has to be stored with a space in it.
  const char* tokens = "oauth_token=new&oauth_token_secret=new%20secret";
  struct Case {
    const char* reply;
    bool holdsRequestToken;
    bool holdsAccessToken;
    const char* notification;  // null: none
    std::optional<std::string> requestToken;
    std::optional<std::string> accessToken;
  };
  // The same token reply means different things by what is held. With no token it is a new request
  // token. With a request token it is the access token, and the request token goes. With an access
  // token it is a refresh. With both nothing changes. A name without a value, an empty token and
  // the near miss "oauth_tokens" do not count as OAuth replies.
  const Case cases[] = {
      {"oauth", false, false, nullptr, std::nullopt, std::nullopt},
      {"oauth_problem", false, false, nullptr, std::nullopt, std::nullopt},
      {"oauth_problem=nonce_used", true, false, OAuthNotificationErrorHasOccurred, "held", std::nullopt},
      {tokens, false, false, OAuthNotificationRequestTokenReceived, "new", std::nullopt},
      {tokens, true, false, OAuthNotificationAccessTokenReceived, std::nullopt, "new"},
      {tokens, false, true, OAuthNotificationAccessTokenRefreshed, std::nullopt, "new"},
      {tokens, true, true, nullptr, "held", "held"},
      {"oauth_token=&oauth_token_secret=s", false, false, nullptr, std::nullopt, std::nullopt},
      {"oauth_tokens=x&oauth_token_secret=s", false, false, nullptr, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.reply) + (c.holdsRequestToken ? " +request" : "") +
                 (c.holdsAccessToken ? " +access" : ""));
    // A new store for each case, since the tokens it holds are the input that decides the outcome.
    auto store = OAuthCredentialConcreteStore::storeWithCredentials(consumer("key-1"));
    store->setSignatureMethod("HMAC-SHA1");
    if (c.holdsRequestToken) store->setRequestToken("held");
    if (c.holdsAccessToken) store->setAccessToken("held");
    auto recorder = ns::make<LoaderRecorder>();
    auto loader = OAuthAPIRequestLoader::loaderWithURL(url("https://api.example/x"));
    loader->oauthRequest()->setRepliesWithXmlDocument(true);  // so that the pipe takes it
    loader->setCredentials(store);
    loader->setOnSuccess(recorder->success());
    // Made just before the load, so it hears the notifications of this case and none from earlier
    // ones.
    oauth_test::NotificationLog notifications;
    loader->loadSynchronously(false);
    // The pipe's list grows by one with each case, so the latest load is the last entry.
    answerThroughThePipe(hooks_.wrapped.size() - 1, "text/plain; charset=utf-8", {c.reply});

    EXPECT_EQ(recorder->calls, std::vector<std::string>{"success"}) << "the status decides the delegate";
    // Fatal on a wrong count, as entries[0] is read next.
    ASSERT_EQ(notifications.entries.size(), c.notification ? 1u : 0u);
    if (c.notification) {
      EXPECT_EQ(notifications.entries[0].name, c.notification);
      // The notification carries the reply's parsed parameters, the same ones the response object
      // gives.
      EXPECT_EQ(notifications.entries[0].userInfo, *loader->oauthResponse()->oauthParameters());
    }
    EXPECT_EQ(store->requestToken(), c.requestToken);
    EXPECT_EQ(store->accessToken(), c.accessToken);
    if (c.requestToken == "new") {
      EXPECT_EQ(store->requestTokenSecret(), "new secret");
    }
    if (c.accessToken == "new") {
      EXPECT_EQ(store->accessTokenSecret(), "new secret");
    }
  }
}

TEST_F(OAuthAPITest, ThePipesLateAnswersToAReplacedOrCancelledLoadAreIgnored) {
  hooks_.pipeEnabled = true;
  auto store = OAuthCredentialConcreteStore::storeWithCredentials(consumer("key-1"));
  store->setSignatureMethod("HMAC-SHA1");
  auto recorder = ns::make<LoaderRecorder>();
  auto loader = OAuthAPIRequestLoader::loaderWithURL(url("https://api.example/x"));
  loader->oauthRequest()->setRepliesWithXmlDocument(true);  // so that the pipe takes it
  loader->setCredentials(store);
  loader->setOnSuccess(recorder->success());
  loader->setOnFailure(recorder->failure());
  oauth_test::NotificationLog notifications;
  auto answer = [this](size_t load, const char* reply) { answerThroughThePipe(load, "text/plain", {reply}); };

  loader->loadSynchronously(false);
  // The second load replaces the first, yet the pipe still holds both connections: index 0 is the
  // old one and index 1 the running one.
  loader->loadSynchronously(false);
  answer(0, "oauth_token=stale&oauth_token_secret=s");
  EXPECT_TRUE(recorder->calls.empty());
  // The loader tells its connections apart, so the old one's data is not appended to the new
  // one's.
  EXPECT_TRUE(loader->data().empty()) << "the replaced load fed the running one";
  answer(1, "fresh");
  EXPECT_EQ(recorder->calls, std::vector<std::string>{"success"});
  EXPECT_EQ(loader->responseString(), "fresh");

  loader->loadSynchronously(false);
  loader->cancel();
  // The token reply of the cancelled load, at index 2, arrives complete with status 200. It must
  // cause no callback, no notification and no change in the store.
  answer(2, "oauth_token=late&oauth_token_secret=s");
  EXPECT_EQ(recorder->calls.size(), 1u);
  EXPECT_TRUE(notifications.entries.empty());
  EXPECT_EQ(store->requestToken(), std::nullopt) << "a cancelled load changed the credentials";
}

TEST_F(OAuthAPITest, CancellingStrikesTheLoaderFromTheRequestHandlesAndEmptiesItsDelegates) {
  auto api = makeAPI();
  auto recorder = ns::make<LoaderRecorder>();
  auto loader = api->createLoaderForMethod("x", api->baseURL(), std::nullopt, "GET", recorder->success(),
                                           recorder->failure());
  loader->cancel();
  // A cancelled loader is reported as completed, so that the list of running requests does not
  // keep an entry for it.
  EXPECT_EQ(hooks_.completed, (std::vector<const ns::Object*>{loader.get()}));
  EXPECT_FALSE(loader->getOnSuccess().isValid());
  EXPECT_FALSE(loader->getOnFailure().isValid());
  // Kept as an address to compare with after the loader is gone; it is not followed.
  const ns::Object* identity = loader.get();
  loader.reset();
  EXPECT_EQ(hooks_.completed.back(), identity) << "destroying a loader cancels it";
}


// A loader for an XML reply, signed with a store the pipe's answers can be given to.
ns::Ref<OAuthAPIRequestLoader> xmlLoader(LoaderRecorder& recorder) {
  auto store = OAuthCredentialConcreteStore::storeWithCredentials(consumer("key-1"));
  store->setSignatureMethod("HMAC-SHA1");
  auto loader = OAuthAPIRequestLoader::loaderWithURL(url("https://api.example/scores.xml"));
  // The mark does two things in these tests: it sends the load to the pipe, and it makes the
  // loader check the body for error pages.
  loader->oauthRequest()->setRepliesWithXmlDocument(true);
  loader->setCredentials(store);
  loader->setOnSuccess(recorder.success());
  loader->setOnFailure(recorder.failure());
  return loader;
}

TEST_F(OAuthAPITest, AnErrorPageOrErrorDocumentUnderStatus200FailsAnXmlRequest) {
  hooks_.pipeEnabled = true;
  struct Case {
    const char* body;
    const char* expected;
  };
  // The root element decides. A byte order mark, white space, an XML declaration, a doctype and
  // comments before it are skipped, "HTML" is matched in any letter case, and the name may be
  // followed by a line break. An empty body is a success.
  const Case cases[] = {
      {"<resources><high_score><id>1</id></high_score></resources>", "success"},
      {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<resources/>", "success"},
      {"", "success"},
      {"<html><head><title>Sign in to the network</title></head><body>...</body></html>", "failure -1011"},
      {"\xEF\xBB\xBF<!DOCTYPE html>\n<!-- portal -->\n<HTML lang=\"en\"><body>Error</body></HTML>", "failure -1011"},
      {"<?xml version=\"1.0\"?>\n<errors><error>Score refused</error></errors>", "failure -1011"},
      {"<error>maintenance</error>", "failure -1011"},
      {"\r\n\t<errors\n/>", "failure -1011"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    auto recorder = ns::make<LoaderRecorder>();
    auto loader = xmlLoader(*recorder);
    oauth_test::NotificationLog notifications;
    loader->loadSynchronously(false);
    // All the cases are sent as text/html, the good ones too, so the verdict cannot come from the
    // content type.
    answerThroughThePipe(hooks_.wrapped.size() - 1, "text/html", {c.body});
    ASSERT_EQ(recorder->calls.size(), 1u);
    std::string seen = recorder->calls[0];
    // The error code is appended to the recorded call, so one comparison covers both the delegate
    // that was chosen and the error it can read.
    if (loader->error()) seen += " " + std::to_string(loader->error()->code);
    EXPECT_EQ(seen, c.expected);
    // A failure of this kind also posts one error notification, and a success posts none.
    EXPECT_EQ(notifications.count(OAuthNotificationErrorHasOccurred), seen == "success" ? 0u : 1u);
  }
}

TEST_F(OAuthAPITest, OnlyTheFirstBytesOfALargeReplyAreLookedAtForATokenReply) {
  hooks_.pipeEnabled = true;
  // 4 MiB of valid UTF-8 text: a token reply is short, so the check reads the first bytes only and
  // takes a fraction of the time the whole body's decoding takes.
  const std::string line = "\xC3\xA9 " + std::string(61, 'x');
  std::string large;
  large.reserve(4 * 1024 * 1024);
  while (large.size() < 4 * 1024 * 1024) large += line;
  // A line is 64 bytes (two for é, a space, 61 letters), so 65536 of them make exactly 4 MiB and
  // the text does not end inside a character.
  const ns::Data body = ns::Data::fromString(large);
  // Processor time of this thread: a loaded machine that holds the thread back counts for neither.
  double decoding = 1e9;
  // The faster of two passes is the yardstick. The first may include one-time costs such as
  // touching the memory, and the smaller number makes the comparison below stricter.
  for (int pass = 0; pass < 2; ++pass) {
    const double start = plat::threadCpuSeconds();
    std::optional<std::string> text = ns::stringFromData(body, ns::StringEncoding::UTF8);
    decoding = std::min(decoding, plat::threadCpuSeconds() - start);
    // A decoding that gave up early would be fast and spoil the yardstick, so it must have
    // succeeded.
    ASSERT_TRUE(text);
  }
  auto recorder = ns::make<LoaderRecorder>();
  auto loader = xmlLoader(*recorder);
  loader->loadSynchronously(false);
  const auto& wrapped = hooks_.wrapped.back();
  wrapped.delegate->connectionDidReceiveResponse(*wrapped.connection,
                                                 ns::URLResponse(*wrapped.request.url(), 200, {}));
  // The body is delivered before the clock is read, so that copying 4 MiB does not count as time
  // for finishing.
  wrapped.delegate->connectionDidReceiveData(*wrapped.connection, body);
  const double start = plat::threadCpuSeconds();
  wrapped.delegate->connectionDidFinishLoading(*wrapped.connection);
  const double finishing = plat::threadCpuSeconds() - start;
  EXPECT_EQ(recorder->calls, std::vector<std::string>{"success"});
  // Finishing must take less than a quarter of one full decoding. Decoding the whole body in the
  // check would cost about as much as the yardstick and fail this by a wide margin.
  EXPECT_LT(finishing * 4, decoding) << "finishing took " << finishing << " s, decoding the body " << decoding << " s";
}

}  // namespace
