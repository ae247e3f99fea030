// The current user: the badge count, the four requests reaching their delegate messages, the
// social-network check over the linked credentials, and a null delegate cancelling the class's
// requests.
#include <gtest/gtest.h>

#include "social/services/account/ZDCurrentUser.h"
#include "social/services/account/ZDCurrentUserDelegate.h"
#include "tests/social/friends/FriendsFixture.h"

namespace {

using friends_test::FriendsFixture;

// Follows each current-user call to the one message it sends its delegate. The recorder turns
// every delegate method into a distinct text; the fixture installs it as the class-wide delegate,
// runs a call, pumps the main run loop until a message arrives and compares the text. Success and
// failure of the same call are told apart by scripting a 500 reply. The delegate also controls the
// lifetime of requests, since setting it to null drops those still running.
class MessageRecorder final : public ZDCurrentUserDelegate {
 public:
  void didSendFriendRequest() override { messages.push_back("sent friend request"); }
  void didFailSendFriendRequest() override { messages.push_back("failed friend request"); }
  void didUnfriend() override { messages.push_back("unfriended"); }
  void didFailUnfriend() override { messages.push_back("failed unfriend"); }
  void didFavoriteCurrentGame() override { messages.push_back("favourited"); }
  void didFailFavoriteCurrentGame() override { messages.push_back("failed favourite"); }
  // A check that finds no network is a successful answer with false, so it gets its own text,
  // apart from the one for a failed check.
  void didCheckConnectedToSocialNetwork(bool connected) override {
    messages.push_back(connected ? "connected" : "not connected");
  }
  void didFailCheckConnectedToSocialNetwork() override { messages.push_back("failed check"); }

  std::vector<std::string> messages;
};

class CurrentUser : public FriendsFixture {
 protected:
  void SetUp() override {
    FriendsFixture::SetUp();
    ZDCurrentUser::setDelegate(&delegate_);
    // This game id ends up in the path of the favourite request, which takes no game argument.
    ZuraDuzav::setClientApplicationId("5");
    friend_ = ns::make<ZDUser>();
    friend_->setResourceId("7");
  }
  void TearDown() override {
    // The delegate is a member of this fixture while the pointer to it is class-wide, so it has to
    // be cleared before the fixture is destroyed.
    ZDCurrentUser::setDelegate(nullptr);
    FriendsFixture::TearDown();
  }

  // Runs the call and answers the delegate message it led to.
  std::string messageOf(const std::function<ns::Ref<ZDRequestHandle>()>& call) {
    // Messages pile up over a test, so a new one is recognised by the list growing past this size.
    const size_t before = delegate_.messages.size();
    EXPECT_TRUE(call());
    EXPECT_TRUE(test_support::pumpMainRunLoopUntil([&] { return delegate_.messages.size() > before; }));
    // If the wait ran out, an empty text is returned. The caller's comparison then fails normally
    // instead of reading the back of an empty list.
    return delegate_.messages.size() > before ? delegate_.messages.back() : "";
  }

  // Marks each credential as linked, so the type alone decides the outcome. With no types it still
  // builds a well-formed section whose resource list is empty.
  static std::string credentials(const std::vector<const char*>& types) {
    std::string body = "<resource_sections><resource_section><name>Linked</name><resources>";
    for (const char* type : types) {
      body += std::string("<users_credential><credential_type>") + type +
              "</credential_type><is_linked>true</is_linked></users_credential>";
    }
    return body + "</resources></resource_section></resource_sections>";
  }

  MessageRecorder delegate_;
  ns::Ref<ZDUser> friend_;
};

TEST_F(CurrentUser, TheBadgeCountsChallengesPendingFriendsAndTheInbox) {
  ZuraDuzav::setUnviewedChallengesCount(2);
  ZuraDuzav::setPendingFriendsCount(3);
  ZuraDuzav::setUnreadIMCount(4, 5, 6);
  EXPECT_EQ(ZDCurrentUser::unviewedChallengesCount(), 2);
  // The three unread counts from the single setter are added separately, which makes 20 in total.
  // Using five different numbers means that leaving one out or counting one twice changes the sum.
  EXPECT_EQ(ZDCurrentUser::ZuraDuzavBadgeCount(), 2 + 3 + 4 + 5 + 6);
}

TEST_F(CurrentUser, EachRequestReachesItsDelegateMessage) {
  EXPECT_EQ(messageOf([&] { return ZDCurrentUser::sendFriendRequest(*friend_); }), "sent friend request");
  EXPECT_EQ(messageOf([&] { return ZDCurrentUser::unfriend(*friend_); }), "unfriended");
  EXPECT_EQ(messageOf([&] { return ZDCurrentUser::favoriteCurrentGame("Top"); }), "favourited");
  // Takes the record before the failure half adds to it, so the three indices match the three
  // calls above in order.
  const auto requests = server_.requests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].method + " " + requests[0].path, "POST /users/7/following.xml");
  EXPECT_EQ(requests[1].method + " " + requests[1].path, "DELETE /users/7/following.xml");
  EXPECT_EQ(requests[2].method + " " + requests[2].path, "POST /client_applications/5/users/review.xml");

  // From here the same calls are repeated with scripted 500 replies; each must give its failure
  // text and not the success text seen before.
  script("POST", "/users/7/following.xml", 500, "<error/>");
  EXPECT_EQ(messageOf([&] { return ZDCurrentUser::sendFriendRequest(*friend_); }), "failed friend request");
  script("DELETE", "/users/7/following.xml", 500, "<error/>");
  EXPECT_EQ(messageOf([&] { return ZDCurrentUser::unfriend(*friend_); }), "failed unfriend");
  script("POST", "/client_applications/5/users/review.xml", 500, "<error/>");
  EXPECT_EQ(messageOf([&] { return ZDCurrentUser::favoriteCurrentGame("Top"); }), "failed favourite");
}

TEST_F(CurrentUser, ASocialNetworkIsLinkedOnlyWithATwitterOrFacebookCredential) {
  // The first row shows that one matching credential among others is enough. The last row has no
  // credentials at all, which is an answer of not connected and not a failure.
  const std::vector<std::pair<std::vector<const char*>, const char*>> cases = {
      {{"http_basic", "twitter"}, "connected"},
      {{"fbconnect"}, "connected"},
      {{"http_basic"}, "not connected"},
      {{}, "not connected"},
  };
  for (const auto& [types, expected] : cases) {
    SCOPED_TRACE(expected);
    script("GET", "/users_credentials", 200, credentials(types));
    EXPECT_EQ(messageOf([] { return ZDCurrentUser::checkConnectedToSocialNetwork(); }), expected);
  }
  script("GET", "/users_credentials", 500, "<error/>");
  EXPECT_EQ(messageOf([] { return ZDCurrentUser::checkConnectedToSocialNetwork(); }), "failed check");
}

TEST_F(CurrentUser, ANullDelegateCancelsTheClassRequests) {
  standin::ScriptedReply slow;
  slow.method = "POST";
  slow.path = "/users/7/following.xml";
  slow.status = 200;
  slow.body = "<resources/>";
  // The reply is held back for 0.3 seconds so that the request is still running when the delegate
  // is taken away.
  slow.delaySeconds = 0.3;
  server_.scriptReply(slow);
  ns::Ref<ZDRequestHandle> handle = ZDCurrentUser::sendFriendRequest(*friend_);
  ASSERT_TRUE(handle);
  // The request is registered under the class's module, which is how clearing the delegate can
  // find it.
  EXPECT_EQ(ZDRequestHandlesForModule::handlesForModule(ZDCurrentUser::module()).size(), 1u);
  ZDCurrentUser::setDelegate(nullptr);
  EXPECT_TRUE(ZDRequestHandlesForModule::handlesForModule(ZDCurrentUser::module()).empty());
  // Puts the recorder back so that a late reply would have somewhere to be noted. Without this the
  // empty list below would prove nothing.
  ZDCurrentUser::setDelegate(&delegate_);
  // Waits twice the reply's delay of 0.3 seconds, long enough for a request that was not cancelled
  // to be answered.
  pumpFor(0.6);
  EXPECT_TRUE(delegate_.messages.empty());
}

}  // namespace
