// Profiles as the stand-in receives them, the gamerscore's numeric user id, the silent note of the
// own profile, a played game's ownership and the featured games.
#include <gtest/gtest.h>

#include "social/core/serialization/ZDXmlDocument.h"
#include "social/dashboard/navigation/ZDNavigationController.h"
#include "social/services/discovery/ZDPlayedGame.h"
#include "social/services/discovery/ZDPlayedGameDelegate.h"
#include "social/services/mypage/ZDGamerscore.h"
#include "social/services/mypage/ZDProfileService.h"
#include "tests/social/friends/FriendsFixture.h"
#include "tests/support/ImageFiles.h"

namespace {

using friends_test::FriendsFixture;
using friends_test::objectAt;
using road_test::ownParameters;
using Params = standin::NameValueList;

class ProfileService : public FriendsFixture {
 protected:
  void SetUp() override {
    FriendsFixture::SetUp();
    auto player = ns::make<ZDUser>();
    player->setResourceId("7");
    ZuraDuzav::setLocalUser(player);
  }

  // Parses XML as the profile service would, using its own table of known resources, so a test can
  // check the objects without sending a request.
  static ns::Ref<ZDPaginatedSeries> read(const std::string& xml) {
    ns::Ref<ZDXmlDocument> document = ZDXmlDocument::xmlDocumentWithData(ns::Data::fromString(xml));
    return ZDResource::resourcesFromXml(*document, ZDProfileService::sharedInstance()->getKnownResources());
  }
};

TEST_F(ProfileService, TheOwnProfileIsMeAndAnotherIsComparedWithMe) {
  // The calls below capture both delegates by reference, so they are declared here to outlive the
  // loop that sends them.
  const ZDDelegate success = recorder_->success();
  const ZDDelegate failure = recorder_->failure();
  struct Call {
    std::function<ns::Ref<ZDRequestHandle>()> send;
    std::string path;
    Params parameters;
  };
  // Id 7 is the local player, so it turns into "me" and carries no comparison, while 9 keeps its
  // number and is compared with "me". A missing user id also means "me". Gamerscore requests carry
  // no comparison even for user 9. The gamerscore of user 9 has to stay last, because the checks
  // after the loop read the series it leaves in the recorder.
  const std::vector<Call> calls = {
      {[&] { return ZDProfileService::getProfileForUser("7", success, failure); }, "/profiles/me/", {}},
      {[&] { return ZDProfileService::getLocalPlayerProfileOnSuccess(success, failure); },
       "/profiles/me/",
       {}},
      {[&] { return ZDProfileService::getProfileForUser("9", success, failure); },
       "/profiles/9/",
       {{"compared_to_user_id", "me"}}},
      {[&] { return ZDProfileService::getGamerscoreForUser(std::nullopt, success, failure); },
       "/profiles/me/gamerscore",
       {}},
      {[&] { return ZDProfileService::getGamerscoreForUser("9", success, failure); },
       "/profiles/9/gamerscore",
       {}},
  };
  for (const Call& call : calls) {
    SCOPED_TRACE(call.path);
    const standin::RecordedRequest request = send(call.send);
    EXPECT_EQ(request.method + " " + request.path, "GET " + call.path);
    EXPECT_EQ(ownParameters(request), call.parameters);
  }
  ASSERT_TRUE(recorder_->lastSeries);
  const auto gamerscore = objectAt<ZDGamerscore>(*recorder_->lastSeries, 0);
  ASSERT_TRUE(gamerscore);
  EXPECT_EQ(gamerscore->userId(), 9u);
  EXPECT_EQ(gamerscore->gamerscore(), 1200u);
}

TEST_F(ProfileService, AGamerscoreUserIdReadsItsLeadingDigits) {
  // Reading stops at the first character that is not a digit, so "42abc" gives 42. Text that
  // starts with a letter, or is empty, gives 0 instead of an error.
  const std::vector<std::pair<std::string, uint32_t>> cases = {
      {"42", 42}, {"42abc", 42}, {"abc42", 0}, {"", 0}};
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    const auto series =
        read("<resources><gamerscore><user_id>" + text + "</user_id></gamerscore></resources>");
    ASSERT_TRUE(objectAt<ZDGamerscore>(*series, 0));
    EXPECT_EQ(objectAt<ZDGamerscore>(*series, 0)->userId(), expected);
  }
}

TEST_F(ProfileService, ViewingTheOwnProfileIsSilentEvenWhenItFails) {
  // A navigation controller with a single root is on show, so that an error page pushed by the
  // failing call would be seen as a second controller.
  auto navigation = ZDNavigationController::navigationControllerWithRoot(ns::make<ui::ViewController>());
  ZuraDuzav::presentRootControllerWithModal(navigation);
  // Drops notices recorded earlier, so that any found below come from this call.
  ZDRecordingNoticeCentre::sharedInstance()->clearCalls();
  script("GET", "/profiles/viewed_own", 500, "<error/>");
  ZDProfileService::viewedOwnProfilePage();
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return server_.requests().size() == 1; }));
  // The wait above ends once the request is recorded, which may be before the client has handled
  // the reply. The extra pumping gives an unwanted notice or page time to appear.
  pumpFor(0.3);
  EXPECT_EQ(server_.requests()[0].replyStatus, 500);
  EXPECT_TRUE(noticeTexts().empty());
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

TEST_F(ProfileService, AGameIsOwnedOnlyThroughThePlayersOwnStats) {
  // In the first game only user 9 has a stat. The second lists user 9 before user 7, so taking the
  // first stat instead of matching the local player's id would miss the score of 250.
  const auto series = read(
      "<resources><played_game><name>Free "
      "Kick</name><total_gamerscore>1000</total_gamerscore><user_game_stats>"
      "<user_game_stat><user_id>9</user_id><user_has_game>true</user_has_game></user_game_stat>"
      "</user_game_stats></played_game><played_game><user_game_stats>"
      "<user_game_stat><user_id>9</user_id><user_has_game>true</user_has_game></user_game_stat>"
      "<user_game_stat><user_id>7</user_id><user_has_game>true</user_has_game><user_gamerscore>250"
      "</user_gamerscore></user_game_stat></user_game_stats></played_game></resources>");
  const auto othersOnly = objectAt<ZDPlayedGame>(*series, 0);
  const auto withPlayer = objectAt<ZDPlayedGame>(*series, 1);
  ASSERT_TRUE(othersOnly && withPlayer);
  EXPECT_EQ(othersOnly->totalGamerscore(), 1000u);
  // User 9 has the game, but that stat must not count for player 7.
  EXPECT_FALSE(othersOnly->getLocalUsersGameStat());
  EXPECT_FALSE(othersOnly->isOwnedByCurrentUser());
  ASSERT_TRUE(withPlayer->getLocalUsersGameStat());
  EXPECT_EQ(withPlayer->getLocalUsersGameStat()->userGamerScore(), 250u);
  EXPECT_TRUE(withPlayer->isOwnedByCurrentUser());
}

// Keeps successes and failures in one list, in order: a success adds the number of games and a
// failure adds -1, which no size can equal.
class FeaturedGamesRecorder final : public ZDPlayedGameDelegate {
 public:
  void didGetFeaturedGames(const ZDPaginatedSeries::Objects& games) override {
    counts.push_back(games.size());
  }
  void didFailGetFeaturedGames() override { counts.push_back(-1); }
  std::vector<long> counts;
};

TEST_F(ProfileService, FeaturedGamesAreTheDevelopersPicks) {
  FeaturedGamesRecorder delegate;
  ZDPlayedGame::setDelegate(&delegate);
  script("GET", "/game_discovery_categories/developers_picks.xml", 200,
         "<resources><played_game><name>A</name></played_game><played_game><name>B</name></played_game></"
         "resources>");
  ASSERT_TRUE(ZDPlayedGame::getFeaturedGames());
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return delegate.counts.size() == 1; }));
  // Only the first parameter is compared here; the orientation is left to the discovery tests.
  EXPECT_EQ(ownParameters(server_.requests().back())[0],
            std::make_pair(std::string("page"), std::string("1")));
  // The same path now answers 500, so the second call must reach the failure callback and make the
  // list 2, -1.
  script("GET", "/game_discovery_categories/developers_picks.xml", 500, "<error/>");
  ASSERT_TRUE(ZDPlayedGame::getFeaturedGames());
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return delegate.counts.size() == 2; }));
  EXPECT_EQ(delegate.counts, std::vector<long>({2, -1}));
  // The recorder is a local object, so the class must let go of its pointer before the test
  // returns.
  ZDPlayedGame::setDelegate(nullptr);
}

// Records each outcome with the game's name, which shows both whether the icon arrived and which
// game the delegate was given.
class GameIconRecorder final : public ZDPlayedGameDelegate {
 public:
  void didGetGameIcon(const ns::Ref<ui::Image>& image, ZDPlayedGame& game) override {
    calls.push_back("icon of " + game.name());
    icon = image;
  }
  void didFailGetGameIcon(ZDPlayedGame& game) override { calls.push_back("no icon of " + game.name()); }
  std::vector<std::string> calls;
  ns::Ref<ui::Image> icon;
};

TEST_F(ProfileService, AGameIconIsDownloadedOnceAndThenComesFromTheCache) {
  GameIconRecorder delegate;
  ZDPlayedGame::setDelegate(&delegate);
  struct Case {
    const char* name;
    std::string body;
    const char* expected;
  };
  // Both bodies are served as image/png, so the second case fails because its bytes cannot be
  // decoded, not because of its declared type.
  const Case cases[] = {{"Kick", test_support::pngFile(3, 3), "icon of Kick"},
                        {"Bad", "these bytes are no image", "no icon of Bad"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    delegate.calls.clear();
    const std::string path = std::string("/icons/") + c.name + ".png";
    standin::ScriptedReply reply;
    reply.path = path;
    reply.headers = {{"Content-Type", "image/png"}};
    reply.body = c.body;
    reply.requireSignature = false;
    server_.scriptReply(reply);
    // The base address already ends in a slash, so the path's leading one is cut off:
    // "/icons/Kick.png" is appended as "icons/Kick.png".
    const auto game = objectAt<ZDPlayedGame>(
        *read("<resources><played_game><name>" + std::string(c.name) + "</name><icon_url>" +
              server_.baseUrl() + path.substr(1) + "</icon_url></played_game></resources>"),
        0);
    ASSERT_TRUE(game);
    ASSERT_TRUE(game->getGameIcon());
    // One handle is pending while the icon downloads. In the second round this also shows that the
    // first round's handle has gone, or the count would be 2.
    EXPECT_EQ(ZDRequestHandlesForModule::handlesForModule(ZDPlayedGame::module()).size(), 1u);
    ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return !delegate.calls.empty(); }));
    EXPECT_EQ(delegate.calls, std::vector<std::string>{c.expected});
  }
  // The icon downloaded first is now in the cache: the delegate hears of it before the call returns.
  delegate.calls.clear();
  const auto cached =
      objectAt<ZDPlayedGame>(*read("<resources><played_game><name>Again</name><icon_url>" +
                                   server_.baseUrl() + "icons/Kick.png</icon_url></played_game></resources>"),
                             0);
  // No handle comes back because nothing is sent. The game has another name but the same icon
  // address, so the cached image is found by address and not by game.
  EXPECT_FALSE(cached->getGameIcon());
  EXPECT_EQ(delegate.calls, std::vector<std::string>{"icon of Again"});
  ZDPlayedGame::setDelegate(nullptr);
}

}  // namespace
