// The user service on the request road against the stand-in: where getUser's answer comes from,
// the other user calls as the server receives them, the offline users table, ZDUser's class-wide
// delegate and its profile picture, and the refusal of every call while the platform is disabled.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>

#include "social/core/device/ZDDeviceIdentifier.h"
#include "social/core/views/ZDImageCache.h"
#include "social/services/account/ZDUserService.h"
#include "social/services/common/ZDUserDelegate.h"
#include "tests/social/services/ZDRoadFixture.h"
#include "tests/support/ImageFiles.h"

namespace {

using road_test::RoadFixture;

// What ZDUser's class-wide delegate heard.
class UserDelegateRecorder final : public ZDUserDelegate {
 public:
  // Each entry carries the id, so a test can tell which of several answers arrived; a user without
  // an id is recorded as "<nil>".
  void didGetUser(ZDUser& user) override {
    calls.push_back("didGetUser " + user.resourceId().value_or("<nil>"));
  }
  void didFailGetUser() override { calls.push_back("didFailGetUser"); }
  void didGetProfilePicture(const ns::Ref<ui::Image>& image, ZDUser& user) override {
    calls.push_back("didGetProfilePicture " + user.name());
    // Holding a reference keeps the image alive after the callback, so a test can compare it by
    // identity with the cached one.
    picture = image;
  }
  void didFailGetProfilePicture(ZDUser& user) override {
    calls.push_back("didFailGetProfilePicture " + user.name());
  }
  std::vector<std::string> calls;
  ns::Ref<ui::Image> picture;
};

// Adds an open offline database, the started user service and a local user to the request road.
// The platform is not yet online after SetUp; tests that need that call goOnline() themselves.
class UserService : public RoadFixture {
 protected:
  void SetUp() override {
    RoadFixture::SetUp();
    ZuraDuzav::setupOfflineDatabase();
    // The service's users table lives in this database, so the handle has to exist before the
    // service is started.
    ASSERT_NE(ZuraDuzav::getOfflineDatabaseHandle(), nullptr);
    ZDUserService::initializeService();
    // Passing false sets up the table without asking for it to be recreated; passing true empties
    // it, as a later test shows.
    ZDUserService::setupOfflineSupport(false);
    local_ = ns::make<ZDUser>();
    // Tests rely on this id: asking for "5" means asking for the local user.
    local_->setResourceId("5");
    local_->setName("Me");
    ZuraDuzav::setLocalUser(local_);
  }
  void TearDown() override {
    // Delegates are locals of the test bodies and are already destroyed here, so the class-wide
    // pointer has to be cleared before anything else can call it.
    ZDUser::setDelegate(nullptr);
    ZDUserService::shutdownService();
    ZuraDuzav::teardownOfflineDatabase();
    local_ = nullptr;
    RoadFixture::TearDown();
  }

  // Being online takes both a reachable network and a finished bootstrap; the tests that only call
  // setReachable() leave the second one out.
  void goOnline() {
    setReachable(true);
    ZuraDuzav::setSuccessfullyBootstrapped(true);
    ASSERT_TRUE(ZuraDuzav::isOnline());
  }

  // The user of the last success, or null.
  ZDUser* lastUser() const {
    // An empty series, or one with several objects, also gives null. The pointer is borrowed from
    // lastSeries and is good only while that series is held.
    if (!recorder_->lastSeries || recorder_->lastSeries->count() != 1) return nullptr;
    return dynamic_cast<ZDUser*>(recorder_->lastSeries->objectAtIndex(0).get());
  }

  // Counts in the table itself, because getLocalUser() hands back a single user and would not
  // reveal a second row with the same id.
  int usersRows(const std::string& id) const {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(ZuraDuzav::getOfflineDatabaseHandle(), "SELECT COUNT(*) FROM users WHERE id = ?", -1,
                       &statement, nullptr);
    // Parameters are numbered from 1, while result columns are numbered from 0. SQLITE_TRANSIENT
    // makes SQLite take its own copy of the text.
    sqlite3_bind_text(statement, 1, id.c_str(), -1, SQLITE_TRANSIENT);
    // COUNT(*) without grouping yields exactly one row, also when nothing matches, so a single
    // step is enough.
    sqlite3_step(statement);
    const int count = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    return count;
  }

  ns::Ref<ZDUser> local_;
};

// The platform is online here, so a request could have gone out; the null handle and the immediate
// callback show that the local user was used instead.
TEST_F(UserService, NilEmptyOrTheOwnIdAnswerAtOnceWithTheLocalUser) {
  goOnline();
  for (const std::optional<std::string>& id :
       {std::optional<std::string>(), std::optional<std::string>(""), std::optional<std::string>("5")}) {
    // Both are reset on each pass, or the previous id's answer could pass for this one's.
    recorder_->calls.clear();
    recorder_->lastSeries = nullptr;
    EXPECT_FALSE(ZDUserService::getUser(id, recorder_->success(), recorder_->failure()));
    EXPECT_EQ(recorder_->calls, std::vector<std::string>{"success"}) << "answered before the call returns";
    EXPECT_EQ(lastUser(), local_.get());
  }
  // Gives a request that was started without a handle time to reach the server before the request
  // list is checked.
  pumpFor(0.1);
  EXPECT_TRUE(server_.requests().empty());
}

// Without goOnline() the table is the only source. A hit and a miss both answer before the call
// returns and give no handle, so the test never pumps the run loop.
TEST_F(UserService, OfflineAnswersComeFromTheUsersTable) {
  ASSERT_FALSE(ZuraDuzav::isOnline());
  ASSERT_TRUE(ZDUserService::createLocalUser("9", "Nine", "http://127.0.0.1/nine.png"));
  EXPECT_FALSE(ZDUserService::getUser("9", recorder_->success(), recorder_->failure()));
  ASSERT_EQ(recorder_->calls, std::vector<std::string>{"success"});
  ASSERT_NE(lastUser(), nullptr);
  EXPECT_EQ(lastUser()->name(), "Nine");
  EXPECT_EQ(lastUser()->profilePictureUrl(), "http://127.0.0.1/nine.png");

  recorder_->calls.clear();
  EXPECT_FALSE(ZDUserService::getUser("10", recorder_->success(), recorder_->failure()));
  EXPECT_EQ(recorder_->calls, std::vector<std::string>{"failure"});
  // The failure carries no loader, since no request was ever made.
  EXPECT_FALSE(recorder_->lastLoader);
  EXPECT_TRUE(server_.requests().empty());
}

// With the platform online, an id other than the local user's goes to the server, and the non-null
// handle says that the answer comes later.
TEST_F(UserService, OnlineAnotherUserIsFetchedWithASignedRequest) {
  ASSERT_FALSE(local_->online());
  goOnline();
  EXPECT_TRUE(local_->online()) << "the local user is online with the platform, whatever its own flag";
  ASSERT_TRUE(ZDUserService::getUser("7", recorder_->success(), recorder_->failure()));
  ASSERT_TRUE(waitForCaller());
  ASSERT_EQ(recorder_->calls, std::vector<std::string>{"success"});
  ASSERT_NE(lastUser(), nullptr);
  EXPECT_EQ(lastUser()->name(), "User 7");
  ASSERT_EQ(server_.requests().size(), 1u);
  const standin::RecordedRequest sent = server_.requests().at(0);
  EXPECT_EQ(sent.method, "GET");
  EXPECT_EQ(sent.path, "/users/7/");
  EXPECT_EQ(sent.signatureOutcome, "ok") << sent.signatureDetail;
  EXPECT_EQ(sent.parameter("oauth_token"), road_test::kAccessToken);
}

// None of these calls needs the platform to be online, as goOnline() is not called. A missing user
// id turns into "@me" in the path, while "8" is put there as it is.
TEST_F(UserService, TheOtherCallsAsTheServerReceivesThem) {
  ZDService::Parameters none;
  ASSERT_TRUE(ZDUserService::setUserLocation(std::nullopt, 51.5, -0.125, true, recorder_->success(),
                                             recorder_->failure()));
  ASSERT_TRUE(
      ZDUserService::setUserLocation("8", 1.0, 2.0, false, recorder_->success(), recorder_->failure()));
  ASSERT_TRUE(ZDUserService::getEmailForUser(std::nullopt, recorder_->success(), recorder_->failure()));
  ASSERT_TRUE(ZDUserService::findUsersByName("Ann & Bo", 2, recorder_->success(), recorder_->failure()));
  ASSERT_TRUE(waitForCaller(4));
  EXPECT_EQ(recorder_->calls, std::vector<std::string>(4, "success"));
  // The four calls travel on separate connections, so the server may take them in any order.
  const std::vector<standin::RecordedRequest> sent = server_.requests();
  ASSERT_EQ(sent.size(), 4u);
  for (const auto& request : sent) EXPECT_EQ(request.signatureOutcome, "ok") << request.path;
  // Looks a request up by path, as the order is open. A missing path is reported once and a blank
  // request returned, so the remaining checks still run instead of reading past the end.
  const auto to = [&sent](const std::string& path) {
    const auto found = std::find_if(sent.begin(), sent.end(),
                                    [&path](const standin::RecordedRequest& r) { return r.path == path; });
    EXPECT_NE(found, sent.end()) << path;
    return found == sent.end() ? standin::RecordedRequest{} : *found;
  };
  const standin::RecordedRequest own = to("/users/@me/set_location.xml");
  EXPECT_EQ(own.method, "POST");
  // Compared as numbers so that the test does not fix how the text is written. Both 51.5 and
  // -0.125 are exact in binary, which makes plain equality sound.
  EXPECT_EQ(ns::Value(own.parameter("lat").value_or("")).doubleValue(), 51.5);
  EXPECT_EQ(ns::Value(own.parameter("lng").value_or("")).doubleValue(), -0.125);
  EXPECT_EQ(own.parameter("allowed"), "1");
  EXPECT_FALSE(to("/users/8/set_location.xml").parameter("allowed")) << "absent when not allowed";
  // The lookup is the whole check: it fails by itself if no request had this path.
  to("/http_basic_credentials/@me.xml");
  const standin::RecordedRequest search = to("/users.xml");
  // The ampersand must arrive inside the value; sent unescaped, it would have ended the parameter
  // after "Ann ".
  EXPECT_EQ(search.parameter("name"), "Ann & Bo");
  EXPECT_EQ(search.parameter("page"), "2");
}

// Only the network is made reachable, with no bootstrap and the access token removed. The request
// must still carry a valid signature, just without oauth_token.
TEST_F(UserService, TheDeviceAccountsNeedNoAccessTokenAndSendAStableUdid) {
  setReachable(true);
  ZuraDuzav::provider()->setAccessToken(std::nullopt, std::nullopt);
  ASSERT_TRUE(ZDUserService::findUsersForLocalDeviceOnSuccess(recorder_->success(), recorder_->failure()));
  ASSERT_TRUE(waitForCaller());
  ASSERT_EQ(recorder_->calls, std::vector<std::string>{"success"});
  ASSERT_EQ(server_.requests().size(), 1u);
  const standin::RecordedRequest sent = server_.requests().at(0);
  EXPECT_EQ(sent.path, "/users/for_device.xml");
  EXPECT_EQ(sent.signatureOutcome, "ok") << sent.signatureDetail;
  EXPECT_FALSE(sent.parameter("oauth_token"));
  const std::string udid = ZDDeviceIdentifier::uniqueIdentifier();
  EXPECT_EQ(sent.parameter("udid"), udid);
  EXPECT_EQ(udid.size(), 36u);
  ns::UserDefaults::resetStandardUserDefaults();
  EXPECT_EQ(ZDDeviceIdentifier::uniqueIdentifier(), udid) << "kept in the user defaults";
}

// The second write replaces the first instead of failing or adding a row. An unknown id reads as
// null.
TEST_F(UserService, TheSameIdTwiceLeavesOneRowWithTheNewerValues) {
  ASSERT_TRUE(ZDUserService::createLocalUser("9", "Old", "old.png"));
  ASSERT_TRUE(ZDUserService::createLocalUser("9", "New", "new.png"));
  EXPECT_EQ(usersRows("9"), 1);
  ns::Ref<ZDUser> user = ZDUserService::getLocalUser("9");
  ASSERT_TRUE(user);
  EXPECT_EQ(user->resourceId(), "9");
  EXPECT_EQ(user->name(), "New");
  EXPECT_EQ(user->profilePictureUrl(), "new.png");
  EXPECT_FALSE(ZDUserService::getLocalUser("404"));
  // The statement was reset: it reads again.
  EXPECT_TRUE(ZDUserService::getLocalUser("9"));
}

// The two columns differ when NULL: the name falls back to an empty string, while the picture URL
// stays absent, so callers can tell that there is none.
TEST_F(UserService, NullColumnsReadAsAnEmptyNameAndNoPictureUrl) {
  ASSERT_TRUE(ZDUserService::createLocalUser("11", std::nullopt, std::nullopt));
  ns::Ref<ZDUser> user = ZDUserService::getLocalUser("11");
  ASSERT_TRUE(user);
  EXPECT_EQ(user->name(), "");
  EXPECT_EQ(user->profilePictureUrl(), std::nullopt);
}

// The refused row must not disturb the one already stored. After the table is recreated the old
// row is gone, and the last write shows that the service can still use the new table.
TEST_F(UserService, AFailedWriteReturnsFalseAndRecreatingEmptiesTheTable) {
  ASSERT_TRUE(ZDUserService::createLocalUser("9", "Nine", std::nullopt));
  EXPECT_FALSE(ZDUserService::createLocalUser(std::nullopt, "No id", std::nullopt)) << "id is NOT NULL";
  EXPECT_TRUE(ZDUserService::getLocalUser("9"));
  ZDUserService::setupOfflineSupport(true);
  EXPECT_FALSE(ZDUserService::getLocalUser("9"));
  EXPECT_TRUE(ZDUserService::createLocalUser("9", "Nine", std::nullopt));
}

// The reply for user 8 has status 200 but holds no user, which the delegate hears as a failure.
TEST_F(UserService, ZDUserTellsItsDelegateAndAnEmptyReplyIsAFailure) {
  goOnline();
  UserDelegateRecorder delegate;
  ZDUser::setDelegate(&delegate);
  script("GET", "/users/8/", 200, "<resources></resources>");
  ASSERT_TRUE(ZDUser::getUser("7"));
  ASSERT_TRUE(ZDUser::getUser("8"));
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return delegate.calls.size() >= 2; }));
  // The two replies may arrive in either order. Sorting puts "didFailGetUser" first, since F comes
  // before G.
  std::sort(delegate.calls.begin(), delegate.calls.end());
  EXPECT_EQ(delegate.calls, (std::vector<std::string>{"didFailGetUser", "didGetUser 7"}));
  delegate.calls.clear();
  // No id means the local user, so the delegate hears of user 5 before the call returns, without
  // pumping.
  EXPECT_FALSE(ZDUser::getUser(std::nullopt));
  EXPECT_EQ(delegate.calls, std::vector<std::string>{"didGetUser 5"});
}

TEST_F(UserService, ANilDelegateCancelsTheClassesRequests) {
  goOnline();
  UserDelegateRecorder delegate;
  ZDUser::setDelegate(&delegate);
  standin::ScriptedReply slow;
  slow.method = "GET";
  slow.path = "/users/7/";
  // The delay keeps the request running while the handles are counted and the delegate is removed.
  slow.delaySeconds = 0.3;
  slow.headers = {{"Content-Type", "application/xml"}};
  slow.body = "<resources><user><id>7</id></user></resources>";
  server_.scriptReply(slow);
  ASSERT_TRUE(ZDUser::getUser("7"));
  EXPECT_EQ(ZDRequestHandlesForModule::handlesForModule(ZDUser::module()).size(), 1u);
  ZDUser::setDelegate(nullptr);
  EXPECT_TRUE(ZDRequestHandlesForModule::handlesForModule(ZDUser::module()).empty());
  // The delegate is put back so that its silence proves the request was cancelled, not merely that
  // nobody was listening. The wait of 0.6 seconds is twice the reply's delay.
  ZDUser::setDelegate(&delegate);
  pumpFor(0.6);
  EXPECT_TRUE(delegate.calls.empty());
}

// A cache hit needs no request, hence the null handle, and the delegate gets the very image object
// that was stored, not a fresh decode.
TEST_F(UserService, ACachedPictureReachesTheDelegateBeforeTheCallReturns) {
  UserDelegateRecorder delegate;
  ZDUser::setDelegate(&delegate);
  const std::string url = server_.baseUrl() + "pictures/ann.png";
  const std::string png = test_support::pngFile(2, 2);
  ns::Ref<ui::Image> image = ui::Image::imageWithData(ns::Data::fromString(png));
  ASSERT_TRUE(image);
  ZDImageCache::sharedInstance()->store(image, url);
  ns::Ref<ZDUser> ann = ns::make<ZDUser>();
  ann->setName("Ann");
  ann->setProfilePictureUrl(url);
  EXPECT_FALSE(ann->getProfilePicture());
  EXPECT_EQ(delegate.calls, std::vector<std::string>{"didGetProfilePicture Ann"});
  EXPECT_EQ(delegate.picture.get(), image.get());
}

// Both downloads succeed as transfers and claim to be PNG; whether the bytes decode decides which
// callback runs and whether the image enters the cache.
TEST_F(UserService, DownloadedPicturesAreCachedAndBytesThatAreNoImageFail) {
  UserDelegateRecorder delegate;
  ZDUser::setDelegate(&delegate);
  struct Case {
    const char* name;
    std::string body;
    const char* expected;
    bool cached;
  };
  const Case cases[] = {{"Ann", test_support::pngFile(3, 3), "didGetProfilePicture Ann", true},
                        {"Bo", "these bytes are no image", "didFailGetProfilePicture Bo", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    delegate.calls.clear();
    const std::string path = std::string("/pictures/") + c.name + ".png";
    standin::ScriptedReply reply;
    reply.path = path;
    reply.headers = {{"Content-Type", "image/png"}};
    reply.body = c.body;
    reply.requireSignature = false;
    server_.scriptReply(reply);
    ns::Ref<ZDUser> user = ns::make<ZDUser>();
    user->setName(c.name);
    // The base URL already ends in a slash, so the path's leading one is dropped:
    // "/pictures/Ann.png" is appended as "pictures/Ann.png".
    const std::string url = server_.baseUrl() + path.substr(1);
    user->setProfilePictureUrl(url);
    ns::Ref<ZDRequestHandle> handle = user->getProfilePicture();
    ASSERT_TRUE(handle);
    // The download is listed under the same module as ZDUser's other requests. A count of 1 on the
    // second pass also shows that the first download's handle has been removed.
    EXPECT_EQ(ZDRequestHandlesForModule::handlesForModule(ZDUser::module()).size(), 1u);
    ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return !delegate.calls.empty(); }));
    EXPECT_EQ(delegate.calls, std::vector<std::string>{c.expected});
    EXPECT_EQ(static_cast<bool>(ZDImageCache::sharedInstance()->fetch(url)), c.cached);
  }
}

// Refused means a null handle and neither callback, so a caller must check the handle rather than
// wait for a failure. The platform is online first, so only the disabling can be the cause.
TEST_F(UserService, ADisabledPlatformRefusesEveryCall) {
  goOnline();
  ZuraDuzav::setDisabled(true);
  EXPECT_FALSE(ZDUserService::getUser("7", recorder_->success(), recorder_->failure()));
  EXPECT_FALSE(ZDUserService::findUsersByName("Ann", 1, recorder_->success(), recorder_->failure()));
  EXPECT_FALSE(ZDUserService::findUsersForLocalDeviceOnSuccess(recorder_->success(), recorder_->failure()));
  pumpFor(0.2);
  EXPECT_TRUE(recorder_->calls.empty());
  EXPECT_TRUE(server_.requests().empty());
}

// A plain TEST without the fixture, so neither the service nor the database has been started.
TEST(UserServiceWithoutStartUp, CallsAreRefusedAndTheTableReadsNothing) {
  auto recorder = ns::make<road_test::CallerRecorder>();
  EXPECT_FALSE(ZDUserService::findUsersByName("Ann", 1, recorder->success(), recorder->failure()));
  EXPECT_FALSE(ZDUserService::createLocalUser("1", "One", std::nullopt));
  EXPECT_FALSE(ZDUserService::getLocalUser("1"));
  EXPECT_TRUE(recorder->calls.empty());
  // Without a facade there is no local user to answer with: an empty series, a failure for ZDUser.
  EXPECT_FALSE(ZDUserService::getUser(std::nullopt, recorder->success(), recorder->failure()));
  // The service reports success with an empty series, and ZDUser turns that into didFailGetUser,
  // just as it does for an empty server reply.
  ASSERT_EQ(recorder->calls, std::vector<std::string>{"success"});
  EXPECT_EQ(recorder->lastSeries->count(), 0u);
  UserDelegateRecorder delegate;
  ZDUser::setDelegate(&delegate);
  EXPECT_FALSE(ZDUser::getUser(std::nullopt));
  // There is no TearDown here to clear the class-wide pointer, and it would otherwise outlive the
  // local delegate.
  ZDUser::setDelegate(nullptr);
  EXPECT_EQ(delegate.calls, std::vector<std::string>{"didFailGetUser"});
}

}  // namespace
