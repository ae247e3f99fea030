// Games: the client-application calls as the stand-in receives them, the running game's profile
// answered from the stored info, favourites and the fan club, and the description and review
// resources read from replies.
#include <gtest/gtest.h>

#include "social/core/serialization/ZDXmlDocument.h"
#include "social/services/discovery/ZDApplicationDescription.h"
#include "social/services/discovery/ZDApplicationDescriptionService.h"
#include "social/services/discovery/ZDClientApplicationService.h"
#include "social/services/discovery/ZDPlayerReview.h"
#include "social/services/gametab/ZDGameProfilePageInfo.h"
#include "tests/social/friends/FriendsFixture.h"

namespace {

using friends_test::FriendsFixture;
using friends_test::objectAt;
using road_test::ownParameters;
using Params = standin::NameValueList;

// Checks the game calls from both ends: what reaches the test server, and what callers get back as
// callbacks and parsed resources. Setup stores a local user with id 7 and a game profile with id
// 5, and the services fall back on these when a test leaves out a user or game id. Most calls go
// through a table that compares method, path, parameters and notice. The running game's profile
// page is the exception, answered from the stored info with no request. The last test skips the
// network and parses reviews straight from XML.
class ClientApplications : public FriendsFixture {
 protected:
  void SetUp() override {
    FriendsFixture::SetUp();
    auto player = ns::make<ZDUser>();
    player->setResourceId("7");
    ZuraDuzav::setLocalUser(player);
    auto info = ZDGameProfilePageInfo::defaultInfo();
    info->setResourceId("5");
    ZuraDuzav::setLocalGameProfileInfo(info);
  }
};

TEST_F(ClientApplications, EachCallReachesItsPathWithItsParameters) {
  const ZDDelegate success = recorder_->success();
  const ZDDelegate failure = recorder_->failure();
  // One row per call. The call is held as a function so that it runs when the loop reaches it,
  // after the notices are cleared. A null notice means that no notice at all may appear.
  struct Call {
    std::function<ns::Ref<ZDRequestHandle>()> send;
    std::string method;
    std::string path;
    Params parameters;
    const char* notice;
  };
  const std::vector<Call> calls = {
      {[&] { return ZDClientApplicationService::getPlayedGamesForLocalUsersFriends(2, success, failure); },
       "GET",
       "/apps.xml",
       {{"page", "2"}, {"scope", "people-of-interest"}},
       "Downloaded Game Information"},
      {[&] {
         // User 7 is the local user from setup, so the path says me. The favourites row that
         // follows asks about user 9, keeps that id in the path and adds a comparison with me.
         return ZDClientApplicationService::getPlayedGamesForUserWithPage("7", 1, 10, success, failure);
       },
       "GET",
       "/profiles/me/list_games",
       {{"page", "1"}, {"per_page", "10"}},
       "Downloaded Game Information"},
      {[&] { return ZDClientApplicationService::getFavoriteGamesForUser("9", 2, 5, success, failure); },
       "GET",
       "/profiles/9/list_games",
       {{"page", "2"}, {"per_page", "5"}, {"compared_to_user_id", "me"}, {"only_favorites", "1"}},
       "Downloaded Game Information"},
      {[&] {
         // With both ids absent the path is built from the stored game 5 and the local user 7.
         return ZDClientApplicationService::getPlayerReviewForGame(std::nullopt, std::nullopt, success,
                                                                   failure);
       },
       "GET",
       "/client_applications/5/users/7.xml",
       {},
       "Downloading"},
      {[&] {
         // Game 5 is the running game, but a comparison with user 9 still goes to the server,
         // unlike the plain profile page for the same game.
         return ZDClientApplicationService::getGameProfilePageComparisonInfo("5", "9", success, failure);
       },
       "GET",
       "/apps/5.xml",
       {{"game_profile_page_info", "1"}, {"compared_user_id", "9"}},
       "Downloading Game Information"},
      {[&] { return ZDClientApplicationService::getGameProfilePageInfo("8", success, failure); },
       "GET",
       "/apps/8.xml",
       {{"game_profile_page_info", "1"}},
       "Downloading Game Information"},
      {[&] { return ZDClientApplicationService::makeGameFavorite("8", "Top", success, failure); },
       "POST",
       "/client_applications/8/users/review.xml",
       {{"client_application_user[review]", "Top"}, {"client_application_user[favorite]", "1"}},
       nullptr},
      {[&] { return ZDClientApplicationService::makeGameFavorite("8", std::nullopt, success, failure); },
       "POST",
       "/client_applications/8/users/review.xml",
       {{"client_application_user[favorite]", "1"}},
       nullptr},
      {[&] { return ZDClientApplicationService::unfavoriteGame(std::nullopt, success, failure); },
       "POST",
       "/client_applications/5/users/review.xml",
       {{"client_application_user[favorite]", "0"}},
       nullptr},
      {[&] { return ZDApplicationDescriptionService::getShowWithId("8", success, failure); },
       "GET",
       "/client_applications/8/application_descriptions.xml",
       {},
       "Downloaded Application Description"},
  };
  for (const Call& call : calls) {
    SCOPED_TRACE(call.method + " " + call.path);
    // Drops the notices of the previous row. Several rows expect the same text, so an old notice
    // could otherwise satisfy a later row.
    ZDRecordingNoticeCentre::sharedInstance()->clearCalls();
    // Runs one call at a time and returns the request it led to, so each row is compared with its
    // own request.
    const standin::RecordedRequest request = send(call.send);
    EXPECT_EQ(request.method + " " + request.path, call.method + " " + call.path);
    EXPECT_EQ(ownParameters(request), call.parameters);
    if (call.notice != nullptr) {
      EXPECT_TRUE(noticeShown(call.notice));
    } else {
      // Checks that the list is empty, not just that one text is missing, so an unexpected notice
      // of any wording fails the row.
      EXPECT_TRUE(noticeTexts().empty());
    }
  }
  // The description read back: its empty icon text is no icon.
  ASSERT_TRUE(recorder_->lastSeries);
  // Reads the series left by the last row of the table, so the description call has to stay last.
  // A row added after it would replace this series.
  const auto description = objectAt<ZDApplicationDescription>(*recorder_->lastSeries, 0);
  ASSERT_TRUE(description);
  EXPECT_EQ(description->applicationId(), "8");
  EXPECT_FALSE(description->iconUrl());
}

// An absent id, an empty id and the running game's own id 5 must give the same result. Game 8 in
// the table above shows the other branch, where a request is sent.
TEST_F(ClientApplications, TheRunningGamesPageComesFromTheStoredInfoWithoutARequest) {
  for (const std::optional<std::string>& game :
       {std::optional<std::string>(), std::optional<std::string>(""), std::optional<std::string>("5")}) {
    // Cleared each round so that exactly one success can be expected, not a growing list.
    recorder_->calls.clear();
    // No handle is returned because nothing was sent. The success callback has already run when
    // the call returns, as the loop is not pumped before the next check.
    EXPECT_FALSE(
        ZDClientApplicationService::getGameProfilePageInfo(game, recorder_->success(), recorder_->failure()));
    ASSERT_EQ(recorder_->calls, std::vector<std::string>({"success"}));
    const auto info = objectAt<ZDGameProfilePageInfo>(*recorder_->lastSeries, 0);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->resourceId(), "5");
  }
  // Gives a wrongly started request a tenth of a second to reach the server before the record is
  // checked for being empty.
  pumpFor(0.1);
  EXPECT_TRUE(server_.requests().empty());
}

TEST_F(ClientApplications, TheFanClubVisitIsSilent) {
  ZDClientApplicationService::viewedFanClub(std::nullopt);
  // The call takes no delegates, so there is no callback to wait for. The test watches the
  // server's record instead.
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return server_.requests().size() == 1; }));
  EXPECT_EQ(server_.requests()[0].path, "/client_application_users/fan_club");
  // With no game passed in, the id sent is that of the stored game, 5.
  EXPECT_EQ(ownParameters(server_.requests()[0]), Params({{"client_application_id", "5"}}));
  // Lets the reply come back as well, since a notice could appear at that point and not when the
  // request is sent.
  pumpFor(0.1);
  EXPECT_TRUE(noticeTexts().empty());
}

TEST_F(ClientApplications, AReviewWithoutAUserHasNone) {
  // Two reviews that complement each other: the first has a favourite mark and a text but no user,
  // the second has nothing but a user.
  const std::string xml =
      "<resources><client_application_user><favorite>true</favorite><review>Fun</review></"
      "client_application_user>"
      "<client_application_user><user><id>9</id></user></client_application_user></resources>";
  ns::Ref<ZDXmlDocument> document = ZDXmlDocument::xmlDocumentWithData(ns::Data::fromString(xml));
  // The service's known resources decide which class each element name becomes; here
  // client_application_user is read as a ZDPlayerReview.
  const auto series = ZDResource::resourcesFromXml(
      *document, ZDClientApplicationService::sharedInstance()->getKnownResources());
  const auto anonymous = objectAt<ZDPlayerReview>(*series, 0);
  const auto signed_ = objectAt<ZDPlayerReview>(*series, 1);
  // Both casts must succeed before either review is dereferenced.
  ASSERT_TRUE(anonymous && signed_);
  // A missing user element leaves the user null instead of an empty user object, so code that
  // reads a review has to check for it.
  EXPECT_FALSE(anonymous->user());
  EXPECT_TRUE(anonymous->favorite());
  EXPECT_EQ(anonymous->review(), "Fun");
  ASSERT_TRUE(signed_->user());
  EXPECT_EQ(signed_->user()->userId(), "9");
}

}  // namespace
