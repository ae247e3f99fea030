// Following and followers as the stand-in receives them (methods, paths, parameters in order and
// notices), the following-anyone check, and ZDUser's two friend lists read from sectioned and plain
// replies.
#include <gtest/gtest.h>

#include "social/services/common/ZDUser.h"
#include "social/services/common/ZDUserDelegate.h"
#include "social/services/friends/ZDFriendsService.h"
#include "tests/social/friends/FriendsFixture.h"

namespace {

using friends_test::FriendsFixture;
using road_test::ownParameters;
using Params = standin::NameValueList;

// Tests the friends service at two levels. A table checks the exact request behind each call, and
// later tests follow replies back up, first to a yes-or-no answer and then to the friend lists
// that ZDUser hands its delegate. Setup fixes the game id at 5, which the service fills in when a
// caller names no game. Replies arrive on the main run loop, so the tests pump it until the
// expected number of answers or events is reached.
class FriendsService : public FriendsFixture {
 protected:
  void SetUp() override {
    FriendsFixture::SetUp();
    ZuraDuzav::setClientApplicationId("5");
  }
};

TEST_F(FriendsService, EachCallReachesItsPathWithItsParametersInOrder) {
  const ZDDelegate success = recorder_->success();
  const ZDDelegate failure = recorder_->failure();
  // The parameters are an ordered list, so a row fails if the right pairs are sent in another
  // order. A null notice means the call must stay silent.
  struct Call {
    std::function<ns::Ref<ZDRequestHandle>()> send;
    std::string method;
    std::string path;
    Params parameters;
    const char* notice;
  };
  const std::string interest = "people-of-interest";
  // Parameters supplied by the caller come first on the wire: per_page is written here, and the
  // service adds user_id and scope after it.
  ZDService::Parameters callerParameters(new ZDHttpNestedQueryStringWriter());
  callerParameters->io("per_page", "5");
  const std::vector<Call> calls = {
      {[&] { return ZDFriendsService::getUsersFollowedByUser("9", callerParameters, success, failure); },
       "GET",
       "/users.xml",
       {{"per_page", "5"}, {"user_id", "9"}, {"scope", interest}},
       "Downloaded Friends"},
      {[&] { return ZDFriendsService::getUsersFollowedByLocalUser(2, success, failure); },
       "GET",
       "/users.xml",
       {{"page", "2"}, {"user_id", "me"}, {"scope", interest}},
       "Downloaded Friends"},
      {[&] { return ZDFriendsService::getAllUsersFollowedByLocalUserAlphabetical(success, failure); },
       "GET",
       "/users.xml",
       {{"full_alphabetical_list", "1"}, {"user_id", "me"}, {"scope", interest}},
       "Downloaded Friends"},
      // An empty application id stands for this game.
      {[&] { return ZDFriendsService::getAllUsersWithApp("", "9", success, failure); },
       "GET",
       "/users.xml",
       {{"full_alphabetical_list", "1"},
        {"with_client_application", "5"},
        {"not_sectioned", "yes"},
        {"user_id", "9"},
        {"scope", interest}},
       "Downloaded Friends"},
      {[&] {
         // An absent game id falls back to 5 just as an empty one does. The game filter comes last
         // in this request, while the alphabetical list above sends it before user_id.
         return ZDFriendsService::getUsersWithAppFollowedByLocalUser(std::nullopt, 3, success, failure);
       },
       "GET",
       "/users.xml",
       {{"page", "3"}, {"user_id", "me"}, {"scope", interest}, {"with_client_application", "5"}},
       "Downloaded Friends"},
      // Followers: no user id at all for the local player, and the filter only when asked.
      {[&] { return ZDFriendsService::getUsersFollowingLocalUser(1, false, success, failure); },
       "GET",
       "/users.xml",
       {{"page", "1"}, {"scope", "followers"}},
       "Downloaded Followers"},
      {[&] { return ZDFriendsService::getUsersFollowingUser("9", true, 4, success, failure); },
       "GET",
       "/users.xml",
       {{"page", "4"}, {"user_id", "9"}, {"scope", "followers"}, {"im-not-following", "1"}},
       "Downloaded Followers"},
      {[&] { return ZDFriendsService::makeLocalUserFollow("7", success, failure); },
       "POST",
       "/users/7/following.xml",
       {},
       "Followed"},
      {[&] { return ZDFriendsService::makeLocalUserStopFollowing("7", success, failure); },
       "DELETE",
       "/users/7/following.xml",
       {},
       "Stopped Following"},
      {[&] { return ZDFriendsService::removeLocalUsersFollower("7", success, failure); },
       "DELETE",
       "/users/7/following.xml",
       {{"follower", "yes"}},
       "Removed Follower"},
      {[&] { return ZDFriendsService::getInvitableFriends(2, success, failure); },
       "GET",
       "/invites/new/invitable_friends",
       {{"page", "2"}},
       nullptr},
  };
  for (const Call& call : calls) {
    SCOPED_TRACE(call.method + " " + call.path);
    // Follow rows share paths and follower rows share notices, so old notices are removed before
    // each call to keep the rows apart.
    ZDRecordingNoticeCentre::sharedInstance()->clearCalls();
    const standin::RecordedRequest request = send(call.send);
    EXPECT_EQ(request.method, call.method);
    EXPECT_EQ(request.path, call.path);
    // The server reports how it judged the request's signature, so each row also checks the
    // signing of its method and parameters.
    EXPECT_EQ(request.signatureOutcome, "ok");
    // No reply is scripted in this test, so the answer is expected from the server's own route for
    // the path. Anything else points to a wrong path or method.
    EXPECT_EQ(request.replySource, "route");
    EXPECT_EQ(ownParameters(request), call.parameters);
    if (call.notice != nullptr) {
      EXPECT_TRUE(noticeShown(call.notice));
    } else {
      EXPECT_TRUE(noticeTexts().empty());
    }
  }
}

TEST_F(FriendsService, FollowingAnyoneAsksForOneUserAndAnswersWhetherThereWasOne) {
  // The fixture's recorder notes which callback ran; this receiver keeps the boolean passed to
  // success, which is what the test is about.
  struct Answers final : ns::Object, ZDCallbackable {
    bool canReceiveCallbacksNow() override { return true; }
    void answer(const ns::Value& value, const ns::Value&) { results.push_back(value.boolValue()); }
    std::vector<bool> results;
  };
  auto receiver = ns::make<Answers>();
  ASSERT_TRUE(ZDFriendsService::isLocalUserFollowingAnyone(ZDDelegate(receiver.get(), &Answers::answer),
                                                           recorder_->failure()));
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return receiver->results.size() == 1; }));
  // One user on one page is enough to tell whether there is anyone, so the request asks for a page
  // size of 1.
  EXPECT_EQ(ownParameters(server_.requests().back()),
            Params({{"page", "1"}, {"per_page", "1"}, {"user_id", "me"}, {"scope", "people-of-interest"}}));

  // An empty list is a valid answer: it arrives through success with false, not through failure.
  script("GET", "/users.xml", 200, "<resources></resources>");
  ASSERT_TRUE(ZDFriendsService::isLocalUserFollowingAnyone(ZDDelegate(receiver.get(), &Answers::answer),
                                                           recorder_->failure()));
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return receiver->results.size() == 2; }));
  EXPECT_EQ(receiver->results, std::vector<bool>({true, false}));
  // The recorder is attached to the failure side alone here, so an empty list of calls means that
  // neither request failed.
  EXPECT_TRUE(recorder_->calls.empty());
}

// Records the friend lists ZDUser hands its delegate.
class FriendListRecorder final : public ZDUserDelegate {
 public:
  void didGetFriends(const std::vector<ns::Ref<ZDUser>>& friends, ZDUser& user) override {
    record("friends", friends, user);
  }
  // The user id is dereferenced without a check, so this recorder must be used with users that
  // have an id, as the test below does.
  void didFailGetFriends(ZDUser& user) override { events.push_back("failed friends of " + *user.userId()); }
  void didGetFriendsWithThisApplication(const std::vector<ns::Ref<ZDUser>>& friends, ZDUser& user) override {
    record("friends with the game", friends, user);
  }

  std::vector<std::string> events;

 private:
  // Writes one line per event with a space before each id. Friends 11 and 12 of user 9 give
  // "friends of 9: 11 12", and an empty list ends right after the colon.
  void record(const std::string& what, const std::vector<ns::Ref<ZDUser>>& friends, ZDUser& user) {
    std::string ids;
    for (const auto& entry : friends) ids += " " + entry->userId().value_or("?");
    events.push_back(what + " of " + *user.userId() + ":" + ids);
  }
};

TEST_F(FriendsService, FriendListsLeaveOutTheOnlineNowSection) {
  FriendListRecorder delegate;
  // The delegate is class-wide but points at a local object, so it is cleared again at the end of
  // the test.
  ZDUser::setDelegate(&delegate);
  auto user = ns::make<ZDUser>();
  user->setResourceId("9");
  // The stand-in lists user 12 under "Online Now" and again under "Friends"; the list with this
  // game is unsectioned.
  ASSERT_TRUE(user->getFriends());
  // Each reply is awaited before the next call starts, which fixes the order of the events and of
  // the recorded requests.
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return delegate.events.size() == 1; }));
  ASSERT_TRUE(user->getFriendsWithThisApplication());
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return delegate.events.size() == 2; }));
  // With nothing but the "Online Now" section in the reply, the result is an empty friend list,
  // still delivered as a success.
  script("GET", "/users.xml", 200,
         "<resource_sections><resource_section><name>Online Now</name><resources><user><id>12</id></user>"
         "</resources></resource_section></resource_sections>");
  ASSERT_TRUE(user->getFriends());
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return delegate.events.size() == 3; }));
  // A failed request reports through its own delegate method instead of handing over an empty
  // list, so the two can be told apart.
  script("GET", "/users.xml", 500, "<error/>");
  ASSERT_TRUE(user->getFriends());
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return delegate.events.size() == 4; }));
  // User 12 appears once in the first list although the reply names it twice, because the copy
  // under "Online Now" is skipped.
  EXPECT_EQ(delegate.events,
            std::vector<std::string>({"friends of 9: 11 12", "friends with the game of 9: 11 12",
                                      "friends of 9:", "failed friends of 9"}));
  const auto requests = server_.requests();
  // Request 1 is the list with this game, and its second parameter carries the game id from setup.
  EXPECT_EQ(ownParameters(requests[1])[1],
            std::make_pair(std::string("with_client_application"), std::string("5")));
  ZDUser::setDelegate(nullptr);
}

}  // namespace
