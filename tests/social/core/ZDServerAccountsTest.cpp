// Accounts by server: a switch puts the account (local user and consent) aside and brings the other
// server's back, whatever spelling names it; what earlier releases stored (an owner as typed, an
// account put aside as its user alone, a store with no owner whose keychain items name its server) is
// read on.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ns/net/URLOrigin.h"
#include "social/core/facade/ZDServerAccounts.h"
#include "tests/support/TestFolder.h"

namespace {

ns::URL url(const std::string& text) { return ns::URL::URLWithString(text).value(); }

// A stored user as the options hold it: its coder, of which only the id matters here.
ns::Value user(const char* id) { return ns::Value(ns::Dictionary{{"resourceId", id}}); }

std::vector<OAuthEarlierKeyedServer> keptFor(std::initializer_list<const char*> servers) {
  std::vector<OAuthEarlierKeyedServer> earlier;
  for (const char* server : servers) earlier.emplace_back(server);
  return earlier;
}

class ServerAccounts : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = test_support::testFolder("server_accounts");
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    reopen();
  }

  // The store as the next run reads it from its file.
  void reopen() {
    if (store_) {
      ASSERT_TRUE(store_->synchronize());
    }
    store_ = std::make_unique<ns::UserDefaults>(folder_ / "UserDefaults.json");
  }

  // A player of the previous release: logged in as `id`, having answered the approval.
  void storeAccount(const char* id, const char* approval) {
    store_->setObject(user(id), ZuraDuzavUserOptionLocalUser);
    store_->setObject(approval, ZuraDuzavUserOptionUserRivezApproval);
    store_->setBool(true, ZuraDuzavUserOptionDoneWithGetTheMost);
  }

  // This build's login of `id`, which approved the service (ZuraDuzav::setLocalUser notes the user).
  void signIn(const char* id) {
    storeAccount(id, "YES");
    ZDServerAccounts::noteSignedInUser(*store_);
  }

  // Switches to the server and says whose account the options then hold: "<id> <approval>", "-" for none.
  std::string startAt(const std::string& server, const std::vector<OAuthEarlierKeyedServer>& earlier = {}) {
    ZDServerAccounts::keepWithServer(*store_, url(server), earlier);
    reopen();
    return account();
  }

  std::string account() const {
    const ns::Value stored = store_->objectForKey(ZuraDuzavUserOptionLocalUser);
    const ns::Value approval = store_->objectForKey(ZuraDuzavUserOptionUserRivezApproval);
    const std::string id = stored.dictionary() != nullptr ? stored.dictionary()->objectForKey("resourceId").stringValue() : "";
    return (id.empty() ? "-" : id) + " " + (approval.string() != nullptr ? *approval.string() : "-");
  }

  std::string owner() const { return store_->stringForKey(ZuraDuzavUserOptionAccountServer).value_or(""); }
  ns::Dictionary others() const {
    return store_->dictionaryForKey(ZuraDuzavUserOptionAccountsOfOtherServers).value_or(ns::Dictionary());
  }

  std::filesystem::path folder_;
  std::unique_ptr<ns::UserDefaults> store_;
};

TEST_F(ServerAccounts, EachServerKeepsItsUserAndItsConsentHoweverItsURLIsSpelt) {
  EXPECT_EQ(startAt("https://127.0.0.1:47101/"), "- -") << "a fresh install";
  storeAccount("1001", "YES");
  EXPECT_EQ(owner(), "https://127.0.0.1:47101");
  const struct {
    const char* url;
    const char* account;
  } steps[] = {
      {"HTTPS://127.0.0.1:047101/api/", "1001 YES"},
      {"https://127.0.0.1:47102/", "- -"},  // another server: asked as on a fresh install
      {"https://127.0.0.1:47101", "1001 YES"},
      {"https://LOCALHOST:47101/", "- -"},  // another host, though the same machine
      {"https://localhost:47101/", "- -"},
      {"https://127.0.0.1:47102/", "- -"},
  };
  for (const auto& step : steps) EXPECT_EQ(startAt(step.url), step.account) << step.url;
  // The second server's player declines; the first's consent is not touched by it.
  store_->setObject("NO", ZuraDuzavUserOptionUserRivezApproval);
  EXPECT_EQ(startAt("https://127.0.0.1:47101/"), "1001 YES");
  EXPECT_TRUE(store_->boolForKey(ZuraDuzavUserOptionDoneWithGetTheMost));
  EXPECT_EQ(startAt("https://127.0.0.1:47102/"), "- NO");
  EXPECT_FALSE(store_->boolForKey(ZuraDuzavUserOptionDoneWithGetTheMost));
  EXPECT_EQ(others().allKeys(), (std::vector<std::string>{"https://localhost:47101", "https://127.0.0.1:47101"}));
}

// An earlier build kept the owner and the accounts it put aside under its spelling of each server's
// origin (the host as typed): each is the account of the server its key names, read under the origin
// as written now; of two keys that name one server, the one spelt as now is kept.
TEST_F(ServerAccounts, AccountsKeptUnderAnEarlierSpellingAreFoundUnderTheOriginAsWrittenNow) {
  const auto putAside = [](const char* id) {
    return ns::Value(ns::Dictionary{{ZuraDuzavUserOptionLocalUser, user(id)},
                                    {ZuraDuzavUserOptionUserRivezApproval, "YES"}});
  };
  storeAccount("1001", "YES");
  store_->setObject("https://localhost.:47101", ZuraDuzavUserOptionAccountServer);
  store_->setObject(ns::Value(ns::Dictionary{{"https://[0:0::1]:47102", putAside("2002")},
                                             {"https://127.0.0.1:47103", putAside("3003")},
                                             {"https://127.1:47103", putAside("3333")}}),
                    ZuraDuzavUserOptionAccountsOfOtherServers);
  reopen();
  EXPECT_EQ(startAt("https://LocalHost:47101/"), "1001 YES") << "the owner's own";
  EXPECT_EQ(owner(), "https://localhost:47101");
  EXPECT_EQ(startAt("https://[::1]:47102/"), "2002 YES");
  EXPECT_EQ(startAt("https://127.0.0.1:47103/"), "3003 YES");
  EXPECT_EQ(startAt("https://localhost:47101/"), "1001 YES");
  std::vector<std::string> keys = others().allKeys();
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(keys, (std::vector<std::string>{"https://127.0.0.1:47103", "https://[::1]:47102"}));
}

// Stores the previous release wrote have no owner: its keychain items name the server, by host alone.
TEST_F(ServerAccounts, AStoreWithNoOwnerIsTakenOnlyByTheServerItWasWrittenFor) {
  const struct {
    const char* name;
    std::vector<OAuthEarlierKeyedServer> earlier;
    const char* url;
    const char* account;      // what the URL's server gets
    const char* putAsideFor;  // "" when nothing is put aside
  } cases[] = {
      {"its server", keptFor({"127.0.0.1"}), "https://127.0.0.1:47101/", "1001 YES", ""},
      {"its server spelt otherwise", keptFor({"LocalHost"}), "HTTPS://localhost:047101/", "1001 YES", ""},
      {"a server that kept a port", keptFor({"127.0.0.1:47101"}), "https://127.0.0.1:47101/", "1001 YES", ""},
      {"no server's items", {}, "https://127.0.0.1:47101/", "1001 YES", ""},
      {"a placeholder's items", keptFor({"api.zuraduzav.example"}), "https://127.0.0.1:47101/", "1001 YES", ""},
      {"another host", keptFor({"127.0.0.1"}), "https://localhost:47101/", "- -", "https://127.0.0.1"},
      {"another port", keptFor({"127.0.0.1:47101"}), "https://127.0.0.1:47102/", "- -", "https://127.0.0.1:47101"},
      // Which of two servers the user came from is not known: neither gets it.
      {"two servers", keptFor({"127.0.0.1", "localhost"}), "https://127.0.0.1:47101/", "- -", "unknown"},
      {"two other servers", keptFor({"127.0.0.1", "localhost"}), "https://127.0.0.2:47101/", "- -", "unknown"},
      {"one other server spelt twice", keptFor({"localhost", "LOCALHOST"}), "https://127.0.0.1:47101/", "- -",
       "https://localhost"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    storeAccount("1001", "YES");
    EXPECT_EQ(startAt(c.url, c.earlier), c.account);
    EXPECT_EQ(owner(), ns::URLOrigin::of(url(c.url))->text());
    EXPECT_EQ(others().allKeys(), std::string(c.putAsideFor).empty() ? std::vector<std::string>{}
                                                                      : std::vector<std::string>{c.putAsideFor});
  }
}

// The previous release signed in at two servers, and its store holds whichever was last: the user
// and the records that name no server are given to neither, whichever comes first or next.
TEST_F(ServerAccounts, AStoreWithItemsOfTwoServersIsGivenToNeither) {
  const std::string w = "https://127.0.0.1:47101/";
  const std::string y = "https://localhost:47102/";
  for (const std::string& first : {y, w}) {
    SCOPED_TRACE(first);
    SetUp();
    storeAccount("3001", "YES");
    EXPECT_EQ(startAt(first, keptFor({"127.0.0.1", "localhost"})), "- -");
    EXPECT_EQ(ZDServerAccounts::ownerOfUnlabelledRecords(*store_), std::nullopt);
    signIn("3001");
    const std::string& next = first == y ? w : y;
    EXPECT_EQ(startAt(next, keptFor({first == y ? "127.0.0.1" : "localhost"})), "- -");
    EXPECT_EQ(startAt(first), "3001 YES");
    EXPECT_EQ(ZDServerAccounts::ownerOfUnlabelledRecords(*store_), std::nullopt);
  }
}

// The previous release named a server by its host alone: the account it put aside comes back with any
// port of that host, and with nothing else.
TEST_F(ServerAccounts, AnAccountPutAsideForAHostComesBackWithAnyPortOfIt) {
  storeAccount("1001", "YES");
  EXPECT_EQ(startAt("https://localhost:47102/", keptFor({"127.0.0.1"})), "- -");
  storeAccount("7", "YES");
  EXPECT_EQ(startAt("https://127.0.0.2:47101/", keptFor({"127.0.0.1"})), "- -");
  EXPECT_EQ(startAt("https://127.0.0.1:47101/", keptFor({"127.0.0.1"})), "1001 YES");
  EXPECT_EQ(startAt("https://localhost:47102/"), "7 YES");
}

// The previous release, run again after this build stored the owner, knows no owner: what it does to
// the account is read as a store of that release, by its keychain items, where it signed a user in.
TEST_F(ServerAccounts, AUserThePreviousReleaseSignedInSinceIsNotTheOwnersAccount) {
  const std::string own = "https://127.0.0.1:47101/";
  const std::string other = "https://localhost:47102/";
  const struct {
    const char* name;
    const char* previousUser;  // what the previous release left signed in ("0": none)
    std::vector<OAuthEarlierKeyedServer> earlier;
    const std::string& url;
    const char* account;      // what the URL's server gets
    const char* putAsideFor;  // "" when nothing is put aside
  } cases[] = {
      {"a stranger at another server, back there", "3001", keptFor({"localhost"}), other, "3001 YES", ""},
      {"a stranger at another server, back at the owner", "3001", keptFor({"localhost"}), own, "- -",
       "https://localhost"},
      {"a stranger at the owner", "1002", keptFor({"127.0.0.1"}), own, "1002 YES", ""},
      {"a sign-out", "0", {}, other, "- -", "https://127.0.0.1:47101"},
      {"nothing", "1001", {}, other, "- -", "https://127.0.0.1:47101"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    startAt(own);
    signIn("1001");
    ASSERT_EQ(startAt(own), "1001 YES");
    storeAccount(c.previousUser, "YES");
    EXPECT_EQ(startAt(c.url, c.earlier), std::string(c.account));
    EXPECT_EQ(owner(), ns::URLOrigin::of(url(c.url))->text());
    EXPECT_EQ(others().allKeys(), std::string(c.putAsideFor).empty() ? std::vector<std::string>{}
                                                                      : std::vector<std::string>{c.putAsideFor});
  }
  // This build's own logins are the owner's account: another user signed in here goes aside with it.
  SetUp();
  startAt(own);
  signIn("1001");
  signIn("1003");
  EXPECT_EQ(startAt(other, keptFor({"localhost"})), "- -");
  EXPECT_EQ(startAt(own), "1003 YES");
}

// An owner, and the keys of accounts put aside, written as typed ("scheme://host:port"), and an account
// put aside as its user alone, as a build before origins stored them.
TEST_F(ServerAccounts, OwnersAndAccountsStoredInTheEarlierSpellingAreReadThroughTheOrigin) {
  storeAccount("1001", "YES");
  store_->setObject("HTTPS://LocalHost:047101", ZuraDuzavUserOptionAccountServer);
  store_->setObject(ns::Value(ns::Dictionary{{"https://127.0.0.1:443", user("2002")}}),
                    ZuraDuzavUserOptionAccountsOfOtherServers);
  EXPECT_EQ(startAt("https://localhost:47101/"), "1001 YES") << "the same server";
  EXPECT_EQ(owner(), "https://localhost:47101");
  EXPECT_EQ(startAt("https://127.0.0.1/"), "2002 -") << "its consent was not kept with it: asked again";
  EXPECT_EQ(startAt("https://localhost:47101/"), "1001 YES");
}

}  // namespace
